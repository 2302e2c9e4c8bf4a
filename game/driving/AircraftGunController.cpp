/*
 * Adapts the helicopter's gun logic to a plane. Init stores the plane and its controller and
 * passes the plane's gun points to Mount; the two overrides then supply the plane's own readiness
 * test and reload image.
 */
#include "game/driving/AircraftGunController.h"

#include "game/characters/Player.h"
#include "game/input/AircraftControlPanel.h"

#include <stdexcept>

void AircraftGunController::Init(DrivableVehicle& vehicle, Player* driver) {
    // A vehicle of another type casts to null, and the overload below then returns without
    // mounting anything.
    Init(dynamic_cast<DrivableAircraft*>(&vehicle), driver);
}

void AircraftGunController::Init(DrivableAircraft* aircraft, HitEntity* driver) {
    if (aircraft == nullptr) {
        return;
    }
    currentAircraft = aircraft;
    aircraftController = dynamic_cast<AircraftController*>(aircraft->controller.get());
    Mount(*aircraft, aircraft->MinigunPoint.get(), aircraft->RocketsPoints, driver);
}

void AircraftGunController::DeInit() {
    HelicopterGunController::DeInit();
    currentAircraft = nullptr;
    aircraftController = nullptr;
}

bool AircraftGunController::Ready() const {
    const AircraftController* pilot = aircraftController.get();
    return pilot != nullptr && pilot->InitializedGetter() && !pilot->IsGrounded();
}

engine::ui::Image* AircraftGunController::ReloadImage() {
    // The image is kept once found; until then each call looks again.
    if (!shootIndicator) {
        try {
            shootIndicator = Game::Vehicle::AircraftControlPanel::Instance()->ReloadIndicator;
        } catch (const std::runtime_error&) {
            // No plane panel in this scene: nothing to fill.
        }
    }
    return shootIndicator.get();
}
