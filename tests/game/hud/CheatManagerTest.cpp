// The development build's cheat panel: shown only there, and what each of its buttons does.

#include "game/hud/CheatManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Application.h"
#include "game/characters/LevelManager.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/city/MiniMap.h"
#include "game/core/BaseProfile.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Player;
using Game::Character::Cheats::CheatManager;

// The managers, the player and the map exist before any cheat manager does, since CheatManager
// takes its player and miniMap when it starts. Each test therefore calls Cheats() itself, after
// setting whatever the start should see.
class CheatManagerTest : public testing_support::SceneFixture {
protected:
    CheatManagerTest() {
        // Preferences and reset stages outlive a scene, so both are cleared before the first
        // manager is added; a purse left by another test would otherwise shift the sums checked
        // here.
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        Create("PlayerInfoManager")->AddComponent<PlayerInfoManager>();
        Create("PoolManager")->AddComponent<PoolManager>();
        auto* players = Create("PlayerManager")->AddComponent<PlayerManager>();
        Create("Interactions")->AddComponent<PlayerInteractionsManager>();
        player = Create("Robot")->AddComponent<Player>();
        players->Player = player;
        map = Create("MiniMap")->AddComponent<MiniMap>();
        map->UserMark = Create("UserMark");
    }
    // The development flag and ShowDebugs are static and outlast the scene. They are put back here
    // rather than at the end of a test, so that a test stopped by a failed ASSERT restores them
    // too.
    ~CheatManagerTest() override {
        engine::Application::SetDevelopmentBuild(false);
        GameManager::ShowDebugs = false;
        engine::PlayerPrefs::Reset();
    }

    // The holder is inactive while the component is added, so cheatPanel is linked before the
    // manager wakes, and the step then runs its start. Each call makes a new manager and a new
    // panel, and `panel` moves on to the newest one.
    CheatManager* Cheats() {
        GameObject* holder = Create("CheatManager");
        holder->SetActive(false);
        auto* cheats = holder->AddComponent<CheatManager>();
        panel = Create("CheatPanel");
        cheats->cheatPanel = panel;
        holder->SetActive(true);
        Step();
        return cheats;
    }

    engine::Ptr<Player> player;
    engine::Ptr<MiniMap> map;
    engine::Ptr<GameObject> panel;
};

TEST_F(CheatManagerTest, ThePanelShowsOnlyInADevelopmentBuild) {
    Cheats();
    EXPECT_FALSE(panel->activeSelf()) << "a release build";
    // The first manager has already started with the flag off, so the flag is set first and a
    // second manager is built to see it.
    engine::Application::SetDevelopmentBuild(true);
    CheatManager* cheats = Cheats();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(cheats->player.get(), player.get()) << "taken at start";
    EXPECT_EQ(cheats->miniMap.get(), map.get());
}

TEST_F(CheatManagerTest, MoneyGemsAndExperienceComeInTheirAmounts) {
    CheatManager* cheats = Cheats();
    PlayerInfoManager::SetMoney(500);
    PlayerInfoManager::SetGems(7);
    // The sums are traced from the set amounts: 500 + 1000000 = 1000500, the weapon button adds
    // the same again for 2000500, and 7 + 10000 = 10007 gems.
    cheats->AddMoney();
    EXPECT_EQ(PlayerInfoManager::Money(), 1000500);
    cheats->GetWeapon();
    EXPECT_EQ(PlayerInfoManager::Money(), 2000500) << "the weapon button pays money too";
    cheats->AddGems();
    EXPECT_EQ(PlayerInfoManager::Gems(), 10007);

    // A purse near its cap stops there instead of wrapping round.
    PlayerInfoManager::SetMoney(PlayerInfoManager::MoneyMaxValue - 10);
    cheats->AddMoney();
    EXPECT_EQ(PlayerInfoManager::Money(), PlayerInfoManager::MoneyMaxValue);

    // Levels need a LevelManager, which the fixture leaves out. The level is compared with the one
    // before, so the check does not depend on how much experience a level takes.
    Create("Levels")->AddComponent<LevelManager>();
    const int level = PlayerInfoManager::Level();
    cheats->AddExperience();
    EXPECT_GT(PlayerInfoManager::Level(), level);
}

TEST_F(CheatManagerTest, HealthMakesThePlayerImmortalAndStaminaFillsUp) {
    CheatManager* cheats = Cheats();
    ASSERT_FALSE(player->Immortal);
    cheats->AddHealth();
    EXPECT_TRUE(player->Immortal);
    // Stamina is emptied first, and the ASSERT proves it is 0; on a full bar the refill would pass
    // without doing anything.
    player->stats.stamina.SetAmount(-player->stats.stamina.Max);
    ASSERT_FLOAT_EQ(player->stats.stamina.Current, 0.0f);
    cheats->ResetStamina();
    EXPECT_FLOAT_EQ(player->stats.stamina.Current, player->stats.stamina.Max);
}

TEST_F(CheatManagerTest, WithoutAMarkedQuestTheTaskButtonOnlySaysSoWhileDebugging) {
    CheatManager* cheats = Cheats();
    // The silent call has to come first: the log keeps its lines, so after the debugging call the
    // message would be found in either case.
    cheats->CompleteTask();
    EXPECT_FALSE(log().Contains("no marked qwest"));
    GameManager::ShowDebugs = true;
    cheats->CompleteTask();
    EXPECT_TRUE(log().Contains("no marked qwest"));
}

TEST_F(CheatManagerTest, TeleportLandsOnWhatIsBelowTheMarkOrLeavesThePlayerBe) {
    CheatManager* cheats = Cheats();
    // The player and the mark differ in x and z, so a player who stayed cannot be mistaken for one
    // who was moved.
    player->transform()->SetPosition({1.0f, 0.0f, 1.0f});
    map->UserMark->transform()->SetPosition({200.0f, 0.0f, -50.0f});
    cheats->Teleport();
    EXPECT_EQ(player->transform()->position(), Vector3(1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(log().Contains("Teleport: nothing below the user mark, the player stays"));

    // A roof 12 m up under the mark.
    GameObject* roof = Create("Roof");
    roof->transform()->SetPosition({200.0f, 11.0f, -50.0f});
    // The box is centred at y = 11 and is 2 high, so its top is at 11 + 2 / 2 = 12. The landing
    // height checked below is that top, not the mark's own y of 0.
    roof->AddComponent<engine::BoxCollider>()->SetSize({10.0f, 2.0f, 10.0f});
    Step();
    cheats->Teleport();
    const Vector3 at = player->transform()->position();
    EXPECT_NEAR(at.x, 200.0f, 1e-3f);
    EXPECT_NEAR(at.y, 12.0f, 1e-3f);
    EXPECT_NEAR(at.z, -50.0f, 1e-3f);
}

} // namespace
