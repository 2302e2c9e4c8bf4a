/*
 * Checks the guns a big-foot gets when the player enters it: how they are mounted, when they fire,
 * where their rockets go and what is left on them after the ride. Each test seats the player
 * through Driven and takes the gun controller from the mech. Shots come from holding the virtual
 * buttons while the world steps, and are read back from the guns' last attack times or from the
 * projectiles in the scene. The buttons, preferences and profile stages are static state that
 * outlasts a world, so the fixture puts them back.
 */
#include "content/Content.h"
#include "content/Layers.h"
#include "content/scenes/Mechs.h"
#include "content/scenes/Projectiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/TargetManager.h"
#include "game/core/BaseProfile.h"
#include "game/driving/DrivableMech.h"
#include "game/driving/MechGunController.h"
#include "game/weapons/BallisticProjectile.h"
#include "game/weapons/HomingProjectile.h"
#include "tests/support/SceneFixture.h"

#include <vector>

namespace {

using engine::CrossPlatformInputManager;
using engine::GameObject;
using engine::Vector3;
using Game::Mech::DrivableMech;

// The parked big-foot's lasers on "Fire" and launcher on "Fire2" in "Game".
class MechGunsContentTest : public testing_support::SceneFixture {
protected:
    MechGunsContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        RunFor(0.5f);
    }
    ~MechGunsContentTest() override {
        // A failed ASSERT leaves a test at once, possibly with a button still down; released here,
        // it cannot fire in the next test.
        CrossPlatformInputManager::SetButtonUp("Fire");
        CrossPlatformInputManager::SetButtonUp("Fire2");
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }
    // Seats the player without the get-in button and lets 2.5 seconds pass before the guns are
    // used. Null when the mech is not found, which callers check before asking for its guns.
    DrivableMech* Driven() {
        GameObject* object = GameObject::Find(content::scenes::BigfootTemplate);
        auto* mech = object != nullptr ? object->GetComponent<DrivableMech>() : nullptr;
        if (mech != nullptr) {
            PlayerInteractionsManager::Instance()->InstantEnterVehicle(mech, false);
            RunFor(2.5f);
        }
        return mech;
    }
    static Game::Character::CharacterController::Player* Robot() {
        return GameObject::FindWithTag("Player")
            ->GetComponent<Game::Character::CharacterController::Player>();
    }
    // Counts only projectiles active in the scene, so ones that are switched off do not spoil the
    // exact counts below.
    template <class T> static std::vector<T*> Flying() {
        std::vector<T*> found;
        for (T* each : engine::FindObjectsOfType<T>()) {
            if (each->gameObject()->activeInHierarchy()) {
                found.push_back(each);
            }
        }
        return found;
    }
};

TEST_F(MechGunsContentTest, TwoLasersAndALauncherAreMountedOnTheMechsPoints) {
    DrivableMech* mech = Driven();
    ASSERT_NE(mech, nullptr);
    MechGunController* guns = mech->GunController();
    ASSERT_NE(guns, nullptr);
    // Stops the test here if one of the three is absent, as all are dereferenced below.
    ASSERT_TRUE(guns->rangedWeapon1 && guns->rangedWeapon2 && guns->rangeWeaponProjectile);
    EXPECT_EQ(guns->rangedWeapon1->transform()->parent(), mech->LasergunPoint1->transform());
    EXPECT_EQ(guns->rangedWeapon2->transform()->parent(), mech->LasergunPoint2->transform());
    // Unlike the lasers, which hang on their points, the launcher is a sibling of its point and
    // uses that point as its muzzle.
    EXPECT_EQ(guns->rangeWeaponProjectile->transform()->parent(),
              mech->LauncherPoint1->transform()->parent());
    EXPECT_EQ(guns->rangeWeaponProjectile->Muzzle.get(), mech->LauncherPoint1->transform());
    // The cast gives the list a single element type, as the launcher's pointer is of a derived
    // class.
    for (RangedWeapon* gun : {guns->rangedWeapon1.get(), guns->rangedWeapon2.get(),
                              static_cast<RangedWeapon*>(guns->rangeWeaponProjectile.get())}) {
        // The owner is the player's robot, not the mech that carries the gun.
        EXPECT_EQ(gun->WeaponOwner(), Robot());
    }
    EXPECT_FALSE(guns->rangedWeapon1->PerformAttackEvent.empty()) << "the first laser's sound";
    EXPECT_TRUE(guns->rangedWeapon2->PerformAttackEvent.empty());
    EXPECT_FALSE(guns->rangedWeapon2->InflictDamageEvent.empty());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// With the arc left open the lasers fire whichever way the mech faces; limited, they fire
// only where the arc lies, about the mech's back.
TEST_F(MechGunsContentTest, TheLasersFireEverywhereUnlessTheArcIsLimited) {
    DrivableMech* mech = Driven();
    MechGunController* guns = mech != nullptr ? mech->GunController() : nullptr;
    ASSERT_NE(guns, nullptr);
    RangedWeapon* first = guns->rangedWeapon1.get();
    RangedWeapon* second = guns->rangedWeapon2.get();
    // Held down until the end of the test, so a pause in the shots can only come from the guns.
    CrossPlatformInputManager::SetButtonDown("Fire");
    // Two opposite headings, so that firing at both does not hang on a lucky facing.
    for (const float yaw : {0.0f, 180.0f}) {
        mech->transform()->SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        // The first laser's time is the mark for both guns.
        const float before = first->lastAttackTime;
        RunFor(0.5f);
        EXPECT_GT(first->lastAttackTime, before) << yaw;
        EXPECT_GT(second->lastAttackTime, before) << yaw;
    }
    guns->LimitedShotDirections = true;
    const Vector3 aim = TargetManager::Instance()->GetCameraScreenPointToRay().direction;
    // Turns the mech to where the camera aims. The height is dropped to keep it upright: an aim of
    // (0.6, -0.3, 0.7) gives a heading of (0.6, 0, 0.7).
    mech->transform()->SetForward(Vector3(aim.x, 0.0f, aim.z));
    // One step under the new setting and heading before the time is noted, so that a last shot
    // from the old ones is not counted.
    Step();
    const float held = first->lastAttackTime;
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(first->lastAttackTime, held) << "the aim lies ahead, outside the arc";
    CrossPlatformInputManager::SetButtonUp("Fire");
}

// The homing launcher aims its rocket at the point the cast hit, or at the entity it hit; a
// plain projectile flies along the cast's direction.
TEST_F(MechGunsContentTest, TheLauncherHomesOnTheHitOrFliesAlongTheCast) {
    DrivableMech* mech = Driven();
    MechGunController* guns = mech != nullptr ? mech->GunController() : nullptr;
    ASSERT_NE(guns, nullptr);
    RangeWeaponProjectile* launcher = guns->rangeWeaponProjectile.get();
    TargetManager* targets = TargetManager::Instance();
    ASSERT_NE(targets, nullptr);
    Vector3 direction;
    // The test makes the cast itself before firing, to know where the rocket should go. The call
    // also fills in direction, which later places the target.
    const CastResult cast = targets->ShootFromCamera(Robot(), Vector3::zero, direction,
                                                     launcher->AttackDistance, launcher, false);
    CrossPlatformInputManager::SetButtonDown("Fire2");
    // The button is down for a single step, and exactly one rocket is expected from it.
    Step();
    CrossPlatformInputManager::SetButtonUp("Fire2");
    std::vector<HomingProjectile*> rockets = Flying<HomingProjectile>();
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_TRUE(rockets[0]->havePosition);
    // Compared within one unit, as the launcher fires during the step after this cast.
    EXPECT_LT((rockets[0]->endPosition - cast.HitPosition).magnitude(), 1.0f);

    // An entity in the way: the rocket takes it as its target.
    GameObject* npc = GameObject::Create("Walker");
    npc->SetLayer(content::layers::Character);
    auto* capsule = npc->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(1.0f);
    capsule->SetHeight(3.0f);
    auto* victim = npc->AddComponent<BaseStatusNPC>();
    victim->Health->Setup(500.0f, 500.0f);
    // 15 units out from the muzzle along the cast: a muzzle at (0, 4, 0) and a direction of (0, 0,
    // 1) put it at (0, 4, 15).
    npc->transform()->SetPosition(launcher->Muzzle->position() + direction * 15.0f);
    // Both delays must pass, or the next press could come while the launcher is not ready.
    RunFor(launcher->RechargeDelay + launcher->AttackDelay);
    CrossPlatformInputManager::SetButtonDown("Fire2");
    Step();
    CrossPlatformInputManager::SetButtonUp("Fire2");
    bool aimedAtEntity = false;
    // The first rocket may still be flying, so it is enough that one of those found has the victim
    // as its target.
    for (HomingProjectile* rocket : Flying<HomingProjectile>()) {
        aimedAtEntity =
            aimedAtEntity || (rocket->haveTarget && rocket->currentTarget.get() == victim);
    }
    EXPECT_TRUE(aimedAtEntity);
    // Taken out of the line of fire before the plain rocket is tried.
    npc->transform()->SetPosition({0, -100, 0});

    // A plain rocket flies along the cast's direction.
    launcher->Projectile = world().GetTemplate(content::scenes::RocketTemplate);
    RunFor(launcher->RechargeDelay + launcher->AttackDelay);
    // Cast again, as the view may have changed since the first one and direction must match this
    // shot.
    targets->ShootFromCamera(Robot(), Vector3::zero, direction, launcher->AttackDistance, launcher,
                             false);
    CrossPlatformInputManager::SetButtonDown("Fire2");
    Step();
    CrossPlatformInputManager::SetButtonUp("Fire2");
    Step();
    std::vector<BallisticProjectile*> plainRockets = Flying<BallisticProjectile>();
    ASSERT_EQ(plainRockets.size(), 1u);
    const Vector3 velocity = plainRockets[0]->GetComponent<engine::Rigidbody>()->velocity();
    // Normalized, so speed plays no part; 0.99 allows about 8 degrees between the flight and the
    // cast.
    EXPECT_GT(Vector3::Dot(velocity.normalized(), direction), 0.99f);
}

// After the ride the pooled guns call no returned controller.
TEST_F(MechGunsContentTest, ReturnedGunsKeepNoCallbacks) {
    DrivableMech* mech = Driven();
    MechGunController* guns = mech != nullptr ? mech->GunController() : nullptr;
    ASSERT_NE(guns, nullptr);
    // Taken before getting out, because the gun controller that leads to them is gone afterwards.
    // The guns themselves are switched off rather than destroyed, so the pointers can still be
    // read.
    std::vector<RangedWeapon*> all = {guns->rangedWeapon1.get(), guns->rangedWeapon2.get(),
                                      guns->rangeWeaponProjectile.get()};
    PlayerInteractionsManager::Instance()->GetOutFromVehicle(false);
    RunFor(0.5f);
    EXPECT_FALSE(mech->GunController());
    for (RangedWeapon* gun : all) {
        EXPECT_FALSE(gun->gameObject()->activeSelf());
        EXPECT_TRUE(gun->PerformAttackEvent.empty());
        EXPECT_TRUE(gun->InflictDamageEvent.empty());
    }
}

} // namespace
