/*
 * Checks 4x4 matrices: storage order, building from position, rotation and scale, taking those
 * apart again, inverses and projections. Most results are compared element by element through the
 * local helper or as transformed points, because rounding rules out exact equality. Vectors are
 * columns, so in a product the right-hand matrix acts first.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestHelpers.h"

namespace engine {
namespace {

using mathtest::Near;
using mathtest::SameRotation;

::testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected,
                                      float tolerance = 1e-4f) {
    // Stops at the first element out of tolerance and names its index. Index 12 is row 0, column
    // 3.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(actual[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "element " << i << ": " << actual[i] << " vs " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Matrix4x4Test, StorageIsColumnMajor) {
    Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    // Element (row, column) is stored at row + 4 * column, so (0, 3) is index 12. The member names
    // also put the row first: m13 is row 1, column 3.
    EXPECT_EQ(m(0, 3), 1.0f);
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_EQ(m.m13, 2.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 1));
    m.SetRow(3, {0, 0, 5, 1});
    EXPECT_EQ(m.m32, 5.0f);
    m.SetColumn(0, {7, 0, 0, 0});
    EXPECT_EQ(m(0, 0), 7.0f);
    // The cast to void discards the result, as only the exception matters.
    EXPECT_THROW((void)m(4, 0), std::out_of_range);
}

TEST(Matrix4x4Test, TRSTransformsPointsAndInvertsBack) {
    const Vector3 position(1, 2, 3);
    const Quaternion rotation = Quaternion::Euler(0, 90, 0);
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, {2, 2, 2});
    // Scale comes first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0,
    // 0), then (3, 2, 3). A vector, checked below, skips the translation.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward), {3, 2, 3}));
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::forward), {3, 2, 3}));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), {2, 0, 0}));
    EXPECT_TRUE(Near(m.GetPosition(), position));

    // Uneven scale with a turn on all three axes leaves no symmetry that could hide a swapped term
    // in the inverse.
    const Matrix4x4 general =
        Matrix4x4::TRS({-4, 0.5f, 9}, Quaternion::Euler(30, -50, 170), {0.5f, 3, 1.25f});
    EXPECT_TRUE(NearMatrix(general.inverse() * general, Matrix4x4::identity));
    EXPECT_TRUE(NearMatrix(general * general.inverse(), Matrix4x4::identity));
    const Vector3 p(3, -2, 7);
    EXPECT_TRUE(Near(general.inverse().MultiplyPoint(general.MultiplyPoint(p)), p));
    EXPECT_TRUE(NearMatrix(Matrix4x4::identity * general, general, 0.0f));
}

TEST(Matrix4x4Test, DecomposesRotationAndScale) {
    const Quaternion rotation = Quaternion::Euler(25, 140, -35);
    const Matrix4x4 m = Matrix4x4::TRS({5, 6, 7}, rotation, {2, 3, 4});
    EXPECT_TRUE(SameRotation(m.rotation(), rotation));
    EXPECT_TRUE(Near(m.lossyScale(), {2, 3, 4}));
    EXPECT_TRUE(m.ValidTRS());

    // A mirrored matrix has a negative determinant. The flip is read back on x, which leaves a
    // proper rotation for the rest.
    const Matrix4x4 mirrored = Matrix4x4::TRS(Vector3::zero, rotation, {-2, 3, 4});
    EXPECT_TRUE(Near(mirrored.lossyScale(), {-2, 3, 4}));
    EXPECT_TRUE(SameRotation(mirrored.rotation(), rotation));
    // A projection's bottom row is not (0, 0, 0, 1), so it cannot come from position, rotation and
    // scale.
    EXPECT_FALSE(Matrix4x4::Perspective(60, 1, 0.1f, 10).ValidTRS());
}

TEST(Matrix4x4Test, DeterminantTransposeAndSingularInverse) {
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
    EXPECT_NEAR(Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30)).determinant(), 1.0f, 1e-5f);
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 45, 0), {1, 1, 1});
    EXPECT_EQ(m.transpose()(3, 0), 1.0f);
    EXPECT_TRUE(NearMatrix(m.transpose().transpose(), m, 0.0f));
    // Zero scale on y flattens space and cannot be undone, so the inverse is the zero matrix, not
    // an error.
    EXPECT_TRUE(NearMatrix(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero, 0.0f));
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
    EXPECT_FALSE(m.isIdentity());
}

TEST(Matrix4x4Test, PerspectiveMatchesOpenGLClip) {
    // The arguments are vertical angle, aspect, near and far. 1 / tan(45°) = 1 gives m11, halved
    // by the aspect for m00. m22 is -(101 + 1) / 100 and m23 is -2 * 101 * 1 / 100.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 101);
    EXPECT_NEAR(p.m00, 0.5f, 1e-6f);
    EXPECT_NEAR(p.m11, 1.0f, 1e-6f);
    EXPECT_NEAR(p.m22, -1.02f, 1e-6f);
    EXPECT_NEAR(p.m23, -2.02f, 1e-6f);
    EXPECT_EQ(p.m32, -1.0f);
    EXPECT_EQ(p.m33, 0.0f);
    // View space looks down -z: near maps to -1, far to +1.
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -101}), {0, 0, 1}));
    // At distance 1 the view is 1 high and 2 wide from its centre, so this is the upper right
    // corner of the near plane.
    EXPECT_TRUE(Near(p.MultiplyPoint({2, 1, -1}), {1, 1, -1}));
    const Vector4 clip = p * Vector4(0, 0, -1, 1);
    EXPECT_NEAR(clip.w, 1.0f, 1e-6f);

    // Near and far are positive distances, while the points in front have negative z.
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10.5f);
    EXPECT_TRUE(Near(o.MultiplyPoint({2, 1, -0.5f}), {1, 1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({-2, -1, -10.5f}), {-1, -1, 1}));
    // A half height of 1 at near distance 1 is 45 degrees each way, which matches a 90 degree
    // view.
    const Matrix4x4 f = Matrix4x4::Frustum(-1, 1, -1, 1, 1, 101);
    EXPECT_TRUE(NearMatrix(f, Matrix4x4::Perspective(90, 1, 1, 101)));
}

TEST(Matrix4x4Test, LookAtPlacesAnObjectFacingTheTarget) {
    // The target lies along +z, so no turn is needed and only the translation remains. The matrix
    // places an object; it is not a view matrix.
    const Matrix4x4 m = Matrix4x4::LookAt({1, 0, 0}, {1, 0, 5}, Vector3::up);
    EXPECT_TRUE(NearMatrix(m, Matrix4x4::Translate({1, 0, 0})));
    const Matrix4x4 turned = Matrix4x4::LookAt(Vector3::zero, {-3, 0, 0}, Vector3::up);
    EXPECT_TRUE(Near(turned.MultiplyVector(Vector3::forward), Vector3::left));
    EXPECT_TRUE(Near(turned.MultiplyVector(Vector3::up), Vector3::up));
}

} // namespace
} // namespace engine
