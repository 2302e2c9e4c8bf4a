#pragma once

// The kinds of damage. They belong to the damage model; they sit here so that the weapons,
// below the bodies, can carry a damage kind.

#include "engine/core/Reflection.h"

namespace Game::Character::CharacterController {

enum class DamageType {
    Instant = 0,
    MeleeHit = 1,
    Bullet = 2,
    Explosion = 3,
    Water = 4,
    Collision = 5,
    Energy = 6
};

void Reflect(engine::TypeBuilder<DamageType>& type);

} // namespace Game::Character::CharacterController
