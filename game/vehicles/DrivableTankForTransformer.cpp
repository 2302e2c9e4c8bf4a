/*
 * Prepares the tank form for use, passing false to both the status and the water sensor set-up
 * where the base class passes true.
 */
#include "game/vehicles/DrivableTankForTransformer.h"

#include "game/vehicles/VehicleGameplay.h"

#include <stdexcept>

void DrivableTankForTransformer::Init() {
    // Checked before anything else, so a tank without its controller template throws with nothing
    // half set up.
    if (!VehicleControllerPrefab) {
        throw std::runtime_error(name() + " DrivableVehicle is missing VehicleControllerPrefab");
    }
    VehicleGameplay* gameplay = VehicleGameplay::Installed();
    if (gameplay != nullptr) {
        // The robot's transformation hands its own health object to the tank.
        gameplay->InitializeStatus(*this, false);
    }
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.get());
    ChangeBodyColor(BodyRenderers);
    if (gameplay != nullptr) {
        gameplay->InitWaterSensor(*this, false);
    }
}
