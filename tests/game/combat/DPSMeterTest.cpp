/*
 * Checks a damage meter that adds up the hits it takes and logs the total and the rate once per
 * window. The test feeds it hits, steps the clock and reads the results back from the captured
 * log.
 */
#include "game/combat/DPSMeter.h"

#include "engine/time/Time.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

using engine::Vector3;
using Game::Character::CharacterController::DamageType;

class DPSMeterTest : public testing_support::SceneFixture {
protected:
    // The meter's reports so far, with the time each came.
    std::vector<std::pair<float, std::string>> Reports() {
        // The read position is kept between calls, so an entry is stamped once, with the time of
        // the call that first sees it. That time is right only if the call follows the step that
        // logged it.
        const std::vector<engine::LogEntry>& entries = log().Entries();
        for (; read < entries.size(); ++read) {
            if (entries[read].message.rfind("Total damage: ", 0) == 0) {
                reports.emplace_back(engine::Time::time(), entries[read].message);
            }
        }
        return reports;
    }

    std::size_t read = 0;
    std::vector<std::pair<float, std::string>> reports;
};

TEST_F(DPSMeterTest, AHitOfAHundredReportsTenPerSecondAfterTheWindowThenZeroEveryWindow) {
    auto* meter = Create("Meter")->AddComponent<DPSMeter>();
    Step();
    RunFor(20.0f);
    EXPECT_TRUE(Reports().empty()) << "nothing before the first hit";

    const float hitAt = engine::Time::time();
    meter->OnHit(DamageType::Bullet, nullptr, 60.0f, Vector3::zero, Vector3::zero, 0.5f);
    meter->OnHit(DamageType::Explosion, nullptr, 40.0f, Vector3::zero, Vector3::zero, 0.0f);
    EXPECT_FLOAT_EQ(meter->Health->Current, 100.0f) << "the meter takes no damage";
    EXPECT_FALSE(meter->IsDead());

    // 60 + 40 gives 100, and 100 over a 10 s window gives 10 per second; the 0.5 passed with the
    // first hit takes nothing off.
    float lastReport = hitAt;
    for (const char* expected :
         {"Total damage: 100 DPS: 10", "Total damage: 0 DPS: 0", "Total damage: 0 DPS: 0"}) {
        const std::size_t before = Reports().size();
        // The 12 s limit ends the wait when no report comes, and the assertion below then fails.
        while (Reports().size() == before && engine::Time::time() - lastReport < 12.0f) {
            Step();
        }
        ASSERT_EQ(Reports().size(), before + 1) << expected;
        EXPECT_EQ(Reports().back().second, expected);
        EXPECT_NEAR(Reports().back().first - lastReport, 10.0f, 0.1f) << expected;
        lastReport = Reports().back().first;
    }
    meter->OnHit(DamageType::Bullet, nullptr, 1e6f, Vector3::zero, Vector3::zero, 0.0f);
    EXPECT_FALSE(meter->IsDead()) << "never dies";
}

} // namespace
