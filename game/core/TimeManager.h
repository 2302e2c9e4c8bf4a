#pragma once

#include <chrono>
#include <cstdint>

// Cooldown and new-day questions on stored time stamps. A stamp is a file time: 100 ns
// ticks since 1601-01-01 00:00 UTC, an absolute instant. Local time is used only to find
// calendar dates and hours: the device's clock shifted by its current UTC offset. Every
// stamp and every local reading of the game goes through here.
class TimeManager {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    // True while now < cdStartTime + cooldown seconds.
    [[nodiscard]] static bool OnCoolDown(std::int64_t cdStartTime, std::int64_t cooldown);
    // Whole seconds left, truncated toward zero; negative once the cooldown has passed.
    [[nodiscard]] static int RemainingCooldawn(std::int64_t cdStartTime, std::int64_t cooldown);
    // True when today's local date is later than the local date of the stamp; a stamp of 0
    // (never stamped) counts as another day. The stamp's date is read with the offset it had,
    // so a stamp from before a daylight-saving change keeps its own day.
    [[nodiscard]] static bool AnotherDay(std::int64_t cdStartTime);
    // The stamp of the local midnight that began today.
    [[nodiscard]] static std::int64_t TodayMidnight();

    // The stamp of this moment, as the game stores it.
    [[nodiscard]] static std::int64_t Now();
    [[nodiscard]] static std::int64_t ToFileTime(std::chrono::system_clock::time_point time);
    [[nodiscard]] static std::chrono::system_clock::time_point FromFileTime(std::int64_t fileTime);
    // The device's local date and time of this moment.
    [[nodiscard]] static std::chrono::local_seconds LocalNow();
};
