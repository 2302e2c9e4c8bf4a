#pragma once

#include "game/shop/GameItem.h"

// A timed power-up. For now switched on and off; its timer, cooldown and status come with the
// power-ups.
class GameItemPowerUp : public GameItem {
public:
    // On, and among the running power-ups.
    virtual void Activate();
    virtual void Deactivate();

    bool isActive = false;
};
