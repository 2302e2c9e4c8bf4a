/*
 * Grows and queries an axis-aligned box. Growing either rebuilds the box through SetMinMax or adds
 * straight to the half size, while queries work out the low and high corners afresh from centre
 * and extents, so no corner is cached. SqrDistance builds on ClosestPoint, and the yes-or-no ray
 * test on the one that reports a distance.
 */
#include "engine/math/Bounds.h"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace engine {

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& bounds) {
    // Two opposite corners are enough, since the other corners of an axis-aligned box share their
    // coordinates.
    Encapsulate(bounds.center - bounds.extents);
    Encapsulate(bounds.center + bounds.extents);
}

void Bounds::Expand(float amount) {
    // Extents are half sizes, so an amount of 2 turns a size of 4 into 6, one unit on each side.
    const float half = amount * 0.5f;
    extents += Vector3{half, half, half};
}

void Bounds::Expand(const Vector3& amount) {
    extents += amount * 0.5f;
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
           point.z >= lo.z && point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& bounds) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    const Vector3 otherLo = bounds.min();
    const Vector3 otherHi = bounds.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y),
            Mathf::Clamp(point.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& point) const {
    return (ClosestPoint(point) - point).sqrMagnitude();
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slabs: intersect the ray's parameter range with each axis' entry and exit.
    float tMin = -std::numeric_limits<float>::infinity();
    float tMax = std::numeric_limits<float>::infinity();
    const Vector3 lo = min();
    const Vector3 hi = max();
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // A near-parallel ray would make 1 / direction blow up. It misses if it starts outside
        // this slab and otherwise leaves the range alone.
        if (std::fabs(direction) < 1e-12f) {
            if (origin < lo[axis] || origin > hi[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        const float inv = 1.0f / direction;
        float t0 = (lo[axis] - origin) * inv;
        float t1 = (hi[axis] - origin) * inv;
        // A negative direction meets the high face first.
        if (t0 > t1) {
            const float t = t0;
            t0 = t1;
            t1 = t;
        }
        tMin = Mathf::Max(tMin, t0);
        tMax = Mathf::Min(tMax, t1);
    }
    // Either the ray leaves one slab before entering another, or the box lies behind it. For a box
    // spanning -1..1, a ray from (-3, 0, 0) along (1, 0, 0) gets the range 2..4 from x and reports
    // 2.
    if (tMax < tMin || tMax < 0.0f) {
        distance = 0.0f;
        return false;
    }
    distance = tMin;
    return true;
}

} // namespace engine
