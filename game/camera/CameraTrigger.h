#pragma once

#include "engine/core/Component.h"

namespace Game::Character::Events {

// Marks the object whose colliders fire camera events (the player, as a rule).
class CameraTrigger : public engine::Component {};

} // namespace Game::Character::Events
