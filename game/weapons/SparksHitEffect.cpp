/*
 * Each hit moves the effect's own object there before its emitters play.
 */
#include "game/weapons/SparksHitEffect.h"

#include "engine/core/Transform.h"

void SparksHitEffect::Emit(const engine::Vector3& pos) {
    ++EmitCount;
    transform()->SetPosition(pos);
    PlayEmitters();
}
