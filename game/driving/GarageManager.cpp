/*
 * Keeps the player's chosen garage vehicle across sessions. Start reads the stored item ID and
 * puts its template straight into the respawn spot, while SetVehicle stores a new choice and
 * leaves the swap to the garage sensor, which may delay it until the garage is free.
 */
#include "game/driving/GarageManager.h"

#include "engine/core/GameObject.h"
#include "engine/scene/World.h"
#include "game/city/ControlableObjectRespawner.h"
#include "game/core/BaseProfile.h"
#include "game/driving/GarageSensor.h"
#include "game/shop/GameItemVehicle.h"
#include "game/shop/ItemsManager.h"

using Game::GlobalComponent::RespawnedObjectType;

engine::Ptr<GarageManager> GarageManager::instance;

GarageManager* GarageManager::Instance() {
    // Covers a call made before Awake has run, and a stored manager that has since been destroyed.
    if (!instance) {
        instance = engine::FindObjectOfType<GarageManager>();
    }
    return instance.get();
}

void GarageManager::Awake() {
    if (!instance) {
        instance = this;
    }
}

void GarageManager::Start() {
    ResetVehicle();
}

void GarageManager::ResetVehicle() {
    // A stored text that does not read is logged and kept as it is; the garage stays as
    // authored.
    const int id = BaseProfile::ResolveValue<int>(VehicleKey, 0);
    const ItemsManager* items = ItemsManager::Instance();
    const auto* vehicle =
        items != nullptr ? dynamic_cast<const GameItemVehicle*>(items->GetItem(id)) : nullptr;
    Game::GlobalComponent::ControlableObjectRespawner* spot = MainRespawner.get();
    if (vehicle == nullptr || spot == nullptr || !vehicle->VehiclePrefab) {
        return;
    }
    spot->SetNewObject(vehicle->VehiclePrefab.get(), RespawnedObjectType::None, true);
}

void GarageManager::SetVehicle(GameItemVehicle* vehicle) {
    Game::GlobalComponent::ControlableObjectRespawner* spot = MainRespawner.get();
    if (vehicle == nullptr || spot == nullptr ||
        vehicle->VehiclePrefab.get() == spot->ObjectPrefab.get()) {
        return;
    }
    // Stored before the swap is requested, so the choice survives even if the garage is blocked
    // and the session ends first.
    BaseProfile::StoreValue<int>(vehicle->ID, VehicleKey);
    if (Game::Vehicle::GarageSensor* sensor = GarageSensor.get()) {
        sensor->SpawnNewVehicle(vehicle->VehiclePrefab.get());
    }
}
