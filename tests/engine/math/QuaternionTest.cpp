/*
 * Checks quaternion rotations: Euler angles in and out, axis and angle, look directions, shortest
 * turns and interpolation. Angles are in degrees. Rotations are mostly compared by the angle
 * between them, not by components, because a quaternion and its negation turn space the same way.
 * Where the direction of a turn matters, a known vector is rotated and checked instead.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestHelpers.h"

namespace engine {
namespace {

using mathtest::Near;
using mathtest::SameRotation;

// Angles passed in, and the angles expected back. They differ where several sets of angles
// describe one rotation.
struct EulerCase {
    Vector3 input;
    Vector3 readBack;
};

// Carries one table row into each run of the test below; the rows come from the instantiation that
// follows it.
class EulerReadBackTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerReadBackTest, ReadsBackInZeroTo360) {
    const EulerCase& c = GetParam();
    const Quaternion q = Quaternion::Euler(c.input);
    const Vector3 euler = q.eulerAngles();
    EXPECT_TRUE(Near(euler, c.readBack, 2e-3f)) << "from " << c.input;
    // Whatever the reading, it is the same rotation.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(euler), q));
}

// Negative angles come back with 360 added, so -30 reads as 330. For the fold, 120 reads as 180 -
// 120 = 60 with y and z at 180. In the row (90, 0, 30), y - z is -30, which reads as 330.
INSTANTIATE_TEST_SUITE_P(
    Table, EulerReadBackTest,
    ::testing::Values(
        EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{30, 45, 60}, {30, 45, 60}},
        EulerCase{{-30, 0, 0}, {330, 0, 0}}, EulerCase{{0, -90, 0}, {0, 270, 0}},
        EulerCase{{10, 370, -10}, {10, 10, 350}}, EulerCase{{-45, 200, 300}, {315, 200, 300}},
        EulerCase{{0, 180, 0}, {0, 180, 0}}, EulerCase{{0, 0, 180}, {0, 0, 180}},
        // x past 90 folds over: the same rotation with y and z turned half a turn.
        EulerCase{{180, 0, 0}, {0, 180, 180}}, EulerCase{{120, 0, 0}, {60, 180, 180}},
        EulerCase{{100, 30, 40}, {80, 210, 220}}, EulerCase{{89, 10, 20}, {89, 10, 20}},
        EulerCase{{-89, 10, 20}, {271, 10, 20}},
        // Gimbal: looking straight down only y - z is defined, read into y with z = 0.
        EulerCase{{90, 30, 0}, {90, 30, 0}}, EulerCase{{90, 0, 30}, {90, 330, 0}},
        EulerCase{{90, 40, 10}, {90, 30, 0}},
        // Straight up: only y + z is defined.
        EulerCase{{-90, 30, 0}, {270, 30, 0}}, EulerCase{{-90, 0, 30}, {270, 30, 0}},
        EulerCase{{270, 10, 20}, {270, 30, 0}}));

TEST(QuaternionTest, EveryReadingIsInRangeAndTheSameRotation) {
    // A coarse sweep through the seams at 0, +-90, +-180 and 360 on every axis.
    for (float x = -360; x <= 360; x += 22.5f) {
        for (float y = -180; y <= 360; y += 45) {
            for (float z = -180; z <= 360; z += 67.5f) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.eulerAngles();
                for (int axis = 0; axis < 3; ++axis) {
                    // A reading a hair under zero is accepted, since rounding at the seam can
                    // leave one. The upper limit is strict, so 360 itself must read as 0.
                    ASSERT_GT(e[axis], -0.006f) << Vector3(x, y, z);
                    ASSERT_LT(e[axis], 360.0f) << Vector3(x, y, z);
                }
                // Pitch reads only from 0 to 90 or from 270 up. Angles between those are expressed
                // by turning y and z instead.
                ASSERT_TRUE(e.x <= 90.001f || e.x >= 269.999f) << Vector3(x, y, z);
                // This is the check that matters at the seams, where the angles may jump but the
                // rotation must not. It allows twice the default error.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.02f)) << Vector3(x, y, z);
            }
        }
    }
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // A quaternion stores half angles: for 90 degrees, sin(45°) and cos(45°) are both the square
    // root of 0.5.
    const float h = std::sqrt(0.5f);
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(yaw.y, h, 1e-6f);
    EXPECT_NEAR(yaw.w, h, 1e-6f);
    // Left-handed, y up: yaw right, pitch down, roll counter-clockwise.
    EXPECT_TRUE(Near(yaw * Vector3::forward, Vector3::right));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up));
    // Each pair below tells the orders apart.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::right, Vector3::back));
    // Roll first leaves forward alone, then yaw takes it to the right. The other order would take
    // it right and then up.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 90) * Vector3::forward, Vector3::right));
    // Roll lifts right to up, then pitch tips up to forward. With pitch first, right would stay
    // put and end at up.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 90) * Vector3::right, Vector3::forward));
    // The rightmost factor acts first, so this product reads z, x, y from right to left.
    const Quaternion composed =
        Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 10);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(20, 30, 10), composed));
}

TEST(QuaternionTest, AngleAxis) {
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::up), Quaternion::Euler(0, 90, 0)));
    // The axis has length 2 on purpose: its length must not change the angle.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45, {0, 2, 0}), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::AngleAxis(-30, Vector3::right), Quaternion::Euler(-30, 0, 0)));
    // A zero axis has no direction to turn about, so no turn is made.
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::zero), Quaternion::identity);

    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(60, Vector3::forward).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 60.0f, 1e-4f);
    EXPECT_TRUE(Near(axis, Vector3::forward));
    // No rotation means no axis, so a fixed one is returned. It differs from the forward axis left
    // by the previous call, which proves that it was written.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_FLOAT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right);
}

TEST(QuaternionTest, LookRotationKnownValues) {
    // The expected rotation is given as Euler angles. In the fourth row the forward vector is not
    // unit length: one down for one ahead is a 45 degree pitch. In the fifth, rolling by 270 takes
    // up to the right.
    const struct {
        Vector3 forward;
        Vector3 up;
        Vector3 euler;
    } cases[] = {
        {Vector3::forward, Vector3::up, {0, 0, 0}},
        {Vector3::right, Vector3::up, {0, 90, 0}},
        {Vector3::back, Vector3::up, {0, 180, 0}},
        {{0, -1, 1}, Vector3::up, {45, 0, 0}},
        {Vector3::forward, Vector3::right, {0, 0, 270}},
        // Forward parallel to up: the shortest turn from +z.
        {Vector3::up, Vector3::up, {270, 0, 0}},
        {Vector3::down, Vector3::up, {90, 0, 0}},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(c.euler))) << c.forward << " up " << c.up;
        // The angle check compares whole rotations; this one ties the result to the direction
        // asked for, scaled to length 1.
        EXPECT_TRUE(Near(q * Vector3::forward, c.forward.normalized()));
    }
    // A zero direction gives identity instead of a division by zero length.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);

    const Vector3 direction(2, -1, 3);
    const Quaternion look = Quaternion::LookRotation(direction);
    EXPECT_TRUE(Near(look * Vector3::forward, direction.normalized()));
    EXPECT_NEAR((look * Vector3::right).y, 0.0f, 1e-5f); // no roll
}

TEST(QuaternionTest, FromToRotationIsTheShortestTurn) {
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::forward, Vector3::right),
                             Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::up, Vector3::forward),
                             Quaternion::Euler(90, 0, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::FromToRotation(Vector3::right, {3, 0, 0}), Quaternion::identity));
    // Opposite directions turn about the axis farthest from `from`.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::forward, Vector3::back).eulerAngles(),
                     {0, 180, 180}, 1e-3f));
    // Opposite vectors have a zero cross product and so no axis of their own. The fourth pair is
    // only almost opposite, where that product is tiny and easily loses precision.
    const Vector3 pairs[][2] = {{Vector3::up, Vector3::down},
                                {Vector3::right, Vector3::left},
                                {{1, 2, 3}, {-2, 0.5f, 1}},
                                {{0, 0, 1}, {0, 0.01f, -1}},
                                {{1, 1, 1}, {-1, -1, -1}}};
    for (const auto& p : pairs) {
        const Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
        // Inputs differ in length, so both sides are normalised: only the direction is meant to
        // match.
        EXPECT_TRUE(Near(q * p[0].normalized(), p[1].normalized())) << p[0] << " -> " << p[1];
        // A badly scaled quaternion could still pass as a rotation elsewhere, so unit length is
        // checked separately.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(QuaternionTest, SlerpLerpAndRotateTowards) {
    const Quaternion quarter = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, quarter, 0.5f),
                             Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, quarter, 0.25f),
                             Quaternion::Euler(0, 22.5f, 0)));
    // The amount clamps to 1 here, while the unclamped form below carries on: twice a quarter turn
    // is 180 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, quarter, 3.0f), quarter));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity, quarter, 2.0f),
                             Quaternion::Euler(0, 180, 0)));
    // The negated target is the same rotation: still the short way.
    const Quaternion negated(-quarter.x, -quarter.y, -quarter.z, -quarter.w);
    // Blending straight to the negated target would go the long way round, so its sign has to be
    // flipped first.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, negated, 0.5f),
                             Quaternion::Euler(0, 45, 0)));
    // Linear blending agrees with the spherical one at the midpoint by symmetry. Elsewhere the two
    // can differ, so only 0.5 is compared.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::identity, quarter, 0.5f),
                             Quaternion::Euler(0, 45, 0)));

    // The last argument is a limit in degrees. A limit of 120 exceeds the 90 left and lands on the
    // target without passing it.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, quarter, 30),
                             Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::RotateTowards(Quaternion::identity, quarter, 120), quarter));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, quarter), 90.0f, 1e-3f);
    // A turn of 270 one way is 90 the other way, and the smaller is reported.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 270, 0)), 90.0f,
                1e-3f);
}

TEST(QuaternionTest, InverseNormalizeAndEquality) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // The product is only nearly identity; the dot product behind == absorbs the rounding.
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}));
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 2}), Quaternion::identity);
    // Length zero cannot be scaled to 1, so identity stands in for it.
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity);
    EXPECT_EQ(Quaternion(0, 0, 0, 1), Quaternion::identity);
    // Equality is by dot product: the negated quaternion is not equal.
    EXPECT_NE(Quaternion(0, 0, 0, -1), Quaternion::identity);
}

} // namespace
} // namespace engine
