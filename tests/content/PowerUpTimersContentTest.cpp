/*
 * Gives the player two power-ups in the "Game" scene, switches both on and follows what the HUD's
 * timer panel does with them. The fixture wipes the static loadout, the running power-ups and the
 * stored preferences on both sides of the test, so the panel starts with nothing to show. The test
 * then moves through simulated time: an idle stretch, 2.5 s with both running, and 60 s more, by
 * which the timed one has ended and the OffCD one is still on.
 */
#include "content/Content.h"
#include "content/scenes/PowerUpTimers.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/Text.h"
#include "game/core/BaseProfile.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopManager.h"
#include "game/store/GameItemPowerUp.h"
#include "game/store/PowerUpTimeStatusItem.h"
#include "game/store/PowerUpTimeStatusPanel.h"
#include "game/store/StuffManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;

class PowerUpTimersContentTest : public testing_support::SceneFixture {
protected:
    // These stores are static and outlive the world, so they are emptied before the content is
    // registered and the scene can read them.
    PowerUpTimersContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        PlayerStoreProfile::ClearLoadout();
        StuffManager::ActivePowerUps.clear();
        content::RegisterContent(world());
    }
    ~PowerUpTimersContentTest() override {
        StuffManager::ActivePowerUps.clear();
        BaseProfile::ClearResetStages();
        PlayerStoreProfile::ClearLoadout();
        engine::PlayerPrefs::Reset();
    }
};

TEST_F(PowerUpTimersContentTest, ABoughtPowerUpSwitchedOnShowsItsTimerOnTheHudUntilItEnds) {
    world().LoadScene("Game");
    Step();
    ShopManager* shop = ShopManager::Instance();
    ASSERT_NE(shop, nullptr);
    auto* powerUp = dynamic_cast<GameItemPowerUp*>(shop->GetItem(802));
    auto* offCooldown = dynamic_cast<GameItemPowerUp*>(shop->GetItem(803));
    ASSERT_NE(powerUp, nullptr);
    ASSERT_NE(offCooldown, nullptr);
    EXPECT_TRUE(offCooldown->OffCD);
    GameObject* hud = GameObject::Find(content::scenes::PowerUpTimersObject);
    ASSERT_NE(hud, nullptr);
    auto* panel = hud->GetComponent<PowerUpTimeStatusPanel>();
    ASSERT_NE(panel, nullptr);
    RunFor(2.5f);
    EXPECT_FALSE(hud->GetComponent<engine::ui::Image>()->enabled()) << "nothing runs yet";

    shop->Give(powerUp, false);
    shop->Give(offCooldown, false);
    ASSERT_TRUE(powerUp->CanBeEquiped());
    shop->Equip(powerUp, false);
    shop->Equip(offCooldown, false);
    ASSERT_TRUE(powerUp->isActive);
    // Both are equipped by now, so a panel that ignored OffCD would track two entries here instead
    // of one.
    RunFor(2.5f);
    ASSERT_EQ(panel->trackedPowerUps.size(), 1u) << "the OffCD one has no timer";
    const PowerUpTimeStatusItem* status = panel->powerUpToStatus.at(powerUp).get();
    // One stack of 60 s, 2.5 s of it spent; whole seconds leave the running time.
    const int shown = std::stoi(status->TimerText->text());
    // 60 - 2.5 leaves 57.5 s, which reads 57 rounded down and 58 rounded up; both are accepted.
    EXPECT_GE(shown, 57);
    EXPECT_LE(shown, 58);
    EXPECT_TRUE(hud->GetComponent<engine::ui::Image>()->enabled());
    EXPECT_FLOAT_EQ(panel->RatioFitter->aspectRatio, 1.5f);

    // With the 2.5 s before, 62.5 s have passed since equipping, more than the 60 s the stack
    // lasts.
    RunFor(60.0f);
    EXPECT_FALSE(powerUp->isActive) << "used up, it switched itself off";
    EXPECT_TRUE(panel->trackedPowerUps.empty());
    EXPECT_FALSE(hud->GetComponent<engine::ui::Image>()->enabled());
    EXPECT_FALSE(powerUp->CanBeEquiped()) << "cooling down";
    EXPECT_TRUE(offCooldown->isActive);
}

} // namespace
