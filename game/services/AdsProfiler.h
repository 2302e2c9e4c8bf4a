#pragma once

// The player's switch of ads, "AdsEnabled" in the save store (default on). Nothing here
// writes it.
class AdsProfiler {
public:
    static constexpr const char* AdsEnabledKey = "AdsEnabled";
    [[nodiscard]] static bool AdsEnabled();
};
