#pragma once

#include "engine/core/Ptr.h"
#include "game/weapons/BaseFX.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

// A timed effect that plays its particle systems while it runs.
class BaseParticlesVFX : public BaseFX {
public:
    void StartEffect() override;
    void StopEffect() override;
    void ActivateFX() override;
    void DeactivateFX() override;

    bool DebugLog_BaseParticlesVFX = false;
    std::vector<engine::Ptr<engine::ParticleSystem>> ParticleEffects;
};
