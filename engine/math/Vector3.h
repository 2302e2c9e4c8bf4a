/*
 * Defines the three-float vector and its arithmetic. Cheap constexpr work sits here, while the
 * calls that need the shared templates or trigonometry are declared for the source file. Lerp,
 * LerpUnclamped and Reflect are declared in the struct and defined at the end, after the free
 * operators that Reflect uses. The named constants follow the struct because their type must be
 * complete first. Values are plain data with no hidden state, but SmoothDamp and OrthoNormalize
 * change arguments passed by reference.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// Left-handed: x right, y up, z forward.
struct Vector3 {
    // Serves as a length limit in Normalize and operator==, and as a margin on the cosine in Slerp
    // and RotateTowards, so changing it shifts all of them.
    static constexpr float kEpsilon = 0.00001f;
    // Lower limit for the product of two lengths in Angle; below it the angle is 0 rather than a
    // division by almost nothing.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector3(float x, float y) : x(x), y(y), z(0.0f) {}
    // 2D and 3D vectors convert implicitly (z dropped or set to 0).
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr operator Vector2() const { return {x, y}; }

    // Throws std::out_of_range("Invalid Vector3 index!") outside 0..2.
    [[nodiscard]] float& operator[](int index);
    [[nodiscard]] float operator[](int index) const;

    constexpr void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }
    [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Zero for vectors shorter than kEpsilon.
    [[nodiscard]] Vector3 normalized() const { return Normalize(*this); }
    // The argument selects the static overload, so this doesn't call itself.
    void Normalize() { *this = Normalize(*this); }
    constexpr void Scale(const Vector3& scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
    }

    [[nodiscard]] static Vector3 Normalize(const Vector3& value);
    [[nodiscard]] static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Order matters: Cross(forward, right) is up, Cross(right, forward) is down. Parallel inputs
    // give zero, and the length grows with both inputs' lengths.
    [[nodiscard]] static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    [[nodiscard]] static float Magnitude(const Vector3& v) { return v.magnitude(); }
    [[nodiscard]] static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
    [[nodiscard]] static float Distance(const Vector3& a, const Vector3& b);
    // Unsigned angle in degrees, 0..180.
    [[nodiscard]] static float Angle(const Vector3& from, const Vector3& to);
    // Angle in degrees, negative when the turn from `from` to `to` is clockwise seen along
    // axis (left-handed: positive turns right around up).
    [[nodiscard]] static float SignedAngle(const Vector3& from, const Vector3& to,
                                           const Vector3& axis);
    [[nodiscard]] static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    // t outside 0..1 extrapolates: from 0 to 10 at 1.5 gives 15.
    [[nodiscard]] static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b,
                                                         float t);
    // Rotates the direction and interpolates the length.
    [[nodiscard]] static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    [[nodiscard]] static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Returns target itself once it is within reach, so repeated calls end exactly on it. A
    // negative delta moves away.
    [[nodiscard]] static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                                             float maxDistanceDelta);
    // Turns current towards target by at most maxRadiansDelta and changes its length by at
    // most maxMagnitudeDelta.
    [[nodiscard]] static Vector3 RotateTowards(const Vector3& current, const Vector3& target,
                                               float maxRadiansDelta, float maxMagnitudeDelta);
    // currentVelocity is read and rewritten: keep it between frames and start it at zero for a
    // body at rest. A deltaTime of 0 leaves it unchanged.
    [[nodiscard]] static Vector3 SmoothDamp(const Vector3& current, const Vector3& target,
                                            Vector3& currentVelocity, float smoothTime,
                                            float maxSpeed, float deltaTime);
    [[nodiscard]] static Vector3 SmoothDamp(const Vector3& current, const Vector3& target,
                                            Vector3& currentVelocity, float smoothTime,
                                            float deltaTime) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
    }
    [[nodiscard]] static Vector3 Project(const Vector3& vector, const Vector3& onNormal);
    // Removes the part of vector along planeNormal, which need not be unit length: (1, 2, 3) with
    // normal (0, 2, 0) gives (1, 0, 3).
    [[nodiscard]] static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    [[nodiscard]] static constexpr Vector3 Reflect(const Vector3& inDirection,
                                                   const Vector3& inNormal);
    [[nodiscard]] static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    [[nodiscard]] static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    // Works per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (1,
    // 2, 0).
    [[nodiscard]] static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    [[nodiscard]] static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // Makes normal unit length and tangent unit length and perpendicular to it.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
    // Settles normal's direction first, then tangent's, then binormal's, so the argument order
    // decides which direction is kept as it was.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal);

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;
};

// inline lets several sources include this header and share one object per constant.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity,
                                                   Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

[[nodiscard]] constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
[[nodiscard]] constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
[[nodiscard]] constexpr Vector3 operator-(const Vector3& a) {
    return {-a.x, -a.y, -a.z};
}
[[nodiscard]] constexpr Vector3 operator*(const Vector3& a, float d) {
    return {a.x * d, a.y * d, a.z * d};
}
[[nodiscard]] constexpr Vector3 operator*(float d, const Vector3& a) {
    return {a.x * d, a.y * d, a.z * d};
}
// d isn't checked: zero yields infinities or NaN, so Normalize and Slerp test the length before
// dividing.
[[nodiscard]] constexpr Vector3 operator/(const Vector3& a, float d) {
    return {a.x / d, a.y / d, a.z / d};
}
constexpr Vector3& operator+=(Vector3& a, const Vector3& b) {
    return a = a + b;
}
constexpr Vector3& operator-=(Vector3& a, const Vector3& b) {
    return a = a - b;
}
constexpr Vector3& operator*=(Vector3& a, float d) {
    return a = a * d;
}
constexpr Vector3& operator/=(Vector3& a, float d) {
    return a = a / d;
}
// Approximate: equal when closer than kEpsilon.
[[nodiscard]] constexpr bool operator==(const Vector3& a, const Vector3& b) {
    // Squares on both sides save a root. Closeness doesn't chain: a may equal b and b equal c
    // while a and c differ. A NaN difference compares unequal.
    return (a - b).sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon;
}
[[nodiscard]] constexpr bool operator!=(const Vector3& a, const Vector3& b) {
    return !(a == b);
}

constexpr Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
constexpr Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
constexpr Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    const float factor = -2.0f * Dot(inNormal, inDirection);
    // inNormal must be unit length. (1, -1, 0) on (0, 1, 0) has factor 2 and gives (1, 1, 0); a
    // normal twice as long would scale the correction by four.
    return factor * inNormal + inDirection;
}

} // namespace engine
