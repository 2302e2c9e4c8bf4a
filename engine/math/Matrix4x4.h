#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// 4x4 matrix acting on column vectors (p' = M * p), stored column by column:
// mRC is row R, column C; index = row + column * 4.
struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                        const Vector4& column3)
        : m00(column0.x), m10(column0.y), m20(column0.z), m30(column0.w), m01(column1.x),
          m11(column1.y), m21(column1.z), m31(column1.w), m02(column2.x), m12(column2.y),
          m22(column2.z), m32(column2.w), m03(column3.x), m13(column3.y), m23(column3.z),
          m33(column3.w) {}

    // Throw std::out_of_range("Invalid matrix index!") outside the matrix.
    [[nodiscard]] float& operator()(int row, int column);
    [[nodiscard]] float operator()(int row, int column) const;
    [[nodiscard]] float& operator[](int index);
    [[nodiscard]] float operator[](int index) const;

    [[nodiscard]] Vector4 GetColumn(int index) const;
    [[nodiscard]] Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);
    [[nodiscard]] constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }
    void SetTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
        *this = TRS(position, rotation, scale);
    }

    // The zero matrix when not invertible.
    [[nodiscard]] Matrix4x4 inverse() const;
    [[nodiscard]] Matrix4x4 transpose() const;
    [[nodiscard]] float determinant() const;
    [[nodiscard]] bool isIdentity() const;
    // The rotation part with scale removed (a mirroring scale is read into x).
    [[nodiscard]] Quaternion rotation() const;
    // Column lengths; x is negative when the matrix mirrors.
    [[nodiscard]] Vector3 lossyScale() const;
    // Whether the matrix is a translation, rotation and scale (no shear, no projection).
    [[nodiscard]] bool ValidTRS() const;

    // Full transform with the projective divide.
    [[nodiscard]] Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine transform: rotation, scale and translation, no divide.
    [[nodiscard]] constexpr Vector3 MultiplyPoint3x4(const Vector3& point) const {
        return {m00 * point.x + m01 * point.y + m02 * point.z + m03,
                m10 * point.x + m11 * point.y + m12 * point.z + m13,
                m20 * point.x + m21 * point.y + m22 * point.z + m23};
    }
    // Direction: no translation.
    [[nodiscard]] constexpr Vector3 MultiplyVector(const Vector3& vector) const {
        return {m00 * vector.x + m01 * vector.y + m02 * vector.z,
                m10 * vector.x + m11 * vector.y + m12 * vector.z,
                m20 * vector.x + m21 * vector.y + m22 * vector.z};
    }

    [[nodiscard]] static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation,
                                       const Vector3& scale);
    [[nodiscard]] static Matrix4x4 Translate(const Vector3& vector);
    [[nodiscard]] static Matrix4x4 Rotate(const Quaternion& rotation);
    [[nodiscard]] static Matrix4x4 Scale(const Vector3& vector);
    // View space looks down -z and clip space z runs -1..1 (OpenGL style), as camera
    // projections expect. fov is the vertical angle in degrees.
    [[nodiscard]] static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    [[nodiscard]] static Matrix4x4 Ortho(float left, float right, float bottom, float top,
                                         float zNear, float zFar);
    [[nodiscard]] static Matrix4x4 Frustum(float left, float right, float bottom, float top,
                                           float zNear, float zFar);
    // The object-to-world matrix of something placed at from and facing to (not a view
    // matrix).
    [[nodiscard]] static Matrix4x4 LookAt(const Vector3& from, const Vector3& to,
                                          const Vector3& up);
    [[nodiscard]] static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    [[nodiscard]] static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
    [[nodiscard]] static float Determinant(const Matrix4x4& m) { return m.determinant(); }

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;
};

inline constexpr Matrix4x4 Matrix4x4::identity{{1.0f, 0.0f, 0.0f, 0.0f},
                                               {0.0f, 1.0f, 0.0f, 0.0f},
                                               {0.0f, 0.0f, 1.0f, 0.0f},
                                               {0.0f, 0.0f, 0.0f, 1.0f}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

[[nodiscard]] Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
[[nodiscard]] constexpr Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}
// Column by column with the approximate vector comparison.
[[nodiscard]] bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs);
[[nodiscard]] inline bool operator!=(const Matrix4x4& lhs, const Matrix4x4& rhs) {
    return !(lhs == rhs);
}

} // namespace engine
