#pragma once

#include "game/camera/CameraMode.h"

namespace Game::Character::Modes {

// The camera after the player's death: circles the body at a fixed downward angle, closing
// in on walls when the configuration asks for collision. Its numbers are the DeadConfig on
// its object.
class DeadCameraMode : public CameraMode {
public:
    [[nodiscard]] Modes::Type Type() const override { return Modes::Type::Dead; }
    void Init() override;
    void OnActivate() override;
    void PostUpdate() override;

protected:
    float rotX = 0.0f;
    float rotY = 0.0f;
    float angle = 0.0f;
};

} // namespace Game::Character::Modes
