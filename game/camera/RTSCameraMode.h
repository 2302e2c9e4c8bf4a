#pragma once

#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/camera/RPGCameraMode.h"

namespace Game::Character::Modes {

// A strategy camera over a ground plane: zooms and turns like the role-play camera, moves by
// dragging the ground (with momentum), by the Move slot and at the screen's edges, and stays
// within the map.
class RTSCameraMode : public RPGCameraMode {
public:
    [[nodiscard]] Modes::Type Type() const override { return Modes::Type::RTS; }
    void Init() override;
    void FixedStepUpdate() override {}
    void PostUpdate() override;

protected:
    // The ground point under a screen point, or none.
    [[nodiscard]] bool GroundPoint(const engine::Vector2& screen, engine::Vector3& point) const;
    void Drag(float deltaTime);
    void KeepInMap(float deltaTime);

    engine::Plane groundPlane;
    bool panning = false;
    engine::Vector2 panMousePosition;
    engine::Vector3 panCameraTarget;
    engine::Vector3 panCameraPos;
    engine::Vector3 dragVelocity;
    float dragSlowdown = 0.0f;
    bool updatePanTarget = false;
};

} // namespace Game::Character::Modes
