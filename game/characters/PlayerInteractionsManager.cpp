#include "game/characters/PlayerInteractionsManager.h"

#include "engine/scene/World.h"
#include "game/characters/PlayerManager.h"

engine::Ptr<PlayerInteractionsManager> PlayerInteractionsManager::instance;

PlayerInteractionsManager* PlayerInteractionsManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<PlayerInteractionsManager>();
    }
    return instance.get();
}

Game::Character::CharacterController::Player* PlayerInteractionsManager::Player() const {
    PlayerManager* manager = PlayerManager::Instance();
    return manager != nullptr ? manager->Player.get() : nullptr;
}

void PlayerInteractionsManager::Awake() {
    instance = this;
}
