/*
 * Checks which driver template a vehicle is given: the one drawn from its own entry in the table,
 * or the default when no entry names that vehicle or the drawn object carries no DummyDriver. The
 * single test builds everything in the fixture's world, then spoils the entry and asks again.
 */
#include "game/vehicles/VehicleDriversWeight.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

using testing_support::SceneFixture;

class VehicleDriversWeightTest : public SceneFixture {};

TEST_F(VehicleDriversWeightTest, TableDriverForItsVehicleAndTheDefaultForOthers) {
    auto* weights = Create("Managers")->AddComponent<VehicleDriversWeight>();
    weights->DefaultDriver = Create("Drivers/Civilian")->AddComponent<DummyDriver>();
    auto* police = Create("PoliceCar")->AddComponent<DrivableVehicle>();
    auto* taxi = Create("Taxi")->AddComponent<DrivableVehicle>();
    auto* policeDriver = Create("Drivers/Police")->AddComponent<DummyDriver>();
    VehicleDriversWeight::VehicleDistribution entry;
    entry.name = "Police";
    entry.Vehicle = police;
    entry.Distribution.Chances.push_back({policeDriver->gameObject(), 100.0f});
    weights->VehicleDistributions.push_back(entry);

    EXPECT_EQ(weights->GetVehicleDriver(police), policeDriver);
    EXPECT_EQ(weights->GetVehicleDriver(taxi), weights->DefaultDriver.get());
    // A drawn template without a driver falls back too, and says so when debugging.
    weights->VehicleDistributions[0].Distribution.Chances[0].Prefab = Create("NoDriver");
    // The flag is static and would outlast this test, so it is on for one call. EXPECT carries on
    // after a failure, so the reset below is still reached.
    GameManager::ShowDebugs = true;
    EXPECT_EQ(weights->GetVehicleDriver(police), weights->DefaultDriver.get());
    GameManager::ShowDebugs = false;
    // The message names the vehicle's object, PoliceCar, not the entry's name, Police.
    EXPECT_TRUE(log().Contains("Driver for 'PoliceCar' not find"));
}
