#pragma once

#include "engine/core/Ptr.h"
#include "game/quests/PickUp.h"

class GameItemWeapon;

// A weapon of the shop: given and equipped, or one pack of its ammunition when it is owned
// already (and equipped all the same).
class WeaponPickup : public PickUp {
public:
    void TakePickUp() override;

    int GameItemWeaponId = 0;
    // Looked up at the take.
    engine::Ptr<GameItemWeapon> WeaponItem;
};
