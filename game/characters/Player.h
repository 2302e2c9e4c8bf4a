#pragma once

#include "game/characters/Human.h"

namespace Game::Character::CharacterController {

// The player's body. For now what the bodies and sensors call of it.
class Player : public Human {
public:
    // The drowning check while the player sits in a vehicle; it comes with the player's water
    // handling.
    virtual void CheckDrowning() {}
};

} // namespace Game::Character::CharacterController
