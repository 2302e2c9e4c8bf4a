#pragma once

#include "game/shop/GameItemAbility.h"

// Wall climbing; switched off, the animation controller is reset too.
class GameItemWallClimb : public GameItemAbility {
public:
    void Enable() override;
    void Disable() override;
};
