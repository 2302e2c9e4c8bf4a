#pragma once

#include "engine/core/Ptr.h"
#include "game/weapons/BaseComboVFX.h"

#include <vector>

namespace engine {
class TrailRenderer;
}

// A combo's effect that also shows its trails while it runs.
class TrailedComboVFX : public BaseComboVFX {
public:
    void ActivateFX() override;
    void DeactivateFX() override;

    bool DebugLog_TrailedComboVFX = false;
    std::vector<engine::Ptr<engine::TrailRenderer>> Trails;

private:
    void ShowTrails(bool show);
};
