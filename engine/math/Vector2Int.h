/*
 * Defines an integer pair for grid cells, with exact arithmetic and equality and a hash, so it can
 * serve as a key in unordered containers. It widens to Vector2 implicitly, while the way back goes
 * through an explicit choice of rounding, floor or ceiling. Products and sums stay in int, so
 * callers must keep them within its range; Distance moves to floats before squaring.
 */
#pragma once

#include <cstddef>
#include <functional>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}
    // Widening to floats is implicit.
    constexpr operator Vector2() const { return {float(x), float(y)}; }

    // Throws std::out_of_range("Invalid Vector2Int index addressed: <i>!") outside 0..1.
    [[nodiscard]] int& operator[](int index);
    [[nodiscard]] int operator[](int index) const;

    constexpr void Set(int newX, int newY) {
        x = newX;
        y = newY;
    }
    [[nodiscard]] float magnitude() const { return std::sqrt(float(sqrMagnitude())); }
    // The sum must fit in an int, and magnitude depends on it as well. (30000, 30000) gives 1.8e9
    // and fits, but (30000, 40000) would need 2.5e9, above the 32-bit limit of 2147483647.
    [[nodiscard]] constexpr int sqrMagnitude() const { return x * x + y * y; }
    constexpr void Scale(const Vector2Int& scale) {
        x *= scale.x;
        y *= scale.y;
    }
    constexpr void Clamp(const Vector2Int& min, const Vector2Int& max) {
        // The upper bound is applied last and wins if the bounds are crossed: min 5, max 3 and x =
        // 4 give first 5, then 3.
        x = Mathf::Min(max.x, Mathf::Max(min.x, x));
        y = Mathf::Min(max.y, Mathf::Max(min.y, y));
    }

    // Squares the difference as floats, so far cells do not overflow.
    [[nodiscard]] static float Distance(const Vector2Int& a, const Vector2Int& b);
    [[nodiscard]] static constexpr Vector2Int Min(const Vector2Int& a, const Vector2Int& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    [[nodiscard]] static constexpr Vector2Int Max(const Vector2Int& a, const Vector2Int& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    [[nodiscard]] static constexpr Vector2Int Scale(const Vector2Int& a, const Vector2Int& b) {
        return {a.x * b.x, a.y * b.y};
    }
    // Half to even (std::nearbyint), not away from zero.
    [[nodiscard]] static Vector2Int RoundToInt(const Vector2& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
    }
    // Rounds towards negative infinity, so cells keep an even width across zero: -0.5 maps to -1
    // and 0.5 to 0, where a plain cast would put both in 0.
    [[nodiscard]] static Vector2Int FloorToInt(const Vector2& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)};
    }
    // Rounds towards positive infinity: 0.5 maps to 1 and -0.5 to 0.
    [[nodiscard]] static Vector2Int CeilToInt(const Vector2& v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)};
    }

    static const Vector2Int zero;
    static const Vector2Int one;
    static const Vector2Int up;
    static const Vector2Int down;
    static const Vector2Int left;
    static const Vector2Int right;
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

[[nodiscard]] constexpr Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) {
    return {a.x + b.x, a.y + b.y};
}
[[nodiscard]] constexpr Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) {
    return {a.x - b.x, a.y - b.y};
}
[[nodiscard]] constexpr Vector2Int operator-(const Vector2Int& a) {
    return {-a.x, -a.y};
}
[[nodiscard]] constexpr Vector2Int operator*(const Vector2Int& a, const Vector2Int& b) {
    return {a.x * b.x, a.y * b.y};
}
[[nodiscard]] constexpr Vector2Int operator*(const Vector2Int& a, int d) {
    return {a.x * d, a.y * d};
}
[[nodiscard]] constexpr Vector2Int operator*(int d, const Vector2Int& a) {
    return {a.x * d, a.y * d};
}
// Truncating division; throws std::runtime_error on a zero divisor instead of trapping.
[[nodiscard]] Vector2Int operator/(const Vector2Int& a, int d);
constexpr Vector2Int& operator+=(Vector2Int& a, const Vector2Int& b) {
    return a = a + b;
}
constexpr Vector2Int& operator-=(Vector2Int& a, const Vector2Int& b) {
    return a = a - b;
}
constexpr Vector2Int& operator*=(Vector2Int& a, int d) {
    return a = a * d;
}
// Not constexpr, unlike its neighbours, because it calls the division defined in the source file,
// which may throw.
inline Vector2Int& operator/=(Vector2Int& a, int d) {
    return a = a / d;
}
// Exact comparison over both fields, which the hash below relies on: equal cells must give equal
// hashes.
[[nodiscard]] constexpr bool operator==(const Vector2Int& a, const Vector2Int& b) {
    return a.x == b.x && a.y == b.y;
}
[[nodiscard]] constexpr bool operator!=(const Vector2Int& a, const Vector2Int& b) {
    return !(a == b);
}

inline float Vector2Int::Distance(const Vector2Int& a, const Vector2Int& b) {
    // The subtraction is still in int, so each axis difference must fit; widening comes before the
    // squares. From (0, 0) to (30000, 40000) the squares add up to 2.5e9 as floats and the result
    // is 50000.
    return Vector2(a - b).magnitude();
}

} // namespace engine

// Lets Vector2Int be a key in std::unordered_map and std::unordered_set without naming a hasher.
template <> struct std::hash<engine::Vector2Int> {
    std::size_t operator()(const engine::Vector2Int& v) const noexcept {
        const std::size_t hx = std::hash<int>{}(v.x);
        const std::size_t hy = std::hash<int>{}(v.y);
        // The added constant and the shifts of hx make the order of the fields count. A plain hx ^
        // hy would give (1, 2) and (2, 1) the same hash, and would send every cell with x equal to
        // y to 0. Unsigned arithmetic wraps, so overflow here is well defined.
        return hx ^ (hy + 0x9e3779b97f4a7c15ull + (hx << 6) + (hx >> 2));
    }
};
