#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class ParticleSystem;
}

// The particle system on this object emits only while this component is enabled.
class EmitOnEnable : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Ptr<engine::ParticleSystem> emitter;

private:
    void SetEmission(bool on);
};
