#pragma once

#include "engine/core/Component.h"

namespace Game::Character {

// Marks the player's body collider for the vehicle and boss quest points.
class CharacterSource : public engine::Component {};

} // namespace Game::Character
