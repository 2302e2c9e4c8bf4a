/*
 * Turns throttle input and rolling speed into expected brake and motor torques for a bicycle, and
 * checks that one without steering wheels stays out of use. The fixture builds a controller
 * template and a bicycle template that points to it. Riding takes a pooled copy, starts the drive
 * and sets its speed. A test then updates the shared throttle axis, steps the world once and reads
 * the wheels, so input has to be set before the step.
 */
#include "game/driving/BikeController.h"

#include "engine/input/CrossPlatformInputManager.h"
#include "engine/physics/WheelCollider.h"
#include "game/driving/BikeAnimatorController.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/SteeringWheels.h"
#include "tests/game/driving/VehicleFixture.h"

#include <memory>

namespace {

using driving_tests::VehicleFixture;
using engine::CrossPlatformInputManager;
using engine::GameObject;
using engine::Vector3;

// Bicycles with both wheels in the air (no ground, no gravity) and nobody's stamina.
class BikeControllerTest : public VehicleFixture {
protected:
    BikeControllerTest() {
        throttle = std::make_shared<CrossPlatformInputManager::VirtualAxis>("Vertical");
        CrossPlatformInputManager::RegisterVirtualAxis(throttle);
        engine::World::ConstructionScope scope(world());
        GameObject* controller = world().CreateTemplate("BicycleModel");
        controller->AddComponent<BikeController>();
        controller->AddComponent<BikeAnimatorController>();
        bikeTemplate = world().CreateTemplate("Bicycle");
        BuildCar<DrivableBike>(*bikeTemplate);
        auto* bike = bikeTemplate->GetComponent<DrivableBike>();
        bike->VehicleControllerPrefab = controller;
        bike->VehicleSpecificPrefab = nullptr;
        bike->MaxSpeed = 35.0f;
        steering = bikeTemplate->AddComponent<SteeringWheels>();
        // Only the wheel at positive z goes into the steering list; the one at -0.75 is left out
        // of it.
        for (const float z : {0.75f, -0.75f}) {
            auto* wheel =
                Child(*bikeTemplate, "Wheel", {0, 0.33f, z})->AddComponent<engine::WheelCollider>();
            wheel->SetRadius(0.33f);
            if (z > 0) {
                steering->Wheels.emplace_back(wheel);
            }
        }
    }
    // The axis was registered through a static call, so it outlives the fixture unless it is
    // removed here.
    ~BikeControllerTest() override { throttle->Remove(); }

    // Speed is in metres a second and negative when rolling back. It is set after Drive, and the
    // result is null if the controller is of another type.
    BikeController* Riding(float speed) {
        GameObject* taken =
            pool->GetFromPool(bikeTemplate, Vector3::zero, engine::Quaternion::identity);
        auto* bike = taken->GetComponent<DrivableBike>();
        bike->Drive(nullptr);
        bike->MainRigidbody()->SetVelocity(bike->transform()->forward() * speed);
        return dynamic_cast<BikeController*>(bike->controller.get());
    }

    std::shared_ptr<CrossPlatformInputManager::VirtualAxis> throttle;
    GameObject* bikeTemplate = nullptr;
    SteeringWheels* steering = nullptr;
};

TEST_F(BikeControllerTest, PedalsBrakesAndReversesWhileRollingBackUpToTenKilometresAnHour) {
    struct Case {
        const char* name;
        float speed; // m/s along forward
        float input;
        bool braking;
        float front;
        float rear;
        float motor;
    };
    // The limits are in km/h while the speeds are in m/s: -1 is 3.6 km/h and still reverses, -3 is
    // 10.8 km/h and gets no motor. Against a MaxSpeed of 35, 5 is 18 km/h and pedals, 11 is 39.6
    // km/h and does not.
    for (const Case c : {
             Case{"pedal", 5, 1, false, 0, 0, 1500},
             Case{"full back rolling", 5, -1, true, 500, 2500, 0},
             // Backwards input only reverses a bicycle already rolling back: standing, it brakes.
             Case{"back standing", 0, -1, true, 500, 2500, 0},
             Case{"back rolling backwards", -1, -1, false, 0, 0, -300},
             Case{"back past 10 km/h", -3, -1, false, 0, 0, 0},
             Case{"idle", 5, 0, false, 100, 100, 0},
             Case{"above top speed", 11, 1, false, 0, 0, 0},
         }) {
        BikeController* bike = Riding(c.speed);
        ASSERT_NE(bike, nullptr);
        ASSERT_TRUE(bike->IsInitialized);
        throttle->Update(c.input);
        Step();
        EXPECT_EQ(bike->brakingNow, c.braking) << c.name;
        EXPECT_FLOAT_EQ(bike->FrontWheelCollider->brakeTorque(), c.front) << c.name;
        EXPECT_FLOAT_EQ(bike->RearWheelCollider->brakeTorque(), c.rear) << c.name;
        EXPECT_FLOAT_EQ(bike->RearWheelCollider->motorTorque(), c.motor) << c.name;
        DrivableVehicle* vehicle = bike->Vehicle();
        // Leaving before the return to the pool ends this ride, so the next row starts its own
        // with Drive.
        vehicle->GetOut();
        EXPECT_EQ(vehicle->MainRigidbody()->constraints(), engine::RigidbodyConstraints::None)
            << c.name;
        pool->ReturnToPool(vehicle->gameObject());
    }
}

TEST_F(BikeControllerTest, WithoutSteeringWheelsTheBicycleIsNotSetUp) {
    // Cleared on the template before a copy is taken, so the ride begins with no steering wheel to
    // find.
    steering->Wheels.clear();
    BikeController* bike = Riding(0);
    ASSERT_NE(bike, nullptr);
    EXPECT_FALSE(bike->IsInitialized);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 1);
    // Full throttle must leave MotorInput at zero, which shows that a controller that failed to
    // set up ignores input.
    throttle->Update(1);
    Step();
    EXPECT_FLOAT_EQ(bike->MotorInput, 0.0f);
}

} // namespace
