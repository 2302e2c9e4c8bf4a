#include "game/weapons/Explosion.h"

#include "engine/core/GameObject.h"
#include "game/core/PoolManager.h"

void Explosion::Init(Game::Character::CharacterController::HitEntity* /*initiator*/,
                     const std::vector<engine::GameObject*>& ignored) {
    IgnoredObjects.assign(ignored.begin(), ignored.end());
    ++Fired;
    PoolManager::Instance().ReturnToPool(gameObject());
}
