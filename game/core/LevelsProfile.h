#pragma once

#include "game/core/LevelInfo.h"

#include <string>
#include <string_view>

// The level records in the save store: two names per level, "LevelInfo_" + n + "_" + the
// parameter. They survive the progress reset.
class LevelsProfile {
public:
    static constexpr std::string_view LevelInfo_isAvaiable = "LevelInfo.isAvaiable";
    static constexpr std::string_view LevelInfo_StarsCount = "LevelInfo.StarsCount";

    [[nodiscard]] static std::string GetLevelId(int level, std::string_view param);
    // A level never written reads as closed with 0 stars (and both keys are created).
    [[nodiscard]] static LevelInfo GetLevelInfo(int level);
    static void SetLevelInfo(int level, const LevelInfo& info);
};
