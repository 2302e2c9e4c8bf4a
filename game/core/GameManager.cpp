/*
 * Keeps one shared manager pointer, filled by the first Awake or by a search on demand.
 */
#include "game/core/GameManager.h"

#include "engine/scene/World.h"

bool GameManager::ShowDebugs = false;
engine::Ptr<GameManager> GameManager::instance;

GameManager* GameManager::Instance() {
    if (!instance) {
        if (engine::World* world = engine::World::TryCurrent()) {
            instance = world->FindObjectOfType<GameManager>();
        }
    }
    return instance.get();
}

void GameManager::Awake() {
    // A later manager does not replace one already stored.
    if (!instance) {
        instance = this;
    }
}
