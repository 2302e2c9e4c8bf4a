#pragma once

#include "game/shop/GameItemAbility.h"

// The shield: bought, it is whole again; equipped, the player's shield is up and knows this
// item, which it takes off once it is used up.
class GameItemPowerShield : public GameItemAbility {
public:
    void OnBuy() override;
    void Enable() override;
    void Disable() override;
};
