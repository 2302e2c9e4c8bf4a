/*
 * Steers a pooled ball through virtual axes and a jump input, one 0.02 s physics step at a time,
 * and compares the resulting velocity, camera angle and entry permission with worked values. The
 * fixture registers the axes and builds the ball, the ground and a camera. Rolling takes a ball,
 * lets Drive create its controller and only then sets the motion, so that a test can feed an
 * input, step and read the body. Done leaves the ball and returns it, so that the next case can
 * take it again.
 */
#include "game/driving/BallCarController.h"

#include "engine/input/CrossPlatformInputManager.h"
#include "engine/physics/WheelCollider.h"
#include "game/input/InputManager.h"
#include "game/vehicles/DrivableBallForTransformer.h"
#include "game/vehicles/SteeringWheels.h"
#include "tests/game/driving/VehicleFixture.h"

#include <memory>

namespace {

using driving_tests::TerrainLayer;
using driving_tests::VehicleFixture;
using engine::CrossPlatformInputManager;
using engine::GameObject;
using engine::Vector3;
using Game::Character::Input::InputManager;
using Game::Character::Input::InputType;

// A ball without gravity floating 1 m over the ground, so that the ground ray hits while
// nothing touches; the camera looks along +z. One physics step a frame.
class BallCarControllerTest : public VehicleFixture {
protected:
    BallCarControllerTest() : VehicleFixture(Frames(0.02f)) {
        throttle = std::make_shared<CrossPlatformInputManager::VirtualAxis>("Vertical");
        steer = std::make_shared<CrossPlatformInputManager::VirtualAxis>("Horizontal");
        CrossPlatformInputManager::RegisterVirtualAxis(throttle);
        CrossPlatformInputManager::RegisterVirtualAxis(steer);
        engine::World::ConstructionScope scope(world());
        GameObject* controllerTemplate = world().CreateTemplate("BallModel");
        // The mask has to contain the layer the ground is put on below. Otherwise the ground ray
        // would miss and the ball would count as airborne.
        controllerTemplate->AddComponent<BallCarController>()->GroundLayerMask = 1 << TerrainLayer;
        ballTemplate = world().CreateTemplate("Ball");
        BuildCar<DrivableBallForTransformer>(*ballTemplate);
        // Small enough to spin clear of the ground 1 m below.
        ballTemplate->GetComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
        auto* steering = ballTemplate->AddComponent<SteeringWheels>();
        GameObject* wheel = Child(*ballTemplate, "Wheel");
        steering->Wheels.emplace_back(wheel->AddComponent<engine::WheelCollider>());
        auto* root = ballTemplate->GetComponent<DrivableBallForTransformer>();
        root->VehicleControllerPrefab = controllerTemplate;
        root->MaxSpeed = 200.0f;
        ground = Create("Ground");
        ground->SetLayer(TerrainLayer);
        ground->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
        // The top lies at -1.5 + 0.5 = -1, one metre under the ball's centre. The corners of the
        // ball's box are 0.87 m from that centre, so it clears the ground in any rotation.
        ground->transform()->SetPosition({0, -1.5f, 0});
        camera = Create("Camera");
    }
    ~BallCarControllerTest() override {
        // The manager is static and would keep the axes after the test, when the next one
        // registers the same two names.
        throttle->Remove();
        steer->Remove();
    }

    DrivableBallForTransformer* TakeBall() {
        GameObject* taken = pool->GetFromPool(ballTemplate, Vector3::zero, {});
        return taken->GetComponent<DrivableBallForTransformer>();
    }

    // A driven ball moving with velocity (m/s) under the camera.
    BallCarController* Rolling(const Vector3& velocity, float topSpeed = 200.0f) {
        DrivableBallForTransformer* root = TakeBall();
        // Set on each call, as a ball from the pool may still have the limit of the case before.
        root->MaxSpeed = topSpeed;
        root->Drive(nullptr);
        auto* ball = dynamic_cast<BallCarController*>(root->controller.get());
        ball->lookObject = camera->transform();
        // Motion is set last, after Drive, and the spin is cleared too, so nothing left from an
        // earlier use enters the measured step.
        root->MainRigidbody()->SetVelocity(velocity);
        root->MainRigidbody()->SetAngularVelocity(Vector3::zero);
        return ball;
    }

    void Done(BallCarController* ball) {
        // The object is fetched before GetOut, since the controller may no longer lead to its
        // vehicle afterwards.
        GameObject* root = ball->Vehicle()->gameObject();
        ball->Vehicle()->GetOut();
        pool->ReturnToPool(root);
    }

    std::shared_ptr<CrossPlatformInputManager::VirtualAxis> throttle;
    std::shared_ptr<CrossPlatformInputManager::VirtualAxis> steer;
    GameObject* ballTemplate = nullptr;
    GameObject* ground = nullptr;
    GameObject* camera = nullptr;
};

TEST_F(BallCarControllerTest, ThePushLeansTowardTheViewHarderTheCloserTheMotionIsToIt) {
    // One step of 0.02 s moves the velocity 2% of the way to the push target, which is
    // 45 / (angle + 1) x 20 m/s along the view: 900 at 0 degrees, 9.9 at 90.
    struct Case {
        Vector3 velocity;
        float throttle;
        Vector3 expected;
    };
    // At rest in direction, full throttle gives 0.98 x 1 + 0.02 x 900 = 18.98 m/s, and half
    // throttle halves only the push. In the backing case an unclamped 180 degrees would push with
    // 900 / 181 and end near -1.08 instead of -1.18, a gap well above the tolerance of 0.02.
    for (const Case c : {Case{{0, 0, 1}, 1, {0, 0, 0.98f + 18.0f}},
                         Case{{1, 0, 0}, 1, {0.98f, 0, 0.02f * 900.0f / 91.0f}},
                         Case{{0, 0, 1}, 0.5f, {0, 0, 0.98f + 9.0f}},
                         // Backing away from the view the angle to it stays clamped at 90.
                         Case{{0, 0, -1}, -1, {0, 0, -0.98f - 0.02f * 900.0f / 91.0f}}}) {
        BallCarController* ball = Rolling(c.velocity);
        throttle->Update(c.throttle);
        Step();
        const Vector3 v = ball->MainRigidbody->velocity();
        EXPECT_NEAR(v.x, c.expected.x, 0.02f) << c.velocity.x << " " << c.velocity.z;
        EXPECT_NEAR(v.z, c.expected.z, 0.02f) << c.velocity.x << " " << c.velocity.z;
        Done(ball);
    }
}

TEST_F(BallCarControllerTest, NoPushAboveTopSpeedUnlessBrakingNorAboveTwentyFiveMetresNorInTheAir) {
    struct Case {
        const char* what;
        float speed;
        float topSpeed;
        float throttle;
        bool grounded;
        bool pushed;
    };
    // Top speeds are in km/h and speeds in m/s: 15 m/s is 54 km/h, just over 50. The 26 m/s case
    // is only 93.6 km/h against a top speed of 200, so the fixed limit of 25 m/s alone stops the
    // push there.
    for (const Case c : {Case{"above the top speed", 15, 50, 1, true, false},
                         Case{"braking above the top speed", 15, 50, -1, true, true},
                         Case{"above 25 m/s", 26, 200, 1, true, false},
                         Case{"just below 25 m/s", 24, 200, 1, true, true},
                         Case{"in the air", 5, 200, 1, false, false}}) {
        ground->SetActive(c.grounded);
        BallCarController* ball = Rolling({0, 0, c.speed}, c.topSpeed);
        throttle->Update(c.throttle);
        Step();
        const float after = ball->MainRigidbody->velocity().z;
        // Without a push the floating ball keeps its speed. Even the weakest push tested, braking,
        // takes off at least 2% of 15 m/s, or 0.3, so 0.1 separates the two clearly.
        EXPECT_EQ(std::abs(after - c.speed) > 0.1f, c.pushed) << c.what << ": " << after;
        EXPECT_EQ(ball->isBraking, c.throttle < 0) << c.what;
        Done(ball);
    }
}

TEST_F(BallCarControllerTest, SpeedIsTakenAlongTheViewHoweverTheBallHasRolled) {
    BallCarController* ball = Rolling({0, 0, 10});
    for (const float roll : {0.0f, 90.0f, 180.0f, 270.0f}) {
        // Measured along the ball's own forward axis, the speed would read 0 after a quarter turn
        // and -36 after a half turn. Along the view it stays 10 x 3.6 = 36 km/h.
        ball->MainRigidbody->transform()->SetRotation(engine::Quaternion::Euler(roll, 0, 0));
        EXPECT_NEAR(ball->CalcSpeedKmh(), 36.0f, 1e-3f) << roll;
    }
    EXPECT_EQ(ball->GetVehicleType(), VehicleType::Ball);
    EXPECT_EQ(ball->Vehicle()->GetVehicleType(), VehicleType::Car);
}

TEST_F(BallCarControllerTest, SteeringTurnsTheViewTwoDegreesAStep) {
    BallCarController* ball = Rolling(Vector3::zero);
    steer->Update(1.0f);
    // Five steps of 0.02 s at 2 degrees each make the 10 degrees expected.
    RunFor(0.1f);
    EXPECT_NEAR(camera->transform()->localEulerAngles().y, 10.0f, 0.5f);
    Done(ball);
}

TEST_F(BallCarControllerTest, AHeldJumpPushesOncePerPress) {
    BallCarController* ball = Rolling(Vector3::zero);
    auto& slot =
        InputManager::Instance()->GetInputArray()[static_cast<std::size_t>(InputType::Jump)];
    // Writes the jump slot anew before each step, so a held button is a run of steps with the
    // value true and a release is one step with it false.
    const auto hold = [&](bool held) {
        slot.Valid = true;
        slot.Value = held;
        Step();
    };
    hold(true);
    // 250 m/s^2 for one step of 0.02 s.
    const float first = ball->MainRigidbody->velocity().y;
    EXPECT_NEAR(first, 5.0f, 0.1f);
    for (int i = 0; i < 4; ++i) {
        hold(true);
    }
    EXPECT_LE(ball->MainRigidbody->velocity().y, first) << "held, no second push";
    // One step with the button up is enough to arm the jump again.
    hold(false);
    // Without gravity the first jump's speed is still there, so the second push is measured as a
    // difference.
    const float before = ball->MainRigidbody->velocity().y;
    hold(true);
    EXPECT_NEAR(ball->MainRigidbody->velocity().y - before, 5.0f, 0.2f) << "a new press";
    Done(ball);
}

TEST_F(BallCarControllerTest, EnteringIsRefusedDuringADoorAnimationAndDeepInWater) {
    DrivableBallForTransformer* ball = TakeBall();
    EXPECT_TRUE(ball->IsAbleToEnter());
    ball->OpenVehicleDoor(VehicleDoor::LeftDoor, true);
    EXPECT_FALSE(ball->IsAbleToEnter()) << "door animation";
    RunFor(1.6f); // half of the piece's 3 s
    // Entry is allowed again here, so the refusal that follows comes from the water and not from
    // the door.
    EXPECT_TRUE(ball->IsAbleToEnter());
    ball->DeepInWater = true;
    EXPECT_FALSE(ball->IsAbleToEnter()) << "deep in water";
}

} // namespace
