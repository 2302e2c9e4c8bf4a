/*
 * Seats the player in the content tank of the loaded "Game" scene and checks turret, barrel and
 * cannon through frames and touches instead of calling the firing code directly. DriveTank takes
 * the tank from its pool and starts the ride, Guns reads the gun controller which that ride
 * attached, and Middle and Shells supply the touch point and the shells in flight. The order
 * matters: the controller exists on the tank during a ride and is gone after leaving, so pointers
 * needed later are read first. Stored preferences and profile stages are shared by the process and
 * are cleared around each test.
 */
#include "content/Content.h"
#include "content/scenes/Tanks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/driving/TankController.h"
#include "game/driving/TankGunController.h"
#include "game/input/ControlsPanelManager.h"
#include "game/vehicles/DrivableTank.h"
#include "game/weapons/BallisticProjectile.h"
#include "game/weapons/RangeWeaponProjectile.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;

// The content tank's turret and cannon in "Game", fired with the panel's "Fire" button.
class TankGunContentTest : public testing_support::SceneFixture {
protected:
    TankGunContentTest() {
        // The stores are emptied and the content registered before the load, because the scene is
        // built from both; the half second afterwards lets its objects start.
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        RunFor(0.5f);
    }
    ~TankGunContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // Gives null when the pool hands out nothing or the object carries no DrivableTank. Guns
    // passes that null on, so a failed setup ends at the ASSERT on the controller before the tank
    // is touched.
    DrivableTank* DriveTank() {
        engine::GameObject* taken =
            PoolManager::Instance().GetFromPool(world().GetTemplate(content::scenes::TestTank),
                                                Vector3(-38, 0, -40), engine::Quaternion::identity);
        auto* tank = taken != nullptr ? taken->GetComponent<DrivableTank>() : nullptr;
        if (tank != nullptr) {
            PlayerInteractionsManager::Instance()->InstantEnterVehicle(tank, false);
            RunFor(2.0f);
        }
        return tank;
    }
    static TankGunController* Guns(DrivableTank* tank) {
        return tank != nullptr ? dynamic_cast<TankGunController*>(tank->gunControll.get())
                               : nullptr;
    }
    Vector2 Middle(const char* path) {
        engine::Transform* panel =
            ControlsPanelManager::Instance()->GetControlPanel(ControlsType::Tank);
        engine::Transform* part = panel != nullptr ? panel->Find(path) : nullptr;
        // EXPECT instead of ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. A missing path is reported and yields the origin.
        EXPECT_NE(part, nullptr) << path;
        if (part == nullptr) {
            return {};
        }
        // Corners 0 and 2 are diagonal opposites, so their mean is the centre: (100, 50) and (300,
        // 150) give (200, 100).
        const auto corners = part->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    static std::vector<BallisticProjectile*> Shells() {
        std::vector<BallisticProjectile*> shells;
        for (BallisticProjectile* each : engine::FindObjectsOfType<BallisticProjectile>()) {
            // Inactive shells are skipped, so one resting in a pool is not mistaken for a shot.
            if (each->gameObject()->activeInHierarchy()) {
                shells.push_back(each);
            }
        }
        return shells;
    }
    // The turret's yaw off the hull's, degrees in -180..180.
    static float TurretYaw(DrivableTank* tank) {
        // Measured in the hull's frame, so the hull's own heading drops out. Straight ahead is 0,
        // and a turret facing the hull's right, (1, 0, 0), gives atan2(1, 0) or 90 degrees.
        const Vector3 forward =
            tank->transform()->InverseTransformDirection(tank->Tower->transform()->forward());
        return std::atan2(forward.x, forward.z) * 57.29578f;
    }
};

TEST_F(TankGunContentTest, TheGunIsMountedOnTheTurretWithTheDriverAsOwner) {
    DrivableTank* tank = DriveTank();
    TankGunController* guns = Guns(tank);
    ASSERT_NE(guns, nullptr);
    EXPECT_EQ(guns->transform()->parent(), tank->transform());
    RangeWeaponProjectile* cannon = guns->Launcher();
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->transform()->parent(), tank->MainGunOut->transform());
    EXPECT_EQ(cannon->WeaponOwner(), PlayerInteractionsManager::Instance()->Player());
    ASSERT_TRUE(guns->rigidBody && guns->joint);
    EXPECT_FLOAT_EQ(guns->rigidBody->mass(), 50.0f);
    EXPECT_FLOAT_EQ(guns->rigidBody->maxAngularVelocity(), 1.0f);
    EXPECT_TRUE(guns->joint->useLimits());
    // The two limits span 320 degrees, which leaves an arc of 40 that the hinge does not let the
    // turret enter.
    EXPECT_FLOAT_EQ(guns->joint->limits().min, -160.0f);
    EXPECT_FLOAT_EQ(guns->joint->limits().max, 160.0f);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// Turned 90 degrees off the aim, the 50 kg turret turns back under the torque of local x /
// distance x 100 about its up axis, never faster than 1 rad/s, in about two seconds.
TEST_F(TankGunContentTest, TheTurretTurnsBackToTheAimAtItsCapInAboutTwoSeconds) {
    DrivableTank* tank = DriveTank();
    TankGunController* guns = Guns(tank);
    ASSERT_NE(guns, nullptr);
    // The resting yaw is measured because the camera may sit up to 30 degrees off the hull; the
    // loop below stops relative to it.
    const float aimed = TurretYaw(tank);
    EXPECT_NEAR(aimed, 0.0f, 30.0f) << "the camera looks along the hull";
    const engine::Quaternion turned =
        engine::Quaternion::Euler(0.0f, 90.0f, 0.0f) * tank->Tower->transform()->rotation();
    // Body and transform get the same rotation, so the aim step and the physics step start from
    // one heading. At most 30 + 90 = 120 degrees, it stays inside the hinge's 160.
    guns->rigidBody->SetRotation(turned);
    tank->Tower->transform()->SetRotation(turned);
    Step();
    // Local x over distance is the sine of the angle to the aim, so a quarter turn gives about -1;
    // -0.8 would already be reached at 53 degrees.
    EXPECT_LT(guns->inputSteer, -0.8f) << "the aim lies to the turret's left";
    float seconds = 0.0f;
    float fastest = 0.0f;
    // Stops within 5 degrees of the aim or after 5 s. The 85 degrees covered are 1.48 rad, which
    // at 1 rad/s takes about 1.5 s: a time under 1.4 would mean the cap was broken, and the limit
    // of 3 leaves room for spinning up.
    for (; seconds < 5.0f && TurretYaw(tank) > aimed + 5.0f; seconds += 1.0f / 30.0f) {
        Step();
        // The dot product with the hull's up axis keeps the turn about the hinge and drops any
        // rocking; the absolute value counts both directions.
        fastest = std::max(fastest, std::abs(Vector3::Dot(guns->rigidBody->angularVelocity(),
                                                          tank->transform()->up())));
    }
    EXPECT_GT(seconds, 1.4f);
    EXPECT_LT(seconds, 3.0f) << "from " << TurretYaw(tank) << " degrees";
    EXPECT_LT(fastest, 1.05f) << "rad/s";
    EXPECT_LT((tank->Tower->transform()->position() -
               tank->transform()->TransformPoint(Vector3(0.0f, 2.35f, 0.0f)))
                  .magnitude(),
              0.1f)
        << "still on its hinge";
}

// The barrel follows the aim but never points more than 10 degrees down or 25 up; leaving
// raises it to the elevation limit.
TEST_F(TankGunContentTest, TheBarrelStaysWithinItsLimitsAndRisesOnLeaving) {
    DrivableTank* tank = DriveTank();
    TankGunController* guns = Guns(tank);
    ASSERT_NE(guns, nullptr);
    engine::Transform* barrel = tank->MainGun->transform();
    struct Row {
        float pitch;
        float expected;
    };
    // Without the slerp the step is the clamp alone.
    guns->MainGunSlerpSpeed = 0;
    // Positive pitch points down. 40 and -60 lie outside and must stop at 10 and -25, while 5 and
    // -20 lie inside and must pass unchanged.
    for (const Row row :
         {Row{40.0f, 10.0f}, Row{-60.0f, -25.0f}, Row{5.0f, 5.0f}, Row{-20.0f, -20.0f}}) {
        // The 30 degrees of yaw are planted so that the step has something to remove.
        barrel->SetLocalEulerAngles({row.pitch, 30.0f, 0.0f});
        Step();
        float pitch = barrel->localEulerAngles().x;
        // Angles are read in 0..360, so a barrel raised by 25 reads 335 and has to be folded to
        // -25 before it can be compared.
        pitch = pitch > 180.0f ? pitch - 360.0f : pitch;
        EXPECT_NEAR(pitch, row.expected, 0.5f) << row.pitch;
        EXPECT_NEAR(barrel->localEulerAngles().y, 0.0f, 0.01f) << "no yaw of its own";
    }
    guns->MainGunSlerpSpeed = 5;
    RunFor(2.0f);
    float settled = barrel->localEulerAngles().x;
    settled = settled > 180.0f ? settled - 360.0f : settled;
    EXPECT_GE(settled, -25.01f);
    EXPECT_LE(settled, 10.01f);

    PlayerInteractionsManager::Instance()->GetOutFromVehicle(false);
    Step();
    EXPECT_FALSE(tank->gunControll);
    // World angles this time, which agree with the barrel's local pitch as long as the hull stands
    // level.
    float raised = barrel->eulerAngles().x;
    raised = raised > 180.0f ? raised - 360.0f : raised;
    EXPECT_NEAR(raised, -25.0f, 0.5f);
}

// "Fire" by touch: a shell leaves the muzzle, the turret is kicked back (the hull only jolts),
// the launcher reloads and the indicator fills over the reload; firing during the reload
// launches nothing.
TEST_F(TankGunContentTest, FireLaunchesAShellKicksTheTurretAndTheIndicatorFillsOverTheReload) {
    DrivableTank* tank = DriveTank();
    TankGunController* guns = Guns(tank);
    ASSERT_NE(guns, nullptr);
    RangeWeaponProjectile* cannon = guns->Launcher();
    ASSERT_NE(cannon, nullptr);
    ASSERT_TRUE(cannon->Muzzle);
    // With no shell about beforehand, the single one counted below must come from this touch.
    ASSERT_TRUE(Shells().empty());
    engine::ui::Image* indicator = guns->shootIndicator.get();
    ASSERT_NE(indicator, nullptr);
    EXPECT_FLOAT_EQ(indicator->fillAmount(), 1.0f);

    // The finger stays down through the reload checks, so the launcher itself has to refuse the
    // second shot.
    engine::InputFeed::TouchBegan(3, Middle("Fire"));
    Step();
    const std::vector<BallisticProjectile*> shells = Shells();
    ASSERT_EQ(shells.size(), 1u);
    const Vector3 muzzle = cannon->Muzzle->position();
    // The shell may already have flown for a frame: at 50 m/s that is 1.7 m, hence the 3 m
    // allowance.
    EXPECT_LT((shells[0]->transform()->position() - muzzle).magnitude(), 3.0f);
    Step();
    EXPECT_GT(Vector3::Dot(shells[0]->GetComponent<engine::Rigidbody>()->velocity(),
                           cannon->Muzzle->forward()),
              50.0f);
    EXPECT_TRUE(cannon->IsRecharging);
    ASSERT_EQ(cannon->ignoredGameObjects.size(), 2u);
    EXPECT_EQ(cannon->ignoredGameObjects[0].get(),
              PlayerInteractionsManager::Instance()->Player()->gameObject());
    EXPECT_EQ(cannon->ignoredGameObjects[1].get(), tank->GetVehicleStatus()->gameObject());

    float hullSpeed = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        hullSpeed = std::max(hullSpeed, tank->MainRigidbody()->velocity().magnitude());
        // The third pass is the fifth step since the touch, 5/30 s or 0.17 s, so a fill under 0.1
        // fits a reload longer than about 1.7 s.
        if (frame == 2) {
            EXPECT_LT(indicator->fillAmount(), 0.1f);
        }
    }
    EXPECT_LT(hullSpeed, 1.5f) << "m/s: a jolt, not a throw";
    // Two steps before the loop and 30 inside it make 32 frames of reload; with a delay of 4 s,
    // for example, the fill would be 1.07 / 4 = 0.27.
    EXPECT_NEAR(indicator->fillAmount(), (32.0f / 30.0f) / cannon->RechargeDelay, 0.05f);
    EXPECT_TRUE(cannon->IsRecharging) << "held, yet no second shell during the reload";
    // Released before the wait, because a button still held when the reload ends could fire again
    // and restart the indicator.
    engine::InputFeed::TouchEnded(3);
    RunFor(cannon->RechargeDelay);
    EXPECT_FALSE(cannon->IsRecharging);
    EXPECT_FLOAT_EQ(indicator->fillAmount(), 1.0f) << "clamped at full";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// A drowning tank's engine is off: the gun neither aims nor fires.
TEST_F(TankGunContentTest, ADrowningTankNeitherAimsNorFires) {
    DrivableTank* tank = DriveTank();
    TankGunController* guns = Guns(tank);
    ASSERT_NE(guns, nullptr);
    auto* controller = dynamic_cast<TankController*>(tank->controller.get());
    ASSERT_NE(controller, nullptr);
    controller->Drowning();
    // Keep the controller's step from starting the engine again on dry land.
    controller->IsInitialized = false;
    // A planted value: an aim step would overwrite it, so finding it unchanged shows that none
    // ran.
    guns->inputSteer = 0.5f;
    engine::InputFeed::TouchBegan(3, Middle("Fire"));
    RunFor(0.5f);
    EXPECT_TRUE(Shells().empty());
    EXPECT_FLOAT_EQ(guns->inputSteer, 0.5f) << "no aim step ran";
    engine::InputFeed::TouchEnded(3);
    Step();
}

// After the ride the pooled cannon calls no returned controller, and the next ride mounts a
// fresh one that fires again.
TEST_F(TankGunContentTest, AReturnedCannonKeepsNoCallbackAndTheNextRideFiresAgain) {
    DrivableTank* tank = DriveTank();
    TankGunController* guns = Guns(tank);
    ASSERT_NE(guns, nullptr);
    // Fetched before leaving, since the controller gives up its launcher when the ride ends. The
    // old pointers stay readable because both objects are switched off, not destroyed.
    RangeWeaponProjectile* cannon = guns->Launcher();
    PlayerInteractionsManager::Instance()->GetOutFromVehicle(false);
    RunFor(1.0f);
    EXPECT_FALSE(cannon->gameObject()->activeSelf()) << "back in its pool";
    EXPECT_FALSE(guns->gameObject()->activeSelf());
    EXPECT_TRUE(cannon->PerformAttackEvent.empty());
    EXPECT_TRUE(cannon->ignoredGameObjects.empty());
    EXPECT_FALSE(guns->Launcher());

    PlayerInteractionsManager::Instance()->InstantEnterVehicle(tank, false);
    RunFor(2.0f);
    // The controller is looked up again, as the new ride need not attach the same object as the
    // first.
    ASSERT_NE(Guns(tank), nullptr);
    engine::InputFeed::TouchBegan(3, Middle("Fire"));
    Step();
    EXPECT_EQ(Shells().size(), 1u);
    engine::InputFeed::TouchEnded(3);
    Step();
}

} // namespace
