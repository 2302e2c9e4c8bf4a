/*
 * Finds where segments meet and where a segment crosses a rectangle's border, by testing each edge
 * with the same segment routine.
 */
#include "game/traffic/FastMath.h"

namespace Game::GlobalComponent {

using engine::Vector2;

bool FastMath::Intersects(const Vector2& a1, const Vector2& a2, const Vector2& b1,
                          const Vector2& b2, Vector2& intersection) {
    const Vector2 b = a2 - a1;
    const Vector2 d = b2 - b1;
    // The cross product of the directions is zero when they are parallel or a segment has no
    // length; stopping here avoids dividing by zero.
    const float den = b.x * d.y - b.y * d.x;
    if (den == 0.0f) {
        return false;
    }
    const Vector2 c = b1 - a1;
    // t and u are the fractions along each segment. For (0,0)-(4,4) and (0,4)-(4,0), den is -32, t
    // and u are both 0.5, and the point is (2,2).
    const float t = (c.x * d.y - c.y * d.x) / den;
    if (t < 0.0f || t > 1.0f) {
        return false;
    }
    const float u = (c.x * b.y - c.y * b.x) / den;
    if (u < 0.0f || u > 1.0f) {
        return false;
    }
    intersection = a1 + t * b;
    return true;
}

bool FastMath::PointInRect(const Vector2& p, const engine::Rect& rect) {
    return rect.xMin() <= p.x && p.x <= rect.xMax() && rect.yMin() <= p.y && p.y <= rect.yMax();
}

engine::Vector3 FastMath::SetVectorLength(const engine::Vector3& v, float size) {
    return v.normalized() * size;
}

Vector2 FastMath::LineIntersectionRect(const Vector2& start, const Vector2& end,
                                       const engine::Rect& rect) {
    const Vector2 bottomLeft(rect.xMin(), rect.yMin());
    const Vector2 bottomRight(rect.xMax(), rect.yMin());
    const Vector2 topLeft(rect.xMin(), rect.yMax());
    const Vector2 topRight(rect.xMax(), rect.yMax());
    // List order decides, not distance: with x and y from 0 to 10, (-5,5)-(15,5) gives (10,5) on
    // the right edge.
    const std::pair<Vector2, Vector2> edges[] = {{bottomRight, topRight},
                                                 {bottomLeft, topLeft},
                                                 {topLeft, topRight},
                                                 {bottomLeft, bottomRight}};
    Vector2 crossing;
    for (const auto& [from, to] : edges) {
        if (Intersects(start, end, from, to, crossing)) {
            return crossing;
        }
    }
    return Vector2::zero;
}

} // namespace Game::GlobalComponent
