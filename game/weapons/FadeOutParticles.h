#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class ParticleSystem;
}

// On each enabling the particle system on this object emits at its set-up rate for
// DelayBeforeFade seconds, then its rate falls to 0 over StartedFadeProgress seconds and its
// emission goes off.
class FadeOutParticles : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    float DelayBeforeFade = 0.0f;
    float StartedFadeProgress = 1.0f;
    engine::Ptr<engine::ParticleSystem> emitter;
    float minEmission = 0.0f;
    float maxEmission = 0.0f;
    float delayTimer = 0.0f;
    float fadeOutProgress = 0.0f;
};
