#pragma once

#include "engine/core/Ptr.h"
#include "engine/physics/RaycastHit.h"
#include "game/camera/ViewCollision.h"

#include <array>
#include <vector>

namespace Game::Character::Collision {

// How far the look-at point must be pulled toward the head so that nothing solid stands
// between them.
class TargetCollision {
public:
    static const Config::Key Ignorecollisiontag;
    static const Config::Key Transparentcollisiontag;
    static const Config::Key Targetsphereradius;

    explicit TargetCollision(Config::CollisionConfig* config = nullptr);

    // 1 when the way from the head to the look-at point is free; else the free part of it,
    // less the sphere radius, as a fraction in [0, 1].
    [[nodiscard]] float CalculateTarget(const engine::Vector3& targetHead,
                                        const engine::Vector3& cameraTarget);

private:
    std::vector<engine::RaycastHit> hits;
    RayHitComparer rayHitComparer;
    engine::Ptr<Config::CollisionConfig> config;
    std::array<engine::RaycastHit, 10> currentHits;
    ViewCollision::TagCache ignoreTag;
    ViewCollision::TagCache transparentTag;
};

} // namespace Game::Character::Collision
