#include "game/characters/VehicleStatus.h"

#include "game/vehicles/DrivableVehicle.h"

Game::Character::CharacterController::HitEntity* VehicleStatus::GetVehicleDriver() const {
    const auto* vehicle = GetComponentInParent<DrivableVehicle>();
    return vehicle != nullptr ? vehicle->CurrentDriver.get() : nullptr;
}
