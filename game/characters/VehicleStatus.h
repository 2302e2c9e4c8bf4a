#pragma once

#include "game/characters/HitEntity.h"

// The health of a vehicle. For now the kind of entity the casts and the auto-aim recognise:
// a shot that hits it looks further along the ray for a person inside.
class VehicleStatus : public Game::Character::CharacterController::HitEntity {};
