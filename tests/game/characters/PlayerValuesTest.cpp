/*
 * Checks how player values are clamped, raised by the VIP bonus, stored and reset, and how
 * experience turns into levels. Live values sit in PlayerInfoManager, while StoredValue reads what
 * has reached the preferences, so a test can tell a change from a write. Preferences outlast the
 * objects, so the fixture wipes them around each test, and values meant for loading must be stored
 * before Info() adds the manager. The level tests add a LevelManager after the manager whose level
 * and experience it raises.
 */
#include "game/characters/PlayerInfoManager.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "game/characters/LevelManager.h"
#include "game/core/BaseProfile.h"
#include "game/quests/GameEventManager.h"
#include "game/ui/UIGame.h"
#include "tests/support/CountingEvents.h"
#include "tests/support/SceneFixture.h"

#include <vector>

namespace {

class PlayerValuesTest : public testing_support::SceneFixture {
protected:
    PlayerValuesTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
    }
    ~PlayerValuesTest() override { engine::PlayerPrefs::Reset(); }

    PlayerInfoManager* Info() { return Create("Info")->AddComponent<PlayerInfoManager>(); }
    // The fallback is a number no test stores, so a missing entry cannot pass for a stored 0.
    static int StoredValue(PlayerInfoType type) {
        return BaseProfile::ResolveValue<int>(PlayerInfoManager::SaveKey(type), -12345);
    }
};

// The bonus is a percentage of the gain, looked up by value type and VIP level. Money at VIP 2
// takes 20 %: 100 + 500 + 100 = 700. Experience at VIP 1 also takes 20 %: 45 + 9 = 54.
TEST_F(PlayerValuesTest, ChangesClampAndTakeTheVipBonus) {
    PlayerInfoManager* info = Info();
    info->ChangeInfoValue(PlayerInfoType::Money, 100, true);
    EXPECT_EQ(PlayerInfoManager::Money(), 100) << "VIP level 0 adds nothing";

    PlayerInfoManager::SetVipLevel(2);
    info->ChangeInfoValue(PlayerInfoType::Money, 500, true);
    EXPECT_EQ(PlayerInfoManager::Money(), 700) << "+500 at VIP 2 gives 600";
    EXPECT_FLOAT_EQ(info->GetVipMult(PlayerInfoType::Money), 20.0f);

    PlayerInfoManager::SetVipLevel(1);
    info->ChangeInfoValue(PlayerInfoType::Experience, 45, true);
    EXPECT_EQ(PlayerInfoManager::Experience(), 54);

    struct Case {
        PlayerInfoType type;
        int set;
        int expected;
    };
    // Each row sets a value outside its range and expects the nearest bound. TotalSpentMoney
    // differs from the others in having a lower bound below zero.
    for (const Case& c : std::vector<Case>{{PlayerInfoType::LvL, 0, 1},
                                           {PlayerInfoType::VipLvL, 12, 10},
                                           {PlayerInfoType::Gems, -3, 0},
                                           {PlayerInfoType::TotalSpentMoney, -2000000, -1000000}}) {
        info->SetInfoValue(c.type, c.set);
        EXPECT_EQ(info->GetInfoValue(c.type), c.expected) << PlayerInfoTypeName(c.type);
    }
}

// A wrapped sum would turn a huge gain into a loss, and the clamp would then settle on the wrong
// bound. The operands therefore go to both ends of int.
TEST_F(PlayerValuesTest, SumsNearTheLimitsDoNotOverflow) {
    PlayerInfoManager* info = Info();
    PlayerInfoManager::SetMoney(PlayerInfoManager::MoneyMaxValue - 10);
    info->ChangeInfoValue(PlayerInfoType::Money, 2000000000, false);
    EXPECT_EQ(PlayerInfoManager::Money(), PlayerInfoManager::MoneyMaxValue);
    info->ChangeInfoValue(PlayerInfoType::Money, 2147483647, true);
    EXPECT_EQ(PlayerInfoManager::Money(), PlayerInfoManager::MoneyMaxValue);
    info->ChangeInfoValue(PlayerInfoType::Money, -2147483647 - 1, false);
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    info->AddSpendMoney(-2147483647);
    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), -1000000);
}

// The live balance goes 999, 1000, 600, 500. The stored one lags behind: 0, then 1000 once the
// gains reach the step, and still 1000 after 400 is spent, until the pause writes 600.
TEST_F(PlayerValuesTest, RisesAreStoredBySaveStepAndSpendingAtTheSaveAllMoments) {
    PlayerInfoManager* info = Info();
    info->ChangeInfoValue(PlayerInfoType::Money, 999, false);
    EXPECT_EQ(StoredValue(PlayerInfoType::Money), 0) << "999 is below the step of 1000";
    info->ChangeInfoValue(PlayerInfoType::Money, 1, false);
    EXPECT_EQ(StoredValue(PlayerInfoType::Money), 1000) << "MoneyPlayerInfo";

    info->ChangeInfoValue(PlayerInfoType::Money, -400, false);
    EXPECT_EQ(StoredValue(PlayerInfoType::Money), 1000) << "spending waits for a save-all";
    world().SendApplicationPause(true);
    EXPECT_EQ(StoredValue(PlayerInfoType::Money), 600) << "written on pause";

    info->ChangeInfoValue(PlayerInfoType::Money, -100, false);
    info->OnPausePanelOpen();
    EXPECT_EQ(StoredValue(PlayerInfoType::Money), 500) << "written when the pause panel opens";
}

TEST_F(PlayerValuesTest, LoadsStoredValuesClampedAndKeepsUnreadableOnes) {
    BaseProfile::StoreValue<int>(5000, PlayerInfoManager::SaveKey(PlayerInfoType::Money));
    BaseProfile::StoreValue<int>(99, PlayerInfoManager::SaveKey(PlayerInfoType::LvL));
    // Written straight under the preference key, past StoreValue, to get text that does not parse.
    // It loads as 0, but that 0 must not replace the text, or the damaged record would be lost.
    engine::PlayerPrefs::SetString(
        BaseProfile::PreferenceKey(PlayerInfoManager::SaveKey(PlayerInfoType::Gems)), "{broken");
    Info();
    EXPECT_EQ(PlayerInfoManager::Money(), 5000);
    EXPECT_EQ(PlayerInfoManager::Level(), 50);
    EXPECT_EQ(PlayerInfoManager::Gems(), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString(
                  BaseProfile::PreferenceKey(PlayerInfoManager::SaveKey(PlayerInfoType::Gems))),
              "{broken")
        << "an unreadable stored value is left for the store to keep";
}

// Takes one manager through Menu, Game and Menu again, though both scenes create their own. Live
// money goes 300, 200, 201, 202, while the received total follows gains alone: 300, 301, 302.
TEST_F(PlayerValuesTest, LifetimeTotalsFollowGainsAndSurviveTheReset) {
    world().RegisterScene("Menu", [](engine::Scene& scene) {
        engine::GameObject::Create("Info", scene)->AddComponent<PlayerInfoManager>();
    });
    world().RegisterScene("Game", [](engine::Scene& scene) {
        engine::GameObject::Create("HUD", scene)->AddComponent<UIGame>();
        engine::GameObject::Create("Info", scene)->AddComponent<PlayerInfoManager>();
    });
    world().LoadSceneNow("Menu");
    PlayerInfoManager* info = PlayerInfoManager::Instance();
    ASSERT_NE(info, nullptr);
    info->ChangeInfoValue(PlayerInfoType::Gems, 5, false);
    info->ChangeInfoValue(PlayerInfoType::Gems, -3, false);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 5) << "only gains count";
    info->ChangeInfoValue(PlayerInfoType::Money, 300, false);
    info->ChangeInfoValue(PlayerInfoType::Money, -100, false);
    EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), 300);

    int heard = 0;
    world().LoadScene("Game");
    Step();
    EXPECT_EQ(PlayerInfoManager::Instance(), info) << "the one in Game destroyed itself";
    EXPECT_EQ(StoredValue(PlayerInfoType::Money), 200) << "saved when Menu unloaded";
    info->AddOnValueChangedEvent(PlayerInfoType::Money, [&](int) { ++heard; });
    info->ChangeInfoValue(PlayerInfoType::Money, 1, false);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), 301) << "listeners registered once";
    // Invoking the event, not the handler, proves that the manager born in Menu has hooked itself
    // to the UIGame that came with Game. The last gain of 1 is below the save step, so this call
    // is what writes 201.
    UIGame::Instance()->OnPausePanelOpen.Invoke();
    EXPECT_EQ(StoredValue(PlayerInfoType::Money), 201);

    world().LoadScene("Menu");
    Step();
    info->ChangeInfoValue(PlayerInfoType::Money, 1, false);
    EXPECT_EQ(heard, 1) << "Game's listener went with its scene";

    PlayerInfoManager::SetLevel(7);
    // Just before this, 2 gems are held out of 5 received. The refill of 3 must not count as a
    // gain, or the total would become 8.
    PlayerInfoManager::ClearPlayerInfo();
    EXPECT_EQ(PlayerInfoManager::Gems(), 5) << "gems back to every gem received";
    EXPECT_EQ(PlayerInfoManager::Level(), 1);
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 5);
    EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), 302);
}

// Adds nothing to the fixture; it gives the level tests their own suite name with the same wiping
// of preferences.
class LevelTest : public PlayerValuesTest {};

TEST_F(LevelTest, ThresholdsGrowByTenPercent) {
    PlayerInfoManager* info = Info();
    (void)info;
    auto* levels = Create("Levels")->AddComponent<LevelManager>();
    struct Case {
        int level;
        int threshold;
    };
    // Each threshold is the one before times 1.1, with the fraction dropped at every step: 1610,
    // 1771, 1948, 2142, 2356, 2591. Dropping it once at the end would give 2593 for level 10.
    for (const Case& c : std::vector<Case>{{0, 1000},
                                           {1, 1100},
                                           {2, 1210},
                                           {3, 1331},
                                           {4, 1464},
                                           {5, 1610},
                                           {10, 2591},
                                           {20, 6715},
                                           {40, 45145},
                                           {50, 117087}}) {
        EXPECT_EQ(levels->ExpForLevel(c.level), c.threshold) << c.level;
    }
    EXPECT_EQ(levels->ExpForNextLevel, 1100);
}

TEST_F(LevelTest, ALargeGainRaisesSeveralLevelsAndCarriesTheRest) {
    Info();
    testing_support::CountingEvents::On(*Create("Hub")->AddComponent<GameEventManager>());
    auto* levels = Create("Levels")->AddComponent<LevelManager>();
    int ups = 0;
    levels->OnLevelUpAction.Add([&] { ++ups; });
    // The gain is used up threshold by threshold: 2400 - 1100 = 1300 reaches level 2, 1300 - 1210
    // = 90 reaches level 3, and 90 is below 1331, so it stays as experience.
    levels->AddExperience(2400, false);
    EXPECT_EQ(PlayerInfoManager::Level(), 3);
    EXPECT_EQ(PlayerInfoManager::Experience(), 90);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 2);
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(levels->ExpForNextLevel, 1331);
    EXPECT_EQ(testing_support::CountingEvents::OnHub().LastLevelEvent, 3);

    PlayerInfoManager::SetVipLevel(1);
    levels->AddExperience(1200, true); // 1200 + 20 % = 1440: one level, 109 carried, no bonus on it
    EXPECT_EQ(PlayerInfoManager::Level(), 4);
    EXPECT_EQ(PlayerInfoManager::Experience(), 90 + 1440 - 1331);
}

TEST_F(LevelTest, AtTheCapEachThresholdStillGrantsAPoint) {
    Info();
    PlayerInfoManager::SetLevel(50);
    auto* levels = Create("Levels")->AddComponent<LevelManager>();
    // Exactly two thresholds of level 50, so each pays its point although the level stays where it
    // is.
    levels->AddExperience(117087 * 2, false);
    EXPECT_EQ(PlayerInfoManager::Level(), 50);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 2);
}

} // namespace
