/*
 * Loads the registered content's scenes and checks that the player's managers, the HUD and the
 * saved profile work together. The tests reach managers through their static accessors and HUD
 * objects by scene path, press buttons by invoking their click event, and read the result back
 * from the managers, the body or a label. Scene objects are used after the scene has loaded and at
 * least one step or run has passed. Preferences and reset stages are static state shared between
 * tests, so the fixture wipes them on both sides. The parameterised suite at the end plants raw
 * texts in the preferences before loading and follows them through the saves.
 */
#include "content/Content.h"
#include "content/scenes/PlayerManagers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/characters/AnimationController.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/LevelManager.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PlayerSetuper.h"
#include "game/characters/PlayerSetuperHelper.h"
#include "game/characters/RagdollStatus.h"
#include "game/characters/StatBar.h"
#include "game/characters/StatsManager.h"
#include "game/characters/TargetManager.h"
#include "game/characters/UpgradeManager.h"
#include "game/characters/UseMedic.h"
#include "game/core/BaseProfile.h"
#include "game/input/ControlsPanelManager.h"
#include "game/shop/ShopManager.h"
#include "game/ui/DangerIndicator.h"
#include "game/ui/UISetUpHelper.h"
#include "tests/support/SceneFixture.h"

#include <ostream>
#include <string>

namespace {

using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::Relations;
using Game::Character::Stats::StatsList;
using Game::Character::Stats::UpgradeList;

class PlayerManagersContentTest : public testing_support::SceneFixture {
protected:
    PlayerManagersContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        // Tests ask this world for scenes and templates by name, so the content has to be
        // registered before a test body runs.
        content::RegisterContent(world());
    }
    ~PlayerManagersContentTest() override {
        // A derived destructor runs before the base one, so this cleanup happens while the base
        // fixture is still alive.
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }
};

TEST_F(PlayerManagersContentTest, GameHoldsTheManagersWithTheirHud) {
    world().LoadScene("Game");
    RunFor(1.0f);
    ASSERT_NE(PlayerInfoManager::Instance(), nullptr) << "Game alone still gets one";
    FactionsManager& factions = FactionsManager::Instance();
    EXPECT_EQ(factions.GetRelations(Faction::Civilian, Faction::Police), Relations::Friendly)
        << "hurting a civilian is a crime";
    EXPECT_TRUE(factions.CopRelationSlider && factions.CopRelationSubSlider);

    TargetManager* targeting = TargetManager::Instance();
    ASSERT_NE(targeting, nullptr);
    EXPECT_TRUE(targeting->CrosshairImage && targeting->CrosshairStart && targeting->AutoAimToggle);
    EXPECT_TRUE(targeting->UseAutoAim);
    EXPECT_TRUE(targeting->Camera) << "the camera manager's camera";

    ASSERT_NE(LevelManager::Instance(), nullptr);
    // With the preferences wiped the player is at the starting level, so this is the first level's
    // requirement.
    EXPECT_EQ(LevelManager::Instance()->ExpForNextLevel, 1100);
    UpgradeManager* upgrades = UpgradeManager::Instance();
    ASSERT_NE(upgrades, nullptr);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(upgrades->LevelPerStatLevel, (std::vector<int>{1, 5, 10, 15, 20, 25}));
    const auto* links = engine::GameObject::Find("UI")->GetComponent<UISetUpHelper>();
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(links->Panels.size(), 8u);

    // A model that does not transform leaves vehicles by their get-out buttons.
    PlayerSetuperHelper record;
    // One fresh record serves as both arguments. Its list of transformation panels is still empty,
    // so the get-out button has to be active on every panel in the loop.
    Game::Tools::PlayerSetuper::SetUpUI(&record, &record, nullptr);
    for (ControlsType type : Game::Tools::PlayerSetuper::allControlsPanels) {
        engine::Transform* panel = ControlsPanelManager::Instance()->GetControlPanel(type);
        ASSERT_NE(panel, nullptr) << static_cast<int>(type);
        ASSERT_NE(panel->Find("GetOutButton"), nullptr) << static_cast<int>(type);
        EXPECT_TRUE(panel->Find("GetOutButton")->gameObject()->activeSelf());
    }
    // The same record now lists the car, and a second call must hide a button that the first one
    // left showing. This proves that SetUpUI works both ways and can be repeated.
    record.TransformationControlsPanels = {ControlsType::Car};
    Game::Tools::PlayerSetuper::SetUpUI(&record, &record, nullptr);
    EXPECT_FALSE(ControlsPanelManager::Instance()
                     ->GetControlPanel(ControlsType::Car)
                     ->Find("GetOutButton")
                     ->gameObject()
                     ->activeSelf());

    for (const char* bar : {"HealthBar", "StaminaBar", "ShieldBar"}) {
        // The search starts from the transform of "UI" and has to return inactive children too,
        // because the shield's bar is expected to be found while switched off.
        engine::Transform* found = engine::GameObject::Find("UI")->transform()->Find(
            std::string("Canvas/Game/Main/") + bar);
        ASSERT_NE(found, nullptr) << bar;
        EXPECT_NE(found->GetComponent<Game::Character::Stats::StatBar>(), nullptr) << bar;
        // The shield's bar hides with the shield, which starts switched off.
        EXPECT_EQ(found->gameObject()->activeSelf(), std::string(bar) != "ShieldBar") << bar;
    }
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(PlayerManagersContentTest, TheUpgradeScreenRaisesAStatFromItsButton) {
    world().LoadScene("Game");
    Step();
    // The screen is still inactive here, so it is reached through its parent's transform; the
    // full-path search for the button comes after it has been activated.
    engine::Transform* found =
        engine::GameObject::Find("UI")->transform()->Find("Canvas/Game/Main/Upgrades");
    ASSERT_NE(found, nullptr) << "hidden until opened";
    engine::GameObject* screen = found->gameObject();
    screen->SetActive(true);
    // The button pressed below lies on the Personage page, so that page is chosen and given a step
    // before the button is looked up.
    UpgradeManager::Instance()->SwitchBackground(PanelsList::Personage);
    Step();
    // One point pays for one raise: the press must take the points from 1 to 0 and the stat level
    // from 0 to 1.
    PlayerInfoManager::SetUpgradePoints(1);
    engine::GameObject* raise =
        engine::GameObject::Find("UI/Canvas/Game/Main/Upgrades/Personage/On/Stamina/Raise");
    ASSERT_NE(raise, nullptr);
    raise->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_EQ(Game::Character::Stats::StatsManager::GetStat("Stamina"), 1);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 0);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(PlayerManagersContentTest, TheMedicKitButtonHealsWithABoughtKit) {
    world().LoadScene("Game");
    Step();
    UseMedic* medic = UseMedic::Instance();
    ASSERT_NE(medic, nullptr);
    ASSERT_TRUE(medic->t_MedicCount);
    EXPECT_EQ(medic->t_MedicCount->text(), "0");
    engine::GameObject* button = engine::GameObject::Find("UI/Canvas/Game/Main/MedicButton");
    ASSERT_NE(button, nullptr);

    // Sets the stored number of kits to one directly, without going through a purchase in the
    // shop.
    ShopManager::Instance()->SetBIValue(content::scenes::MedicineItemID, 1);
    Player* body = PlayerManager::Instance()->Player.get();
    ASSERT_NE(body, nullptr);
    // Health is lowered first, since a body already at its maximum would pass the check below even
    // if the button did nothing.
    body->Health->Current = 10.0f;
    button->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_FLOAT_EQ(body->Health->Current, body->Health->Max);
    // The label also read "0" before the kit was added, so the healing above is what shows that a
    // kit was used; this line shows that none is left.
    EXPECT_EQ(medic->t_MedicCount->text(), "0");
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(PlayerManagersContentTest, TheUpgradeTableHasSixNonZeroValuesForEveryStat) {
    auto table = UpgradeList::Load("Data/UpgradeList");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Count(), Game::Character::Stats::StatsCount);
    for (int i = 0; i < table->Count(); ++i) {
        const auto& entry = (*table)[i];
        // A row of the wrong length ends the test here, and the message names the stat it belongs
        // to.
        ASSERT_EQ(entry.values.size(), 6u) << entry.name;
        for (float value : entry.values) {
            EXPECT_GT(value, 0.0f) << entry.name;
        }
    }
    // Loading must also be quiet: a logged warning that mentions the table fails the test even
    // when the values above are in order.
    EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "UpgradeList"));
}

// A defence value is the share of a hit absorbed: each level absorbs more, none all of it, and
// the robot starting out is hurt by bullets, energy and blasts.
TEST_F(PlayerManagersContentTest, DefenceStatsAbsorbAShareThatGrowsWithTheLevel) {
    auto table = UpgradeList::Load("Data/UpgradeList");
    ASSERT_NE(table, nullptr);
    for (StatsList stat :
         {StatsList::BulletsDefence, StatsList::EnergyDefence, StatsList::ExplosionsDefence}) {
        // The enum's number is the row index, so the order of StatsList and the order of the
        // table's rows must stay in step.
        const auto& values = (*table)[static_cast<int>(stat)].values;
        ASSERT_EQ(values.size(), 6u);
        for (std::size_t level = 0; level < values.size(); ++level) {
            // A share of 1 would absorb the whole hit and make the robot immune to that kind of
            // damage, so the bound is strict.
            EXPECT_LT(values[level], 1.0f) << static_cast<int>(stat) << " level " << level;
            // Level 0 has no level before it, and with an unsigned index 0 - 1 would wrap round to
            // a huge number.
            if (level > 0) {
                EXPECT_GT(values[level], values[level - 1]) << static_cast<int>(stat);
            }
        }
    }

    using Game::Character::CharacterController::DamageType;
    world().LoadScene("Game");
    RunFor(1.0f);
    Player* body = PlayerManager::Instance()->Player.get();
    ASSERT_NE(body, nullptr);
    for (DamageType type : {DamageType::Bullet, DamageType::Energy, DamageType::Explosion}) {
        // Health is refilled before each hit. Otherwise the loss from the bullet would still be
        // there and the energy and explosion checks would pass without any damage of their own.
        body->Health->Current = body->Health->Max;
        body->OnHit(type, nullptr, 10.0f, body->transform()->position(), engine::Vector3(0, 0, 1),
                    0.0f);
        EXPECT_LT(body->Health->Current, body->Health->Max) << static_cast<int>(type);
    }
}

TEST_F(PlayerManagersContentTest, TheAlternativeModelSwitchesInAndBack) {
    world().LoadScene("Game");
    Step();
    PlayerManager* manager = PlayerManager::Instance();
    // This pointer is used again after the switch and compared after the reset, so switching must
    // keep the robot's object alive and not destroy it.
    auto* robot = engine::GameObject::Find("Player")->GetComponent<Player>();
    ASSERT_EQ(manager->Player.get(), robot) << "the default robot is bound on creation";
    ASSERT_TRUE(manager->playerRagdollInstance);
    EXPECT_NE(manager->playerRagdollInstance->GetComponentInChildren<RagdollStatus>(true), nullptr);
    // Half health makes the carried ratio visible. If the robot had 100 at most and the other body
    // 300, 50 of 100 would have to become 150 of 300, not 50.
    robot->Health->Current = robot->Health->Max * 0.5f;

    manager->SwitchPlayer(world().GetTemplate(content::scenes::AlternativePlayer),
                          robot->transform()->position());
    Player* switched = manager->Player.get();
    ASSERT_NE(switched, robot);
    // With a maximum of zero the ratio check below would compare 0 with 0 and pass without proving
    // anything.
    ASSERT_GT(switched->Health->Max, 0.0f);
    EXPECT_FLOAT_EQ(switched->Health->Current, switched->Health->Max * 0.5f)
        << "the health ratio goes with the switch";
    // The HUD's move buttons go with the body, shown as far as its record allows.
    using Game::Character::CharacterController::AnimationController;
    const AnimationController* before = robot->GetComponent<AnimationController>();
    const AnimationController* after = manager->AnimationController.get();
    // The two controllers must be different objects, or the comparisons below would match one
    // controller against itself.
    ASSERT_NE(after, before);
    // These compare pointers: the new body has to drive the very same HUD objects as the robot,
    // not copies of them.
    EXPECT_EQ(after->jumpPowerFiller, before->jumpPowerFiller);
    EXPECT_EQ(after->SprintButton, before->SprintButton);
    ASSERT_EQ(after->FlyInputs.size(), before->FlyInputs.size());
    // An empty list would equal another empty list and would leave the rope loop below with
    // nothing to check.
    ASSERT_FALSE(after->ShootRopeButtons.empty());
    EXPECT_EQ(after->ShootRopeButtons, before->ShootRopeButtons);
    // The record is taken from the new body, because its own abilities decide which of the shared
    // buttons are shown.
    const auto* record = switched->GetComponent<PlayerSetuperHelper>();
    for (const auto& button : after->FlyInputs) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->activeSelf(), record->SuperFly);
    }
    for (const auto& button : after->ShootRopeButtons) {
        EXPECT_EQ(button->activeSelf(), record->Rope);
    }
    RunFor(1.0f);
    manager->ResetPlayer();
    EXPECT_EQ(manager->Player.get(), robot);
    // The default of -1 tells a stored 0 apart from a value that was never written.
    EXPECT_EQ(BaseProfile::ResolveValue<int>("PlayerChangerID", -1), 0);
    RunFor(1.0f);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(PlayerManagersContentTest, TheFlightCeilingWarningShowsOnTheHud) {
    world().LoadScene("Game");
    Step();
    DangerIndicator* indicator = DangerIndicator::Instance();
    ASSERT_NE(indicator, nullptr);
    ASSERT_NE(indicator->Panel, nullptr);
    EXPECT_FALSE(indicator->Panel->activeSelf());
    auto* robot = engine::GameObject::Find("Player")->GetComponent<Player>();
    // The state is set directly, so the robot counts as flying while it still stands on the
    // ground; with the ceiling at -1 it is above the limit without having to climb.
    robot->defMoveState = Player::MoveState::Fly;
    robot->animController->MaxHigh = -1.0f; // the ceiling below the standing robot
    RunFor(0.1f);
    EXPECT_TRUE(indicator->Panel->activeSelf());
    // The escape is the Cyrillic letter that looks like a Latin C. The comparison is by character,
    // so typing an ordinary C here would make it fail.
    EXPECT_EQ(indicator->Text->text(), "You are too hight. \u0421ome down!");
    // The ceiling stays at -1, so it is leaving the flying state, not a change of height, that
    // must hide the warning.
    robot->ResetMoveState();
    RunFor(0.1f);
    EXPECT_FALSE(indicator->Panel->activeSelf());
}

TEST_F(PlayerManagersContentTest, TheProgressResetClearsValuesRelationsAndStatLevels) {
    world().LoadScene("Menu");
    Step();
    PlayerInfoManager::SetLevel(9);
    // Writes the level to the preferences, so that the reset has a stored value to clear as well
    // as the one in memory.
    PlayerInfoManager::Instance()->SaveAllInfoValues();
    Game::Character::Stats::StatsManager::SaveStat("Health", 3);
    BaseProfile::StoreArray<int>({3}, FactionsManager::PlayerRelationsFactionsArrayName);
    BaseProfile::StoreArray<float>({4.0f}, FactionsManager::PlayerRelationsValuesArrayName);
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    // Read without loading a scene again: the reset must bring the live level back to 1 at once.
    EXPECT_EQ(PlayerInfoManager::Level(), 1);
    EXPECT_EQ(Game::Character::Stats::StatsManager::GetStat("Health"), 0);
    EXPECT_FALSE(BaseProfile::ResolveArray<int>(FactionsManager::PlayerRelationsFactionsArrayName));
}

// Stored money and experience that this build cannot read are still the player's: a run of
// "Game" with every save-all moment (pause, the change to "Menu", quit) leaves both texts byte
// for byte, and the value the game changes is written anew.
struct HostileText {
    // Also used as the suffix of the test's name, so it must be unique in the suite and made of
    // letters and digits without spaces.
    const char* name;
    std::string text;
};

// Test names and listings show the name; some texts are 200 000 characters long.
void PrintTo(const HostileText& stored, std::ostream* out) {
    *out << stored.name;
}

class UnreadableSavedValuesTest : public PlayerManagersContentTest,
                                  public ::testing::WithParamInterface<HostileText> {};

TEST_P(UnreadableSavedValuesTest, OutliveARunThatSavesAllUntilTheGameChangesThem) {
    const std::string& stored = GetParam().text;
    // PlayerPrefs takes the full preference key, while BaseProfile::GetValue further down takes
    // the bare save key; both lead to the same stored value.
    const std::string money =
        BaseProfile::PreferenceKey(PlayerInfoManager::SaveKey(PlayerInfoType::Money));
    const std::string experience =
        BaseProfile::PreferenceKey(PlayerInfoManager::SaveKey(PlayerInfoType::Experience));
    // Written before the scene loads, so that the managers meet the text when they first read
    // their values.
    engine::PlayerPrefs::SetString(money, stored);
    engine::PlayerPrefs::SetString(experience, stored);

    world().LoadScene("Game");
    RunFor(2.0f);
    // A text that cannot be read counts as 0 in play, although the stored text itself must stay.
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    world().SendApplicationPause(true);
    world().SendApplicationPause(false);
    world().LoadScene("Menu");
    Step();
    EXPECT_EQ(engine::PlayerPrefs::GetString(money), stored);
    EXPECT_EQ(engine::PlayerPrefs::GetString(experience), stored);

    // A reward below the save step waits for the next save-all, which writes it.
    PlayerInfoManager::Instance()->ChangeInfoValue(PlayerInfoType::Money, 500, false);
    // The quit has to save before it returns, as the value is read straight afterwards without
    // another step. Money goes from 0 to 500.
    world().RequestQuit();
    EXPECT_EQ(BaseProfile::GetValue<int>(PlayerInfoManager::SaveKey(PlayerInfoType::Money)), 500);
    // Saving everything after one value changed must still leave the other, untouched value's text
    // alone.
    EXPECT_EQ(engine::PlayerPrefs::GetString(experience), stored);
}

// Each text fails as an int in its own way: 3000000000 is above the limit of 2147483647, NaN is
// not valid JSON, a string or an array is the wrong kind of value, and the last nests 100 000
// brackets, which could exhaust the stack of a parser that recurses once per level.
INSTANTIATE_TEST_SUITE_P(
    HostileTexts, UnreadableSavedValuesTest,
    ::testing::Values(
        HostileText{"Int64AboveInt", R"({"$content":3000000000,"$type":"System.Int64"})"},
        HostileText{"NaN", R"({"$content":NaN,"$type":"System.Double"})"},
        HostileText{"Text", R"({"$content":"lots","$type":"System.String"})"},
        HostileText{"BareNumberAboveInt", "3000000000"}, HostileText{"Array", "[1,2,3]"},
        HostileText{"DeeplyNested", std::string(100000, '[') + std::string(100000, ']')}),
    [](const ::testing::TestParamInfo<HostileText>& info) { return std::string(info.param.name); });

} // namespace
