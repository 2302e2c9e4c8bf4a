#include "game/quests/CollectionPickUpsManager.h"

#include "engine/core/GameObject.h"
#include "engine/scene/World.h"

CollectionPickUpsManager* CollectionPickUpsManager::Instance() {
    if (!_instance) {
        _instance = engine::FindObjectOfType<CollectionPickUpsManager>();
    }
    return _instance.get();
}

void CollectionPickUpsManager::Awake() {
    _instance = this;
}

void CollectionPickUpsManager::OnPickupCreate(ObjectRespawner* respawner,
                                              engine::GameObject* pickupObject) {
    if (pickupObject == nullptr) {
        return;
    }
    pickUpRespawnerDict[pickupObject] = respawner;
    respawnerPickUpDict[respawner] = pickupObject;
}
