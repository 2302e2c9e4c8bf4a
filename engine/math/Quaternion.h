#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Unit quaternion rotations. Euler angles are degrees, applied Z, then X, then Y
// (q = Qy * Qx * Qz), and read back with every axis in 0..360.
struct Quaternion {
    static constexpr float kEpsilon = 0.000001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    // Throws std::out_of_range("Invalid Quaternion index!") outside 0..3.
    [[nodiscard]] float& operator[](int index);
    [[nodiscard]] float operator[](int index) const;

    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }
    // Each axis in 0..360 (values within 0.0057 degrees below 0 stay as small negatives
    // instead of reading 359.99). At x = +-90 the whole turn around up is read into y, z = 0.
    [[nodiscard]] Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }
    [[nodiscard]] Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // Angle in degrees (0..360) and unit axis; the identity gives 0 around +x.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    void SetFromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
        *this = FromToRotation(fromDirection, toDirection);
    }
    void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up) {
        *this = LookRotation(view, up);
    }

    [[nodiscard]] static Quaternion Euler(float x, float y, float z);
    [[nodiscard]] static Quaternion Euler(const Vector3& euler) {
        return Euler(euler.x, euler.y, euler.z);
    }
    // A zero axis gives the identity.
    [[nodiscard]] static Quaternion AngleAxis(float angle, const Vector3& axis);
    // z along forward, y as close to up as possible. A zero forward gives the identity;
    // forward parallel to up gives the shortest turn from +z to forward.
    [[nodiscard]] static Quaternion LookRotation(const Vector3& forward,
                                                 const Vector3& up = Vector3::up);
    // Shortest turn taking fromDirection onto toDirection.
    [[nodiscard]] static Quaternion FromToRotation(const Vector3& fromDirection,
                                                   const Vector3& toDirection);
    [[nodiscard]] static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    [[nodiscard]] static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b,
                                                   float t);
    // Normalised linear blend along the shorter way.
    [[nodiscard]] static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    [[nodiscard]] static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b,
                                                  float t);
    // Turns from towards to by at most maxDegreesDelta (negative turns away).
    [[nodiscard]] static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                                  float maxDegreesDelta);
    // Angle in degrees between two rotations, 0..180.
    [[nodiscard]] static float Angle(const Quaternion& a, const Quaternion& b);
    [[nodiscard]] static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The rotation whose local axes are the given orthonormal right, up and forward vectors.
    [[nodiscard]] static Quaternion FromAxes(const Vector3& right, const Vector3& up,
                                             const Vector3& forward);
    [[nodiscard]] static Quaternion Inverse(const Quaternion& rotation);
    // A (near) zero quaternion gives the identity.
    [[nodiscard]] static Quaternion Normalize(const Quaternion& q);

    static const Quaternion identity;
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Applies rhs first, then lhs.
[[nodiscard]] constexpr Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs) {
    return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
            lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
            lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
            lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
}
constexpr Quaternion& operator*=(Quaternion& lhs, const Quaternion& rhs) {
    return lhs = lhs * rhs;
}

namespace detail {

// The rotation matrix of a unit quaternion, by rows (m[row][column]).
struct RotationRows {
    float m[3][3];
};

[[nodiscard]] constexpr RotationRows RotationRowsOf(const Quaternion& q) {
    const float x = q.x * 2.0f;
    const float y = q.y * 2.0f;
    const float z = q.z * 2.0f;
    const float xx = q.x * x;
    const float yy = q.y * y;
    const float zz = q.z * z;
    const float xy = q.x * y;
    const float xz = q.x * z;
    const float yz = q.y * z;
    const float wx = q.w * x;
    const float wy = q.w * y;
    const float wz = q.w * z;
    return {{{1.0f - (yy + zz), xy - wz, xz + wy},
             {xy + wz, 1.0f - (xx + zz), yz - wx},
             {xz - wy, yz + wx, 1.0f - (xx + yy)}}};
}

} // namespace detail

// Rotates point by rotation.
[[nodiscard]] constexpr Vector3 operator*(const Quaternion& rotation, const Vector3& point) {
    const detail::RotationRows r = detail::RotationRowsOf(rotation);
    return {r.m[0][0] * point.x + r.m[0][1] * point.y + r.m[0][2] * point.z,
            r.m[1][0] * point.x + r.m[1][1] * point.y + r.m[1][2] * point.z,
            r.m[2][0] * point.x + r.m[2][1] * point.y + r.m[2][2] * point.z};
}
// Same rotation within kEpsilon of the dot product (q and -q compare unequal).
[[nodiscard]] constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon;
}
[[nodiscard]] constexpr bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}

} // namespace engine
