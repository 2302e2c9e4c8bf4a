/*
 * Cooldown checks compare absolute instants in 64-bit ticks and so ignore the time zone, with sums
 * that saturate at the ends of the range. Day checks instead add the UTC offset in force at the
 * instant concerned and floor to a day number. Current time comes from WallClock, and conversions
 * to and from system_clock shift between the 1601 and 1970 epochs.
 */
#include "game/core/TimeManager.h"

#include "engine/time/WallClock.h"

#include <algorithm>
#include <limits>

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kEpochShiftSeconds = 11'644'473'600;
constexpr std::int64_t kSecondsPerDay = 86'400;

// Stamps come from storage: a huge value or cooldown saturates instead of overflowing.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out)) {
        // Addition overflows only when both operands have the same sign, so the sign of b alone
        // tells which end was passed.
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

// Rounds toward negative infinity where plain division truncates: -1 / 86,400 gives 0, but the
// result here is -1, so a moment just before an epoch falls on the previous day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1601-01-01 of the stamp's local date.
std::int64_t LocalDay(std::int64_t fileTime, std::int64_t offsetSeconds) {
    return FloorDiv(FloorDiv(fileTime, TimeManager::TicksPerSecond) + offsetSeconds,
                    kSecondsPerDay);
}

std::int64_t OffsetSecondsAt(std::int64_t fileTime) {
    return std::chrono::duration_cast<std::chrono::seconds>(
               engine::WallClock::UtcOffsetAt(TimeManager::FromFileTime(fileTime)))
        .count();
}

} // namespace

std::int64_t TimeManager::ToFileTime(std::chrono::system_clock::time_point time) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    const auto ticks = std::chrono::floor<Ticks>(time.time_since_epoch()).count();
    return SaturatingAdd(ticks, kEpochShiftSeconds * TicksPerSecond);
}

std::chrono::system_clock::time_point TimeManager::FromFileTime(std::int64_t fileTime) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    // A stored stamp may hold anything: keep it within what the clock's duration can carry.
    constexpr std::int64_t kMaxTicks = std::numeric_limits<std::int64_t>::max() / 200;
    // A clock counting nanoseconds multiplies ticks by 100 in the conversion below, so the limit
    // of max / 200 keeps that product in range.
    const std::int64_t sinceEpoch = std::clamp(
        SaturatingAdd(fileTime, -kEpochShiftSeconds * TicksPerSecond), -kMaxTicks, kMaxTicks);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(Ticks(sinceEpoch)));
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
    // 15,000,000 ticks left yield 1, and the last partial second yields 0 while OnCoolDown is
    // still true.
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
    const std::int64_t now = Now();
    // Strictly later: a stamp dated ahead of the current day, as after the clock was set back,
    // gives false.
    return LocalDay(now, OffsetSecondsAt(now)) >
           LocalDay(cdStartTime, OffsetSecondsAt(cdStartTime));
}

std::int64_t TimeManager::TodayMidnight() {
    const std::int64_t now = Now();
    const std::int64_t localDayStart =
        LocalDay(now, OffsetSecondsAt(now)) * kSecondsPerDay * TicksPerSecond;
    // The offset that holds at midnight itself, which a change later in the day does not move.
    const std::int64_t guess = localDayStart - OffsetSecondsAt(now) * TicksPerSecond;
    // With an offset of +1 h at midnight and +2 h now, the guess lands an hour before midnight,
    // where +1 h still holds, and this second subtraction gives the true midnight.
    return localDayStart - OffsetSecondsAt(guess) * TicksPerSecond;
}
