/*
 * Finds the camera's free distance with a thick probe, so that it keeps some room from walls. A
 * sphere is swept backward from just ahead of the look-at point; if that start already touches an
 * obstacle, a thin ray is used instead. Either way the hits are sorted and passed to the base
 * class's WalkHits and ClampResult.
 */
#include "game/camera/SphericalCollision.h"

#include "engine/physics/Physics.h"
#include "game/camera/Config.h"

#include <algorithm>

namespace Game::Character::Collision {

namespace {
namespace keys {

const Config::Key MinDistance{"MinDistance"};
const Config::Key SphereCastRadius{"SphereCastRadius"};
const Config::Key SphereCastTolerance{"SphereCastTolerance"};

} // namespace keys
} // namespace

float SphericalCollision::Process(const engine::Vector3& cameraTarget, const engine::Vector3& dir,
                                  float distance) {
    const float min = Float(keys::MinDistance, 0.5f);
    const float tolerance = Float(keys::SphereCastTolerance, 0.5f);
    const float radius = Float(keys::SphereCastRadius, 0.1f);
    engine::Vector3 start = cameraTarget + dir * radius;
    bool touching = false;
    for (const engine::Collider* collider : engine::Physics::OverlapSphere(start, radius)) {
        // Colliders of other classes do not force the change to a ray.
        if (collider != nullptr && Classify(*collider) == CollisionClass::Collision) {
            touching = true;
            break;
        }
    }
    if (touching) {
        // Moves the start to two radii ahead of the look-at point.
        start += dir * radius;
        ray = engine::Ray(start, -dir);
        engine::Physics::RaycastAll(ray, hits, tolerance + (distance - radius));
    } else {
        ray = engine::Ray(start, -dir);
        // The extra radius makes up for the start lying one radius ahead, so the sphere's centre
        // ends exactly at the wanted distance.
        hits = engine::Physics::SphereCastAll(ray, radius, radius + distance);
    }
    std::sort(hits.begin(), hits.end(), rayHitComparer);
    return ClampResult(WalkHits(hits, distance, tolerance), min, distance);
}

} // namespace Game::Character::Collision
