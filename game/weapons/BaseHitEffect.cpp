/*
 * Keeps the collected emitters, so playing them needs no new search.
 */
#include "game/weapons/BaseHitEffect.h"

#include "engine/render/ParticleSystem.h"
#include "game/weapons/Emitters.h"

void BaseHitEffect::CollectEmitters() {
    emmiters = Emitters::Collect(*this);
}

void BaseHitEffect::PlayEmitters() {
    Emitters::Play(emmiters);
}
