#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// The result of a navigation mesh query: where it ended, the edge normal (or up), how far
// from the source and the area mask of the polygon found there.
struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0.0f;
    int mask = 0;
    bool hit = false;
};

} // namespace engine
