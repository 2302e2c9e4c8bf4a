#pragma once

#include "engine/math/Ray.h"
#include "game/camera/ViewCollision.h"

#include <vector>

namespace Game::Character::Collision {

// One ray from the look-at point back toward the camera.
class SimpleCollision : public ViewCollision {
public:
    using ViewCollision::ViewCollision;

    [[nodiscard]] float Process(const engine::Vector3& cameraTarget, const engine::Vector3& dir,
                                float distance) override;

private:
    engine::Ray ray;
    std::vector<engine::RaycastHit> hits;
    RayHitComparer rayHitComparer;
};

} // namespace Game::Character::Collision
