#include "game/core/TimeManager.h"

#include "engine/time/WallClock.h"

#include <limits>

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kEpochShiftSeconds = 11'644'473'600;
constexpr std::int64_t kSecondsPerDay = 86'400;

// Stamps come from storage: a huge value or cooldown saturates instead of overflowing.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    }
    return out;
}

std::int64_t CooldownEnd(std::int64_t cdStartTime, std::int64_t cooldown) {
    std::int64_t ticks = 0;
    if (__builtin_mul_overflow(cooldown, TimeManager::TicksPerSecond, &ticks)) {
        ticks = cooldown > 0 ? std::numeric_limits<std::int64_t>::max()
                             : std::numeric_limits<std::int64_t>::min();
    }
    return SaturatingAdd(cdStartTime, ticks);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1601-01-01 of the stamp's local date.
std::int64_t LocalDay(std::int64_t fileTime, std::int64_t offsetSeconds) {
    return FloorDiv(FloorDiv(fileTime, TimeManager::TicksPerSecond) + offsetSeconds,
                    kSecondsPerDay);
}

} // namespace

std::int64_t TimeManager::ToFileTime(std::chrono::system_clock::time_point time) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    const auto ticks = std::chrono::floor<Ticks>(time.time_since_epoch()).count();
    return SaturatingAdd(ticks, kEpochShiftSeconds * TicksPerSecond);
}

std::int64_t TimeManager::Now() {
    return ToFileTime(engine::WallClock::Now());
}

std::chrono::local_seconds TimeManager::LocalNow() {
    const auto now = std::chrono::floor<std::chrono::seconds>(engine::WallClock::Now());
    return std::chrono::local_seconds(now.time_since_epoch() + engine::WallClock::UtcOffset());
}

bool TimeManager::OnCoolDown(std::int64_t cdStartTime, std::int64_t cooldown) {
    return Now() < CooldownEnd(cdStartTime, cooldown);
}

int TimeManager::RemainingCooldawn(std::int64_t cdStartTime, std::int64_t cooldown) {
    const std::int64_t left = SaturatingAdd(CooldownEnd(cdStartTime, cooldown), -Now());
    const std::int64_t seconds = left / TicksPerSecond;
    if (seconds > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (seconds < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(seconds);
}

bool TimeManager::AnotherDay(std::int64_t cdStartTime) {
    // Never stamped: converting 0 to local time west of UTC would land before 1601.
    if (cdStartTime <= 0) {
        return true;
    }
    const std::int64_t offset =
        std::chrono::duration_cast<std::chrono::seconds>(engine::WallClock::UtcOffset()).count();
    return LocalDay(Now(), offset) > LocalDay(cdStartTime, offset);
}
