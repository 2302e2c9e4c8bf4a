#include "game/core/TimeManager.h"

#include "engine/time/WallClock.h"
#include "tests/support/SceneFixture.h"

#include <chrono>
#include <cstdint>

namespace {

using namespace std::chrono;
using engine::WallClock;

constexpr std::int64_t kTicks = TimeManager::TicksPerSecond;

class TimeManagerTest : public testing_support::SceneFixture {
protected:
    // The fixture's clock: 2026-06-15 12:00:00 UTC.
    static std::int64_t At(sys_seconds time) { return TimeManager::ToFileTime(time); }
    static sys_seconds Utc(int y, unsigned m, unsigned d, int h, int min = 0) {
        return sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(min);
    }
};

TEST_F(TimeManagerTest, FileTimeCountsTicksSince1601) {
    EXPECT_EQ(TimeManager::ToFileTime(sys_seconds(seconds(0))), 116444736000000000LL);
    EXPECT_EQ(TimeManager::Now(), At(Utc(2026, 6, 15, 12)));
}

TEST_F(TimeManagerTest, RemainingCooldownTruncatesTowardZero) {
    const std::int64_t now = TimeManager::Now();
    struct Case {
        std::int64_t start;
        std::int64_t cooldown;
        int remaining;
        bool onCooldown;
    };
    const Case cases[] = {
        {now - 71 * kTicks / 10, 10, 2, true},    // 2.9 s left
        {now - 129 * kTicks / 10, 10, -2, false}, // passed by 2.9 s
        {now, 10, 10, true},
        {now - 10 * kTicks, 10, 0, false},     // exactly over
        {now, INT64_MAX / 2, INT32_MAX, true}, // a huge stored cooldown saturates
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeManager::RemainingCooldawn(c.start, c.cooldown), c.remaining) << c.start;
        EXPECT_EQ(TimeManager::OnCoolDown(c.start, c.cooldown), c.onCooldown) << c.start;
    }
}

TEST_F(TimeManagerTest, AnotherDayComparesLocalDates) {
    struct Case {
        int offsetMinutes;
        sys_seconds now;
        sys_seconds stamp;
        bool another;
    };
    const Case cases[] = {
        {0, Utc(2026, 6, 15, 12), Utc(2026, 6, 15, 0, 1), false},
        {0, Utc(2026, 6, 15, 12), Utc(2026, 6, 14, 23, 59), true},
        // 23:30 UTC is already the 16th at UTC+1, but still the 15th at UTC-5.
        {60, Utc(2026, 6, 15, 23, 30), Utc(2026, 6, 15, 12), true},
        {-300, Utc(2026, 6, 15, 23, 30), Utc(2026, 6, 15, 12), false},
        {-300, Utc(2026, 6, 16, 4, 59), Utc(2026, 6, 15, 6), false},
        {-300, Utc(2026, 6, 16, 5, 0), Utc(2026, 6, 15, 6), true},
        {0, Utc(2026, 6, 15, 12), Utc(2026, 6, 16, 12), false}, // a stamp from the future
    };
    for (const Case& c : cases) {
        WallClock::Set(c.now);
        WallClock::SetUtcOffset(minutes(c.offsetMinutes));
        EXPECT_EQ(TimeManager::AnotherDay(At(c.stamp)), c.another) << "offset " << c.offsetMinutes;
    }
}

TEST_F(TimeManagerTest, ANeverStampedZeroIsAnotherDayInEveryZone) {
    for (int offset : {-720, -300, 0, 540, 840}) {
        WallClock::SetUtcOffset(minutes(offset));
        EXPECT_TRUE(TimeManager::AnotherDay(0)) << offset;
    }
}

TEST_F(TimeManagerTest, AStampReadsItsDateWithItsOwnOffset) {
    // Berlin leaves summer time on 2026-10-25 at 01:00 UTC. A stamp of 00:30 local that day
    // (22:30 UTC on the 24th, +2) read with the day's later +1 would fall on the 24th.
    ASSERT_TRUE(WallClock::SetTimeZone("Europe/Berlin"));
    WallClock::Set(Utc(2026, 10, 25, 12));
    EXPECT_TRUE(TimeManager::AnotherDay(At(Utc(2026, 10, 24, 21, 30))));
    EXPECT_FALSE(TimeManager::AnotherDay(At(Utc(2026, 10, 24, 22, 30))));
    // Spring forward, 2026-03-29: 22:30 UTC on the 28th is 23:30 on the 28th at its +1, but
    // would read as the 29th with the day's +2.
    WallClock::Set(Utc(2026, 3, 29, 20));
    EXPECT_FALSE(TimeManager::AnotherDay(At(Utc(2026, 3, 28, 23, 30))));
    EXPECT_TRUE(TimeManager::AnotherDay(At(Utc(2026, 3, 28, 22, 30))));
}

TEST_F(TimeManagerTest, TodayMidnightIsTheLocalStartOfTheDay) {
    struct Case {
        int offsetMinutes;
        sys_seconds now;
        sys_seconds midnight;
    };
    const Case cases[] = {
        {0, Utc(2026, 6, 15, 12), Utc(2026, 6, 15, 0)},
        {0, Utc(2026, 6, 15, 0), Utc(2026, 6, 15, 0)},
        {540, Utc(2026, 6, 15, 16), Utc(2026, 6, 15, 15)}, // 01:00 on the 16th at +9
        {-300, Utc(2026, 6, 15, 3), Utc(2026, 6, 14, 5)},  // 22:00 on the 14th at -5
    };
    for (const Case& c : cases) {
        WallClock::Set(c.now);
        WallClock::SetUtcOffset(minutes(c.offsetMinutes));
        EXPECT_EQ(TimeManager::TodayMidnight(), At(c.midnight)) << "offset " << c.offsetMinutes;
        EXPECT_FALSE(TimeManager::AnotherDay(TimeManager::TodayMidnight()));
    }
    // The day the clocks went back began at +2 in Berlin.
    ASSERT_TRUE(WallClock::SetTimeZone("Europe/Berlin"));
    WallClock::Set(Utc(2026, 10, 25, 12));
    EXPECT_EQ(TimeManager::TodayMidnight(), At(Utc(2026, 10, 24, 22)));
}

TEST_F(TimeManagerTest, AHugeStoredStampDoesNotOverflow) {
    EXPECT_FALSE(TimeManager::AnotherDay(INT64_MAX));
    EXPECT_TRUE(TimeManager::AnotherDay(INT64_MIN));
}

} // namespace
