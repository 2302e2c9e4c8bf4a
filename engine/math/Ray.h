#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A half-line; the direction is kept at unit length.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward;

    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction)
        : origin(origin), direction(direction.normalized()) {}

    void SetDirection(const Vector3& value) { direction = value.normalized(); }
    [[nodiscard]] constexpr Vector3 GetPoint(float distance) const {
        return origin + direction * distance;
    }
};

} // namespace engine
