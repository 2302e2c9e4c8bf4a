#include "game/weapons/AmmoManager.h"

#include "engine/scene/World.h"

AmmoManager* AmmoManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<AmmoManager>();
    }
    return instance.get();
}

void AmmoManager::Awake() {
    instance = this;
}
