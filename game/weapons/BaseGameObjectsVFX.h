#pragma once

#include "engine/core/Ptr.h"
#include "game/weapons/BaseFX.h"

#include <vector>

namespace engine {
class GameObject;
}

// A timed effect that shows its objects while it runs.
class BaseGameObjectsVFX : public BaseFX {
public:
    void StartEffect() override;
    void StopEffect() override;
    void ActivateFX() override;
    void DeactivateFX() override;

    bool DebugLog_BaseGameObjectsVFX = false;
    std::vector<engine::Ptr<engine::GameObject>> GameObjects;

private:
    void ShowObjects(bool show);
};
