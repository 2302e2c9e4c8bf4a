/*
 * Seeds the preference store as that of a player who has been here before, and undoes it on
 * request. A global test environment hands the seeding function to the preference system and then
 * resets the store, so the tests begin on a seeded one.
 */
#include "tests/content/ReturningPlayer.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/BaseProfile.h"
#include "game/core/TimeManager.h"
#include "game/missions/DailyBonusesManager.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace testing_support {

void StoreReturningPlayer() {
    BaseProfile::SaveBatch batch;
    BaseProfile::StoreValue<int>(1, DailyBonusesManager::currentBonusIndexKey);
    BaseProfile::StoreValue<std::int64_t>(TimeManager::TodayMidnight(),
                                          DailyBonusesManager::bonusReceivingTimeKey);
    BaseProfile::SetSkipTraining(true);
}

void ForgetReturningPlayer() {
    BaseProfile::SaveBatch batch;
    BaseProfile::ClearValue(DailyBonusesManager::currentBonusIndexKey);
    BaseProfile::ClearValue(DailyBonusesManager::bonusReceivingTimeKey);
    BaseProfile::ClearValue("SkipTraining");
}

namespace {

// Installed once for the whole program, before the first test.
class ReturningPlayerStores : public ::testing::Environment {
public:
    void SetUp() override {
        // The fill goes in before the reset, or the first store would be made without it.
        engine::PlayerPrefs::SetResetFill(&StoreReturningPlayer);
        engine::PlayerPrefs::Reset();
    }
    void TearDown() override { engine::PlayerPrefs::SetResetFill(nullptr); }
};

// GoogleTest takes ownership of the environment, so it is not deleted here.
[[maybe_unused]] const ::testing::Environment* const stores =
    ::testing::AddGlobalTestEnvironment(new ReturningPlayerStores);

} // namespace

} // namespace testing_support
