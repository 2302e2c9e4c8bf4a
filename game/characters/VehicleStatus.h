#pragma once

#include "game/characters/HitEntity.h"

// The health of a vehicle. For now the kind of entity the casts and the auto-aim recognise:
// a shot that hits it looks further along the ray for a person inside, and the driver that a
// hit by the vehicle is put down to.
class VehicleStatus : public Game::Character::CharacterController::HitEntity {
public:
    // The current driver of the vehicle above this health entity; none when nobody drives.
    [[nodiscard]] HitEntity* GetVehicleDriver() const;
};
