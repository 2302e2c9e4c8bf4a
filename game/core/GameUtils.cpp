/*
 * Answers position questions against collider bounds and the navigation mesh, and forwards
 * transform copying to the shared Utils.
 */
#include "game/core/GameUtils.h"

#include "engine/math/Bounds.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/physics/Collider.h"
#include "game/core/Utils.h"

#include <algorithm>
#include <cmath>

void GameUtils::CopyTransforms(const engine::Transform* ethalon, engine::Transform* subject) {
    Game::GlobalComponent::Utils::CopyTransforms(ethalon, subject);
}

bool GameUtils::PointInColliderBounds2D(const engine::Collider* collider,
                                        const engine::Vector3& position) {
    if (collider == nullptr) {
        return false;
    }
    const engine::Bounds bounds = collider->bounds();
    const engine::Vector3 min = bounds.min();
    const engine::Vector3 max = bounds.max();
    // Tests the bounding box, not the collider's exact shape. A null collider has already given
    // false.
    return position.x >= min.x && position.x <= max.x && position.z >= min.z && position.z <= max.z;
}

bool GameUtils::IsObjectOnNavMesh(const engine::Vector3& position, const engine::Vector3& size) {
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(position, hit, std::max(size.x, size.z),
                                         engine::NavMesh::AllAreas)) {
        return false;
    }
    // The search radius is the larger horizontal size, so the point found may still be too far
    // along the narrower axis: with size (2, 1, 4) the radius is 4, and a point 3 away along x is
    // rejected. A zero x or z size never passes, because those comparisons are strict.
    return std::fabs(hit.position.x - position.x) < size.x &&
           std::fabs(hit.position.z - position.z) < size.z &&
           std::fabs(hit.position.y - position.y) <= size.y;
}
