#pragma once

#include "game/characters/Human.h"
#include "game/characters/StatsManager.h"

namespace Game::Character::CharacterController {

// The player's body. For now what the bodies, sensors and player managers call of it.
class Player : public Human {
public:
    // The drowning check while the player sits in a vehicle; it comes with the player's water
    // handling.
    virtual void CheckDrowning() {}

    // Recomputes the values that follow the stats: health (when the table has it) and
    // stamina.
    virtual void UpdateStats(bool resetCurrent);

    // The stat values and the stamina; its health is the body's Health.
    Stats::StatsManager stats;
};

} // namespace Game::Character::CharacterController
