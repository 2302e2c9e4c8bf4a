#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class Transform;
} // namespace engine

// Game-wide helpers.
class GameUtils {
public:
    // As Game::GlobalComponent::Utils::CopyTransforms.
    static void CopyTransforms(const engine::Transform* ethalon, engine::Transform* subject);

    // True when the position's x and z lie within the collider's world bounds, bounds
    // included; height is ignored.
    [[nodiscard]] static bool PointInColliderBounds2D(const engine::Collider* collider,
                                                      const engine::Vector3& position);

    // True when the navigation mesh (all areas) has a point within max(size.x, size.z) of the
    // position that is less than size.x and size.z away along x and z and at most size.y
    // along y.
    [[nodiscard]] static bool IsObjectOnNavMesh(const engine::Vector3& position,
                                                const engine::Vector3& size);
};
