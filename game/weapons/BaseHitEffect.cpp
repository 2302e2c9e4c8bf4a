#include "game/weapons/BaseHitEffect.h"

#include "engine/render/ParticleSystem.h"

void BaseHitEffect::CollectEmitters() {
    emmiters.clear();
    for (engine::ParticleSystem* emitter : GetComponentsInChildren<engine::ParticleSystem>(true)) {
        emmiters.emplace_back(emitter);
    }
}

void BaseHitEffect::PlayEmitters() {
    for (const engine::Ptr<engine::ParticleSystem>& emitter : emmiters) {
        if (emitter) {
            emitter->Play();
        }
    }
}
