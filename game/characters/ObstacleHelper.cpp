/*
 * Finds a ledge in front of a body with two ray casts. The first goes forward and looks for a
 * steep face; the second drops from above and just behind that face to find its top. GetType then
 * sorts the top by its height over the body's position, provided there is headroom above it. An
 * empty Obstacle, with type None, means that one of the casts found nothing usable.
 */
#include "game/characters/ObstacleHelper.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <optional>
#include <vector>

namespace Game::Character::CharacterController {

namespace {

// The nearest solid hit that passes the filter.
template <class Filter>
std::optional<engine::RaycastHit> Nearest(const std::vector<engine::RaycastHit>& hits,
                                          Filter accept) {
    // The hits are not assumed to be sorted. On equal distances the earlier one stays.
    std::optional<engine::RaycastHit> best;
    for (const engine::RaycastHit& hit : hits) {
        if (hit.collider == nullptr || hit.collider->isTrigger() || !accept(hit)) {
            continue;
        }
        if (!best || ObstacleHelper::RayHitComparer{}(hit, *best)) {
            best = hit;
        }
    }
    return best;
}

} // namespace

Obstacle ObstacleHelper::FindObstacle(const engine::Vector3& pos, const engine::Vector3& dir,
                                      float maxDistance, float maxHeight, int layerMask) {
    const auto wallHits =
        engine::Physics::RaycastAll(pos + engine::Vector3::up * 0.5f, dir, maxDistance, layerMask);
    const auto wall = Nearest(wallHits, [](const engine::RaycastHit& hit) {
        // Keeps faces tilted more than about 78 degrees from level ground, so floors and gentle
        // ramps don't count as walls.
        return engine::Vector3::Dot(hit.normal, engine::Vector3::up) < 0.2f;
    });
    if (!wall) {
        return {};
    }
    // The shift along dir puts the ray over the obstacle instead of on its face; it is 0.25 units
    // only if dir has length 1.
    const engine::Vector3 start = wall->point + dir * 0.25f + engine::Vector3::up * maxHeight;
    const auto topHits = engine::Physics::RaycastAll(start, engine::Vector3::down, maxHeight,
                                                     engine::Physics::AllLayers);
    const auto top = Nearest(topHits, [](const engine::RaycastHit&) { return true; });
    if (!top) {
        return {};
    }
    Obstacle obstacle;
    obstacle.Type = GetType(pos, top->point);
    obstacle.WallPoint = top->point;
    obstacle.WallNormal = wall->normal;
    obstacle.Height = top->distance;
    obstacle.Distance = wall->distance;
    return obstacle;
}

ObstacleType ObstacleHelper::GetType(const engine::Vector3& ground, const engine::Vector3& wall) {
    if (engine::Physics::Raycast(wall, engine::Vector3::up, HeightCharacter)) {
        return ObstacleType::None;
    }
    const float h = wall.y - ground.y;
    // Each bound belongs to the next class: 0.9 is low, 1.0 is medium, 1.5 is high, and 3.0 gives
    // None.
    if (h < HeightObstacleLow) {
        return ObstacleType::ObstacleLow;
    }
    if (h < HeightObstacleMid) {
        return ObstacleType::ObstacleMedium;
    }
    if (h < HeightObstacleHigh) {
        return ObstacleType::ObstacleHigh;
    }
    return ObstacleType::None;
}

} // namespace Game::Character::CharacterController
