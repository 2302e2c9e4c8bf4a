#pragma once

#include "engine/core/Ptr.h"
#include "game/weapons/BaseParticlesVFX.h"

#include <vector>

// A combo's effect: its particle systems while it runs, and one particle of each one-shot
// system as it starts.
class BaseComboVFX : public BaseParticlesVFX {
public:
    void ActivateFX() override;

    bool DebugLog_BaseComboVFX = false;
    std::vector<engine::Ptr<engine::ParticleSystem>> OneshotParticles;
};
