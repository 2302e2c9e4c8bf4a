#pragma once

#include "engine/physics/RaycastHit.h"

// Orders ray hits by distance, nearest first: a cast of all hits comes back in the order the
// colliders were made.
struct RayHitComparer {
    bool operator()(const engine::RaycastHit& a, const engine::RaycastHit& b) const {
        return a.distance < b.distance;
    }
};
