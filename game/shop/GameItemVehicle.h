#pragma once

#include "game/shop/GameItem.h"

// A vehicle item: the template that becomes the player's main vehicle in the garage.
// Registration keeps the fastest top speed and acceleration of all vehicle items.
class GameItemVehicle : public GameItem {
public:
    // Only ever raised, over every registration of the run.
    static inline float maxSpeed = 0.0f;
    static inline float maxAcceleration = 0.0f;

    void Init() override;
    // parametrs[0] (a template as an object) is this item's vehicle.
    [[nodiscard]] bool SameParametrWithOther(const Parameters& parametrs) const override;

    engine::Ptr<engine::GameObject> VehiclePrefab;
};
