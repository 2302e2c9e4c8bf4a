/*
 * Finds the vehicle's entry by comparing pointers, not names, and draws a driver template from its
 * table; a failed search or draw ends at DefaultDriver.
 */
#include "game/vehicles/VehicleDriversWeight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"

DummyDriver* VehicleDriversWeight::GetVehicleDriver(const DrivableVehicle* vehicle) const {
    for (const VehicleDistribution& entry : VehicleDistributions) {
        if (entry.Vehicle.get() != vehicle) {
            continue;
        }
        if (engine::GameObject* picked = entry.Distribution.GetRandomPrefab()) {
            if (auto* driver = picked->GetComponent<DummyDriver>()) {
                return driver;
            }
        }
        // Only the first matching entry counts, so a second one for the same vehicle is not tried.
        break;
    }
    if (GameManager::ShowDebugs) {
        engine::Log::Info("Driver for '" + (vehicle ? vehicle->name() : std::string("null")) +
                          "' not find");
    }
    return DefaultDriver.get();
}
