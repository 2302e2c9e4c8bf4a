#pragma once

#include "game/quests/PickUp.h"

// Money between the manager's bounds (both possible), raised by the VIP bonus.
class MoneyPickup : public PickUp {
public:
    void TakePickUp() override;
};
