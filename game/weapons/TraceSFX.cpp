#include "game/weapons/TraceSFX.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

void TraceSFX::Awake() {
    instance = this;
    emmiters.clear();
    for (engine::ParticleSystem* emitter : GetComponentsInChildren<engine::ParticleSystem>(true)) {
        emmiters.emplace_back(emitter);
    }
}

void TraceSFX::Emit(const engine::Vector3& pos, const engine::Vector3& direction) {
    transform()->SetPosition(pos);
    if (direction.sqrMagnitude() > 0.0f) {
        transform()->SetForward(direction);
    }
    for (const engine::Ptr<engine::ParticleSystem>& emitter : emmiters) {
        if (emitter) {
            emitter->Play();
        }
    }
}
