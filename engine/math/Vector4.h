/*
 * Defines a four-float vector with the same pattern as Vector3: plain components, small constexpr
 * operations inline, and the calls built on shared templates declared for the source file. w is
 * treated as an ordinary fourth component in lengths, dot products, blending and comparison;
 * nothing divides by it or assumes it is 0 or 1. Smaller vectors convert in both directions, which
 * adds or drops components without scaling the rest.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    static constexpr float kEpsilon = 0.00001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // w becomes 0, so a position that needs w = 1 must use the four-argument form.
    constexpr Vector4(float x, float y, float z) : x(x), y(y), z(z), w(0.0f) {}
    constexpr Vector4(float x, float y) : x(x), y(y), z(0.0f), w(0.0f) {}
    // Implicit: missing components are 0, extra ones dropped.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    // No perspective divide: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    // Throws std::out_of_range("Invalid Vector4 index!") outside 0..3.
    [[nodiscard]] float& operator[](int index);
    [[nodiscard]] float operator[](int index) const;

    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }
    [[nodiscard]] float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // w counts: (0, 3, 0, 4) gives 25 and a magnitude of 5.
    [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    [[nodiscard]] Vector4 normalized() const { return Normalize(*this); }
    // Replaces the vector by its unit form, or by zero when too short, so check the result before
    // relying on unit length.
    void Normalize() { *this = Normalize(*this); }
    constexpr void Scale(const Vector4& scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
        w *= scale.w;
    }

    // Zero for vectors shorter than kEpsilon.
    [[nodiscard]] static Vector4 Normalize(const Vector4& value);
    // With a plane stored as (normal, offset) and w = 1 in the point, this is the plane equation:
    // (1, 2, 3, 1) and (0, 1, 0, -2) give 0.
    [[nodiscard]] static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    [[nodiscard]] static float Distance(const Vector4& a, const Vector4& b);
    [[nodiscard]] static float Magnitude(const Vector4& v) { return v.magnitude(); }
    [[nodiscard]] static constexpr float SqrMagnitude(const Vector4& v) { return v.sqrMagnitude(); }
    [[nodiscard]] static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    [[nodiscard]] static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b,
                                                         float t) {
        // Written as start plus a fraction of the difference, so t = 0 gives a, while t = 1 may
        // differ from b by rounding.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    // The step is measured in all four dimensions, so a change in w uses up part of
    // maxDistanceDelta. Within reach, target is returned exactly.
    [[nodiscard]] static Vector4 MoveTowards(const Vector4& current, const Vector4& target,
                                             float maxDistanceDelta);
    // Keeps the part of a along b: (3, 4, 0, 0) on (2, 0, 0, 0) is 6 / 4 times b, (3, 0, 0, 0).
    [[nodiscard]] static Vector4 Project(const Vector4& a, const Vector4& b);
    [[nodiscard]] static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    [[nodiscard]] static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z,
                a.w < b.w ? a.w : b.w};
    }
    [[nodiscard]] static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z,
                a.w > b.w ? a.w : b.w};
    }

    static const Vector4 zero;
    static const Vector4 one;
    static const Vector4 positiveInfinity;
    static const Vector4 negativeInfinity;
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity,
                                                   Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

[[nodiscard]] constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
[[nodiscard]] constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
[[nodiscard]] constexpr Vector4 operator-(const Vector4& a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
[[nodiscard]] constexpr Vector4 operator*(const Vector4& a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
[[nodiscard]] constexpr Vector4 operator*(float d, const Vector4& a) {
    return a * d;
}
[[nodiscard]] constexpr Vector4 operator/(const Vector4& a, float d) {
    // Zero isn't checked; callers must test d, as Normalize does with the length.
    return {a.x / d, a.y / d, a.z / d, a.w / d};
}
constexpr Vector4& operator+=(Vector4& a, const Vector4& b) {
    return a = a + b;
}
constexpr Vector4& operator-=(Vector4& a, const Vector4& b) {
    return a = a - b;
}
constexpr Vector4& operator*=(Vector4& a, float d) {
    return a = a * d;
}
constexpr Vector4& operator/=(Vector4& a, float d) {
    return a = a / d;
}
// Approximate: equal when closer than kEpsilon.
[[nodiscard]] constexpr bool operator==(const Vector4& a, const Vector4& b) {
    // The margin applies to the whole difference, not to each component. Infinity minus infinity
    // is NaN, so vectors with infinite components compare unequal even to themselves.
    return (a - b).sqrMagnitude() < Vector4::kEpsilon * Vector4::kEpsilon;
}
[[nodiscard]] constexpr bool operator!=(const Vector4& a, const Vector4& b) {
    return !(a == b);
}

} // namespace engine
