/*
 * Finds how far the camera can stand from its look-at point by casting one ray backward, sorting
 * the hits and letting the base class's WalkHits and ClampResult settle the distance.
 */
#include "game/camera/SimpleCollision.h"

#include "engine/physics/Physics.h"
#include "game/camera/Config.h"

#include <algorithm>

namespace Game::Character::Collision {

namespace {
namespace keys {

const Config::Key MinDistance{"MinDistance"};
const Config::Key RaycastTolerance{"RaycastTolerance"};

} // namespace keys
} // namespace

float SimpleCollision::Process(const engine::Vector3& cameraTarget, const engine::Vector3& dir,
                               float distance) {
    const float tolerance = Float(keys::RaycastTolerance, 0.5f);
    const float min = Float(keys::MinDistance, 0.5f);
    ray = engine::Ray(cameraTarget, -dir);
    // The ray reaches past the wanted distance by the tolerance, so obstacles just behind the
    // camera are found too.
    engine::Physics::RaycastAll(ray, hits, distance + tolerance);
    std::sort(hits.begin(), hits.end(), rayHitComparer);
    return ClampResult(WalkHits(hits, distance, tolerance), min, distance);
}

} // namespace Game::Character::Collision
