#include "game/camera/SphericalCollision.h"

#include "engine/physics/Physics.h"

#include <algorithm>

namespace Game::Character::Collision {

float SphericalCollision::Process(const engine::Vector3& cameraTarget, const engine::Vector3& dir,
                                  float distance) {
    const float min = Float("MinDistance", 0.5f);
    const float tolerance = Float("SphereCastTolerance", 0.5f);
    const float radius = Float("SphereCastRadius", 0.1f);
    engine::Vector3 start = cameraTarget + dir * radius;
    bool touching = false;
    for (const engine::Collider* collider : engine::Physics::OverlapSphere(start, radius)) {
        if (collider != nullptr && Classify(*collider) == CollisionClass::Collision) {
            touching = true;
            break;
        }
    }
    if (touching) {
        start += dir * radius;
        ray = engine::Ray(start, -dir);
        engine::Physics::RaycastAll(ray, hits, tolerance + (distance - radius));
    } else {
        ray = engine::Ray(start, -dir);
        hits = engine::Physics::SphereCastAll(ray, radius, radius + distance);
    }
    std::sort(hits.begin(), hits.end(), rayHitComparer);
    return ClampResult(WalkHits(hits, distance, tolerance), min, distance);
}

} // namespace Game::Character::Collision
