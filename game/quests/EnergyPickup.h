#pragma once

#include "game/quests/PickUp.h"

// Stamina for the player, up to his maximum.
class EnergyPickup : public PickUp {
public:
    void TakePickUp() override;

    float enegryCountInPickUp = 35.0f;
};
