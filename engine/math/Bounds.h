#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned box. Built from a centre and a full size, stored as centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center, const Vector3& size)
        : center(center), extents(size * 0.5f) {}

    [[nodiscard]] constexpr Vector3 size() const { return extents * 2.0f; }
    [[nodiscard]] constexpr Vector3 min() const { return center - extents; }
    [[nodiscard]] constexpr Vector3 max() const { return center + extents; }
    constexpr void SetSize(const Vector3& value) { extents = value * 0.5f; }
    constexpr void SetMin(const Vector3& value) { SetMinMax(value, max()); }
    constexpr void SetMax(const Vector3& value) { SetMinMax(min(), value); }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& bounds);
    // Grows the size (not the extents) by amount on every axis.
    void Expand(float amount);
    void Expand(const Vector3& amount);

    // Faces count as inside.
    [[nodiscard]] bool Contains(const Vector3& point) const;
    [[nodiscard]] bool Intersects(const Bounds& bounds) const;
    // The point itself when inside.
    [[nodiscard]] Vector3 ClosestPoint(const Vector3& point) const;
    // 0 inside.
    [[nodiscard]] float SqrDistance(const Vector3& point) const;
    [[nodiscard]] bool IntersectRay(const Ray& ray) const;
    // distance is where the ray enters the box; it is negative when the ray starts inside.
    [[nodiscard]] bool IntersectRay(const Ray& ray, float& distance) const;
};

[[nodiscard]] constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}
[[nodiscard]] constexpr bool operator!=(const Bounds& a, const Bounds& b) {
    return !(a == b);
}

} // namespace engine
