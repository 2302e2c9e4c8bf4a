/*
 * Ties particle playback to the base timer. Starting and stopping go through the virtual
 * ActivateFX and DeactivateFX, so a derived effect can add to either without touching the timing.
 */
#include "game/weapons/BaseParticlesVFX.h"

#include "engine/render/ParticleSystem.h"

void BaseParticlesVFX::StartEffect() {
    BaseFX::StartEffect();
    ActivateFX();
}

void BaseParticlesVFX::StopEffect() {
    BaseFX::StopEffect();
    DeactivateFX();
}

void BaseParticlesVFX::ActivateFX() {
    for (const engine::Ptr<engine::ParticleSystem>& particles : ParticleEffects) {
        if (particles) {
            particles->Play();
        }
    }
}

void BaseParticlesVFX::DeactivateFX() {
    for (const engine::Ptr<engine::ParticleSystem>& particles : ParticleEffects) {
        if (particles) {
            particles->Stop();
        }
    }
}
