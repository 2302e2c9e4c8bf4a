#include "game/characters/PlayerManager.h"

#include "engine/scene/World.h"

engine::Ptr<PlayerManager> PlayerManager::instance;

PlayerManager* PlayerManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<PlayerManager>();
    }
    return instance.get();
}

void PlayerManager::Awake() {
    instance = this;
}
