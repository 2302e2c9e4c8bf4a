#pragma once

#include "engine/math/Ray.h"
#include "game/camera/ViewCollision.h"

#include <array>
#include <vector>

namespace Game::Character::Collision {

// A cone of rays from a circle around the look-at point to a wider circle around the camera.
class VolumetricCollision : public ViewCollision {
public:
    static constexpr float offset = -0.5f;
    static constexpr int maxRays = 10;

    explicit VolumetricCollision(Config::CollisionConfig* config = nullptr);

    [[nodiscard]] float Process(const engine::Vector3& cameraTarget, const engine::Vector3& dir,
                                float distance) override;

    [[nodiscard]] const std::array<engine::Ray, maxRays>& Rays() const { return rays; }

private:
    std::vector<engine::RaycastHit> hits;
    std::array<engine::Ray, maxRays> rays;
    RayHitComparer rayHitComparer;
    std::array<engine::RaycastHit, 10> currentHits;
};

} // namespace Game::Character::Collision
