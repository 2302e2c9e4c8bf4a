/*
 * Casts a ray from the head toward the look-at point and turns the first solid hit into the
 * fraction of that way which stays usable. Tags and radius are read from the config on each call,
 * with defaults when there is no config.
 */
#include "game/camera/TargetCollision.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "game/camera/CollisionConfig.h"

#include <algorithm>

namespace Game::Character::Collision {

const Config::Key TargetCollision::Ignorecollisiontag{"IgnoreCollisionTag"};
const Config::Key TargetCollision::Transparentcollisiontag{"TransparentCollisionTag"};
const Config::Key TargetCollision::Targetsphereradius{"TargetSphereRadius"};

TargetCollision::TargetCollision(Config::CollisionConfig* config) : config(config) {}

float TargetCollision::CalculateTarget(const engine::Vector3& targetHead,
                                       const engine::Vector3& cameraTarget) {
    const int ignore = ViewCollision::TagNumberOf(
        config ? config->GetString(Ignorecollisiontag) : nullptr, "Player", ignoreTag);
    const int transparent =
        ViewCollision::TagNumberOf(config ? config->GetString(Transparentcollisiontag) : nullptr,
                                   "CameraTransparent", transparentTag);
    const float radius =
        config && config->IsFloat(Targetsphereradius) ? config->GetFloat(Targetsphereradius) : 0.5f;
    const engine::Vector3 toTarget = cameraTarget - targetHead;
    const float length = toTarget.magnitude();
    // The ray runs one radius past the look-at point, so an obstacle just behind that point still
    // pulls it in.
    const int count = engine::Physics::RaycastNonAlloc(engine::Ray(targetHead, toTarget),
                                                       currentHits, radius + length);
    hits.assign(currentHits.begin(), currentHits.begin() + count);
    std::sort(hits.begin(), hits.end(), rayHitComparer);
    for (const engine::RaycastHit& hit : hits) {
        if (hit.collider != nullptr &&
            ViewCollision::GetCollisionClassByNumber(*hit.collider, ignore, transparent) ==
                ViewCollision::CollisionClass::Collision) {
            // With radius 0.5 and a way of 2, a hit at 1.5 gives (1.5 - 0.5) / 2 = 0.5 and one at
            // 2.4 gives 0.95; a hit nearer than the radius clamps to 0.
            return engine::Mathf::Clamp01((hit.distance - radius) / length);
        }
    }
    return 1.0f;
}

} // namespace Game::Character::Collision
