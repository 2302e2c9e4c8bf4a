/*
 * Stores a rectangle as one corner plus a signed size and derives edges, corners and centre from
 * those four floats on demand. No setter sorts or clamps its input, so a size can turn negative at
 * any time and the min edge can then lie beyond the max edge. The plain hit tests use the edges as
 * stored. The overloads taking allowInverse go through Normalized first, which is the one place
 * where a negative size is folded back.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned 2D rectangle from (x, y) with width and height (which may be negative).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    [[nodiscard]] constexpr float xMin() const { return x; }
    [[nodiscard]] constexpr float yMin() const { return y; }
    // Below xMin when width is negative: x = 5 with width = -3 gives 2.
    [[nodiscard]] constexpr float xMax() const { return x + width; }
    [[nodiscard]] constexpr float yMax() const { return y + height; }
    [[nodiscard]] constexpr Vector2 position() const { return {x, y}; }
    [[nodiscard]] constexpr Vector2 size() const { return {width, height}; }
    [[nodiscard]] constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    [[nodiscard]] constexpr Vector2 min() const { return {xMin(), yMin()}; }
    [[nodiscard]] constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Moving one edge keeps the opposite edge in place.
    constexpr void SetXMin(float value) {
        // The old edge must be read before x changes, because xMax is computed from x. With x = 2
        // and width = 3, moving the min edge to 4 leaves width = 1, and moving it to 7 gives width
        // = -2.
        const float oldXMax = xMax();
        x = value;
        width = oldXMax - x;
    }
    constexpr void SetYMin(float value) {
        const float oldYMax = yMax();
        y = value;
        height = oldYMax - y;
    }
    // Only the width changes, since x already is the opposite edge; a value below x makes the
    // width negative.
    constexpr void SetXMax(float value) { width = value - x; }
    constexpr void SetYMax(float value) { height = value - y; }
    constexpr void SetMin(const Vector2& value) {
        SetXMin(value.x);
        SetYMin(value.y);
    }
    constexpr void SetMax(const Vector2& value) {
        SetXMax(value.x);
        SetYMax(value.y);
    }
    constexpr void SetPosition(const Vector2& value) {
        x = value.x;
        y = value.y;
    }
    // The (x, y) corner stays fixed, so the centre shifts. When both are to change, set the size
    // before calling SetCenter, which reads the current size.
    constexpr void SetSize(const Vector2& value) {
        width = value.x;
        height = value.y;
    }
    // Keeps the size.
    constexpr void SetCenter(const Vector2& value) {
        x = value.x - width / 2.0f;
        y = value.y - height / 2.0f;
    }
    constexpr void Set(float newX, float newY, float newWidth, float newHeight) {
        x = newX;
        y = newY;
        width = newWidth;
        height = newHeight;
    }

    // Min edges inclusive, max edges exclusive. With allowInverse a negative size counts.
    [[nodiscard]] constexpr bool Contains(const Vector2& point) const {
        // A zero or negative size contains no point, as no value is both at or above the min edge
        // and below a max edge that is not greater.
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    // z is ignored.
    [[nodiscard]] constexpr bool Contains(const Vector3& point) const {
        return Contains(Vector2{point.x, point.y});
    }
    [[nodiscard]] constexpr bool Contains(const Vector3& point, bool allowInverse) const {
        return allowInverse ? Normalized().Contains(point) : Contains(point);
    }
    [[nodiscard]] constexpr bool Overlaps(const Rect& other) const {
        // The comparisons are strict, so rectangles that merely share an edge do not overlap: with
        // x ranges 0..2 and 2..4, the test 2 < 2 fails.
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
               other.yMin() < yMax();
    }
    [[nodiscard]] constexpr bool Overlaps(const Rect& other, bool allowInverse) const {
        // Both rectangles are normalized, so either one may have a negative size.
        return allowInverse ? Normalized().Overlaps(other.Normalized()) : Overlaps(other);
    }
    // The same area with a non-negative size.
    [[nodiscard]] constexpr Rect Normalized() const {
        Rect r = *this;
        if (r.width < 0.0f) {
            // The corner moves while width is still negative, and only then is the sign flipped.
            // For x = 5 and width = -3 this gives x = 2 and width = 3, covering the same span.
            r.x += r.width;
            r.width = -r.width;
        }
        if (r.height < 0.0f) {
            r.y += r.height;
            r.height = -r.height;
        }
        return r;
    }

    [[nodiscard]] static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        // The arguments are not sorted; xmin above xmax yields a negative width.
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    [[nodiscard]] static constexpr Vector2 NormalizedToPoint(const Rect& rectangle,
                                                             const Vector2& normalizedCoords) {
        // Coordinates are fractions of the size measured from (x, y): 0.5 across x = 10 with width
        // = 4 gives 12.
        return {Mathf::Lerp(rectangle.x, rectangle.xMax(), normalizedCoords.x),
                Mathf::Lerp(rectangle.y, rectangle.yMax(), normalizedCoords.y)};
    }
    [[nodiscard]] static constexpr Vector2 PointToNormalized(const Rect& rectangle,
                                                             const Vector2& point) {
        // The opposite mapping of NormalizedToPoint: 12 across the span 10..14 gives 0.5.
        return {Mathf::InverseLerp(rectangle.x, rectangle.xMax(), point.x),
                Mathf::InverseLerp(rectangle.y, rectangle.yMax(), point.y)};
    }

    // Only declared here, because a constexpr member of type Rect needs the complete type; the
    // value follows the struct.
    static const Rect zero;
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

// Exact comparison.
[[nodiscard]] constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
[[nodiscard]] constexpr bool operator!=(const Rect& a, const Rect& b) {
    return !(a == b);
}

} // namespace engine
