#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

// Particle systems that events switch on and off; the kinds choose the events.
class TriggerableVFX : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    virtual void SetTriggerEvent() {}
    virtual void UnsetTriggerEvent() {}

    void StartVFX();
    void StopVFX();

    bool ShowDebug = false;
    std::vector<engine::Ptr<engine::ParticleSystem>> ParticleSystems;
};
