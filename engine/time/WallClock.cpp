#include "engine/time/WallClock.h"

#include <ctime>

namespace engine {

std::optional<WallClock::TimePoint> WallClock::fixed_;
std::optional<std::chrono::minutes> WallClock::offset_;

WallClock::TimePoint WallClock::Now() {
    return fixed_ ? *fixed_ : std::chrono::system_clock::now();
}

std::chrono::minutes WallClock::UtcOffset() {
    if (offset_) {
        return *offset_;
    }
    std::time_t now = std::chrono::system_clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::minutes(local.tm_gmtoff / 60);
}

void WallClock::Set(TimePoint now) {
    fixed_ = now;
}

void WallClock::Advance(std::chrono::system_clock::duration by) {
    fixed_ = Now() + by;
}

void WallClock::SetUtcOffset(std::chrono::minutes offset) {
    offset_ = offset;
}

void WallClock::UseSystem() {
    fixed_.reset();
    offset_.reset();
}

} // namespace engine
