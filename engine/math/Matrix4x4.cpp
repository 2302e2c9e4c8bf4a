/*
 * Implements a 4x4 float matrix for column vectors: element access, inversion, splitting into
 * scale and rotation, and builders for transforms and projections. A table of member pointers maps
 * a flat index to the named fields, so the accessors and loops share one layout. LookAt builds on
 * TRS, which builds on Rotate; going the other way, rotation() first asks lossyScale() for the
 * scale and divides it out. A bad index throws, while a matrix that can't be inverted gives the
 * zero matrix.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Column-major element order, so index = row + column * 4.
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

// Has to run before kElements is indexed with a caller's value, since the table has exactly 16
// entries and does no checking itself.
void CheckIndex(int index) {
    if (index < 0 || index >= 16) {
        throw std::out_of_range("Invalid matrix index!");
    }
}

// Row and column are checked separately because the combined index can hide a mistake: row 5,
// column 0 gives 5, which is within 16 but names m11.
void CheckRowOrColumn(int index) {
    if (index < 0 || index >= 4) {
        throw std::out_of_range("Invalid matrix index!");
    }
}

// Unchecked access for the inner loops.
float At(const Matrix4x4& m, int row, int column) {
    // Row 1, column 2 gives 1 + 2 * 4 = 9, and entry 9 of the table is m12. Callers must keep both
    // values in 0..3.
    return m.*kElements[row + column * 4];
}

} // namespace

// The reference points into this matrix, so writes through it change the matrix and it must not
// outlive it. Index 12 is m03, the x translation.
float& Matrix4x4::operator[](int index) {
    CheckIndex(index);
    return this->*kElements[index];
}

float Matrix4x4::operator[](int index) const {
    CheckIndex(index);
    return this->*kElements[index];
}

float& Matrix4x4::operator()(int row, int column) {
    CheckRowOrColumn(row);
    CheckRowOrColumn(column);
    return this->*kElements[row + column * 4];
}

float Matrix4x4::operator()(int row, int column) const {
    CheckRowOrColumn(row);
    CheckRowOrColumn(column);
    return this->*kElements[row + column * 4];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckRowOrColumn(index);
    const Matrix4x4& m = *this;
    return {m(0, index), m(1, index), m(2, index), m(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckRowOrColumn(index);
    const Matrix4x4& m = *this;
    return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
}

// A bad index throws before the first write, so the matrix is left unchanged.
void Matrix4x4::SetColumn(int index, const Vector4& column) {
    CheckRowOrColumn(index);
    Matrix4x4& m = *this;
    m(0, index) = column.x;
    m(1, index) = column.y;
    m(2, index) = column.z;
    m(3, index) = column.w;
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    CheckRowOrColumn(index);
    Matrix4x4& m = *this;
    m(index, 0) = row.x;
    m(index, 1) = row.y;
    m(index, 2) = row.z;
    m(index, 3) = row.w;
}

// Divides the adjugate by the determinant. The products are taken in double so that their
// differences keep more precision before the result is narrowed to float. For a scale of 2, 4, 5
// the determinant is 40, inv[0] is 4 * 5 * 1 = 20, and the first element becomes 0.5.
Matrix4x4 Matrix4x4::inverse() const {
    double a[16];
    for (int i = 0; i < 16; ++i) {
        a[i] = this->*kElements[i];
    }
    // Cofactor expansion on the column-major array (the classic 4x4 adjugate).
    double inv[16];
    // Each entry is a signed 3x3 minor already stored in its transposed place: inv[4] is the
    // cofactor of a[1]. No transpose is needed afterwards, so changing one index here breaks the
    // layout.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];

    // Expands along the first column, a[0] to a[3], whose cofactors sit in inv[0], inv[4], inv[8]
    // and inv[12] because of the transposed storage.
    const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The test is against exact zero, not a tolerance, because small determinants can be
    // legitimate: a uniform scale of 0.001 has one of about 1e-9 and still inverts. Infinite and
    // NaN determinants are turned away as well.
    if (det == 0.0 || !std::isfinite(det)) {
        return zero;
    }
    Matrix4x4 result;
    for (int i = 0; i < 16; ++i) {
        result.*kElements[i] = static_cast<float>(inv[i] / det);
    }
    return result;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Reads from this matrix and writes to a separate result, so no element is overwritten
            // before its mirror image has been read.
            result.*kElements[row + column * 4] = At(*this, column, row);
        }
    }
    return result;
}

float Matrix4x4::determinant() const {
    const Matrix4x4& m = *this;
    // Laplace expansion along the first row using 2x2 minors of the lower rows.
    const double s0 = double(m.m20) * m.m31 - double(m.m21) * m.m30;
    // s0 to s5 pair the columns 01, 02, 03, 12, 13 and 23 of the two lower rows. The cast on one
    // factor makes the whole product double.
    const double s1 = double(m.m20) * m.m32 - double(m.m22) * m.m30;
    const double s2 = double(m.m20) * m.m33 - double(m.m23) * m.m30;
    const double s3 = double(m.m21) * m.m32 - double(m.m22) * m.m31;
    const double s4 = double(m.m21) * m.m33 - double(m.m23) * m.m31;
    const double s5 = double(m.m22) * m.m33 - double(m.m23) * m.m32;
    // c0 to c3 are the 3x3 minors left after removing the first row and the column of the same
    // number. With a scale of 2, 4, 5, s5 is 5, c0 is 20 and the determinant is 2 * 20 = 40.
    const double c0 = m.m11 * s5 - m.m12 * s4 + m.m13 * s3;
    const double c1 = m.m10 * s5 - m.m12 * s2 + m.m13 * s1;
    const double c2 = m.m10 * s4 - m.m11 * s2 + m.m13 * s0;
    const double c3 = m.m10 * s3 - m.m11 * s1 + m.m12 * s0;
    return static_cast<float>(m.m00 * c0 - m.m01 * c1 + m.m02 * c2 - m.m03 * c3);
}

bool Matrix4x4::isIdentity() const {
    for (int i = 0; i < 16; ++i) {
        // The tolerance is absolute and applies to each element alone, so a translation of 0.00002
        // is already enough to fail.
        if (std::fabs(this->*kElements[i] - identity.*kElements[i]) > 0.00001f) {
            return false;
        }
    }
    return true;
}

Vector3 Matrix4x4::lossyScale() const {
    const Vector3 c0{m00, m10, m20};
    const Vector3 c1{m01, m11, m21};
    const Vector3 c2{m02, m12, m22};
    // The triple product is the determinant of the upper 3x3 part, negative when an odd number of
    // axes is mirrored. Which axis it was can't be recovered, so x takes the sign: a scale of (1,
    // -2, 1) reads back as (-1, 2, 1), and two mirrored axes read as none.
    const float mirror = Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f ? -1.0f : 1.0f;
    return {c0.magnitude() * mirror, c1.magnitude(), c2.magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    const Vector3 scale = lossyScale();
    // Guards the divisions below. Only x needs fabs, since lossyScale() gives y and z as plain
    // lengths.
    if (std::fabs(scale.x) < Vector3::kEpsilon || scale.y < Vector3::kEpsilon ||
        scale.z < Vector3::kEpsilon) {
        return Quaternion::identity;
    }
    // Dividing by a negative scale.x turns the first column round again, which leaves a pure
    // rotation that a quaternion can represent.
    return Quaternion::FromAxes(Vector3{m00, m10, m20} / scale.x, Vector3{m01, m11, m21} / scale.y,
                                Vector3{m02, m12, m22} / scale.z);
}

bool Matrix4x4::ValidTRS() const {
    constexpr float tolerance = 0.0001f;
    // The bottom row has to be 0, 0, 0, 1 within tolerance; anything else would make w depend on
    // the point, as in a projection.
    if (std::fabs(m30) > tolerance || std::fabs(m31) > tolerance || std::fabs(m32) > tolerance ||
        std::fabs(m33 - 1.0f) > tolerance) {
        return false;
    }
    // Unit columns make the dot products below measure the angles between the axes, whatever the
    // scale.
    const Vector3 c0 = Vector3{m00, m10, m20}.normalized();
    const Vector3 c1 = Vector3{m01, m11, m21}.normalized();
    const Vector3 c2 = Vector3{m02, m12, m22}.normalized();
    // A zero column would pass every dot product test, so it has to be refused first.
    if (c0 == Vector3::zero || c1 == Vector3::zero || c2 == Vector3::zero) {
        return false;
    }
    // Perpendicular axes mean no shear. The sign of the determinant isn't looked at, so mirrored
    // matrices pass too.
    return std::fabs(Vector3::Dot(c0, c1)) < tolerance &&
           std::fabs(Vector3::Dot(c0, c2)) < tolerance &&
           std::fabs(Vector3::Dot(c1, c2)) < tolerance;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    const Vector3 p = MultiplyPoint3x4(point);
    // The bottom row gives w. For an affine matrix it is 1 and the result equals MultiplyPoint3x4;
    // for a Perspective matrix it is -z, so a point at z = -10 is divided by 10.
    const float w = m30 * point.x + m31 * point.y + m32 * point.z + m33;
    const float inv = 1.0f / w;
    return p * inv;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
    Matrix4x4 m = Rotate(rotation);
    // Scaling the columns of the rotation equals Rotate * Scale without a full product. Points are
    // therefore scaled first, then rotated, then moved.
    m.m00 *= scale.x;
    m.m10 *= scale.x;
    m.m20 *= scale.x;
    m.m01 *= scale.y;
    m.m11 *= scale.y;
    m.m21 *= scale.y;
    m.m02 *= scale.z;
    m.m12 *= scale.z;
    m.m22 *= scale.z;
    // Rotate leaves the last column at 0, 0, 0, 1, so only the position has to be filled in. It
    // stays unscaled because translation comes last.
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& vector) {
    Matrix4x4 m = identity;
    m.m03 = vector.x;
    m.m13 = vector.y;
    m.m23 = vector.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    const detail::RotationRows r = detail::RotationRowsOf(q);
    // The rows from RotationRowsOf are passed to a constructor that takes columns, so the indices
    // run down each column: r.m[1][0] ends up in m10.
    return {{r.m[0][0], r.m[1][0], r.m[2][0], 0.0f},
            {r.m[0][1], r.m[1][1], r.m[2][1], 0.0f},
            {r.m[0][2], r.m[1][2], r.m[2][2], 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::Scale(const Vector3& vector) {
    Matrix4x4 m;
    m.m00 = vector.x;
    m.m11 = vector.y;
    m.m22 = vector.z;
    // Elements default to zero, so without this w would be 0 and translations would be lost.
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // Half the vertical angle spans the centre to the top edge. At 90 degrees the tangent of 45 is
    // 1, so m11 is 1.
    const float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    const float deltaZ = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    // deltaZ is negative when zNear < zFar. With planes at 1 and 3, m22 is -2 and m23 is -3: z =
    // -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1. The planes must differ.
    m.m22 = (zFar + zNear) / deltaZ;
    m.m23 = 2.0f * zNear * zFar / deltaZ;
    // Puts -z into w for the divide; m33 has to stay 0.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    Matrix4x4 m;
    // Each axis is scaled to a width of 2 and then shifted to -1..1. With left 0 and right 4, m00
    // is 0.5 and m03 is -1, so x = 4 maps to 1. Opposite sides must not be equal.
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear,
                             float zFar) {
    Matrix4x4 m;
    m.m00 = 2.0f * zNear / (right - left);
    // The off-centre shift multiplies z rather than sitting in the last column, so it survives the
    // divide by -z. It is 0 for a symmetric volume, which then matches Perspective.
    m.m02 = (right + left) / (right - left);
    m.m11 = 2.0f * zNear / (top - bottom);
    m.m12 = (top + bottom) / (top - bottom);
    m.m22 = -(zFar + zNear) / (zFar - zNear);
    m.m23 = -2.0f * zFar * zNear / (zFar - zNear);
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // When from equals to there is no direction, and LookRotation falls back to identity, leaving
    // a plain translation.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs) {
    // Column c of the product weighs lhs's columns by rhs's column c. Each element sums its
    // four terms in k order, starting from zero: the order fixes the rounding.
    const auto column = [&lhs](float r0, float r1, float r2, float r3) {
        // The leading 0.0f also matters for signed zeros: four terms of -0 add up to +0.
        return Vector4{0.0f + lhs.m00 * r0 + lhs.m01 * r1 + lhs.m02 * r2 + lhs.m03 * r3,
                       0.0f + lhs.m10 * r0 + lhs.m11 * r1 + lhs.m12 * r2 + lhs.m13 * r3,
                       0.0f + lhs.m20 * r0 + lhs.m21 * r1 + lhs.m22 * r2 + lhs.m23 * r3,
                       0.0f + lhs.m30 * r0 + lhs.m31 * r1 + lhs.m32 * r2 + lhs.m33 * r3};
    };
    return {column(rhs.m00, rhs.m10, rhs.m20, rhs.m30), column(rhs.m01, rhs.m11, rhs.m21, rhs.m31),
            column(rhs.m02, rhs.m12, rhs.m22, rhs.m32), column(rhs.m03, rhs.m13, rhs.m23, rhs.m33)};
}

bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs) {
    for (int column = 0; column < 4; ++column) {
        if (lhs.GetColumn(column) != rhs.GetColumn(column)) {
            return false;
        }
    }
    return true;
}

} // namespace engine
