#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// A planned path: its corners from start to end and whether it reaches the target. It also
// keeps the polygon corridor it was planned on, so an agent can take it without planning
// again while the mesh under it is unchanged.
class NavMeshPath {
public:
    [[nodiscard]] const std::vector<Vector3>& corners() const { return corners_; }
    [[nodiscard]] NavMeshPathStatus status() const { return status_; }
    // Copies as many corners as fit; returns how many were written.
    int GetCornersNonAlloc(std::span<Vector3> results) const;
    void ClearCorners();

private:
    friend class NavMeshAgent;
    friend class NavMeshWorld;

    std::vector<Vector3> corners_;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    std::vector<std::uint32_t> polygons_;
    std::uint64_t meshStamp_ = 0;
};

} // namespace engine
