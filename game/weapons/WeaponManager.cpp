#include "game/weapons/WeaponManager.h"

#include "engine/scene/World.h"

WeaponManager* WeaponManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<WeaponManager>();
    }
    return instance.get();
}

void WeaponManager::Awake() {
    instance = this;
}
