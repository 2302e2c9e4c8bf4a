/*
 * Extends the inherited activation, so each start also emits from the one-shot systems.
 */
#include "game/weapons/BaseComboVFX.h"

#include "engine/render/ParticleSystem.h"

void BaseComboVFX::ActivateFX() {
    BaseParticlesVFX::ActivateFX();
    for (const engine::Ptr<engine::ParticleSystem>& particles : OneshotParticles) {
        if (particles) {
            particles->Emit(1);
        }
    }
}
