/*
 * Checks the camera's plain math without a scene: blend curves, value ranges, angles, spherical
 * coordinates, damping and plane intersection. Most cases are tables of inputs with results worked
 * out by hand, and the rest test a property such as never passing the target. Several functions
 * return results through reference arguments, so the tests read those variables after the call.
 */
#include "game/camera/Interpolation.h"
#include "game/camera/Math.h"

#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using Game::Character::Utils::Interpolation;
using Game::Character::Utils::Math;

constexpr float Pi = std::numbers::pi_v<float>;

TEST(CameraMathTest, BlendCurves) {
    struct Case {
        float got;
        float expected;
    };
    // At the midpoint LerpS2 is ahead of the straight line and LerpS3 behind it. LerpS3 also runs
    // backwards, from the second value at 0 to the first at 1. LerpExpN raises the fraction to the
    // given power, so 0.5 squared times 10 gives 2.5.
    const Case cases[] = {
        {Interpolation::LerpS(0, 10, 0.5f), 5.0f},
        {Interpolation::LerpS2(0, 10, 0.5f), 6.25f},
        {Interpolation::LerpS3(0, 10, 0.5f), 3.75f},
        {Interpolation::LerpS3(2, 8, 0.0f), 8.0f},
        {Interpolation::LerpS3(2, 8, 1.0f), 2.0f},
        {Interpolation::LerpS2(0, 10, 1.0f), 10.0f},
        {Interpolation::Lerp(2, 4, 1.5f), 5.0f}, // no clamp
        {Interpolation::LerpExpN(0, 10, 0.5f, 2.0f), 2.5f},
        {Interpolation::EaseInOutCubic(0.5f, 0, 10, 1), 5.0f},
        {Interpolation::LerpS2(engine::Vector3(0, 0, 0), engine::Vector3(0, 0, 10), 0.5f).z, 6.25f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.got, c.expected, 1e-5f);
    }
}

TEST(CameraMathTest, RangesAndAngles) {
    struct Wrap {
        float in;
        float out;
    };
    for (const Wrap& c :
         {Wrap{4, 4 - 2 * Pi}, Wrap{-4, -4 + 2 * Pi}, Wrap{3, 3}, Wrap{10, 10 - 2 * Pi}}) {
        float angle = c.in;
        // The angle is changed in place by one full turn at most: 4 becomes about -2.283, and 10
        // becomes about 3.717, which is still above pi.
        Math::ToPIRange(angle);
        EXPECT_FLOAT_EQ(angle, c.out) << c.in;
    }
    // A range of zero width gives 1 and so avoids a division by zero.
    EXPECT_EQ(Math::NormalizeValueInRange(5, 2, 2), 1.0f);
    EXPECT_EQ(Math::NormalizeValueInRange(7, 0, 4), 1.0f);
    // Unclamped, 1.5 in the range 2 to 4 would give 5; the result is held at the upper end.
    EXPECT_EQ(Math::DeNormalizeValueInRange(1.5f, 2, 4), 4.0f);
    // The target comes first and the current value second. A step of 1 from 9.9 would pass 10 and
    // stops there, while from 3 towards 0 it gives 2.
    EXPECT_EQ(Math::ConvergeToValue(10, 9.9f, 1, 1), 10.0f);
    EXPECT_EQ(Math::ConvergeToValue(0, 3, 1, 1), 2.0f);
}

TEST(CameraMathTest, SphericalAndBack) {
    struct Case {
        engine::Vector3 dir;
        float rotX;
        float rotZ;
    };
    const Case cases[] = {{{0, 0, 1}, 0, 0}, {{1, 0, 0}, Pi / 2, 0}, {{0, 1, 0}, 0, Pi / 2}};
    for (const Case& c : cases) {
        float rotX = 0;
        float rotZ = 0;
        // The factor 3 shows that the length does not affect the angles. The way back therefore
        // yields a unit vector.
        Math::ToSpherical(c.dir * 3.0f, rotX, rotZ);
        EXPECT_NEAR(rotX, c.rotX, 1e-6f);
        EXPECT_NEAR(rotZ, c.rotZ, 1e-6f);
        engine::Vector3 back;
        Math::ToCartesian(rotX, rotZ, back);
        EXPECT_NEAR((back - c.dir).magnitude(), 0.0f, 1e-6f);
    }
    EXPECT_EQ(Math::VectorXZ(engine::Vector3(0, 5, 0)), engine::Vector3::zero);
}

TEST(CameraMathTest, CorrectRotationUpDropsTheRoll) {
    const engine::Quaternion pitched = engine::Quaternion::Euler(20, 40, 0);
    // The roll is applied in the already pitched frame, so removing it must give back exactly the
    // pitch and yaw.
    engine::Quaternion rolled = pitched * engine::Quaternion::Euler(0, 0, 30);
    Math::CorrectRotationUp(rolled);
    EXPECT_LT(engine::Quaternion::Angle(rolled, pitched), 0.01f);
}

TEST(CameraMathTest, SmoothDampReachesWithoutPassing) {
    float velocity = 0;
    float value = 0;
    for (int i = 0; i < 200; ++i) {
        // The velocity is carried from call to call by reference, and losing it would restart the
        // motion each step. The 200 steps cover 4 s, forty times the smooth time.
        value = Math::SmoothDamp(value, 1.0f, velocity, 0.1f, 1000.0f, 0.02f);
        ASSERT_LE(value, 1.0f);
    }
    EXPECT_NEAR(value, 1.0f, 1e-4f);
    // A step that would pass the target stops on it.
    velocity = 100.0f;
    EXPECT_EQ(Math::SmoothDamp(0.0f, 1.0f, velocity, 0.1f, 1000.0f, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
    // The speed limit caps the change per smooth time.
    velocity = 0.0f;
    // The expected 0.1 is the limit of 1000 times a smooth time of 0.0001, the floor used in place
    // of the given 0.
    EXPECT_NEAR(Math::SmoothDamp(0.0f, 1.0f, velocity, 0.0f, 1000.0f, 1.0f), 0.1f, 1e-6f);
}

TEST(CameraMathTest, ThreePlanesMeetInOnePoint) {
    const engine::Plane x(engine::Vector3(1, 0, 0), engine::Vector3(2, 0, 0));
    const engine::Plane y(engine::Vector3(0, 1, 0), engine::Vector3(0, 3, 0));
    const engine::Plane z(engine::Vector3(0, 0, 1), engine::Vector3(0, 0, -4));
    EXPECT_EQ(Math::Intersection3Planes(x, y, z), engine::Vector3(2, 3, -4));
    // Two identical planes have no single common point, so callers must be ready for a result that
    // is not finite.
    EXPECT_FALSE(std::isfinite(Math::Intersection3Planes(x, x, z).x));
}

} // namespace
