#pragma once

#include "game/camera/CameraMode.h"

namespace Game::Character::Modes {

// The first-person camera: at the target's eye, turned by the Rotate slot, the target hidden
// when the configuration says so (after the first second).
class FPSCameraMode : public CameraMode {
public:
    [[nodiscard]] Modes::Type Type() const override { return Modes::Type::FPS; }
    void Init() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void SetCameraTarget(engine::Transform* target) override;
    void Reset() override;
    void PostUpdate() override;

protected:
    [[nodiscard]] engine::Vector3 Eye() const;
    void LookAlongTarget();
    void ShowTarget(bool visible);

    float rotX = 0.0f;
    float rotY = 0.0f;
    bool targetHide = false;
    float activateTimeout = 0.0f;
};

} // namespace Game::Character::Modes
