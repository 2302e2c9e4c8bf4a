/*
 * Checks the timers of a timed power-up: the time a purchase grants, the cooldown after switching
 * off, and the refill from the bought count. Tests raise the count in the shop, let the item
 * update or run, and compare its fields with the saved preferences. One bought stack is worth 60
 * seconds and the cooldown lasts 600. The clock is moved by hand where a cooldown must pass, and
 * the list of active power-ups is shared, so both are reset around each test.
 */
#include "game/store/GameItemPowerUp.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "game/core/BaseProfile.h"
#include "game/core/TimeManager.h"
#include "game/shop/ShopManager.h"
#include "game/store/StuffManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace {

using namespace std::chrono_literals;

// Sets up a shop and one item with ID 802, which appears in the keys of its saved timers. The item
// starts unbought, so tests that need time on it call Buy first.
class GameItemPowerUpTest : public testing_support::SceneFixture {
protected:
    GameItemPowerUpTest() {
        engine::PlayerPrefs::Reset();
        engine::WallClock::Set(std::chrono::system_clock::time_point(1'800'000'000s));
        StuffManager::ActivePowerUps.clear();
        engine::World::ConstructionScope scope(world());
        shop = Create("Shop")->AddComponent<ShopManager>();
        powerUp = Create("PowerUp")->AddComponent<GameItemPowerUp>();
        powerUp->ID = 802;
        powerUp->Type = ItemsTypes::PowerUp;
    }
    ~GameItemPowerUpTest() override {
        StuffManager::ActivePowerUps.clear();
        engine::WallClock::UseSystem();
        engine::PlayerPrefs::Reset();
    }
    // Raises the count before telling the item, so that OnBuy already sees the new stack.
    void Buy() {
        shop->SetBIValue(powerUp->ID, shop->GetBIValue(powerUp->ID, false) + 1);
        powerUp->OnBuy();
    }
    static int SavedDuration() { return BaseProfile::GetValue<int>("duration802"); }

    ShopManager* shop = nullptr;
    GameItemPowerUp* powerUp = nullptr;
};

TEST_F(GameItemPowerUpTest, ABoughtPowerUpIsEquippableWithNoCooldownLeft) {
    Buy();
    EXPECT_TRUE(powerUp->CanBeEquiped());
    powerUp->UpdateItem();
    EXPECT_LE(powerUp->RemainingCooldawn, 0);
    EXPECT_EQ(powerUp->RemainingDuration, 60);
    // A purchase saves a cooldown start exactly 600 seconds back, so the cooldown has just run out
    // and the item can be used at once.
    EXPECT_EQ(BaseProfile::GetValue<std::int64_t>("cdStart802"),
              TimeManager::Now() - 600 * TimeManager::TicksPerSecond);
}

TEST_F(GameItemPowerUpTest, SwitchedOffItCoolsDownAndAfterwardsRefillsFromTheBoughtCount) {
    Buy();
    // The second stack is only counted, without OnBuy, so the later 120 seconds can come from
    // nothing but the refill.
    shop->SetBIValue(powerUp->ID, shop->GetBIValue(powerUp->ID, false) + 1);
    powerUp->Activate();
    powerUp->RemainingDuration = 0;
    powerUp->Deactivate();
    EXPECT_EQ(powerUp->RemainingCooldawn, 600);
    EXPECT_FALSE(powerUp->CanBeEquiped());

    // One second short of the cooldown nothing may be refilled; the next second completes the 600
    // and brings 2 x 60 = 120.
    engine::WallClock::Advance(599s);
    powerUp->UpdateItem();
    EXPECT_EQ(powerUp->RemainingDuration, 0);
    EXPECT_FALSE(powerUp->CanBeEquiped());

    engine::WallClock::Advance(1s);
    powerUp->UpdateItem();
    EXPECT_EQ(powerUp->RemainingDuration, 120) << "two stacks";
    EXPECT_EQ(SavedDuration(), 120);
    EXPECT_TRUE(powerUp->CanBeEquiped());
}

TEST_F(GameItemPowerUpTest, WithTimeLeftItIsEquippableDuringTheCooldown) {
    Buy();
    powerUp->Activate();
    powerUp->Deactivate();
    EXPECT_EQ(powerUp->RemainingDuration, 60);
    EXPECT_TRUE(powerUp->CanBeEquiped());
    powerUp->OffCD = true;
    // Time is gone and the cooldown is still running, the state that otherwise refuses the item,
    // so the flag alone decides here.
    powerUp->RemainingDuration = 0;
    EXPECT_TRUE(powerUp->CanBeEquiped()) << "OffCD: always";
}

TEST_F(GameItemPowerUpTest, ActivatingTwiceListsItOnceAndOffRemovesIt) {
    Buy();
    powerUp->Activate();
    powerUp->Activate();
    ASSERT_EQ(StuffManager::ActivePowerUps.size(), 1u);
    EXPECT_EQ(StuffManager::ActivePowerUps[0].get(), powerUp);
    powerUp->Deactivate();
    EXPECT_TRUE(StuffManager::ActivePowerUps.empty());
    EXPECT_FALSE(powerUp->isActive);
    const std::int64_t cdStart = powerUp->cdStartTime;
    // The clock has to move between the two calls, or a restarted cooldown would get the same
    // start time and go unnoticed.
    engine::WallClock::Advance(5s);
    powerUp->Deactivate();
    EXPECT_EQ(powerUp->cdStartTime, cdStart) << "off twice: the cooldown is not restarted";
}

TEST_F(GameItemPowerUpTest, MissingOrDamagedTimersReadAsOffCooldownWithTheTimeRefilled) {
    shop->SetBIValue(powerUp->ID, shop->GetBIValue(powerUp->ID, false) + 1);
    powerUp->UpdateItem();
    EXPECT_EQ(powerUp->RemainingDuration, 60);
    EXPECT_TRUE(powerUp->CanBeEquiped());

    // A value that cannot be read as a number must act like a missing one: no cooldown, and the
    // time comes back from the one bought stack.
    engine::PlayerPrefs::SetString(BaseProfile::PreferenceKey("cdStart802"), "not a time");
    powerUp->RemainingDuration = 0;
    powerUp->UpdateItem();
    EXPECT_EQ(powerUp->RemainingDuration, 60);
    EXPECT_LE(powerUp->RemainingCooldawn, 0);
}

TEST_F(GameItemPowerUpTest, NotBoughtTheSavedTimersAreNotRead) {
    // A saved time without a bought stack must stay unused, so the item keeps its 0.
    BaseProfile::StoreValue<int>(33, "duration802");
    powerUp->UpdateItem();
    EXPECT_EQ(powerUp->RemainingDuration, 0);
}

TEST_F(GameItemPowerUpTest, WhileOnItsTimeIsSpentAndAtZeroItSwitchesOff) {
    Buy();
    powerUp->Activate();
    RunFor(30.0f);
    EXPECT_NEAR(powerUp->RemainingDuration, 30, 1);
    EXPECT_TRUE(powerUp->isActive);
    // Together 61 seconds, one more than the stack holds, so the item passes zero and switches
    // itself off.
    RunFor(31.0f);
    EXPECT_EQ(powerUp->RemainingDuration, 0);
    EXPECT_FALSE(powerUp->isActive);
    EXPECT_TRUE(StuffManager::ActivePowerUps.empty());
    EXPECT_EQ(SavedDuration(), 0);
    EXPECT_FALSE(powerUp->CanBeEquiped()) << "used up and cooling down";
}

} // namespace
