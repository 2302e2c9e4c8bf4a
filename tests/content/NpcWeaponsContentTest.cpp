// The NPC kits, the combat animator and the police helicopter with its pilot as the content
// builds them.

#include "content/Content.h"
#include "content/Masks.h"
#include "content/scenes/NpcTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/ai/HelicopterPolice.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/HitEntity.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/NPCLinks.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/npc/SmartHumanoidWeaponController.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/RangeWeaponProjectile.h"
#include "game/weapons/RangedWeapon.h"
#include "tests/support/SceneFixture.h"

namespace {

// Checks what the content builds without loading a scene. A bare pool manager is enough, as NPCs
// come from the pool and the other objects are read straight from their templates.
class NpcWeaponsContentTest : public testing_support::SceneFixture {
protected:
    NpcWeaponsContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        // The scope lasts to the end of the constructor and makes this world the one in which the
        // pool object is built. The tests need that object before their first spawn.
        engine::World::ConstructionScope scope(world());
        Create("Pools")->AddComponent<PoolManager>();
    }
    ~NpcWeaponsContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }
};

TEST_F(NpcWeaponsContentTest, AFightingPolicemanHoldsTheKitsGlockInHisRightHand) {
    // The NPC leaves the pool without a fighting brain in charge. The weapon controller is
    // therefore looked up on the brain that the switch to Smart returns.
    auto* npc = PoolManager::Instance().GetFromPool<HumanoidNPC>(
        world().GetTemplate(content::scenes::PoliceNpcTemplate), engine::Vector3::zero,
        engine::Quaternion::identity);
    ASSERT_NE(npc, nullptr);
    auto* brain = dynamic_cast<SmartHumanoidController*>(
        npc->ChangeController(BaseNPC::NPCControllerType::Smart));
    ASSERT_NE(brain, nullptr);
    ASSERT_TRUE(brain->WeaponController);
    auto* glock = dynamic_cast<RangedWeapon*>(brain->WeaponController->CurrentWeapon());
    ASSERT_NE(glock, nullptr);
    EXPECT_EQ(glock->gameObject()->name(), "Glock");
    EXPECT_TRUE(glock->gameObject()->activeInHierarchy());
    // Two steps up from the gun: its parent is a holder, and the holder's parent is the right
    // hand. Adding or removing a level in between breaks this check.
    EXPECT_EQ(glock->transform()->parent()->parent(),
              npc->SpecificNpcLinks->RightHand->transform());
    // The kit hands out three full cartridges. A capacity of 12, for example, would give 36
    // rounds.
    EXPECT_EQ(glock->AmmoCount(), 3 * glock->AmmoCartridgeCapacity);
    EXPECT_EQ(brain->WeaponController->ControllerOwner(), npc->StatusNpc.get());
}

TEST_F(NpcWeaponsContentTest, ThePilotMountsTheVehicleMinigunAndLauncher) {
    // The template itself is examined and nothing is spawned, so these links must already be set
    // in the content and not filled in at start-up.
    engine::GameObject* pilotTemplate =
        world().GetTemplate(content::scenes::HelicopterPilotTemplate);
    ASSERT_NE(pilotTemplate, nullptr);
    auto* pilot = pilotTemplate->GetComponent<HelicopterPolice>();
    ASSERT_NE(pilot, nullptr);
    EXPECT_TRUE(pilot->MinigunPrefab);
    EXPECT_TRUE(pilot->LauncherPrefab);
    EXPECT_EQ(pilot->GroundLayerMask, content::masks::PilotGroundLayerMask);
    EXPECT_TRUE(pilot->AudioSource);
}

TEST_F(NpcWeaponsContentTest, AGangsterShootsAndStabsThroughTheCombatAnimatorsHooks) {
    auto* npc = PoolManager::Instance().GetFromPool<HumanoidNPC>(
        world().GetTemplate(content::scenes::GangNpcTemplate), engine::Vector3::zero,
        engine::Quaternion::identity);
    ASSERT_NE(npc, nullptr);
    auto* brain = dynamic_cast<SmartHumanoidController*>(
        npc->ChangeController(BaseNPC::NPCControllerType::Smart));
    ASSERT_NE(brain, nullptr);
    // The brain's own steps stay out: the test sets the animator's flags itself.
    brain->SetEnabled(false);
    SmartHumanoidWeaponController* holder = brain->WeaponController.get();
    ASSERT_EQ(holder->Weapons.size(), 2u) << "Kit/GlockKnife";
    auto* glock = dynamic_cast<RangedWeapon*>(holder->CurrentWeapon());
    ASSERT_NE(glock, nullptr) << "the gun first";
    engine::Animator* animator = npc->NPCAnimator.get();
    ASSERT_NE(animator->runtimeAnimatorController(), nullptr);

    // Ten units straight ahead of the NPC, which stands at the origin facing +z. A bare hit entity
    // is all the weapon controller needs as a target.
    engine::GameObject* target = Create("Target");
    target->transform()->SetPosition({0.0f, 0.0f, 10.0f});
    holder->Attack(target->AddComponent<Game::Character::CharacterController::HitEntity>());
    // Counted after Attack and before the flag is set, so a lower number later can come only from
    // shots fired while the animator plays its shooting state.
    const int rounds = glock->AmmoCount();
    animator->SetBool("RangedWeaponShoot", true);
    RunFor(2.0f);
    // The weapon states are read from layer 1, above the base layer with index 0.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Shoot"));
    // The clip's speed follows the gun: a delay of 0.5 s between shots would give a speed of 2, so
    // animation and shots keep the same pace.
    EXPECT_FLOAT_EQ(animator->GetFloat("ShootSpeed"), 1.0f / glock->AttackDelay);
    EXPECT_LT(glock->AmmoCount(), rounds) << "NPCShootingAssistant fired the gun";

    // The shooting flag is cleared before the change of weapon, so the animator does not go on
    // firing once the knife is in hand.
    animator->SetBool("RangedWeaponShoot", false);
    ASSERT_TRUE(holder->ActivateWeaponByType(WeaponArchetype::Melee));
    auto* knife = dynamic_cast<MeleeWeapon*>(holder->CurrentWeapon());
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->gameObject()->name(), "Knife");
    // Gives the animator time to leave the shooting state before the stab is asked for.
    RunFor(0.3f);
    // The number selects which strike is played, here the state StabRight1. It is set before
    // DoMelee so that it is in place when the strike is triggered.
    animator->SetInteger("Melee", 20);
    animator->SetBool("DoMelee", true);
    RunFor(0.1f);
    // The flag is up for only a tenth of a second, enough to start one strike. The layer can then
    // fall back to Empty within the next second and does not begin another.
    animator->SetBool("DoMelee", false);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("StabRight1"));
    EXPECT_TRUE(knife->IsOnCooldown()) << "NPCMeleeHitAssistant struck once";
    RunFor(1.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Empty"));
}

TEST_F(NpcWeaponsContentTest, ThePoliceHelicopterOffersThreeLaunchPointsAndCarriesItsPilot) {
    engine::GameObject* helicopter = world().GetTemplate(content::scenes::PoliceHelicopterTemplate);
    ASSERT_NE(helicopter, nullptr);
    auto* body = helicopter->GetComponent<DrivableHelicopter>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->MinigunPoint);
    // Asserted before the loop, so a missing launch point is reported as a wrong count, while an
    // empty entry is reported by the loop.
    ASSERT_EQ(body->RocketsPoints.size(), 3u);
    for (const auto& point : body->RocketsPoints) {
        EXPECT_TRUE(point);
    }
    // The pilot is a child built into the helicopter's template, found by its name, and must carry
    // its weapon links there as well.
    engine::Transform* pilot = helicopter->transform()->Find("Pilot");
    ASSERT_NE(pilot, nullptr);
    auto* police = pilot->GetComponent<HelicopterPolice>();
    ASSERT_NE(police, nullptr);
    EXPECT_TRUE(police->MinigunPrefab);
}

} // namespace
