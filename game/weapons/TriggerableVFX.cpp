/*
 * Plays and stops a list of particle systems as one, at moments chosen by the derived kind's
 * trigger overrides. Start stops the particles before it subscribes, and OnDestroy stops them
 * before it unsubscribes.
 */
#include "game/weapons/TriggerableVFX.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameManager.h"

void TriggerableVFX::Start() {
    StopVFX();
    SetTriggerEvent();
}

void TriggerableVFX::OnDestroy() {
    StopVFX();
    UnsetTriggerEvent();
}

void TriggerableVFX::StartVFX() {
    if (ShowDebug && GameManager::ShowDebugs) {
        engine::Log::Info("We are starting..");
    }
    // Entries left unset or already destroyed are passed over.
    for (const engine::Ptr<engine::ParticleSystem>& particles : ParticleSystems) {
        if (particles) {
            particles->Play();
        }
    }
}

void TriggerableVFX::StopVFX() {
    if (ShowDebug && GameManager::ShowDebugs) {
        engine::Log::Info("Stop this shit!");
    }
    for (const engine::Ptr<engine::ParticleSystem>& particles : ParticleSystems) {
        if (particles) {
            particles->Stop();
        }
    }
}
