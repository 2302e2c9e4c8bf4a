/*
 * Flies a helicopter and a plane in the "Game" scene and checks their gun controllers by pressing
 * the shared "Fire" and "Fire2" buttons. A test takes a vehicle from the pool and seats the
 * player, which mounts a minigun and a rocket launcher on it, then advances the world and reads
 * the weapons' last attack time, the active rockets and the launch point index. Order matters: the
 * helicopter's guns stay silent until its controls have taken over and it is off the ground.
 * Buttons, preferences and reset stages are static state, so they outlive one test's world and are
 * put back around each test.
 */
#include "content/Content.h"
#include "content/scenes/Aircraft.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/driving/AircraftGunController.h"
#include "game/driving/HelicopterGunController.h"
#include "game/vehicles/DrivableAircraft.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/weapons/BallisticProjectile.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::CrossPlatformInputManager;
using engine::Quaternion;
using engine::Vector3;
using Game::Character::CharacterController::Player;

// The helicopter's and the plane's minigun on "Fire" and rockets on "Fire2" in "Game".
class AirGunsContentTest : public testing_support::SceneFixture {
protected:
    // Preferences and reset stages are cleared before the scene loads, so nothing saved by an
    // earlier test reaches it. Content has to be registered before LoadScene can find "Game" by
    // name, and the half second lets the scene settle before a vehicle is taken.
    AirGunsContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        RunFor(0.5f);
    }
    // Several tests end with buttons still held. The button state is static, so without these
    // releases the next test would start with its guns firing.
    ~AirGunsContentTest() override {
        CrossPlatformInputManager::SetButtonUp("Fire");
        CrossPlatformInputManager::SetButtonUp("Fire2");
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // Gives null both when the pool hands out nothing and when the object has no Root component of
    // its own.
    template <class Root> Root* Take(const char* name, const Vector3& at) {
        engine::GameObject* taken = PoolManager::Instance().GetFromPool(world().GetTemplate(name),
                                                                        at, Quaternion::identity);
        return taken != nullptr ? taken->GetComponent<Root>() : nullptr;
    }
    static Player* Robot() {
        return engine::GameObject::FindWithTag("Player")->GetComponent<Player>();
    }
    // Entered on the ground, set 30 m up once the controls took over.
    DrivableHelicopter* Airborne() {
        // Entering starts a wait during which the controls do nothing. It is still running 4 s
        // after entry in the ground test below, and 5.5 s is enough to outlast it.
        auto* helicopter = Take<DrivableHelicopter>(content::scenes::TestHelicopter, {-12, 0, -20});
        PlayerInteractionsManager::Instance()->InstantEnterVehicle(helicopter, false);
        RunFor(5.5f);
        // The body itself is moved, and one step follows so that the physics has worked with the
        // new height before a caller presses a button.
        helicopter->MainRigidbody()->SetPosition({-12, 30, -20});
        Step();
        return helicopter;
    }
    static HelicopterGunController* Guns(DrivableVehicle* vehicle) {
        // The held controller is read through the concrete vehicle type, so both types are tried.
        // A vehicle of neither type, an empty holder and a controller of another kind all end as
        // null, which the callers assert against.
        auto* helicopter = dynamic_cast<DrivableHelicopter*>(vehicle);
        auto* plane = dynamic_cast<DrivableAircraft*>(vehicle);
        VehicleGunController* held = helicopter != nullptr ? helicopter->gunControllerLocal.get()
                                     : plane != nullptr    ? plane->gunControllerLocal.get()
                                                           : nullptr;
        return dynamic_cast<HelicopterGunController*>(held);
    }
    static int Rockets() {
        int count = 0;
        // Inactive rockets are left out, so one lying in the pool is not taken for a launched one.
        for (BallisticProjectile* each : engine::FindObjectsOfType<BallisticProjectile>()) {
            count += each->gameObject()->activeInHierarchy() ? 1 : 0;
        }
        return count;
    }
    // Each frame lasts exactly one physics step, so a test can say after how many steps something
    // must have happened.
    void StepFixed(int steps) {
        for (int i = 0; i < steps; ++i) {
            world().Step(engine::Time::fixedDeltaTime());
        }
    }
};

// The limits are angles off the nose, whatever the distance; a target behind is shot ahead.
TEST_F(AirGunsContentTest, TheLimitsAreAnglesOffTheNoseAndNeverBackwards) {
    engine::GameObject* frame = engine::GameObject::Create("Frame");
    // The nose is turned 90 degrees away from the world's axes, so a limit worked out in world
    // space instead of the nose's space would fail the rows below.
    frame->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    const engine::Transform& nose = *frame->transform();
    struct Row {
        Vector3 local;
        float yaw, pitch;
    };
    const float limitX = HelicopterGunController::MinigunXMaxAngle;
    const float limitY = HelicopterGunController::MinigunYMaxAngle;
    // Each row gives a direction in the nose's space and the angles expected back. {10, 0, 5} lies
    // atan2(10, 5) = 63.4 degrees to the side and is held at 45; {0, 10, 1} points 84.3 degrees up
    // and is held at 70. {3, 0, -10} is behind, so z is mirrored: atan2(3, 10) = 16.7. {0, -300,
    // 500} is within the limits and keeps its -30.96.
    for (const Row row : {Row{{0, 0, 10}, 0, 0}, Row{{0, 0, -10}, 0, 0}, Row{{10, 0, 10}, 45, 0},
                          Row{{10, 0, 5}, 45, 0}, Row{{3, 0, -10}, 16.7f, 0},
                          Row{{0, 10, 1}, 0, 70}, Row{{0, -300, 500}, 0, -30.96f}}) {
        // The same direction at 1 and at 50 times the length must give the same angles, which a
        // limit on plain offsets would not.
        for (const float scale : {1.0f, 50.0f}) {
            const Vector3 world = nose.TransformDirection(row.local * scale);
            const Vector3 local = nose.InverseTransformDirection(
                HelicopterGunController::LimitedDirection(nose, world, limitX, limitY));
            EXPECT_GT(local.z, 0.0f);
            // Pitch is measured against the horizontal length, not against z alone, so a sideways
            // aim does not make it look steeper. The factor 57.29578 turns radians into degrees.
            const float flat = std::sqrt(local.x * local.x + local.z * local.z);
            EXPECT_NEAR(std::atan2(local.x, local.z) * 57.29578f, row.yaw, 0.2f)
                << row.local.x << "," << row.local.y << "," << row.local.z << " x" << scale;
            EXPECT_NEAR(std::atan2(local.y, flat) * 57.29578f, row.pitch, 0.2f)
                << row.local.x << "," << row.local.y << "," << row.local.z << " x" << scale;
        }
    }
    engine::Object::DestroyImmediate(frame);
}

TEST_F(AirGunsContentTest, TheHelicopterMountsBothGunsOnItsPointsForTheDriver) {
    DrivableHelicopter* helicopter = Airborne();
    HelicopterGunController* guns = Guns(helicopter);
    ASSERT_NE(guns, nullptr);
    RangedWeapon* minigun = guns->minigunInstance.get();
    RangeWeaponProjectile* launcher = guns->launcherInstance.get();
    ASSERT_TRUE(minigun && launcher);
    // The minigun hangs on its point and also shoots from it, so it turns with the helicopter. The
    // launcher's muzzle starts at the first rocket point and is moved along the list by later
    // launches.
    EXPECT_EQ(minigun->transform()->parent(), helicopter->MinigunPoint->transform());
    EXPECT_EQ(minigun->Muzzle.get(), helicopter->MinigunPoint->transform());
    ASSERT_GE(helicopter->RocketsPoints.size(), 2u);
    EXPECT_EQ(launcher->Muzzle.get(), helicopter->RocketsPoints[0]->transform());
    EXPECT_EQ(minigun->WeaponOwner(), Robot());
    EXPECT_EQ(launcher->WeaponOwner(), Robot());
    EXPECT_TRUE(minigun->scatterCalculateFromMuzzle && launcher->scatterCalculateFromMuzzle);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// Both buttons fire both guns in one step; the launch point moves on after each launch only,
// wrapping; the reload image shows the launcher's status clamped.
TEST_F(AirGunsContentTest, BothButtonsFireBothGunsAndRocketsLeaveThePointsInTurn) {
    DrivableHelicopter* helicopter = Airborne();
    HelicopterGunController* guns = Guns(helicopter);
    ASSERT_NE(guns, nullptr);
    RangedWeapon* minigun = guns->minigunInstance.get();
    RangeWeaponProjectile* launcher = guns->launcherInstance.get();
    ASSERT_TRUE(minigun && launcher);
    // The attack time is the sign of a minigun shot, so it is read before the buttons go down.
    const float before = minigun->lastAttackTime;
    CrossPlatformInputManager::SetButtonDown("Fire");
    CrossPlatformInputManager::SetButtonDown("Fire2");
    StepFixed(1);
    EXPECT_GT(minigun->lastAttackTime, before) << "the minigun fired";
    EXPECT_EQ(Rockets(), 1) << "and a rocket left in the same step";
    // The first rocket leaves point 0, and only then does the index move to 1, the point for the
    // next one.
    EXPECT_EQ(guns->currentLauncherPointIndex, 1);
    StepFixed(10);
    EXPECT_EQ(guns->currentLauncherPointIndex, 1) << "held steps during the reload launch nothing";
    EXPECT_EQ(Rockets(), 1);
    ASSERT_NE(guns->shootIndicator, nullptr);
    EXPECT_FLOAT_EQ(guns->shootIndicator->fillAmount(), 1.0f) << "no reload before the cooldown";
    // Only "Fire" is released. "Fire2" stays down, so the second rocket leaves by itself as soon
    // as the launcher has reloaded.
    CrossPlatformInputManager::SetButtonUp("Fire");
    // The attack delay runs first and the recharge follows it, so the image starts to fill only
    // after this wait.
    RunFor(launcher->AttackDelay);
    ASSERT_TRUE(launcher->IsRecharging);
    EXPECT_NEAR(guns->shootIndicator->fillAmount(),
                std::clamp(launcher->GetRechargeStatus(), 0.0f, 1.0f), 0.05f);
    EXPECT_LT(guns->shootIndicator->fillAmount(), 0.3f);
    // Stops on the very step the index changes, so the second rocket is still close to its point.
    // The 3 s cap, about 150 passes, ends the loop if no launch comes.
    float seconds = 0.0f;
    for (; seconds < 3.0f && guns->currentLauncherPointIndex == 1; seconds += 0.02f) {
        StepFixed(1);
    }
    // With two rocket points the index goes 0, 1 and back to 0; a third point on the helicopter
    // would make it 2 here.
    EXPECT_EQ(guns->currentLauncherPointIndex, 0) << "wrapped after the last point";
    const Vector3 second = helicopter->RocketsPoints[1]->transform()->position();
    bool fromSecond = false;
    // A rocket within 3 m of the second point shows where it left from, which the index alone
    // would not prove.
    for (BallisticProjectile* each : engine::FindObjectsOfType<BallisticProjectile>()) {
        fromSecond = fromSecond || (each->gameObject()->activeInHierarchy() &&
                                    (each->transform()->position() - second).magnitude() < 3.0f);
    }
    EXPECT_TRUE(fromSecond) << "the second rocket left the second point";
    EXPECT_FLOAT_EQ(guns->shootIndicator->fillAmount(), 1.0f);
}

// Nothing fires before the controls take over, nor on the ground.
TEST_F(AirGunsContentTest, NothingFiresBeforeTheControlsTakeOverOrOnTheGround) {
    auto* helicopter = Take<DrivableHelicopter>(content::scenes::TestHelicopter, {-12, 0, -20});
    PlayerInteractionsManager::Instance()->InstantEnterVehicle(helicopter, false);
    HelicopterGunController* guns = Guns(helicopter);
    ASSERT_NE(guns, nullptr);
    RangedWeapon* minigun = guns->minigunInstance.get();
    const float before = minigun->lastAttackTime;
    // Both buttons stay down through both waits, so a gun would fire on the first step that
    // allowed it.
    CrossPlatformInputManager::SetButtonDown("Fire");
    CrossPlatformInputManager::SetButtonDown("Fire2");
    RunFor(4.0f);
    EXPECT_FLOAT_EQ(minigun->lastAttackTime, before) << "the cabin's wait";
    // Six seconds after entry the cabin's wait is over, so from here only standing on the ground
    // holds the guns back. The grounded check confirms that this is the case being tested.
    RunFor(2.0f);
    EXPECT_TRUE(helicopter->IsGrounded());
    EXPECT_FLOAT_EQ(minigun->lastAttackTime, before) << "on the ground";
    EXPECT_EQ(Rockets(), 0);
}

// A minigun hit is a Bullet hit of the gun's damage owned by the driver.
TEST_F(AirGunsContentTest, AMinigunHitIsABulletHitOfItsDamageOwnedByTheDriver) {
    DrivableHelicopter* helicopter = Airborne();
    HelicopterGunController* guns = Guns(helicopter);
    ASSERT_NE(guns, nullptr);
    RangedWeapon* minigun = guns->minigunInstance.get();
    engine::GameObject* npc = engine::GameObject::Create("Walker");
    npc->AddComponent<engine::CapsuleCollider>();
    auto* victim = npc->AddComponent<BaseStatusNPC>();
    victim->Health->Setup(100.0f, 100.0f);
    // The hit is raised by hand, so the result does not hang on aim, scatter or range. The
    // listener added at mounting must turn it into damage; without one the health would stay at
    // 100.
    minigun->InflictDamageEvent.Invoke(minigun, Robot(), victim, Vector3::zero, Vector3::forward,
                                       0.0f);
    EXPECT_FLOAT_EQ(victim->Health->Current, 100.0f - minigun->Damage);
    EXPECT_EQ(victim->LastHitOwner.get(), Robot());
}

// After the ride the pooled guns call no returned controller; the next ride mounts fresh ones.
TEST_F(AirGunsContentTest, ReturnedGunsKeepNoCallbacks) {
    DrivableHelicopter* helicopter = Airborne();
    HelicopterGunController* guns = Guns(helicopter);
    ASSERT_NE(guns, nullptr);
    // The weapons are remembered before the exit, because it clears the controller's own
    // references to them.
    RangedWeapon* minigun = guns->minigunInstance.get();
    RangeWeaponProjectile* launcher = guns->launcherInstance.get();
    PlayerInteractionsManager::Instance()->GetOutFromVehicle(false);
    RunFor(0.5f);
    EXPECT_FALSE(helicopter->gunControllerLocal);
    EXPECT_FALSE(minigun->gameObject()->activeSelf());
    EXPECT_FALSE(launcher->gameObject()->activeSelf());
    // Pooled weapons outlive the ride. A listener left on one would call a controller that is
    // already back in the pool, or act twice once the next ride adds its own.
    EXPECT_TRUE(minigun->PerformAttackEvent.empty());
    EXPECT_TRUE(minigun->InflictDamageEvent.empty());
    EXPECT_TRUE(launcher->PerformAttackEvent.empty());
    EXPECT_FALSE(guns->minigunInstance);
}

// The plane fires only once flown and off the ground, its reload image on its own panel.
TEST_F(AirGunsContentTest, ThePlaneFiresBothGunsInTheAir) {
    // Taken at 100 m, the plane is off the ground from the start, and 0.2 s is enough for its
    // controls, against the helicopter's 5.5 s.
    auto* plane = Take<DrivableAircraft>(content::scenes::TestPlane, {0, 100, 0});
    PlayerInteractionsManager::Instance()->InstantEnterVehicle(plane, false);
    RunFor(0.2f);
    auto* guns = dynamic_cast<AircraftGunController*>(Guns(plane));
    ASSERT_NE(guns, nullptr);
    EXPECT_TRUE(guns->aircraftController);
    RangedWeapon* minigun = guns->minigunInstance.get();
    const float before = minigun->lastAttackTime;
    CrossPlatformInputManager::SetButtonDown("Fire");
    CrossPlatformInputManager::SetButtonDown("Fire2");
    StepFixed(1);
    EXPECT_GT(minigun->lastAttackTime, before);
    EXPECT_EQ(Rockets(), 1);
    EXPECT_EQ(guns->currentLauncherPointIndex, 1);
    ASSERT_NE(guns->shootIndicator, nullptr);
    // The plane's image has dropped within one step of the launch, while the helicopter's stays
    // full until the recharge begins.
    EXPECT_LT(guns->shootIndicator->fillAmount(), 0.5f);
    CrossPlatformInputManager::SetButtonUp("Fire");
    CrossPlatformInputManager::SetButtonUp("Fire2");
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace
