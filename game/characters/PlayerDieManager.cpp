#include "game/characters/PlayerDieManager.h"

#include "engine/core/GameObject.h"
#include "engine/scene/World.h"

engine::Ptr<PlayerDieManager> PlayerDieManager::instance;

PlayerDieManager* PlayerDieManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<PlayerDieManager>();
    }
    return instance.get();
}

void PlayerDieManager::Awake() {
    instance = this;
}

engine::GameObject* PlayerDieManager::GetSpecificRagdoll(DamageType lastDamageType) const {
    for (const RagdolChanger& changer : RagdolChangers) {
        if (changer.LastHitDamageType == lastDamageType) {
            return changer.ChangedRagdoll.get();
        }
    }
    return nullptr;
}
