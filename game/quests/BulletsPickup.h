#pragma once

#include "game/quests/PickUp.h"
#include "game/shop/AmmoTypes.h"

// One pack of its ammunition into the player's stock.
class BulletsPickup : public PickUp {
public:
    void TakePickUp() override;

    AmmoTypes BulletType = AmmoTypes::mm9;
};
