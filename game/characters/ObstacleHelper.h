#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace Game::Character::CharacterController {

enum class ObstacleType { None = 0, ObstacleLow = 1, ObstacleMedium = 2, ObstacleHigh = 3 };

// What stands in front of a body: how high the obstacle is, where its top edge is.
struct Obstacle {
    ObstacleType Type = ObstacleType::None;
    engine::Vector3 WallPoint;
    engine::Vector3 WallNormal;
    float Height = 0.0f;
    float Distance = 0.0f;
};

// Probes for an obstacle in front of a body and classifies it by height.
class ObstacleHelper {
public:
    static constexpr float HeightObstacleLow = 1.0f;
    static constexpr float HeightObstacleMid = 1.5f;
    static constexpr float HeightObstacleHigh = 3.0f;
    static constexpr float HeightCharacter = 2.0f;

    // Orders ray hits by distance.
    struct RayHitComparer {
        bool operator()(const engine::RaycastHit& a, const engine::RaycastHit& b) const {
            return a.distance < b.distance;
        }
    };

    [[nodiscard]] static Obstacle FindObstacle(const engine::Vector3& pos,
                                               const engine::Vector3& dir, float maxDistance,
                                               float maxHeight, int layerMask);
    // None when there is no room to stand on top; else by the height above the ground.
    [[nodiscard]] static ObstacleType GetType(const engine::Vector3& ground,
                                              const engine::Vector3& wall);
};

} // namespace Game::Character::CharacterController
