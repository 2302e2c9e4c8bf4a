#pragma once

#include <chrono>
#include <optional>

namespace engine {

// The device's date and time. Tests set it; otherwise it reads the system clock.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    [[nodiscard]] static TimePoint Now();
    // Offset of local time from UTC (the device's zone unless set).
    [[nodiscard]] static std::chrono::minutes UtcOffset();

    static void Set(TimePoint now);
    static void Advance(std::chrono::system_clock::duration by);
    static void SetUtcOffset(std::chrono::minutes offset);
    // Back to the system clock and zone.
    static void UseSystem();

private:
    static std::optional<TimePoint> fixed_;
    static std::optional<std::chrono::minutes> offset_;
};

} // namespace engine
