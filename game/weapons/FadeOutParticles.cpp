/*
 * Runs two countdowns in turn, a delay and a fade, and scales the recorded emission rates by what
 * is left of the second. Awake must record the rates before a fade overwrites them, since OnEnable
 * restores them from that record.
 */
#include "game/weapons/FadeOutParticles.h"

#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

void FadeOutParticles::Awake() {
    emitter = GetComponent<engine::ParticleSystem>();
    if (const engine::ParticleSystem* particles = emitter.get()) {
        minEmission = particles->emission().rateOverTime.constantMin;
        maxEmission = particles->emission().rateOverTime.constantMax;
    }
}

void FadeOutParticles::OnEnable() {
    delayTimer = DelayBeforeFade;
    fadeOutProgress = StartedFadeProgress;
    if (engine::ParticleSystem* particles = emitter.get()) {
        engine::ParticleSystem::EmissionModule& emission = particles->emission();
        emission.rateOverTime.constantMin = minEmission;
        emission.rateOverTime.constantMax = maxEmission;
        emission.enabled = true;
    }
}

void FadeOutParticles::Update() {
    engine::ParticleSystem* particles = emitter.get();
    if (particles == nullptr || !particles->emission().enabled) {
        return;
    }
    if (delayTimer > 0.0f) {
        delayTimer -= engine::Time::deltaTime();
        return;
    }
    engine::ParticleSystem::EmissionModule& emission = particles->emission();
    // The factor is the fade time left in seconds: with a recorded maximum of 40 and 0.5 left, the
    // rate is 20. Scaling the record and not the current rate keeps the fade linear.
    emission.rateOverTime.constantMin = minEmission * fadeOutProgress;
    emission.rateOverTime.constantMax = maxEmission * fadeOutProgress;
    if (fadeOutProgress > 0.0f) {
        fadeOutProgress -= engine::Time::deltaTime();
    }
    if (fadeOutProgress <= 0.0f) {
        emission.enabled = false;
    }
}
