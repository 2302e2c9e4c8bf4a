/*
 * Scales a set of particle systems to a radius that is refreshed on each physics step while the
 * effect is active. Start picks the first radius, gathers the systems from the listed objects and
 * switches the effect on without setting a stop time. From then on FixedUpdate checks the timer,
 * works out the radius and passes it to SetAreaRadius.
 */
#include "game/weapons/AreaVFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"

void AreaVFX::Start() {
    if (const engine::SphereCollider* sample = SampleCollider.get()) {
        defaultRadius = sample->radius();
    } else {
        defaultRadius = StartFromMin ? MinRadius : MaxRadius;
    }
    currRadius = defaultRadius;
    particleSystems.clear();
    particleSystems.reserve(ParticleSystemsCapacity);
    for (const engine::Ptr<engine::GameObject>& object : GameObjects) {
        if (object) {
            if (engine::ParticleSystem* particles =
                    object->GetComponent<engine::ParticleSystem>()) {
                particleSystems.emplace_back(particles);
            }
        }
    }
    if (DebugLog_AreaVFX && GameManager::ShowDebugs) {
        engine::Log::Info("AreaVFX " + gameObject()->name() + " started");
    }
    SetAreaRadius(currRadius);
    effectIsActive = true;
}

void AreaVFX::FixedUpdate() {
    if (!effectIsActive) {
        return;
    }
    CheckAutoStop();
    // Tested again because CheckAutoStop may just have ended the effect.
    if (effectIsActive) {
        AutoChangeSize();
    }
}

void AreaVFX::AutoChangeSize() {
    float radius = 0.0f;
    if (const engine::SphereCollider* sample = SampleCollider.get()) {
        // Read anew on each step, so the visuals follow a collider that something else resizes.
        radius = sample->radius();
    } else if (GrowPerSecond != 0.0f && MinRadius <= currRadius && currRadius <= MaxRadius) {
        // The range is checked before the step, so the last step may go past the bound. With
        // MaxRadius 5, a radius of 4.95 and a growth of 0.1 a step, it reaches 5.05 and stays
        // there.
        radius = currRadius + GrowPerSecond * engine::Time::fixedDeltaTime();
    } else {
        return;
    }
    currRadius = radius;
    SetAreaRadius(radius);
}

void AreaVFX::SetAreaRadius(float radius) {
    const auto axis = [radius](float multiplier) {
        // A multiplier of (2, 0, 1) with radius 3 gives the scale (6, 1, 3).
        return multiplier != 0.0f ? multiplier * radius : 1.0f;
    };
    const engine::Vector3 scale(axis(ScaleMultiplier.x), axis(ScaleMultiplier.y),
                                axis(ScaleMultiplier.z));
    for (const engine::Ptr<engine::ParticleSystem>& particles : particleSystems) {
        if (particles) {
            particles->transform()->SetLocalScale(scale);
        }
    }
}

void AreaVFX::ActivateFX() {
    // Back to the radius chosen in Start, so growth begins again from there.
    currRadius = defaultRadius;
    SetAreaRadius(currRadius);
}

void AreaVFX::DeactivateFX() {
    StopParticleSystems();
}

void AreaVFX::StopParticleSystems() {
    for (const engine::Ptr<engine::ParticleSystem>& particles : particleSystems) {
        if (particles) {
            particles->Stop();
        }
    }
}

void AreaVFX::StopAndClearParticleSystems() {
    for (const engine::Ptr<engine::ParticleSystem>& particles : particleSystems) {
        if (particles) {
            // Also removes the particles already in the air, which the plain stop does not ask
            // for.
            particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        }
    }
}
