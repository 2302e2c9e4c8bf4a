#pragma once

#include "game/shop/GameItemAbility.h"

// The super landing: the hero landings, or with SuperLandingExplosion the blast on landing.
class GameItemSuperLanding : public GameItemAbility {
public:
    void Enable() override { Switch(true); }
    void Disable() override { Switch(false); }

    bool SuperLandingExplosion = false;

private:
    void Switch(bool on);
};
