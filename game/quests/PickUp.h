#pragma once

#include "engine/core/Component.h"

// What the player collects by touching it. For now the kinds' base that the respawn spots
// and the pick-up manager's taken set know; taking comes with the pick-ups.
class PickUp : public engine::Component {
public:
    virtual void TakePickUp() {}
};

// A collectible of the city's sets.
class CollectionPickup : public PickUp {};
