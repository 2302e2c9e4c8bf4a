#include "engine/time/WallClock.h"

#include "tests/support/SceneFixture.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace {

using engine::WallClock;
using namespace std::chrono;

// The local calendar day of an instant, by the offset the clock gives for it.
int LocalDay(WallClock::TimePoint instant) {
    const std::time_t local = system_clock::to_time_t(instant + WallClock::UtcOffsetAt(instant));
    std::tm parts{};
    gmtime_r(&local, &parts);
    return parts.tm_mday;
}

WallClock::TimePoint Utc(int year, unsigned month, unsigned day, int hour, int minute) {
    return sys_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)) +
           hours(hour) + minutes(minute);
}

class WallClockTest : public testing_support::SceneFixture {};

TEST_F(WallClockTest, AStampFromBeforeADaylightSavingChangeKeepsItsOwnLocalDate) {
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) {
        GTEST_SKIP() << "no zone database at /usr/share/zoneinfo (install tzdata)";
    }
    ASSERT_TRUE(WallClock::SetTimeZone("Europe/Berlin"));
    // Summer time began at 01:00 UTC on 29 March 2026; now it is April (UTC+2).
    WallClock::Set(Utc(2026, 4, 10, 12, 0));
    EXPECT_EQ(WallClock::UtcOffset(), hours(2));
    // 22:30 UTC on 28 March was 23:30 winter time, still the 28th; today's offset would make
    // it 00:30 on the 29th.
    const WallClock::TimePoint stamp = Utc(2026, 3, 28, 22, 30);
    EXPECT_EQ(WallClock::UtcOffsetAt(stamp), hours(1));
    EXPECT_EQ(LocalDay(stamp), 28);
    EXPECT_EQ(LocalDay(Utc(2026, 3, 29, 22, 30)), 30);
}

TEST_F(WallClockTest, AFixedOffsetHoldsForEveryInstantAndUnknownZonesAreRefused) {
    WallClock::SetUtcOffset(minutes(-150));
    EXPECT_EQ(WallClock::UtcOffsetAt(Utc(2026, 1, 1, 0, 0)), minutes(-150));
    EXPECT_EQ(WallClock::UtcOffsetAt(Utc(2026, 7, 1, 0, 0)), minutes(-150));
    for (const char* zone : {"Nowhere/Atlantis", "../etc/passwd", "/etc/localtime", ""}) {
        EXPECT_FALSE(WallClock::SetTimeZone(zone)) << zone;
    }
    EXPECT_EQ(WallClock::UtcOffset(), minutes(-150));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "unknown time zone"));
}

} // namespace
