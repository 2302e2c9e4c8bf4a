/*
 * Plays hit effects at a point given by the caller. The base class gathers the particle systems
 * once in Awake, and Emit moves the emitter and starts them. Each concrete emitter registers
 * itself as its class's instance in Awake, where a later one replaces an earlier one; the blood
 * emitter can also spawn pooled prefabs.
 */
#include "game/camerademo/EffectEmitters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/PoolManager.h"

void ParticleEmitter::Awake() {
    // Keeps the list free of duplicates should Awake run again.
    emmiters.clear();
    for (engine::ParticleSystem* system : GetComponentsInChildren<engine::ParticleSystem>()) {
        emmiters.emplace_back(system);
    }
}

void ParticleEmitter::Emit(const engine::Vector3& pos) {
    transform()->SetPosition(pos);
    for (const auto& system : emmiters) {
        // A system may have been destroyed since Awake collected it, so each pointer is tested.
        if (system) {
            system->Play();
        }
    }
}

engine::Ptr<BloodSFX> BloodSFX::instance;
engine::Ptr<SparksSFX> SparksSFX::instance;
engine::Ptr<WaterSpraySFX> WaterSpraySFX::instance;

BloodSFX* BloodSFX::Instance() {
    return instance.get();
}
SparksSFX* SparksSFX::Instance() {
    return instance.get();
}
WaterSpraySFX* WaterSpraySFX::Instance() {
    return instance.get();
}

void BloodSFX::Awake() {
    // Overriding Awake hides the base version; without this call the list stays empty and Emit
    // would play nothing.
    ParticleEmitter::Awake();
    instance = this;
}

void SparksSFX::Awake() {
    ParticleEmitter::Awake();
    instance = this;
}

void WaterSpraySFX::Awake() {
    ParticleEmitter::Awake();
    instance = this;
}

void BloodSFX::Emit(const engine::Vector3& pos) {
    if (BloodSFXPrefabs.empty()) {
        ParticleEmitter::Emit(pos);
        return;
    }
    transform()->SetPosition(pos);
    // With three prefabs this is Range(0, 3) and the index must be 0 to 2, so it relies on the
    // upper bound being exclusive.
    const int index = engine::Random::Range(0, static_cast<int>(BloodSFXPrefabs.size()));
    engine::GameObject* prefab = BloodSFXPrefabs[static_cast<std::size_t>(index)].get();
    if (prefab == nullptr) {
        return;
    }
    PoolManager& pool = PoolManager::Instance();
    if (engine::GameObject* blood = pool.GetFromPool(prefab, pos, engine::Quaternion::identity)) {
        // The object goes back to the pool after DestructPrefabTime instead of being destroyed, so
        // a later hit can reuse it.
        pool.ReturnToPoolWithDelay(blood, DestructPrefabTime);
    }
}
