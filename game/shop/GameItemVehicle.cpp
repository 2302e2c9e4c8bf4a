/*
 * Feeds each vehicle item's stats into shared maxima at registration, and matches an item by its
 * template object.
 */
#include "game/shop/GameItemVehicle.h"

#include "engine/core/GameObject.h"
#include "game/shop/ItemHooks.h"

#include <algorithm>

void GameItemVehicle::Init() {
    float speed = 0.0f;
    float acceleration = 0.0f;
    if (ItemHooks::Get().VehicleStats(*this, speed, acceleration)) {
        // The two maxima are independent and may come from different vehicles: with 50 stored, 40
        // changes nothing and 60 replaces it.
        maxSpeed = std::max(maxSpeed, speed);
        maxAcceleration = std::max(maxAcceleration, acceleration);
    }
}

bool GameItemVehicle::SameParametrWithOther(const Parameters& parametrs) const {
    return FirstIsObject(parametrs, VehiclePrefab.Target());
}
