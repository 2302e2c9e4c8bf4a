#pragma once

#include "game/camera/CameraMode.h"

namespace Game::Character::Modes {

// A free camera: turns with the mouse while the cursor is locked, flies with W, S, A and D.
class DebugCameraMode : public CameraMode {
public:
    [[nodiscard]] Modes::Type Type() const override { return Modes::Type::Debug; }
    void Init() override;
    void OnActivate() override;
    void PostUpdate() override;

protected:
    float rotX = 0.0f;
    float rotY = 0.0f;
};

} // namespace Game::Character::Modes
