#include "game/vehicles/DrivableSharkForTransformer.h"

#include "game/vehicles/VehicleGameplay.h"

#include <stdexcept>

void DrivableSharkForTransformer::Init() {
    if (!VehicleControllerPrefab) {
        throw std::runtime_error(name() + " DrivableVehicle is missing VehicleControllerPrefab");
    }
    VehicleGameplay* gameplay = VehicleGameplay::Installed();
    if (gameplay == nullptr) {
        return;
    }
    gameplay->InitializeStatus(*this, false);
    // The controller swims by this sensor: a set one is made to read the water it is in.
    gameplay->InitWaterSensor(*this, false);
}
