#include "game/camera/VolumetricCollision.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Physics.h"
#include "game/camera/CollisionConfig.h"
#include "game/camera/Config.h"

#include <algorithm>

namespace Game::Character::Collision {

namespace {
namespace keys {

const Config::Key ConeSegments{"ConeSegments"};
const Config::Key MinDistance{"MinDistance"};
const Config::Key RaycastTolerance{"RaycastTolerance"};

} // namespace keys
} // namespace

namespace {

// Only the first four rays are given a direction, each tilted by one world axis; the others
// keep a zero direction and find nothing.
const engine::Vector3 RayTilt[] = {
    engine::Vector3(-1.0f, 0.0f, 0.0f),
    engine::Vector3(0.0f, 0.0f, 1.0f),
    engine::Vector3(1.0f, 0.0f, 0.0f),
    engine::Vector3(0.0f, 0.0f, -1.0f),
};
constexpr int DirectedRays = 4;

} // namespace

VolumetricCollision::VolumetricCollision(Config::CollisionConfig* config) : ViewCollision(config) {
    hits.reserve(40);
    // A zero direction: the default ray would point forward and find things.
    rays.fill(engine::Ray(engine::Vector3::zero, engine::Vector3::zero));
}

float VolumetricCollision::Process(const engine::Vector3& cameraTarget, const engine::Vector3& dir,
                                   float distance) {
    const float tolerance = Float(keys::RaycastTolerance, 0.5f);
    const float min = Float(keys::MinDistance, 0.5f);
    engine::Vector2 cone(0.5f, 1.0f);
    if (config && config->IsVector3("ConeRadius")) {
        cone = config->GetVector2("ConeRadius");
    }
    const float segments = Float(keys::ConeSegments, 3.0f);

    const engine::Vector3 camera = cameraTarget - dir * distance;
    const engine::Vector3 side = engine::Vector3::Cross(dir, engine::Vector3::up);
    engine::Vector3 last;
    int built = 0;
    for (int i = 0; i < maxRays && static_cast<float>(i) < segments; ++i) {
        const engine::Quaternion q =
            engine::Quaternion::AngleAxis(static_cast<float>(i) / segments * 360.0f, dir);
        const engine::Vector3 start = cameraTarget + q * (side * cone.x);
        const engine::Vector3 end = camera + q * (side * cone.y);
        const engine::Vector3 delta = end - start;
        rays[static_cast<std::size_t>(i)].origin = start;
        if (i < DirectedRays) {
            rays[static_cast<std::size_t>(i)].SetDirection(delta + RayTilt[i]);
        }
        last = delta;
        built = i + 1;
    }
    // Rays beyond this query's segments are cleared, so that fewer segments than last time
    // leave no ray casting from a stale place.
    for (int i = built; i < maxRays; ++i) {
        rays[static_cast<std::size_t>(i)] =
            engine::Ray(engine::Vector3::zero, engine::Vector3::zero);
    }

    const float length = tolerance + last.magnitude();
    hits.clear();
    for (const engine::Ray& ray : rays) {
        const int count = engine::Physics::RaycastNonAlloc(ray, currentHits, length);
        hits.insert(hits.end(), currentHits.begin(), currentHits.begin() + count);
    }
    std::sort(hits.begin(), hits.end(), rayHitComparer);
    return ClampResult(WalkHits(hits, distance, tolerance, offset), min, distance);
}

} // namespace Game::Character::Collision
