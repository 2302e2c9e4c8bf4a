/*
 * Checks what a vehicle controller does with the engine when its car stands in deep water, and
 * that it can start and stop without a model piece. Each test takes a pooled car from the base
 * fixture and calls Drive, after which the car holds its controller. Water is faked by writing the
 * sensor's fields, and simulated time has to pass before the car's state is read.
 */
#include "game/vehicles/VehicleController.h"

#include "engine/ui/Text.h"
#include "game/ui/DangerIndicator.h"
#include "tests/game/driving/VehicleFixture.h"

namespace {

using driving_tests::VehicleFixture;
using engine::GameObject;

class VehicleControllerTest : public VehicleFixture {
protected:
    VehicleControllerTest() {
        GameObject* hud = Create("Danger");
        indicator = hud->AddComponent<DangerIndicator>();
        GameObject* panel = Create("DangerPanel");
        panel->SetActive(false);
        indicator->Panel = panel;
        indicator->Text = Create("DangerText")->AddComponent<engine::ui::Text>();
    }

    // The water sensor inside a lake whose surface lies at height.
    static void Flood(DrivableVehicle* car, float height) {
        // A trigger count of 1 stands in for one touched water volume, so no water collider has to
        // be built.
        Game::Character::WaterSensor* sensor = car->WaterSensor.get();
        sensor->waterTriggersCount = 1;
        sensor->waterHeight = height;
    }
    static void Drain(DrivableVehicle* car) { car->WaterSensor->Reset(); }

    DangerIndicator* indicator = nullptr;
};

TEST_F(VehicleControllerTest, DeepWaterStopsTheEngineUntilTheCarIsOut) {
    DrivableCar* car = TakeCar();
    car->Drive(nullptr);
    VehicleController* controller = car->controller.get();
    Flood(car, 0.5f);
    RunFor(1.0f);
    EXPECT_FALSE(car->DeepInWater) << "0.8 m above the origin stays dry";
    EXPECT_TRUE(controller->EngineEnabled());
    // The car stands at y = 0, so a surface at 0.5 lies below the 0.8 limit and one at 2.0 above
    // it.
    Flood(car, 2.0f);
    RunFor(0.6f);
    ASSERT_TRUE(car->DeepInWater);
    EXPECT_FALSE(controller->EngineEnabled());
    EXPECT_FALSE(car->IsAbleToEnter()) << "a car deep in water is not entered";
    EXPECT_FALSE(indicator->IsActive()) << "the warning is the player's";
    Drain(car);
    Step();
    EXPECT_TRUE(controller->EngineEnabled()) << "no sensor in water counts as dry";
}

TEST_F(VehicleControllerTest, AControllerWithoutAModelPieceStillDrives) {
    DrivableCar* car = TakeCar();
    // Cleared on this car before Drive, so the template keeps its piece for other cars.
    car->VehicleSpecificPrefab = nullptr;
    car->Drive(nullptr);
    ASSERT_TRUE(car->controller);
    VehicleController* controller = car->controller.get();
    EXPECT_TRUE(controller->IsInitialized);
    EXPECT_FALSE(controller->VehicleSpecific);
    EXPECT_EQ(controller->Vehicle(), car);
    controller->DeInit();
    EXPECT_FALSE(controller->IsInitialized);
    EXPECT_EQ(controller->Vehicle(), nullptr);
}

} // namespace
