/*
 * Refuses to set up without a controller template, then passes false to both the status and the
 * water sensor set-up; the centre of mass and the paint are applied even when no gameplay is
 * installed.
 */
#include "game/vehicles/DrivableCarForTransformer.h"

#include "game/vehicles/VehicleGameplay.h"

#include <stdexcept>

void DrivableCarForTransformer::Init() {
    if (!VehicleControllerPrefab) {
        throw std::runtime_error(name() + " DrivableVehicle is missing VehicleControllerPrefab");
    }
    VehicleGameplay* gameplay = VehicleGameplay::Installed();
    if (gameplay != nullptr) {
        // The robot's transformation hands its own health object to the car.
        gameplay->InitializeStatus(*this, false);
    }
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.get());
    ChangeBodyColor(BodyRenderers);
    if (gameplay != nullptr) {
        gameplay->InitWaterSensor(*this, false);
    }
}
