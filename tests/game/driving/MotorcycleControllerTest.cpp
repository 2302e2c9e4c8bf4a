/*
 * Checks a motorbike's setup, drive, brakes, steering and lean, and how riders get on and off it.
 * Riding takes a bike from the pool, drives it and gives it a speed; Done ends the ride and
 * returns the bike, so a later ride may be handed the same objects. Input goes through named
 * virtual axes: a test updates an axis and the next Step carries it to the wheels. An axis keeps
 * its value until it is updated again. The tests of parked bikes use TakeBike and never call
 * Drive.
 */
#include "game/driving/MotorcycleController.h"

#include "engine/input/CrossPlatformInputManager.h"
#include "engine/physics/WheelCollider.h"
#include "game/ai/DriverLeaving.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/PlayerManager.h"
#include "game/shop/StuffHelper.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/MotorcicleHandsPositionController.h"
#include "game/vehicles/MotorcycleSetup.h"
#include "game/vehicles/SimpleWheelController.h"
#include "game/vehicles/SteeringWheels.h"
#include "tests/game/driving/VehicleFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using driving_tests::VehicleFixture;
using engine::CrossPlatformInputManager;
using engine::GameObject;
using engine::Vector3;

// Motorbikes with both wheels in the air (no ground, no gravity), driven by the bike model.
class MotorcycleControllerTest : public VehicleFixture {
protected:
    MotorcycleControllerTest() {
        for (auto* axis : {&throttle, &steer, &lean}) {
            // The name is chosen by comparing addresses, so each member gets its own axis. A
            // swapped name would send a test's throttle to the steering.
            const char* name = axis == &throttle ? "Vertical"
                               : axis == &steer  ? "Horizontal"
                                                 : "Lean";
            *axis = std::make_shared<CrossPlatformInputManager::VirtualAxis>(name);
            CrossPlatformInputManager::RegisterVirtualAxis(*axis);
        }
        engine::World::ConstructionScope scope(world());
        bikeControllerTemplate = world().CreateTemplate("BikeModel");
        bikeControllerTemplate->AddComponent<MotorcycleController>();
        pieceTemplate = world().CreateTemplate("BikePiece");
        auto* piece = pieceTemplate->AddComponent<MotorcycleSpecific>();
        // The steering test reads this transform back as the controller's helm.
        piece->Helm = Child(*pieceTemplate, "Helm")->transform();
        piece->FrontWheelPoint = Child(*pieceTemplate, "FrontWheelPoint")->transform();
        piece->HandsController = pieceTemplate->AddComponent<MotorcicleHandsPositionController>();
        piece->MaxLeanAngle = 35.0f;
        bikeTemplate = world().CreateTemplate("Bike");
        // The vehicle fixture supplies the common parts. The two wheels are added further down,
        // because a bike has one in front and one behind.
        BuildCar<DrivableMotorcycle>(*bikeTemplate);
        auto* bike = bikeTemplate->GetComponent<DrivableMotorcycle>();
        bike->VehicleControllerPrefab = bikeControllerTemplate;
        // Stored through the component, so the piece template has to carry its MotorcycleSpecific
        // before this line.
        bike->VehicleSpecificPrefab = piece;
        bike->MaxSpeed = 160.0f;
        auto* steering = bikeTemplate->AddComponent<SteeringWheels>();
        for (const float z : {0.75f, -0.75f}) {
            // The height equals the wheel's radius, so the lowest point of each wheel is level
            // with the bike's origin.
            GameObject* wheel = Child(*bikeTemplate, "Wheel", {0, 0.33f, z});
            auto* collider = wheel->AddComponent<engine::WheelCollider>();
            collider->SetRadius(0.33f);
            wheel->AddComponent<SimpleWheelController>()->IsBikeWheel = true;
            // Only the front wheel is listed as steered. This is how the controller can tell front
            // from rear, which the first test checks by the sign of z.
            if (z > 0) {
                steering->Wheels.emplace_back(collider);
            }
        }
    }
    ~MotorcycleControllerTest() override {
        // The registry is static and outlives the fixture, so each axis is taken out before the
        // next test registers the same names.
        throttle->Remove();
        steer->Remove();
        lean->Remove();
    }

    // Gives a parked bike at the origin facing +z, without a controller until Drive is called.
    DrivableMotorcycle* TakeBike() {
        GameObject* taken =
            pool->GetFromPool(bikeTemplate, Vector3::zero, engine::Quaternion::identity);
        return taken->GetComponent<DrivableMotorcycle>();
    }

    // A ridden bike moving at speed m/s along its forward.
    MotorcycleController* Riding(float speed) {
        DrivableMotorcycle* bike = TakeBike();
        bike->Drive(nullptr);
        // Set after Drive, so nothing that boarding does to the body can change the starting
        // speed.
        bike->MainRigidbody()->SetVelocity(bike->transform()->forward() * speed);
        // The bike holds its controller by a base type. The cast gives null if Drive made another
        // kind, which the first test asserts against.
        return dynamic_cast<MotorcycleController*>(bike->controller.get());
    }

    // Asks the controller for its bike before GetOut, while the ride still links the two. The
    // controller must not be used by the caller afterwards.
    void Done(MotorcycleController* controller) {
        DrivableVehicle* bike = controller->Vehicle();
        bike->GetOut();
        pool->ReturnToPool(bike->gameObject());
    }

    // Shared with the registry, so a test can move an axis here and the controller reads the same
    // object.
    std::shared_ptr<CrossPlatformInputManager::VirtualAxis> throttle;
    std::shared_ptr<CrossPlatformInputManager::VirtualAxis> steer;
    std::shared_ptr<CrossPlatformInputManager::VirtualAxis> lean;
    GameObject* bikeControllerTemplate = nullptr;
    GameObject* pieceTemplate = nullptr;
    GameObject* bikeTemplate = nullptr;
};

TEST_F(MotorcycleControllerTest, InitTakesTheWheelsTheHandlebarAndALightUprightBody) {
    MotorcycleController* bike = Riding(0);
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(bike->GetVehicleType(), VehicleType::Motorbike);
    ASSERT_TRUE(bike->FrontWheelCollider);
    ASSERT_TRUE(bike->RearWheelCollider);
    EXPECT_GT(bike->FrontWheelCollider->transform()->localPosition().z, 0.0f) << "steered";
    EXPECT_LT(bike->RearWheelCollider->transform()->localPosition().z, 0.0f);
    // The wheel's point comes from the ridden piece and not from the bike, so it is compared with
    // the piece's own transform.
    EXPECT_EQ(bike->FrontWheelController->WheelPoint.get(),
              bike->motorcycleSpecific->FrontWheelPoint.get());
    engine::Rigidbody* body = bike->MainRigidbody.get();
    EXPECT_FLOAT_EQ(body->mass(), 500.0f);
    EXPECT_FLOAT_EQ(body->maxAngularVelocity(), 2.0f);
    // Only the roll is locked during a ride, which leaves the bike free to turn and to pitch.
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeRotationZ);
    EXPECT_FLOAT_EQ(bike->maxSpeed, 160.0f);
    EXPECT_FLOAT_EQ(bike->helmAngleMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(bike->leanAngle, 35.0f);
    // Kept before Done, since the controller is no longer asked for its vehicle once the ride has
    // ended.
    DrivableVehicle* vehicle = bike->Vehicle();
    Done(bike);
    EXPECT_EQ(vehicle->MainRigidbody()->constraints(), engine::RigidbodyConstraints::None)
        << "free again back in the pool";
}

TEST_F(MotorcycleControllerTest, ThrottleBrakesRollingForwardReversesStandingAndIdlesOnBrakes) {
    struct Case {
        const char* name;
        float speed; // m/s along forward
        float input;
        // Expected state of isBraking, which is false when the back input reverses and also when
        // the wheels merely idle on the brakes.
        bool braking;
        float front;
        float rear;
        float motor;
    };
    // Rolling forward, the brakes scale with the input: full back gives 500 in front and 2500
    // behind, half gives 250 and 1250. Standing, the same input reverses with -375 on the rear
    // wheel. At -3 m/s, which is 10.8 km/h backwards, that drive is cut. An input of 0.05 is still
    // treated as idle, with 100 on both wheels.
    for (const Case c : {
             Case{"full back rolling", 10, -1, true, 500, 2500, 0},
             Case{"half back rolling", 10, -0.5f, true, 250, 1250, 0},
             Case{"back standing", 0, -1, false, 0, 0, -375},
             Case{"back past 10 km/h", -3, -1, false, 0, 0, 0},
             Case{"idle", 10, 0, false, 100, 100, 0},
             Case{"almost idle", 10, 0.05f, false, 100, 100, 0},
         }) {
        MotorcycleController* bike = Riding(c.speed);
        // Updated before the Step, so the value left over from the previous case never reaches the
        // wheels.
        throttle->Update(c.input);
        Step();
        EXPECT_EQ(bike->isBraking, c.braking) << c.name;
        EXPECT_FLOAT_EQ(bike->FrontWheelCollider->brakeTorque(), c.front) << c.name;
        EXPECT_FLOAT_EQ(bike->RearWheelCollider->brakeTorque(), c.rear) << c.name;
        // The motor column holds only for zero or backward input; the slight forward input of 0.05
        // is checked for its brakes alone.
        if (c.input <= 0.0f) {
            EXPECT_FLOAT_EQ(bike->RearWheelCollider->motorTorque(), c.motor) << c.name;
        }
        Done(bike);
    }
}

TEST_F(MotorcycleControllerTest, TheRearWheelDrivesWithTheGearAndLetsGoAboveTopSpeed) {
    MotorcycleController* bike = Riding(10);
    throttle->Update(1);
    bike->gearEffect = 0.5f; // as read by this frame's drive, before the gears move it
    Step();
    // Half the gear effect gives 750, so the full effect stands for 1500 at this speed.
    EXPECT_NEAR(bike->RearWheelCollider->motorTorque(), 750.0f, 1e-2f);
    bike->gearEffect = 0.0f;
    Step();
    // Zero gear effect would leave the bike without drive, so the torque is kept at a tenth of
    // 1500, which is 150.
    EXPECT_NEAR(bike->RearWheelCollider->motorTorque(), 150.0f, 1e-2f) << "at least a tenth";
    EXPECT_FLOAT_EQ(bike->FrontWheelCollider->motorTorque(), 0.0f);
    // Dividing by 3.6 turns 170 km/h into 47.2 m/s, which is over the template's top speed of 160
    // km/h.
    bike->MainRigidbody->SetVelocity(bike->transform()->forward() * (170.0f / 3.6f));
    Step();
    EXPECT_FLOAT_EQ(bike->RearWheelCollider->motorTorque(), 0.0f) << "above 160 km/h";
    Done(bike);
}

TEST_F(MotorcycleControllerTest, ReleasedSteeringReturnsFiveTimesFaster) {
    MotorcycleController* bike = Riding(0);
    // Four units a second over a frame of 1/30 s, so one Step moves the steering by 0.133.
    const float rate = 4.0f / 30.0f; // at a standstill
    steer->Update(1);
    Step();
    EXPECT_NEAR(bike->steerInput, rate, 1e-4f);
    // The wheel follows the eased value and not the raw axis: 40 * 0.133 = 5.33 degrees after one
    // frame, although the axis is already at 1.
    EXPECT_NEAR(bike->FrontWheelCollider->steerAngle(), 40.0f * rate, 1e-3f);
    EXPECT_NEAR(bike->helm->localEulerAngles().z, 40.0f * rate, 1e-2f) << "the handlebar";
    // Written directly to skip the frames it would take to reach full steering.
    bike->steerInput = 1.0f;
    steer->Update(0);
    Step();
    // One released frame takes off 5 * 0.133 = 0.667 and leaves 0.333.
    EXPECT_NEAR(bike->steerInput, 1.0f - 5.0f * rate, 1e-4f);
    Done(bike);
}

TEST_F(MotorcycleControllerTest, LeanAboveHalfTipsTheBikeHarderInTheAir) {
    MotorcycleController* bike = Riding(0);
    engine::Rigidbody* body = bike->MainRigidbody.get();
    lean->Update(0.4f);
    Step();
    EXPECT_NEAR(body->angularVelocity().magnitude(), 0.0f, 1e-5f) << "below 0.5";
    lean->Update(1.0f);
    Step();
    // The spin gained while the lean came on is cleared, so the measurement below starts from
    // rest.
    body->SetAngularVelocity(Vector3::zero);
    Step(3); // 0.1 s: five physics steps, give or take the one a frame boundary moves
    const Vector3 spin = body->angularVelocity();
    // 5000 N m about the body's x each 0.02 s step, both wheels in the air.
    const float perStep = 5000.0f * 0.02f / body->inertiaTensor().x;
    // The bounds accept four to six steps with a small margin, which covers the one step that a
    // frame boundary may add or drop.
    EXPECT_GT(spin.x, 3.9f * perStep);
    EXPECT_LT(spin.x, 6.1f * perStep);
    EXPECT_NEAR(spin.y, 0.0f, 1e-3f);
    Done(bike);
}

// The bike is not being driven here, so stopping has to work without a controller or a rider.
TEST_F(MotorcycleControllerTest, StopVehicleHoldsEveryWheelAndStillsTheBody) {
    DrivableMotorcycle* bike = TakeBike();
    bike->MainRigidbody()->SetVelocity({3, 0, 8});
    bike->StopVehicle();
    // The argument includes inactive children, so no wheel escapes the check.
    for (auto* wheel : bike->GetComponentsInChildren<engine::WheelCollider>(true)) {
        EXPECT_FLOAT_EQ(wheel->motorTorque(), 0.0f);
        EXPECT_FLOAT_EQ(wheel->brakeTorque(), 400.0f);
    }
    EXPECT_EQ(bike->MainRigidbody()->velocity(), Vector3::zero);
}

TEST_F(MotorcycleControllerTest, TheBikeIsEnteredAtAnySpeedButNotDeepInWater) {
    DrivableMotorcycle* bike = TakeBike();
    // About 108 km/h, far above a walking pace, to show that speed is no bar to getting on.
    bike->MainRigidbody()->SetVelocity({0, 0, 30});
    EXPECT_TRUE(bike->IsAbleToEnter()) << "30 m/s";
    // The flag alone does not close the bike; the water sensor has to report water as well, which
    // the last check adds.
    bike->DeepInWater = true;
    EXPECT_TRUE(bike->IsAbleToEnter()) << "deep but the sensor is dry";
    GameObject* water = Create("Lake");
    water->SetLayer(4);
    auto* surface = water->AddComponent<engine::BoxCollider>();
    surface->SetIsTrigger(true);
    // The contact is reported by hand, so neither a physics step nor moving the bike into the
    // water is needed.
    bike->WaterSensor->OnTriggerEnter(surface);
    bike->WaterSensor->Init();
    EXPECT_FALSE(bike->IsAbleToEnter());
}

TEST_F(MotorcycleControllerTest, APieceThatIsNotAMotorcycleSpecificIsAnErrorNamingTheBike) {
    DrivableMotorcycle* bike = TakeBike();
    // A piece of the general type from the vehicle fixture, which lacks what the motorbike needs.
    bike->VehicleSpecificPrefab = specificTemplate->GetComponent<VehicleSpecific>();
    try {
        bike->Drive(nullptr);
        // Reached only if Drive did not throw. FAIL records the failure and returns from the test.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        // The template is called "Bike", so finding that word shows that the message says which
        // vehicle is set up wrongly.
        EXPECT_NE(std::string(error.what()).find("Bike"), std::string::npos) << error.what();
    }
}

// The rider's bones bind after the get-in animation's time, but not on a piece whose ride
// ended sooner: that piece is back in its pool.
TEST_F(MotorcycleControllerTest, ARideShorterThanTheGetInTimeBindsNoBones) {
    GameObject* managers = Create("PlayerManager");
    auto* players = managers->AddComponent<PlayerManager>();
    auto* stuff = Create("Outfit")->AddComponent<StuffHelper>();
    stuff->RightUpperArm = Create("upper_arm.R")->transform();
    stuff->Spine = Create("spine")->transform();
    // The outfit supplies the bones to bind, so it has to be in place before the ride whose
    // binding is checked.
    players->CurrentStuffHelper = stuff;

    MotorcycleController* bike = Riding(0);
    auto* hands = bike->motorcycleSpecific->HandsController.get();
    RunFor(1.0f);
    Done(bike);
    // Together with the ride this makes 4 s since boarding, longer than the 3.2 s that suffice
    // below. A binding still pending would have happened by now.
    RunFor(3.0f);
    EXPECT_FALSE(hands->RightArm.Upperarm.bone) << "cancelled with the ride";

    MotorcycleController* again = Riding(0);
    // The second ride must reuse the same piece, otherwise the check would say nothing about a
    // piece whose first binding was cancelled.
    ASSERT_EQ(again->motorcycleSpecific->HandsController.get(), hands) << "the pooled piece";
    RunFor(3.2f);
    EXPECT_EQ(hands->RightArm.Upperarm.bone.get(), stuff->RightUpperArm.get());
    EXPECT_EQ(hands->spine.spineTransform.get(), stuff->Spine.get());
    Done(again);
}

// A seated traffic rider: thrown off by a hit above 5 m/s along the normal or a shot at its
// seat, and the bike's roll is freed.
TEST_F(MotorcycleControllerTest, ATrafficRiderIsThrownOffByAHardHitOrAShot) {
    struct Case {
        const char* name;
        float impact;
        bool shot;
        bool thrown;
    };
    DriverLeaving::Install();
    GameObject* riderModel = world().CreateTemplate("RiderModel");
    for (const Case c : {Case{"hit 5.5", 5.5f, false, true}, Case{"hit 4.5", 4.5f, false, false},
                         Case{"shot", 0, true, true}}) {
        DrivableMotorcycle* bike = TakeBike();
        // Locks the roll by hand, because no one calls Drive here. Without it the constraints
        // would be None from the start, and the case where the rider stays on would fail.
        bike->ConstraintsSetup(true);
        GameObject* rider = Create("Rider");
        // Passing false keeps the local pose, so the rider sits at the bike's origin wherever the
        // bike is.
        rider->transform()->SetParent(bike->transform(), false);
        auto* driver = rider->AddComponent<DummyDriver>();
        driver->DriverModel = riderModel;
        driver->InitDriver(bike);
        if (c.shot) {
            auto* shooter = Create("Shooter")->AddComponent<DriverStatus>();
            bike->OnDriverStatusDamageEvent(20.0f, shooter);
        } else {
            GameObject* wall = Create("Wall");
            auto* box = wall->AddComponent<engine::BoxCollider>();
            // The relative velocity and the normal both lie along z, so the whole impact counts:
            // 5.5 is over the limit of 5 and 4.5 is under it.
            bike->OnCollisionEnter(Contact(box, {0, 0, c.impact}, {0, 0, 1}, {0, 0.5f, 1}));
        }
        EXPECT_EQ(!driver->InVehicle, c.thrown) << c.name;
        // Checked in both directions: the roll is freed if the rider is thrown and stays locked if
        // not.
        EXPECT_EQ(bike->MainRigidbody()->constraints() == engine::RigidbodyConstraints::None,
                  c.thrown)
            << c.name;
        // Returned directly and not through Done, since this bike has no ride to end.
        pool->ReturnToPool(bike->gameObject());
    }
}

// One side blocked: the door test reports "not blocked" and its offset leads to the enter
// point of the other side, where the rider then leaves; both blocked: over the bike.
TEST_F(MotorcycleControllerTest, TheRiderLeavesOnTheFreeSide) {
    DrivableMotorcycle* bike = TakeBike();
    // Point 0 lies on the right (+x) and point 1 on the left, at equal distances, so only the
    // walls decide the side.
    bike->VehiclePoints.EnterFromPositions[0]->SetLocalPosition({0.9f, 0, 0});
    bike->VehiclePoints.EnterFromPositions[1]->SetLocalPosition({-0.9f, 0, 0});
    Step();
    const int mask = 1 << driving_tests::BuildingLayer;
    auto wall = [&](float x) {
        GameObject* block = Create("Wall");
        block->SetLayer(driving_tests::BuildingLayer);
        block->transform()->SetPosition({x, 1, 0});
        // The block is 0.2 thick, so at x = -1 it reaches from -1.1 to -0.9, right at the left
        // enter point.
        block->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 3, 3});
        // Lets physics take in the new wall before it is queried.
        Step();
        return block;
    };
    engine::Transform* seat = Create("Seat")->transform();
    seat->SetPosition({0, 0.7f, 0});
    // Follows the way a rider gets out: the door test fills in an offset, the seat plus the offset
    // tells which side was chosen, and the exit position for that side gives the x to compare.
    auto exitSide = [&](bool& blocked) {
        Vector3 offset;
        blocked = bike->IsDoorBlockedOffset(mask, seat, offset, false);
        const bool left = bike->PointOnTheLeft(seat->position() + offset);
        return bike->GetExitPosition(left).x;
    };
    bool blocked = false;
    GameObject* leftWall = wall(-1.0f);
    EXPECT_GT(exitSide(blocked), 0.5f) << "left wall: out to the right";
    EXPECT_FALSE(blocked);
    // Removed at once, so that the left side is already free when the right wall goes up.
    engine::Object::DestroyImmediate(leftWall);
    GameObject* rightWall = wall(1.0f);
    EXPECT_LT(exitSide(blocked), -0.5f) << "right wall: out to the left";
    EXPECT_FALSE(blocked);
    // The right wall is still standing, so now both sides are closed.
    wall(-1.0f);
    Vector3 offset;
    EXPECT_TRUE(bike->IsDoorBlockedOffset(mask, seat, offset, false));
    // With no side left, the offset points straight up by the bike's minimum distance, and the
    // call now reports the door as blocked.
    EXPECT_EQ(offset, Vector3::up * bike->ExitUpMinDistance);
    (void)rightWall;
}

} // namespace
