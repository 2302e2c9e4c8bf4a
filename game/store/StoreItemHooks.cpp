#include "game/store/StoreItemHooks.h"

#include "engine/core/GameObject.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerManager.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/GameItemVehicle.h"
#include "game/shop/GameItemWeapon.h"
#include "game/store/PlayerAbilityManager.h"
#include "game/store/StuffManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/Weapon.h"

#include <memory>

void StoreItemHooks::Install() {
    ItemHooks::Install(std::make_unique<StoreItemHooks>());
}

bool StoreItemHooks::WeaponStats(const GameItemWeapon& item, float& damage,
                                 float& attackDelay) const {
    const Weapon* weapon = item.Weapon.get();
    if (weapon == nullptr) {
        return false;
    }
    damage = weapon->Damage;
    attackDelay = weapon->AttackDelay;
    return true;
}

bool StoreItemHooks::VehicleStats(const GameItemVehicle& item, float& maxSpeed,
                                  float& acceleration) const {
    const engine::GameObject* prefab = item.VehiclePrefab.get();
    const auto* vehicle = prefab != nullptr ? prefab->GetComponent<DrivableVehicle>() : nullptr;
    if (vehicle == nullptr) {
        return false;
    }
    maxSpeed = vehicle->MaxSpeed;
    acceleration = vehicle->Acceleration;
    return true;
}

void StoreItemHooks::CreateContainer(GameItemAmmo& item) const {
    if (AmmoManager* stock = AmmoManager::Instance()) {
        stock->CreateContainer(&item);
    }
}

int StoreItemHooks::Money() const {
    return PlayerInfoManager::Instance() != nullptr ? PlayerInfoManager::Money() : 0;
}

int StoreItemHooks::MaxMoney() const {
    const PlayerInfoManager* values = PlayerInfoManager::Instance();
    return values != nullptr ? values->GetMaxValue(PlayerInfoType::Money)
                             : PlayerInfoManager::MoneyMaxValue;
}

int StoreItemHooks::VipLevel() const {
    return PlayerInfoManager::Instance() != nullptr ? PlayerInfoManager::VipLevel() : 0;
}

engine::GameObject* StoreItemHooks::DummyInShop() const {
    PlayerManager* players = PlayerManager::Instance();
    auto* player = players != nullptr ? players->Player.get() : nullptr;
    return player != nullptr ? player->DummyInShop.get() : nullptr;
}

void StoreItemHooks::Equip(GameItem* item, bool equipOnly) const {
    if (StuffManager* stuff = StuffManager::Instance()) {
        stuff->EquipItem(item, equipOnly);
    }
}

void StoreItemHooks::InitEquipment() const {
    if (StuffManager* stuff = StuffManager::Instance()) {
        stuff->Init();
    }
    PlayerAbilityManager::InitFields();
    PlayerAbilityManager::LoadAbilities();
    PlayerAbilityManager::EnableAbilities();
}
