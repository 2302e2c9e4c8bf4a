#pragma once

#include "engine/core/Component.h"

namespace Game::Character::Collision {

// Marks an occluder the camera sees through and fades.
class TransparentCollision : public engine::Component {};

} // namespace Game::Character::Collision
