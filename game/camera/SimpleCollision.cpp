#include "game/camera/SimpleCollision.h"

#include "engine/physics/Physics.h"

#include <algorithm>

namespace Game::Character::Collision {

float SimpleCollision::Process(const engine::Vector3& cameraTarget, const engine::Vector3& dir,
                               float distance) {
    const float tolerance = Float("RaycastTolerance", 0.5f);
    const float min = Float("MinDistance", 0.5f);
    ray = engine::Ray(cameraTarget, -dir);
    engine::Physics::RaycastAll(ray, hits, distance + tolerance);
    std::sort(hits.begin(), hits.end(), rayHitComparer);
    return ClampResult(WalkHits(hits, distance, tolerance), min, distance);
}

} // namespace Game::Character::Collision
