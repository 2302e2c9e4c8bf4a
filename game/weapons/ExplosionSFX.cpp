/*
 * Plays a blast's sound and then its look at one point, through an instance that Awake registers.
 * Both Emit forms run through the longer one, where a missing sound manager skips the sound but
 * not the effect.
 */
#include "game/weapons/ExplosionSFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/core/TypeOfSound.h"
#include "game/weapons/Emitters.h"

engine::Ptr<ExplosionSFX> ExplosionSFX::instance;

ExplosionSFX* ExplosionSFX::Instance() {
    return instance.get();
}

void ExplosionSFX::Awake() {
    instance = this;
    emmiters = Emitters::Collect(*this);
}

void ExplosionSFX::OnDestroy() {
    // A later Awake may have put another object in the slot; the test keeps this one's end from
    // clearing it.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void ExplosionSFX::Emit(const engine::Vector3& pos, engine::GameObject* prefab) {
    Emit(pos, prefab, nullptr, 1.0f);
}

void ExplosionSFX::Emit(const engine::Vector3& pos, engine::GameObject* prefab,
                        const std::shared_ptr<engine::AudioClip>& customSound, float customVolume) {
    // EmitExplosionPrefab reads the template from this member, so it must be set before that call.
    ExplosionPrefab = prefab;
    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        if (customSound) {
            sounds->PlaySoundAtPoint(pos, customSound, customVolume);
        } else {
            sounds->PlaySoundAtPoint(pos, TypeOfSound::Explosion);
        }
    }
    if (prefab != nullptr) {
        EmitExplosionPrefab(pos);
        return;
    }
    transform()->SetPosition(pos);
    Emitters::Play(emmiters);
}

void ExplosionSFX::EmitExplosionPrefab(const engine::Vector3& pos) {
    if (!PoolManager::Exists()) {
        return;
    }
    PoolManager& pool = PoolManager::Instance();
    if (engine::GameObject* effect =
            pool.GetFromPool(ExplosionPrefab.get(), pos, engine::Quaternion::identity)) {
        // The effect goes back by itself after PrefabDestructTime, so nothing here has to keep
        // track of it.
        pool.ReturnToPoolWithDelay(effect, PrefabDestructTime);
    }
}
