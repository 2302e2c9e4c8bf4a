/*
 * Answers what time it is and how far local time lies from UTC, using static overrides where they
 * are set and the system otherwise. For the offset, a fixed value wins over a named zone, and a
 * named zone over the device's. A named zone is applied by switching the TZ variable for the
 * length of a single query.
 */
#include "engine/time/WallClock.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>

namespace engine {

namespace {

constexpr const char* ZoneFolder = "/usr/share/zoneinfo";

// Zone names are folder paths of the database: letters, digits and "_+-" between slashes.
bool IsZoneName(std::string_view zone) {
    // Joining a path that starts with a slash would replace the zone folder, and ".." would climb
    // out of it, so both are refused.
    if (zone.empty() || zone.front() == '/' || zone.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : zone) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '+' || c == '-' || c == '/';
        if (!plain) {
            return false;
        }
    }
    return true;
}

// The C library reads the zone from the environment: switching it is process-wide, so it is
// done under one lock and put back before the lock is released.
std::mutex& ZoneMutex() {
    static std::mutex mutex;
    return mutex;
}

std::chrono::minutes LocalOffset(std::time_t instant) {
    std::tm local{};
    localtime_r(&instant, &local);
    // tm_gmtoff is in seconds east of UTC: 19800 gives 330 minutes, or +5:30.
    return std::chrono::minutes(local.tm_gmtoff / 60);
}

} // namespace

std::optional<WallClock::TimePoint> WallClock::fixed_;
std::optional<std::chrono::minutes> WallClock::offset_;
std::optional<std::string> WallClock::zone_;

WallClock::TimePoint WallClock::Now() {
    return fixed_ ? *fixed_ : std::chrono::system_clock::now();
}

std::chrono::minutes WallClock::UtcOffset() {
    return UtcOffsetAt(Now());
}

std::chrono::minutes WallClock::UtcOffsetAt(TimePoint instant) {
    if (offset_) {
        return *offset_;
    }
    const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::lock_guard lock(ZoneMutex());
    if (!zone_) {
        return LocalOffset(seconds);
    }
    const char* previous = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv. An empty optional means TZ was
    // not set, which differs from being set to an empty string.
    const std::optional<std::string> saved =
        previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
    setenv("TZ", (":" + *zone_).c_str(), 1);
    // localtime_r need not reread TZ by itself, so tzset is called after each change.
    tzset();
    const std::chrono::minutes offset = LocalOffset(seconds);
    if (saved) {
        setenv("TZ", saved->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    return offset;
}

void WallClock::Set(TimePoint now) {
    fixed_ = now;
}

void WallClock::Advance(std::chrono::system_clock::duration by) {
    // With no time set, this starts from the system clock and then holds still: Now returns the
    // stored value until it is changed or UseSystem is called.
    fixed_ = Now() + by;
}

void WallClock::SetUtcOffset(std::chrono::minutes offset) {
    offset_ = offset;
}

bool WallClock::SetTimeZone(std::string_view zone) {
    std::error_code error;
    // The name is checked before any path is built from it, and the error_code overload reports a
    // file system failure as false instead of throwing.
    if (!IsZoneName(zone) ||
        !std::filesystem::is_regular_file(std::filesystem::path(ZoneFolder) / zone, error)) {
        Log::Warning("WallClock: unknown time zone \"" + std::string(zone) + "\"");
        return false;
    }
    std::lock_guard lock(ZoneMutex());
    zone_ = std::string(zone);
    // A fixed offset would otherwise still win in UtcOffsetAt and hide the zone.
    offset_.reset();
    return true;
}

void WallClock::UseSystem() {
    fixed_.reset();
    offset_.reset();
    std::lock_guard lock(ZoneMutex());
    zone_.reset();
}

} // namespace engine
