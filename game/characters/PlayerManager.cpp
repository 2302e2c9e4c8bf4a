#include "game/characters/PlayerManager.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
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

Game::Character::CharacterController::HitEntity* PlayerManager::PlayerAsTarget() const {
    return Player.get();
}

engine::GameObject* PlayerManager::PlayerRagdoll() {
    if (!playerRagdollInstance) {
        Game::Character::CharacterController::Player* body = Player.get();
        engine::GameObject* prefab = body != nullptr ? body->Ragdoll.get() : nullptr;
        if (prefab == nullptr) {
            return nullptr;
        }
        playerRagdollInstance = engine::Instantiate(prefab);
        playerRagdollInstance->SetActive(false);
    }
    return playerRagdollInstance.get();
}
