// The statistics in "Game": the robot's use of its transformer reaches its kind's counter,
// the pie colours are stored, a pause keeps the counts, and a gang member shot by the fire
// touch shows on the pause panel's statistics tab.

#include "content/Content.h"
#include "content/Layers.h"
#include "content/scenes/PlayerBody.h"
#include "content/scenes/Statistics.h"
#include "content/scenes/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/TargetManager.h"
#include "game/characters/Transformer.h"
#include "game/characters/TransformerType.h"
#include "game/core/BaseProfile.h"
#include "game/scene/StatisticsDrawer.h"
#include "game/shop/ShopManager.h"
#include "game/ui/StatisticsElement.h"
#include "game/ui/StatisticsManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace {

class StatisticsContentTest : public testing_support::SceneFixture {
protected:
    // A finger on the middle of a HUD widget for two frames, then up.
    void Press(const engine::GameObject& widget) {
        const auto corners = widget.GetComponent<engine::RectTransform>()->GetWorldCorners();
        engine::InputFeed::TouchBegan(
            6, {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
        Step(2);
        engine::InputFeed::TouchEnded(6);
        Step();
    }

    StatisticsContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        // A player who aims by hand: the crosshair stays in the middle.
        BaseProfile::StoreValue<bool>(false, TargetManager::AutoAimKey);
        world().LoadScene("Game");
        RunFor(1.0f);
    }
    ~StatisticsContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }
};

TEST_F(StatisticsContentTest, TransformerUsesAreCountedOnceAndKeptOverAPause) {
    StatisticsManager* statistics = StatisticsManager::Instance();
    ASSERT_NE(statistics, nullptr);
    auto* body = PlayerInteractionsManager::Instance()->Player();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->Transformer);
    const std::string counter =
        std::string(engine::EnumName(body->Transformer->TransformerType)) + "Transformer";

    RunFor(1.0f);
    statistics->UpdateLovelyTransformers();
    const int uses = body->Transformer->usecounter;
    ASSERT_GT(uses, 0);
    EXPECT_EQ(statistics->GetStatistics(counter), uses);
    statistics->UpdateLovelyTransformers();
    EXPECT_EQ(statistics->GetStatistics(counter), uses) << "nothing new, nothing added";

    world().SendApplicationPause(true);
    EXPECT_EQ(BaseProfile::ResolveValue<int>(counter, 0), uses);

    // Every kind has its pie colour from the asset the scene loaded.
    for (const engine::EnumMember& kind : engine::Reflection::Of<TransformerType>().Members()) {
        EXPECT_NO_THROW((void)StatisticsManager::GetColor(kind.name)) << kind.name;
    }
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(StatisticsContentTest, AGangKillByTheFireTouchShowsOnThePausePanelsStatisticsTab) {
    using engine::GameObject;
    GameObject* robot = GameObject::Find(content::scenes::PlayerObject);
    ASSERT_NE(robot, nullptr);
    auto* holder = robot->GetComponent<WeaponController>();
    // Bought as the shop buys: the count, then the stock reads it again.
    ShopManager::Instance()->SetBIValue(content::scenes::Mm9ItemID, 100);
    AmmoManager::Instance()->UpdateAmmo(AmmoTypes::mm9);
    engine::Transform* hand = robot->transform()->Find(
        "Robot/metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R/"
        "WeaponsPlaceholder");
    ASSERT_NE(hand, nullptr);
    GameObject* glock =
        world().Instantiate(*world().GetTemplate(content::scenes::GlockTemplate), hand);
    Step();
    glock->SetActive(false);
    holder->WeaponSet.Slots[3].WeaponInstance = glock->GetComponent<RangedWeapon>();
    holder->ChooseSlot(3);

    // A gang member standing ahead, a big target for the hand-aimed shots.
    GameObject* gangster = GameObject::Create("Gangster");
    gangster->SetLayer(content::layers::Character);
    gangster->transform()->SetPosition(robot->transform()->position() +
                                       engine::Vector3(0.0f, 1.5f, 12.0f));
    gangster->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(4, 4, 4));
    auto* victim = gangster->AddComponent<HumanoidStatusNPC>();
    victim->Faction = Game::Character::CharacterController::Faction::Gang;
    victim->Health->Setup(20.0f, 20.0f);
    for (int shot = 0; shot < 60 && !victim->IsDead(); ++shot) {
        engine::InputFeed::TouchBegan(4, {1180, 100});
        RunFor(0.3f);
        engine::InputFeed::TouchEnded(4);
        Step();
    }
    ASSERT_TRUE(victim->IsDead());
    EXPECT_EQ(StatisticsManager::Instance()->GetStatistics("GangFactionsKills"), 1);

    // Opening the pause panel draws its tab: a row per counted faction and weapon.
    engine::Transform* game = GameObject::Find("UI/Canvas/Game")->transform();
    ASSERT_NE(game->Find("PausePanel/Statistics"), nullptr);
    GameObject* pause = game->Find("PausePanel")->gameObject();
    EXPECT_FALSE(pause->activeSelf()) << "shown only while paused";
    GameObject* pauseButton = GameObject::Find("UI/Canvas/Game/Main/PauseButton");
    ASSERT_NE(pauseButton, nullptr);
    Press(*pauseButton);
    ASSERT_TRUE(pause->activeInHierarchy()) << "the pause button opens the pause panel";
    auto* factions = GameObject::Find("UI/Canvas/Game/PausePanel/Statistics/FactionsKills")
                         ->GetComponent<StatisticsDrawer>();
    ASSERT_EQ(factions->UIElements.size(), 1u);
    const auto* row = factions->UIElements[0]->GetComponent<StatisticsElement>();
    EXPECT_EQ(row->Name->text(), "Gang");
    EXPECT_EQ(row->Value->text(), "击杀：1");
    EXPECT_FALSE(row->Image->enabled());
    auto* weapons = GameObject::Find("UI/Canvas/Game/PausePanel/Statistics/HumanKills")
                        ->GetComponent<StatisticsDrawer>();
    ASSERT_EQ(weapons->UIElements.size(), 1u);
    EXPECT_EQ(weapons->UIElements[0]->GetComponent<StatisticsElement>()->Name->text(), "Glock");
    // The robot has been a robot since the start: its kind fills the pie.
    auto* pie = GameObject::Find("UI/Canvas/Game/PausePanel/Statistics/Transformers")
                    ->GetComponent<StatisticsDrawer>();
    EXPECT_EQ(pie->UIElements.size(), 1u);

    Press(*game->Find("PausePanel/PauseMenu/ResumeButton")->gameObject());
    Step(30); // the panel's closing
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_FALSE(static_cast<bool>(factions->UIElements.empty() ? engine::Ptr<GameObject>()
                                                                : factions->UIElements[0]));
    // The scene has no money pickup yet, which the kill's drop reports; nothing else.
    for (const engine::LogEntry& entry : log().Entries()) {
        if (entry.level == engine::LogLevel::Error) {
            EXPECT_EQ(entry.message, "Pickup Money not assigned!");
        }
    }
}

} // namespace
