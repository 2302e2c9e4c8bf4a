/*
 * Searches an owner's children once and hands back a list that an effect can keep and play
 * repeatedly. Play tests each entry, since a particle system may be destroyed after it was
 * collected.
 */
#include "game/weapons/Emitters.h"

#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

namespace Emitters {

std::vector<engine::Ptr<engine::ParticleSystem>> Collect(engine::Component& owner) {
    std::vector<engine::Ptr<engine::ParticleSystem>> emitters;
    for (engine::ParticleSystem* emitter :
         owner.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        emitters.emplace_back(emitter);
    }
    return emitters;
}

void Play(const std::vector<engine::Ptr<engine::ParticleSystem>>& emitters) {
    for (const engine::Ptr<engine::ParticleSystem>& emitter : emitters) {
        if (emitter) {
            emitter->Play();
        }
    }
}

} // namespace Emitters
