/*
 * Drives pooled cars through the car model and checks gears, braking, engine limits, steering,
 * sparks, door timing and wheel radius. The fixture registers two input axes and builds the
 * templates; Driving takes a car, starts the drive and gives it a speed in km/h. Most tests then
 * update an axis, step the world and read torques or angles from the wheels, while the gear and
 * spark tests call the controller directly. Changes meant for every copy go on a template before a
 * car is taken from it.
 */
#include "game/driving/CarController.h"

#include "engine/anim/Animator.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/SimpleWheelController.h"
#include "game/vehicles/SteeringWheels.h"
#include "tests/game/driving/VehicleFixture.h"

#include <cmath>
#include <memory>

namespace {

using driving_tests::VehicleFixture;
using engine::CrossPlatformInputManager;
using engine::GameObject;
using engine::Vector3;

// Cars with four wheels in the air (no ground, no gravity), driven by the car model.
class CarControllerTest : public VehicleFixture {
protected:
    CarControllerTest() {
        throttle = std::make_shared<CrossPlatformInputManager::VirtualAxis>("Vertical");
        steer = std::make_shared<CrossPlatformInputManager::VirtualAxis>("Horizontal");
        CrossPlatformInputManager::RegisterVirtualAxis(throttle);
        CrossPlatformInputManager::RegisterVirtualAxis(steer);
        engine::World::ConstructionScope scope(world());
        carControllerTemplate = world().CreateTemplate("CarModel");
        sparksTemplate = world().CreateTemplate("Sparks");
        carControllerTemplate->AddComponent<CarController>()->ScratchParticles = sparksTemplate;
        auto* steering = carTemplate->AddComponent<SteeringWheels>();
        // The two front wheels come first, so indices 0 and 1 are front and 2 and 3 are rear in
        // this order. The steering test relies on that when it reads wheels[2].
        for (const Vector3& local : {Vector3(-0.8f, 0.35f, 1.4f), Vector3(0.8f, 0.35f, 1.4f),
                                     Vector3(-0.8f, 0.35f, -1.4f), Vector3(0.8f, 0.35f, -1.4f)}) {
            GameObject* wheel = Child(*carTemplate, "Wheel", local);
            auto* collider = wheel->AddComponent<engine::WheelCollider>();
            collider->SetRadius(0.35f);
            wheel->AddComponent<SimpleWheelController>();
            if (local.z > 0) {
                steering->Wheels.emplace_back(collider);
            }
        }
        carTemplate->GetComponent<DrivableCar>()->VehicleControllerPrefab = carControllerTemplate;
        carTemplate->GetComponent<DrivableCar>()->MaxSpeed = 100.0f;
    }
    // Both axes sit in a static registry, so each is removed before another test registers the
    // same names.
    ~CarControllerTest() override {
        throttle->Remove();
        steer->Remove();
    }

    // A driven car moving at kmh along its forward.
    CarController* Driving(float kmh) {
        DrivableCar* car = TakeCar();
        car->Drive(nullptr);
        // The division turns km/h into m/s, so 36 becomes 10. A negative value rolls the car
        // backwards.
        car->MainRigidbody()->SetVelocity(car->transform()->forward() * (kmh / 3.6f));
        return dynamic_cast<CarController*>(car->controller.get());
    }

    std::shared_ptr<CrossPlatformInputManager::VirtualAxis> throttle;
    std::shared_ptr<CrossPlatformInputManager::VirtualAxis> steer;
    GameObject* carControllerTemplate = nullptr;
    GameObject* sparksTemplate = nullptr;
};

TEST_F(CarControllerTest, GearsShareSeventyPercentOfTheTopSpeedAndWaitBetweenShifts) {
    CarController* car = Driving(0);
    ASSERT_NE(car, nullptr);
    // Seventy percent of the top speed of 100 is 70, and five equal shares of it are 14 km/h each.
    EXPECT_FLOAT_EQ(car->speedToNextGear, 14.0f);
    EXPECT_NEAR(car->shiftGearTimeOut, 100.0f / 84.0f, 1e-4f);
    struct Step {
        float speed;
        bool waited;
        int gear;
    };
    // One car goes through all rows, so each row starts in the gear the last one left. The shifts
    // to gears 2 to 6 come just past 14, 28, 42, 56 and 70. At 14.5 the car goes up to 1, stays
    // there while the wait runs, then goes up to 2. A negative speed drops it straight from 6 to
    // 0.
    for (const Step step :
         {Step{10, true, 0}, Step{14.5f, true, 1}, Step{14.5f, false, 1}, Step{14.5f, true, 2},
          Step{20, true, 2}, Step{28.5f, true, 3}, Step{42.5f, true, 4}, Step{56.5f, true, 5},
          Step{70.5f, true, 6}, Step{99, true, 6}, Step{-1, true, 0}}) {
        // Zeroing the timer stands for a wait that is over; otherwise the timer keeps what the
        // last shift left in it.
        if (step.waited) {
            car->shiftGearTimer = 0.0f;
        }
        car->speed = step.speed;
        car->ShiftGears(1.0f);
        EXPECT_EQ(car->currGear, step.gear) << step.speed << (step.waited ? "" : " too soon");
    }
}

TEST_F(CarControllerTest, ThrottleAgainstTheMotionBrakesButNotBelowOneKilometreAnHour) {
    struct Case {
        float kmh;
        float throttle;
        bool braking;
    };
    // At -3 km/h forward throttle opposes the motion and brakes. At -0.5 it opposes it too, but
    // that is under 1 km/h, so the car pulls away instead of braking.
    for (const Case c :
         {Case{-3, 1, true}, Case{-0.5f, 1, false}, Case{30, -1, true}, Case{30, 1, false}}) {
        CarController* car = Driving(c.kmh);
        throttle->Update(c.throttle);
        Step();
        EXPECT_EQ(car->isBraking, c.braking) << c.kmh;
        for (const auto& wheel : car->wheels) {
            if (c.braking) {
                EXPECT_FLOAT_EQ(wheel->brakeTorque(), 800000.0f) << c.kmh;
                EXPECT_FLOAT_EQ(wheel->motorTorque(), 0.0f) << c.kmh;
            } else {
                EXPECT_FLOAT_EQ(wheel->brakeTorque(), 0.0f) << c.kmh;
                // With full throttle the product is 600, shared by four wheels, so 150 is expected
                // on each.
                EXPECT_NEAR(wheel->motorTorque(), 0.02f * c.throttle * 30000.0f / 4.0f, 1e-3f)
                    << c.kmh;
            }
        }
        car->Vehicle()->GetOut();
        // The car is reached through the controller's parent, so this line needs the controller to
        // hang under the car even after GetOut.
        pool->ReturnToPool(car->transform()->parent()->gameObject());
    }
}

TEST_F(CarControllerTest, TheEngineLetsGoAtTopSpeedAndInReverseAtHalfOfIt) {
    struct Case {
        float kmh;
        float throttle;
        bool motor;
    };
    // Forward the limit is the full 100 km/h and in reverse 50, so 99 and -49 still pull while 101
    // and -51 do not.
    for (const Case c : {Case{99, 1, true}, Case{101, 1, false}, Case{-49, -1, true},
                         Case{-51, -1, false}, Case{101, -1, false}}) {
        CarController* car = Driving(c.kmh);
        throttle->Update(c.throttle);
        for (const auto& wheel : car->wheels) {
            // A torque left on the wheels makes the zero meaningful: the controller has to clear
            // it, not merely refrain from setting a new one.
            wheel->SetMotorTorque(123.0f); // left from before
        }
        Step();
        for (const auto& wheel : car->wheels) {
            EXPECT_EQ(wheel->motorTorque() != 0.0f, c.motor) << c.kmh << " " << c.throttle;
        }
        // Only the last row gets here, at 101 km/h with the throttle back. The motor is cut by the
        // speed limit, yet the brakes must still work.
        if (c.kmh > 100 && c.throttle < 0) {
            EXPECT_TRUE(car->isBraking) << "braking against the motion still applies";
            EXPECT_FLOAT_EQ(car->wheels[0]->brakeTorque(), 800000.0f);
        }
        car->Vehicle()->GetOut();
        pool->ReturnToPool(car->transform()->parent()->gameObject());
    }
}

TEST_F(CarControllerTest, InTheAirThereIsNoPullAndNoWayOut) {
    CarController* car = Driving(0);
    throttle->Update(1.0f);
    // Half a second of full throttle would move a car on the ground. Here the wheels touch
    // nothing, so the speed has to stay at zero.
    RunFor(0.5f);
    EXPECT_NEAR(car->MainRigidbody->velocity().magnitude(), 0.0f, 1e-4f);
    EXPECT_FALSE(car->EnabledToExit());
}

TEST_F(CarControllerTest, SteeringTurnsTheFrontWheelsThirtyDegreesAtFullLock) {
    CarController* car = Driving(0);
    // Full lock to the negative side gives -30 degrees, so the sign of the input carries over to
    // the angle.
    steer->Update(-1.0f);
    Step();
    ASSERT_EQ(car->steerWheels.size(), 2u);
    for (const auto& wheel : car->steerWheels) {
        EXPECT_FLOAT_EQ(wheel->steerAngle(), -30.0f);
    }
    EXPECT_FLOAT_EQ(car->wheels[2]->steerAngle(), 0.0f) << "the rear wheels do not steer";
}

TEST_F(CarControllerTest, AGrazingContactThrowsSparksForASecondAndAHeadOnOneDoesNot) {
    CarController* car = Driving(0);
    auto contact = [](const Vector3& relativeVelocity) {
        return Contact(nullptr, relativeVelocity, {0, 0, 1}, {0, 0, 2});
    };
    // This velocity runs straight along the contact's (0, 0, 1) direction. The later one is nearly
    // square to it, 4 across against 0.5 along, and that is the graze.
    car->Particles(contact({0, 0, 4}));
    GameObject* sparks = nullptr;
    auto shownSparks = [&] {
        for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
            // Sparks are told apart by the template the pool made them from, so the search does
            // not depend on object names.
            if (pool->PrefabOf(t->gameObject()) == sparksTemplate) {
                return t->gameObject();
            }
        }
        return static_cast<GameObject*>(nullptr);
    };
    EXPECT_EQ(shownSparks(), nullptr) << "head-on";
    car->Particles(contact({4, 0, -0.5f}));
    sparks = shownSparks();
    ASSERT_NE(sparks, nullptr);
    // The pointer is still read after the sparks end, because they are switched off and kept by
    // the pool.
    RunFor(1.1f);
    EXPECT_FALSE(sparks->activeSelf()) << "back in the pool after 1 s";
}

TEST_F(CarControllerTest, GettingOutWaitsForTheDoorAnimation) {
    auto* piece = specificTemplate->GetComponent<CarSpecific>();
    // The animator goes on the template before the car is taken, so that the piece the drive uses
    // already has one and leaving has a door animation to wait for.
    piece->CarAnimator = specificTemplate->AddComponent<engine::Animator>();
    DrivableCar* vehicle = TakeCar();
    vehicle->Drive(nullptr);
    auto* car = dynamic_cast<CarController*>(vehicle->controller.get());
    ASSERT_TRUE(car->carSpecific);
    vehicle->GetOut();
    EXPECT_EQ(Events().GetOutVehicleCount, 0);
    // The wait is 3 s: nothing is raised at 2.9 s, and the event is there at 3.1 s.
    RunFor(2.9f);
    EXPECT_EQ(Events().GetOutVehicleCount, 0);
    RunFor(0.2f);
    EXPECT_EQ(Events().GetOutVehicleCount, 1) << "after GetOutAnimationTime";
    EXPECT_FALSE(car->gameObject()->activeSelf());
}

TEST_F(CarControllerTest, AnAirborneWheelGrowsUpToHalfAgainItsRadius) {
    DrivableCar* car = TakeCar();
    auto* wheel = car->GetComponentInChildren<SimpleWheelController>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_FLOAT_EQ(wheel->startWheelRadius, 0.35f);
    EXPECT_FLOAT_EQ(wheel->maxWheelRadius, 0.525f);
    // The car is never driven, so the growth does not depend on a controller. Starting from 0.35,
    // the ceiling is 0.35 x 1.5 = 0.525, and the exact match shows that the radius stops there.
    RunFor(3.0f);
    EXPECT_FLOAT_EQ(wheel->Wheel->radius(), 0.525f) << "in the air, up to 1.5 times";
    wheel->ResetWheelCollider();
    EXPECT_FLOAT_EQ(wheel->Wheel->radius(), 0.35f);
}

} // namespace

// This test stands after the unnamed namespace closes, where the fixture is still visible because
// it is the same source file.
TEST_F(CarControllerTest, AGroundedWheelShrinksBackToItsStartRadius) {
    GameObject* ground = Create("Ground");
    ground->AddComponent<engine::BoxCollider>()->SetSize({50, 1, 50});
    // The box is 1 m thick, so lowering its centre by half puts the top face at y = 0.
    ground->transform()->SetPosition({0, -0.5f, 0});
    DrivableCar* car = TakeCar({0, 0.05f, 0});
    // The shell rides clear of the ground, on the wheels.
    auto* shell = car->GetComponent<engine::BoxCollider>();
    // With its centre at 1 and a height of 0.5, the shell's underside is 0.75 above the car's
    // origin.
    shell->SetSize({2, 0.5f, 4});
    shell->SetCenter({0, 1, 0});
    car->MainRigidbody()->SetUseGravity(true);
    car->MainRigidbody()->SetMass(1500.0f);
    auto* wheel = car->GetComponentInChildren<SimpleWheelController>();
    // Set well above the start radius of 0.35, so that there is something to shrink.
    wheel->Wheel->SetRadius(0.5f);
    RunFor(0.15f);
    ASSERT_TRUE(wheel->Wheel->isGrounded());
    // 2 x 0.02 s a tick of 0.1 s.
    EXPECT_LT(wheel->Wheel->radius(), 0.5f);
    // One tick takes off 0.04, from 0.5 to 0.46. That is the lowest value accepted after 0.15 s,
    // so a second tick by then would fail.
    EXPECT_GE(wheel->Wheel->radius(), 0.46f - 1e-4f);
    // Counted from 0.5 in steps of 0.04, the radius reaches 0.38 and would next be 0.34. Ending at
    // exactly 0.35 shows that the last step is cut short.
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(wheel->Wheel->radius(), 0.35f) << "never below the start radius";
}
