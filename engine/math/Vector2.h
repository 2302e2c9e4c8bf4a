/*
 * Defines a float pair with its constants, operators and geometric helpers. Simple arithmetic is
 * constexpr and lives here, while indexing, normalizing, angles and damping are defined in the
 * source file. Compound assignments are built on the binary operators, and the in-place Normalize
 * on normalized, so each formula is kept once. Equality is tolerant, unlike that of Rect and
 * Vector2Int, which matters when vectors are compared or used as keys.
 */
#pragma once

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    // Sets both the distance below which operator== treats vectors as equal and the length below
    // which normalized gives zero.
    static constexpr float kEpsilon = 0.00001f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // Throws std::out_of_range("Invalid Vector2 index!") outside 0..1.
    [[nodiscard]] float& operator[](int index);
    [[nodiscard]] float operator[](int index) const;

    constexpr void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }
    [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, so it suits comparing lengths; any limit must be squared too, as
    // operator== does with kEpsilon.
    [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Zero for vectors shorter than kEpsilon.
    [[nodiscard]] Vector2 normalized() const;
    // A vector too short to normalize becomes zero, so the result does not always have length 1.
    void Normalize() { *this = normalized(); }
    // Changes this vector in place, whereas the static overload returns a new one.
    constexpr void Scale(const Vector2& scale) {
        x *= scale.x;
        y *= scale.y;
    }

    // Equals the product of both lengths and the cosine of the angle between them, so it is zero
    // for perpendicular vectors.
    [[nodiscard]] static constexpr float Dot(const Vector2& a, const Vector2& b) {
        return a.x * b.x + a.y * b.y;
    }
    [[nodiscard]] static float Distance(const Vector2& a, const Vector2& b);
    [[nodiscard]] static float SqrMagnitude(const Vector2& v) { return v.sqrMagnitude(); }
    // Unsigned angle in degrees.
    [[nodiscard]] static float Angle(const Vector2& from, const Vector2& to);
    // Positive counter-clockwise (from x towards y).
    [[nodiscard]] static float SignedAngle(const Vector2& from, const Vector2& to);
    [[nodiscard]] static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    [[nodiscard]] static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b,
                                                         float t);
    [[nodiscard]] static Vector2 MoveTowards(const Vector2& current, const Vector2& target,
                                             float maxDistanceDelta);
    [[nodiscard]] static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
        return {a.x * b.x, a.y * b.y};
    }
    [[nodiscard]] static constexpr Vector2 Reflect(const Vector2& inDirection,
                                                   const Vector2& inNormal);
    // Rotated 90 degrees counter-clockwise.
    [[nodiscard]] static constexpr Vector2 Perpendicular(const Vector2& inDirection) {
        return {-inDirection.y, inDirection.x};
    }
    [[nodiscard]] static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
    // Works per component, so the result can differ from both inputs: (1, 5) and (3, 2) give (1,
    // 2).
    [[nodiscard]] static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    [[nodiscard]] static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    // currentVelocity is state carried from one call to the next. The caller keeps one variable
    // per smoothed value and passes the same one each step.
    [[nodiscard]] static Vector2 SmoothDamp(const Vector2& current, const Vector2& target,
                                            Vector2& currentVelocity, float smoothTime,
                                            float maxSpeed, float deltaTime);
    [[nodiscard]] static Vector2 SmoothDamp(const Vector2& current, const Vector2& target,
                                            Vector2& currentVelocity, float smoothTime,
                                            float deltaTime) {
        // An infinite maxSpeed means the speed is not limited.
        return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
    }

    // Only declared here because Vector2 is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

[[nodiscard]] constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
[[nodiscard]] constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
[[nodiscard]] constexpr Vector2 operator-(const Vector2& a) {
    return {-a.x, -a.y};
}
// Component-wise (2D vectors only).
[[nodiscard]] constexpr Vector2 operator*(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
}
// A zero component in b does not throw; under IEEE floats it gives an infinity, or NaN for 0 / 0.
[[nodiscard]] constexpr Vector2 operator/(const Vector2& a, const Vector2& b) {
    return {a.x / b.x, a.y / b.y};
}
[[nodiscard]] constexpr Vector2 operator*(const Vector2& a, float d) {
    return {a.x * d, a.y * d};
}
[[nodiscard]] constexpr Vector2 operator*(float d, const Vector2& a) {
    return {a.x * d, a.y * d};
}
[[nodiscard]] constexpr Vector2 operator/(const Vector2& a, float d) {
    return {a.x / d, a.y / d};
}
// The right side is fully computed into a temporary before a is assigned, so passing the same
// vector on both sides works. The other compound operators follow the same pattern.
constexpr Vector2& operator+=(Vector2& a, const Vector2& b) {
    return a = a + b;
}
constexpr Vector2& operator-=(Vector2& a, const Vector2& b) {
    return a = a - b;
}
constexpr Vector2& operator*=(Vector2& a, const Vector2& b) {
    return a = a * b;
}
constexpr Vector2& operator/=(Vector2& a, const Vector2& b) {
    return a = a / b;
}
constexpr Vector2& operator*=(Vector2& a, float d) {
    return a = a * d;
}
constexpr Vector2& operator/=(Vector2& a, float d) {
    return a = a / d;
}
// Approximate: equal when closer than kEpsilon.
[[nodiscard]] constexpr bool operator==(const Vector2& a, const Vector2& b) {
    // Compares squares to avoid a root. A difference of 0.000005 on one axis squares to 2.5e-11,
    // below 1e-10, so the vectors are equal; 0.00002 squares to 4e-10 and they are not. The
    // relation is not transitive: a can equal b and b equal c while a differs from c.
    return (a - b).sqrMagnitude() < Vector2::kEpsilon * Vector2::kEpsilon;
}
[[nodiscard]] constexpr bool operator!=(const Vector2& a, const Vector2& b) {
    return !(a == b);
}

constexpr Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    // With t held to 0..1 the result stays between a and b.
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
constexpr Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    // t outside 0..1 extrapolates: from 2 to 4 with t = 1.5 gives 5.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
constexpr Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // inNormal must have unit length, or the reflected part is scaled by its squared length.
    // Direction (1, -1) against normal (0, 1) has dot -1 and factor 2, giving (1, 1).
    const float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
}

} // namespace engine
