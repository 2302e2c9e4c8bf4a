/*
 * Plays one long session through the interface: the player changer is picked, bought and switched
 * on in the shop by taps on named widgets, and the checks read the managers behind them. The
 * fixture clears static state before and after the test, because the stored preferences and the
 * active power-ups do not belong to a scene. Order matters: buying comes before equipping, and the
 * pause has to be left before the timer is let run.
 */
#include "content/Content.h"
#include "content/scenes/GamePanels.h"
#include "content/scenes/Items.h"
#include "content/scenes/PlayerManagers.h"
#include "content/scenes/PowerUpTimers.h"
#include "content/scenes/Shop.h"
#include "content/scenes/ShopPanel.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerManager.h"
#include "game/core/BaseProfile.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopInfoPanel.h"
#include "game/shop/ShopInfoPanelManager.h"
#include "game/shop/ShopManager.h"
#include "game/store/GameItemPlayerChanger.h"
#include "game/store/PowerUpTimeStatusItem.h"
#include "game/store/PowerUpTimeStatusPanel.h"
#include "game/store/StuffManager.h"
#include "game/ui/UIDescriptor.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;

class PlayerChangerContentTest : public testing_support::SceneFixture {
protected:
    // The power-ups, the loadout and the reset stages are reached through static members and
    // outlive a world, so leftovers of an earlier test would count here. They are cleared before
    // the content is registered.
    PlayerChangerContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        PlayerStoreProfile::ClearLoadout();
        StuffManager::ActivePowerUps.clear();
        content::RegisterContent(world());
    }
    // The same state is cleared again so that the next test in the process does not inherit the
    // changed player.
    ~PlayerChangerContentTest() override {
        StuffManager::ActivePowerUps.clear();
        BaseProfile::ClearResetStages();
        PlayerStoreProfile::ClearLoadout();
        engine::PlayerPrefs::Reset();
    }

    void TapEntry(const std::string& name) {
        Tap(std::string(content::scenes::ShopPanelObject) + "/Elements/" +
            content::scenes::PowerUpsCategory + "/Viewport/Content/" + name);
    }
    // The information panel shown, by name.
    static std::string InfoPanel() {
        // The result is an empty name in three cases: no manager, no current panel, or a current
        // panel whose object is switched off.
        const ShopInfoPanelManager* panels = ShopInfoPanelManager::Instance();
        const ShopInfoPanel* shown = panels != nullptr ? panels->CurrentPanel() : nullptr;
        return shown != nullptr && shown->gameObject()->activeSelf() ? shown->gameObject()->name()
                                                                     : "";
    }
};

// A player buys the player changer in the pause menu's shop and switches it on: back in the
// city the player is the other robot, the HUD shows its timer, a tap on the timer tells what
// runs; when its minute is spent the player is the default robot again.
TEST_F(PlayerChangerContentTest, ThePlayerBuysTheChangerBecomesTheOtherRobotAndComesBack) {
    world().LoadScene("Game");
    Step();
    PlayerInfoManager::SetMoney(1000);
    PlayerManager* players = PlayerManager::Instance();
    ASSERT_NE(players, nullptr);
    ASSERT_TRUE(players->IsOriginalPlayer());
    ShopManager* shop = ShopManager::Instance();
    // The cast gives null both for a missing item and for one of another type, so the assertion
    // below covers both.
    auto* changer =
        dynamic_cast<GameItemPlayerChanger*>(shop->GetItem(content::scenes::PlayerChangerItemID));
    ASSERT_NE(changer, nullptr);
    ASSERT_EQ(changer->NewPlayerPrefab.get(),
              world().GetTemplate(content::scenes::AlternativePlayer));

    const std::string shopPanel = content::scenes::ShopPanelObject;
    Tap(content::scenes::PauseButton);
    Tap(std::string(content::scenes::PausePanel) + "/PauseMenu/ShopButton");
    Tap(shopPanel + "/Categories/" + content::scenes::PowerUpsCategory);
    TapEntry("PlayerChanger");
    ASSERT_EQ(shop->SelectedItem()->GameItem.get(), changer);
    EXPECT_EQ(InfoPanel(), "PowerUpInfo");
    // The power-up without cooldown has no timers to show: the default panel, both ways.
    TapEntry("CooldownPowerUp");
    EXPECT_EQ(InfoPanel(), "DefaultInfo");
    TapEntry("PlayerChanger");
    EXPECT_EQ(InfoPanel(), "PowerUpInfo");

    Tap(shopPanel + "/BuyPanel/BuyButton");
    ASSERT_EQ(shop->GetBIValue(changer->ID, false), 1);
    ASSERT_TRUE(shop->Links.EquipButton->activeSelf()) << "room around the player";
    Tap(shopPanel + "/EquipButton");
    ASSERT_TRUE(changer->isActive);
    // The swap is expected at the tap itself, while the pause menu is still open.
    EXPECT_FALSE(players->IsOriginalPlayer());
    // The "(Clone)" ending marks an instance made from a template, so the name tells which
    // template the new player came from.
    EXPECT_EQ(players->Player->gameObject()->name(),
              std::string(content::scenes::AlternativePlayer) + "(Clone)");
    EXPECT_EQ(PlayerStoreProfile::LoadPlayerChangerID(), changer->ID);

    Tap(shopPanel + "/ExitShopButton");
    Tap(std::string(content::scenes::PausePanel) + "/PauseMenu/ResumeButton");
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // Of the minute, 2.5 s are spent here and roughly 57 s remain, which the "(00:5" check further
    // down relies on.
    RunFor(2.5f);
    auto* timers = GameObject::Find(content::scenes::PowerUpTimersObject)
                       ->GetComponent<PowerUpTimeStatusPanel>();
    ASSERT_EQ(timers->trackedPowerUps.size(), 1u);
    PowerUpTimeStatusItem* status = timers->powerUpToStatus.at(changer).get();
    Tap(status->gameObject());
    const UIDescriptor* descriptor = UIDescriptor::Instance();
    ASSERT_NE(descriptor, nullptr);
    EXPECT_TRUE(descriptor->Container->gameObject()->activeSelf());
    const std::string shown = descriptor->DescriptionText->text();
    // Searching backwards from position 0 makes this a test of the beginning only. The last digit
    // is left open, so "(00:57" and "(00:56" both pass.
    EXPECT_EQ(shown.rfind(changer->ShopVariables.Description + " (00:5", 0), 0u) << shown;

    // With the 2.5 s from before this makes 62.5 s, safely past the minute.
    RunFor(60.0f);
    EXPECT_FALSE(changer->isActive) << "its minute is spent";
    EXPECT_TRUE(players->IsOriginalPlayer());
    EXPECT_EQ(PlayerStoreProfile::LoadPlayerChangerID(), 0);
    EXPECT_TRUE(timers->trackedPowerUps.empty());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace
