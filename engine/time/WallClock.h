#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The device's date and time. Tests set it; otherwise it reads the system clock.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    [[nodiscard]] static TimePoint Now();
    // Offset of local time from UTC now (the device's zone unless set).
    [[nodiscard]] static std::chrono::minutes UtcOffset();
    // Offset of local time from UTC at `instant`: across a daylight-saving change a stamp
    // from before it keeps the offset it had. A fixed offset (SetUtcOffset) holds for every
    // instant.
    [[nodiscard]] static std::chrono::minutes UtcOffsetAt(TimePoint instant);

    static void Set(TimePoint now);
    static void Advance(std::chrono::system_clock::duration by);
    static void SetUtcOffset(std::chrono::minutes offset);
    // Local time follows a named zone of the zone database ("Europe/Berlin") in place of the
    // device's; false, and nothing changed, for a name the database does not hold.
    static bool SetTimeZone(std::string_view zone);
    // Back to the system clock and zone.
    static void UseSystem();

private:
    static std::optional<TimePoint> fixed_;
    static std::optional<std::chrono::minutes> offset_;
    static std::optional<std::string> zone_;
};

} // namespace engine
