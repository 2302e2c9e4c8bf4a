/*
 * Defines the integer counterpart of Vector3, with exact arithmetic and comparison plus a hash so
 * it can be a key in unordered containers. Integers convert to Vector3 implicitly, while the way
 * back goes through RoundToInt, FloorToInt or CeilToInt, which makes the caller choose the
 * rounding. Division and indexing check their arguments and can throw; signed overflow elsewhere
 * isn't checked.
 */
#pragma once

#include <cstddef>
#include <functional>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z) : x(x), y(y), z(z) {}
    constexpr Vector3Int(int x, int y) : x(x), y(y), z(0) {}
    // 2D to 3D is implicit (z = 0); 3D to 2D drops z and must be asked for.
    constexpr Vector3Int(const Vector2Int& v) : x(v.x), y(v.y), z(0) {}
    constexpr explicit operator Vector2Int() const { return {x, y}; }
    // Floats hold integers exactly up to 16777216; larger components may be rounded.
    constexpr operator Vector3() const { return {float(x), float(y), float(z)}; }

    // Throws std::out_of_range("Invalid Vector3Int index addressed: <i>!") outside 0..2.
    [[nodiscard]] int& operator[](int index);
    [[nodiscard]] int operator[](int index) const;

    constexpr void Set(int newX, int newY, int newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }
    [[nodiscard]] float magnitude() const { return std::sqrt(float(sqrMagnitude())); }
    // The sum must fit in an int: three equal components may be at most 26754. magnitude() shares
    // this limit, Distance doesn't.
    [[nodiscard]] constexpr int sqrMagnitude() const { return x * x + y * y + z * z; }
    constexpr void Scale(const Vector3Int& scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
    }
    constexpr void Clamp(const Vector3Int& min, const Vector3Int& max) {
        // The upper bound is applied last, so max wins where min is larger than max. 7 in 0..5
        // gives Max 7, then Min 5.
        x = Mathf::Min(max.x, Mathf::Max(min.x, x));
        y = Mathf::Min(max.y, Mathf::Max(min.y, y));
        z = Mathf::Min(max.z, Mathf::Max(min.z, z));
    }

    // Squares the difference as floats, so far cells do not overflow.
    [[nodiscard]] static float Distance(const Vector3Int& a, const Vector3Int& b);
    [[nodiscard]] static constexpr Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    [[nodiscard]] static constexpr Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    [[nodiscard]] static constexpr Vector3Int Scale(const Vector3Int& a, const Vector3Int& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Half to even (std::nearbyint), not away from zero.
    [[nodiscard]] static Vector3Int RoundToInt(const Vector3& v) {
        // (0.5, 1.5, 2.5) becomes (0, 2, 2).
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
    // Rounds down for negatives too: -0.5 gives -1, where a cast to int would give 0. Use it to
    // map positions to cells without a double-width cell at zero.
    [[nodiscard]] static Vector3Int FloorToInt(const Vector3& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    // -0.5 gives 0 and 0.2 gives 1.
    [[nodiscard]] static Vector3Int CeilToInt(const Vector3& v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }

    static const Vector3Int zero;
    static const Vector3Int one;
    static const Vector3Int up;
    static const Vector3Int down;
    static const Vector3Int left;
    static const Vector3Int right;
    static const Vector3Int forward;
    static const Vector3Int back;
};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

[[nodiscard]] constexpr Vector3Int operator+(const Vector3Int& a, const Vector3Int& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
[[nodiscard]] constexpr Vector3Int operator-(const Vector3Int& a, const Vector3Int& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
[[nodiscard]] constexpr Vector3Int operator-(const Vector3Int& a) {
    return {-a.x, -a.y, -a.z};
}
// Multiplies per component like Scale; it is not a dot product, and Vector3 has no such operator.
[[nodiscard]] constexpr Vector3Int operator*(const Vector3Int& a, const Vector3Int& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
[[nodiscard]] constexpr Vector3Int operator*(const Vector3Int& a, int d) {
    return {a.x * d, a.y * d, a.z * d};
}
[[nodiscard]] constexpr Vector3Int operator*(int d, const Vector3Int& a) {
    return a * d;
}
// Truncating division; throws std::runtime_error on a zero divisor instead of trapping.
[[nodiscard]] Vector3Int operator/(const Vector3Int& a, int d);
constexpr Vector3Int& operator+=(Vector3Int& a, const Vector3Int& b) {
    return a = a + b;
}
constexpr Vector3Int& operator-=(Vector3Int& a, const Vector3Int& b) {
    return a = a - b;
}
constexpr Vector3Int& operator*=(Vector3Int& a, int d) {
    return a = a * d;
}
// Not constexpr like its neighbours, because operator/ is defined in the source file. Throws
// before a is changed when d is zero.
inline Vector3Int& operator/=(Vector3Int& a, int d) {
    return a = a / d;
}
// Exact, unlike Vector3's, which lets it agree with the hash: equal values hash alike.
[[nodiscard]] constexpr bool operator==(const Vector3Int& a, const Vector3Int& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
[[nodiscard]] constexpr bool operator!=(const Vector3Int& a, const Vector3Int& b) {
    return !(a == b);
}

inline float Vector3Int::Distance(const Vector3Int& a, const Vector3Int& b) {
    // The subtraction is still in int, so each difference must fit. From 0 to 100000 the square is
    // 10000000000, beyond int but fine as a float.
    return Vector3(a - b).magnitude();
}

} // namespace engine

template <> struct std::hash<engine::Vector3Int> {
    std::size_t operator()(const engine::Vector3Int& v) const noexcept {
        std::size_t h = std::hash<int>{}(v.x);
        for (const int c : {v.y, v.z}) {
            // Mixing in the shifted h makes the order of components count, so (1, 2, 3) and (3, 2,
            // 1) normally hash differently. Unsigned arithmetic wraps without harm.
            h ^= std::hash<int>{}(c) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        }
        return h;
    }
};
