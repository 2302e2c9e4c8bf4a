#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/camera/CameraMode.h"
#include "game/input/PositionFilter.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace Game::Character::Modes {

// A top-down role-play camera: follows its target from above at a set yaw and a pitch that
// flattens as it zooms in, zooms and turns with the slots, and keeps its distance clear of
// walls.
class RPGCameraMode : public CameraMode {
public:
    [[nodiscard]] Modes::Type Type() const override { return Modes::Type::RPG; }
    void Init() override;
    void OnActivate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    bool dbgRing = false;

protected:
    // Zoom, rotation and the configuration mode's distance; shared with the strategy camera.
    void ZoomAndRotate(float distanceMin, float distanceMax);
    [[nodiscard]] float Pitch(float distanceMin, float distanceMax) const;
    [[nodiscard]] float FreeDistance(const engine::Vector3& point, const engine::Vector3& dir,
                                     float wanted) const;

    float rotX = 0.0f;
    float rotY = 0.0f;
    float targetZoom = -1.0f;
    engine::Vector3 targetPos;
    std::optional<Input::PositionFilter> targetFilter;
    engine::Vector3 springVelocity;
    engine::Ptr<engine::GameObject> debugRing;
    float transitDistance = 0.0f;
    float activateTimeout = 0.0f;
    std::string lastConfigMode;
};

} // namespace Game::Character::Modes
