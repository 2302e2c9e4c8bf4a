/*
 * Copies path corners into a caller's buffer and resets a path to empty and invalid.
 */
#include "engine/nav/NavMeshPath.h"

#include <algorithm>

namespace engine {

int NavMeshPath::GetCornersNonAlloc(std::span<Vector3> results) const {
    const std::size_t count = std::min(results.size(), corners_.size());
    std::copy_n(corners_.begin(), count, results.begin());
    return static_cast<int>(count);
}

void NavMeshPath::ClearCorners() {
    corners_.clear();
    // The corridor goes too, so the old plan cannot be followed.
    polygons_.clear();
    status_ = NavMeshPathStatus::PathInvalid;
    meshStamp_ = 0;
}

} // namespace engine
