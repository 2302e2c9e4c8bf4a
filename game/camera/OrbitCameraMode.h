#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/camera/CameraMode.h"

namespace Game::Character::Modes {

// An orbit viewer around its look point: turns with the Rotate slot, zooms with Zoom (never
// past the point), pans with Pan and Move within optional limits, and with Reset moves the
// point to the scene point under the pointer.
class OrbitCameraMode : public CameraMode {
public:
    [[nodiscard]] Modes::Type Type() const override { return Modes::Type::Orbit; }
    void Init() override;
    void OnActivate() override;
    void PostUpdate() override;

protected:
    void Pan(const engine::Vector3& move);

    engine::Vector2 lastPanPosition;
    bool panValid = false;
    engine::Vector3 newTarget;
    float interpolateTime = 0.0f;
};

} // namespace Game::Character::Modes
