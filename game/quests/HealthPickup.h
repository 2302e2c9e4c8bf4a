#pragma once

#include "game/quests/PickUp.h"
#include "game/quests/PickUpManager.h"

#include <map>

// Heals a share of the player's maximum health by its size; at full health it stays where it
// lies. In the medicine-kit mode it is always taken, as one kit more.
class HealthPickup : public PickUp {
public:
    // The share of the maximum health each size heals.
    static const std::map<PickUpManager::HealthPackType, float> healthPacksValue;

    void TakePickUp() override;
    void TakeAsMedicineItem();

    PickUpManager::HealthPackType HealthPackType = PickUpManager::HealthPackType::Small;
};
