#include "game/quests/GameEventManager.h"

#include "engine/scene/World.h"

engine::Ptr<GameEventManager> GameEventManager::instance;

GameEventManager* GameEventManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<GameEventManager>();
    }
    return instance.get();
}

void GameEventManager::Awake() {
    instance = this;
}
