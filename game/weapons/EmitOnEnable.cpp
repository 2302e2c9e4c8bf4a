/*
 * Sets the emission flag of the particle system found in Awake from the component's enable
 * callbacks; without a particle system it does nothing.
 */
#include "game/weapons/EmitOnEnable.h"

#include "engine/render/ParticleSystem.h"

void EmitOnEnable::Awake() {
    emitter = GetComponent<engine::ParticleSystem>();
}

void EmitOnEnable::OnEnable() {
    SetEmission(true);
}

void EmitOnEnable::OnDisable() {
    SetEmission(false);
}

void EmitOnEnable::SetEmission(bool on) {
    if (engine::ParticleSystem* particles = emitter.get()) {
        particles->emission().enabled = on;
    }
}
