// The combat brain in the real "Game": a round of the robot hits a gangster, who turns on the
// robot and shoots back with its own pistol through the combat graph.

#include "content/Content.h"
#include "content/scenes/NpcTemplates.h"
#include "content/scenes/PlayerBody.h"
#include "content/scenes/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/ai/BossSmartHumanoidController.h"
#include "game/characters/CharacterStatDisplay.h"
#include "game/characters/HitEntity.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/TargetManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/npc/BossNPC.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopManager.h"
#include "game/ui/UIGame.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Player;

// Preferences, reset stages and the loadout are reached through static calls and so would outlive
// a test. They are cleared before the content is registered and again at the end, which keeps one
// test's money, weapons or settings out of the next. A test calls LoadGame first, since that is
// what fills root and body.
class CombatBrainContentTest : public testing_support::SceneFixture {
protected:
    CombatBrainContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        PlayerStoreProfile::ClearLoadout();
        content::RegisterContent(world());
    }
    ~CombatBrainContentTest() override {
        BaseProfile::ClearResetStages();
        PlayerStoreProfile::ClearLoadout();
        engine::PlayerPrefs::Reset();
    }

    // Brings the robot into the scene holding a pistol with rounds in stock. The order counts:
    // load the scene, stock the rounds, put a pistol under the hand bone, place it in slot 3, and
    // choose that slot last.
    void LoadGame() {
        // A player who aims by hand: the crosshair stays in the middle.
        BaseProfile::StoreValue<bool>(false, TargetManager::AutoAimKey);
        world().LoadScene("Game");
        Step();
        root = GameObject::Find(content::scenes::PlayerObject);
        ASSERT_NE(root, nullptr);
        body = root->GetComponent<Player>();
        auto* holder = root->GetComponent<WeaponController>();
        ASSERT_NE(holder, nullptr);
        ShopManager::Instance()->SetBIValue(content::scenes::Mm9ItemID, 100);
        engine::Transform* hand = root->transform()->Find(
            "Robot/metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R/"
            "WeaponsPlaceholder");
        ASSERT_NE(hand, nullptr);
        // The pistol is a fresh instance of the registered template, parented to the hand. It gets
        // one step while active, so its components can start, and is then switched off and handed
        // to the slot. Choosing the slot comes after that, when there is a weapon in it to draw.
        GameObject* copy =
            world().Instantiate(*world().GetTemplate(content::scenes::GlockTemplate), hand);
        Step();
        copy->SetActive(false);
        holder->WeaponSet.Slots[3].WeaponInstance = copy->GetComponent<RangedWeapon>();
        holder->ChooseSlot(3);
    }

    GameObject* root = nullptr;
    Player* body = nullptr;
};

TEST_F(CombatBrainContentTest, AShotGangsterTurnsOnTheRobotAndShootsBack) {
    LoadGame();
    // In a corner of the ground, so that both stand in one sector, where NPCs are kept.
    const Vector3 corner(-35.0f, root->transform()->position().y + 0.05f, -35.0f);
    // Transform and rigidbody are both moved, so that the physics body and the visible object
    // agree on the place before the half second of settling.
    root->transform()->SetPosition(corner);
    root->GetComponent<engine::Rigidbody>()->SetPosition(corner);
    RunFor(0.5f);
    // The 0.05 m added to the corner's height is taken off again here. With a level forward, a
    // robot that stood at y = 1 is moved to 1.05 and the gangster appears 20 m ahead at 1.0. It is
    // turned to look against the robot's forward, that is, at the robot.
    const Vector3 ahead = corner + root->transform()->forward() * 20.0f - Vector3::up * 0.05f;
    auto* gangster = PoolManager::Instance().GetFromPool<HumanoidNPC>(
        world().GetTemplate(content::scenes::GangNpcTemplate), ahead,
        engine::Quaternion::LookRotation(-root->transform()->forward()));
    ASSERT_NE(gangster, nullptr);
    auto* status = gangster->StatusNpc->GetComponent<HumanoidStatusNPC>();
    ASSERT_NE(status, nullptr);
    RunFor(0.5f);
    // The baseline for the switch: before the hit the gangster still runs on the simple
    // controller, so the smart one found below must come from the hit.
    EXPECT_EQ(gangster->CurrentControllerType(), BaseNPC::NPCControllerType::Simple);

    // The robot's round (its camera shot passes over the gangster's head in this scene, so
    // the hit is delivered as the round would).
    status->OnHit(Game::Character::CharacterController::DamageType::Bullet, body, 10.0f,
                  gangster->transform()->position() + Vector3::up, root->transform()->forward(),
                  0.0f);
    // Only a loss is required, not exactly 10 points, so the test does not depend on how much of
    // the damage the gangster's defence takes off.
    ASSERT_LT(status->Health->Current, status->Health->Max);
    // The cast doubles as the check that the controller was swapped: any other kind of controller
    // gives null here.
    auto* brain = dynamic_cast<SmartHumanoidController*>(gangster->CurrentController());
    ASSERT_NE(brain, nullptr) << "the hit turned it on the robot";
    EXPECT_TRUE(brain->HasPersonalTarget(body));

    auto* pistol = dynamic_cast<RangedWeapon*>(brain->WeaponController->CurrentWeapon());
    ASSERT_NE(pistol, nullptr) << "the gangster holds its pistol";
    // Read before the three seconds of fighting. The later check is strict, so at least four
    // rounds must be gone: from 12, a count of 8 passes and 9 does not.
    const int rounds = pistol->AmmoCount();
    RunFor(3.0f);
    EXPECT_EQ(brain->CurrentActionState(), ActionState::Enemy);
    EXPECT_EQ(brain->EnemyTarget(), body) << "the robot is its target";
    EXPECT_TRUE(brain->AttackEnemy()) << "20 m off, inside its 28 m: it stands and shoots";
    EXPECT_FALSE(brain->MoveToDestination());
    EXPECT_LT(pistol->AmmoCount(), rounds - 3) << "it fired back";
}

// Follows one boss through a whole pooled life: taken out, given its brain, worn down through its
// stages, returned, and taken out again. The boss bar is checked hidden first, so that its showing
// later can be put down to the brain.
TEST_F(CombatBrainContentTest,
       AHumanoidBossHuntsTheRobotWithItsBarShownAndKeepsItsGrudgeWhenReused) {
    LoadGame();
    const Vector3 corner(-35.0f, root->transform()->position().y + 0.05f, -35.0f);
    root->transform()->SetPosition(corner);
    root->GetComponent<engine::Rigidbody>()->SetPosition(corner);
    RunFor(0.5f);
    GameObject* bar = UIGame::Instance()->BossHpBar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->activeSelf());

    // Twelve metres to the side of the robot, with the 0.05 m lift of the corner taken off again.
    const Vector3 at = corner + Vector3(12.0f, -0.05f, 0.0f);
    auto* boss = PoolManager::Instance().GetFromPool<BossNPC>(
        world().GetTemplate(content::scenes::HumanoidBossNpcTemplate), at,
        engine::Quaternion::identity);
    ASSERT_NE(boss, nullptr);
    // Alarms, respawners and drivers ask for Smart: the boss brain answers.
    auto* brain = dynamic_cast<BossSmartHumanoidController*>(
        boss->ChangeController(BaseNPC::NPCControllerType::Smart));
    ASSERT_NE(brain, nullptr);
    EXPECT_TRUE(bar->activeSelf()) << "its brain shows the boss bar";
    const auto* display = bar->GetComponent<Game::Character::Stats::CharacterStatDisplay>();
    ASSERT_NE(display, nullptr);
    EXPECT_FLOAT_EQ(display->max, 300.0f) << "the maximum set at its start";
    RunFor(0.6f);
    EXPECT_TRUE(brain->HasPersonalTarget(body)) << "the robot is its grudge";
    EXPECT_EQ(brain->EnemyTarget(), body);
    struct Case {
        float health;
        BossSmartHumanoidController::BossStatus status;
    };
    // Health is written straight into the stat instead of being dealt as hits, so each stage is
    // tested at an exact value. Of a maximum of 300 these are five sixths, two thirds and one
    // third. The run after each write gives the brain time to look at its health again, so the
    // status is not expected to change at once.
    auto* status = boss->StatusNpc.get();
    for (const Case& c : {Case{250.0f, BossSmartHumanoidController::BossStatus::Easy},
                          Case{200.0f, BossSmartHumanoidController::BossStatus::Normal},
                          Case{100.0f, BossSmartHumanoidController::BossStatus::Hard}}) {
        status->Health->Current = c.health;
        RunFor(0.55f);
        EXPECT_EQ(brain->CurrentBossStatus(), c.status) << c.health;
    }

    // The brain pointer is kept and read after the return. This relies on the pool holding on to
    // its objects instead of destroying them.
    PoolManager::Instance().ReturnToPool(boss);
    Step();
    EXPECT_FALSE(bar->activeSelf()) << "hidden once its brain is released";
    EXPECT_FALSE(brain->IsInited());
    auto* again = PoolManager::Instance().GetFromPool<BossNPC>(
        world().GetTemplate(content::scenes::HumanoidBossNpcTemplate), at,
        engine::Quaternion::identity);
    // This time the Boss type is asked for, where the first request was for Smart. Both must lead
    // to the same brain object, otherwise the grudge check below would say nothing about what
    // survives the pool.
    auto* reused = dynamic_cast<BossSmartHumanoidController*>(
        again->ChangeController(BaseNPC::NPCControllerType::Boss));
    ASSERT_EQ(reused, brain) << "the same pooled brain";
    EXPECT_TRUE(reused->HasPersonalTarget(body)) << "the grudge outlived the pool";
}

} // namespace
