#pragma once

#include "engine/core/Ptr.h"
#include "game/shop/AmmoTypes.h"

namespace engine {
class GameObject;
}

// A shop item. For now its identifier.
class GameItem {
public:
    virtual ~GameItem() = default;

    int ID = 0;
};

// A weapon item: the weapon template it puts into a weapon slot.
class GameItemWeapon : public GameItem {
public:
    engine::Ptr<engine::GameObject> WeaponPrefab;
};

// An ammunition item: its bought count is the player's shared reserve of that ammunition.
class GameItemAmmo : public GameItem {
public:
    ::AmmoTypes AmmoType = ::AmmoTypes::None;
};

// A vehicle item: the vehicle template that becomes the player's main vehicle in the garage.
class GameItemVehicle : public GameItem {
public:
    engine::Ptr<engine::GameObject> VehiclePrefab;
};
