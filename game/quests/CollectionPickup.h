#pragma once

#include "game/quests/CollectionPickUpsManager.h"
#include "game/quests/PickUp.h"

// An element of one of the city's collectible sets: the set's manager counts it, and it pays
// a fixed sum without the VIP bonus.
class CollectionPickup : public PickUp {
public:
    static constexpr int Reward = 300;

    void TakePickUp() override;

    CollectionPickUpsManager::CollectionTypes CollectionType =
        CollectionPickUpsManager::CollectionTypes::Freshner;
};
