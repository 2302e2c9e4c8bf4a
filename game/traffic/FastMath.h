#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Game::GlobalComponent {

// Plane geometry of the on-screen marks, in x and y.
class FastMath {
public:
    // Whether the segments a1-a2 and b1-b2 cross (ends included); the point goes to
    // `intersection`. Parallel segments never cross.
    static bool Intersects(const engine::Vector2& a1, const engine::Vector2& a2,
                           const engine::Vector2& b1, const engine::Vector2& b2,
                           engine::Vector2& intersection);
    // Bounds included.
    [[nodiscard]] static bool PointInRect(const engine::Vector2& p, const engine::Rect& rect);
    [[nodiscard]] static engine::Vector3 SetVectorLength(const engine::Vector3& v, float size);
    // The first crossing of start-end with the rectangle's edges, tried right, left, top,
    // bottom; the zero point when none crosses.
    [[nodiscard]] static engine::Vector2 LineIntersectionRect(const engine::Vector2& start,
                                                              const engine::Vector2& end,
                                                              const engine::Rect& rect);
};

} // namespace Game::GlobalComponent
