#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A 2D half-line; the direction is kept at unit length.
struct Ray2D {
    Vector2 origin;
    Vector2 direction = Vector2::right;

    Ray2D() = default;
    Ray2D(const Vector2& origin, const Vector2& direction)
        : origin(origin), direction(direction.normalized()) {}

    void SetDirection(const Vector2& value) { direction = value.normalized(); }
    [[nodiscard]] constexpr Vector2 GetPoint(float distance) const {
        return origin + direction * distance;
    }
};

} // namespace engine
