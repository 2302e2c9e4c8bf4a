/*
 * Gathers the child emitters once and replays them for each shot.
 */
#include "game/weapons/TraceSFX.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/Emitters.h"

void TraceSFX::Awake() {
    instance = this;
    emmiters = Emitters::Collect(*this);
}

void TraceSFX::Emit(const engine::Vector3& pos, const engine::Vector3& direction) {
    transform()->SetPosition(pos);
    // A zero vector gives no heading, so the previous rotation stays.
    if (direction.sqrMagnitude() > 0.0f) {
        transform()->SetForward(direction);
    }
    Emitters::Play(emmiters);
}
