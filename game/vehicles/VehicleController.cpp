#include "game/vehicles/VehicleController.h"

#include "game/vehicles/DrivableVehicle.h"

void VehicleController::Init(DrivableVehicle* drivableVehicle) {
    vehicle = drivableVehicle;
    VehicleSpecific = drivableVehicle != nullptr ? drivableVehicle->VehicleSpecificPrefab : nullptr;
}

void VehicleController::DeInit() {
    vehicle = nullptr;
}

DrivableVehicle* VehicleController::Vehicle() const {
    return vehicle.get();
}
