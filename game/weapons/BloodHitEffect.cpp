/*
 * Moves itself to the hit, then shows either its own emitters or one random pooled splash.
 */
#include "game/weapons/BloodHitEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/core/PoolManager.h"

void BloodHitEffect::Emit(const engine::Vector3& pos) {
    ++EmitCount;
    transform()->SetPosition(pos);
    if (BloodSFXPrefabs.empty()) {
        PlayEmitters();
        return;
    }
    // The size serves as an excluded upper bound: three templates give 0 to 2.
    const int index = engine::Random::Range(0, static_cast<int>(BloodSFXPrefabs.size()));
    engine::GameObject* prefab = BloodSFXPrefabs[static_cast<std::size_t>(index)].get();
    // An empty slot or a missing pool shows nothing; the emitters are not used instead.
    if (prefab == nullptr || !PoolManager::Exists()) {
        return;
    }
    PoolManager& pool = PoolManager::Instance();
    if (engine::GameObject* splash = pool.GetFromPool(prefab, pos, engine::Quaternion::identity)) {
        pool.ReturnToPoolWithDelay(splash, DestructPrefabTime);
    }
}
