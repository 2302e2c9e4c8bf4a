/*
 * Checks the scalar maths functions, mostly through tables of inputs and expected results. Loops
 * print the input on failure where the table row would otherwise be hard to find. The damping
 * tests instead run many frames, feeding each returned value and the velocity, which is updated by
 * reference, into the next call.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>

namespace engine {
namespace {

// One table row: two arguments in call order, then the result.
struct Case2 {
    float a;
    float b;
    float expected;
};

struct Case3 {
    float a;
    float b;
    float c;
    float expected;
};

// The turn from a to b is wrapped into the range above -180 up to 180. From 350 to 10 the raw
// difference of -340 becomes 20, and a half turn reads as +180 whichever sign it came with.
TEST(MathfTest, DeltaAngleIsShortestSignedTurn) {
    const Case2 cases[] = {{0, 90, 90},   {0, 270, -90},  {350, 10, 20},  {10, 350, -20},
                           {0, 180, 180}, {0, -180, 180}, {1080, 90, 90}, {-30, 30, 60}};
    for (const Case2& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
    }
}

TEST(MathfTest, RepeatAndPingPong) {
    // The result stays at or above 0 and below the length, even for negative input: -1 over 3
    // gives 2, and 3 over 3 gives 0.
    const Case2 repeat[] = {{5, 3, 2}, {-1, 3, 2}, {3, 3, 0}, {7.5f, 2.5f, 0}, {0.5f, 1, 0.5f}};
    for (const Case2& c : repeat) {
        EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-5f) << c.a << " % " << c.b;
    }
    // The value climbs to the length and comes back with a period of twice the length: 4 over 3 is
    // one past the top, so 2.
    const Case2 pingPong[] = {{0, 3, 0}, {1, 3, 1}, {4, 3, 2}, {6, 3, 0}, {7, 3, 1}, {-1, 3, 1}};
    for (const Case2& c : pingPong) {
        EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-5f) << c.a << " over " << c.b;
    }
}

TEST(MathfTest, InterpolationTables) {
    // The range may run downwards: (2.5 - 10) / (0 - 10) = 0.75. Results clamp to 0..1, and equal
    // ends give 0 instead of dividing by zero.
    const Case3 inverseLerp[] = {
        {0, 10, 5, 0.5f}, {10, 0, 2.5f, 0.75f}, {0, 10, -5, 0}, {0, 10, 15, 1}, {5, 5, 5, 0}};
    for (const Case3& c : inverseLerp) {
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.c), c.expected);
    }
    // The third number is the largest step. It stops at the target, and a negative step moves away
    // from it.
    const Case3 moveTowards[] = {{0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {0, 10, -3, -3}};
    for (const Case3& c : moveTowards) {
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.a, c.b, c.c), c.expected);
    }
    // Half of the shortest turn is added to the start without wrapping the result: 350 + 20 / 2 =
    // 360, and 0 - 90 / 2 = -45.
    const Case3 lerpAngle[] = {
        {0, 270, 0.5f, -45}, {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 90, 2, 90}};
    for (const Case3& c : lerpAngle) {
        EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, c.c), c.expected, 1e-4f);
    }
    // When the step covers the whole turn, the target comes back as it was given, 10 and not 370.
    const Case3 moveTowardsAngle[] = {{350, 10, 5, 355}, {350, 10, 30, 10}, {10, 350, 5, 5}};
    for (const Case3& c : moveTowardsAngle) {
        EXPECT_NEAR(Mathf::MoveTowardsAngle(c.a, c.b, c.c), c.expected, 1e-4f);
    }
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // 3t² - 2t³ at t = 0.25 is 0.1875 - 0.03125 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
}

// Ties go to the even neighbour, so 1.5 and 2.5 both round to 2 and -0.5 rounds to 0.
TEST(MathfTest, RoundingIsHalfToEven) {
    const struct {
        float value;
        int round;
        int floor;
        int ceil;
    } cases[] = {{0.5f, 0, 0, 1},     {1.5f, 2, 1, 2},     {2.5f, 2, 2, 3}, {-0.5f, 0, -1, 0},
                 {-1.5f, -2, -2, -1}, {-2.5f, -2, -3, -2}, {3.7f, 4, 3, 4}, {-3.7f, -4, -4, -3}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
        EXPECT_EQ(Mathf::Round(c.value), float(c.round)) << c.value;
    }
    // No undefined conversion for values an int cannot hold.
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(1e20f), INT_MIN);
}

TEST(MathfTest, SignClampMinMax) {
    // Zero counts as positive, whatever its sign bit, so the result is never 0.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(-0.5f, 0, 1), 0.0f);
    // Mixed arguments promote to float.
    EXPECT_FLOAT_EQ(Mathf::Max(0, 2.5f), 2.5f);
    EXPECT_EQ(Mathf::Min({3, 1, 2}), 1);
    EXPECT_FLOAT_EQ(Mathf::Max({1.0f, 4.0f, 2.0f}), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

TEST(MathfTest, ApproximatelyAndPowersOfTwo) {
    // The tolerance grows with the size of the values: 0.5 is accepted at a million, yet 0.0001 is
    // refused at 1. Near zero an absolute margin has to take over.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));

    // Zero counts as a power of two. In the closest column 5 goes down to 4, and 3, equally far
    // from 2 and 4, goes up.
    const struct {
        int value;
        int next;
        int closest;
        bool power;
    } cases[] = {{0, 0, 0, true},  {1, 1, 1, true},    {3, 4, 4, false},    {5, 8, 4, false},
                 {7, 8, 8, false}, {16, 16, 16, true}, {17, 32, 16, false}, {100, 128, 128, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.power) << c.value;
    }
}

TEST(MathfTest, GammaKeepsSignAndPassesValuesBeyondMax) {
    // The power is applied to the magnitude and the sign put back. A magnitude above the maximum,
    // here 2 against 1, is returned unchanged.
    EXPECT_FLOAT_EQ(Mathf::Gamma(0.5f, 1.0f, 2.0f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::Gamma(-0.5f, 1.0f, 2.0f), -0.25f);
    EXPECT_FLOAT_EQ(Mathf::Gamma(2.0f, 1.0f, 2.0f), 2.0f);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(0.5f)), 0.5f, 1e-5f);
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.2140411f, 1e-5f);
}

TEST(MathfTest, SmoothDampFirstStepMatchesTheSpringFormula) {
    float velocity = 0.0f;
    const float value = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 1.0f, 0.1f);
    // With rate 2 / 1 and step 2 * 0.1 = 0.2, the decay is 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 *
    // 0.008) = 0.818947. The value is 1 - 1.2 * 0.818947 and the velocity 0.4 * 0.818947.
    EXPECT_NEAR(value, 0.0172636f, 1e-6f);
    EXPECT_NEAR(velocity, 0.327579f, 1e-5f);
}

TEST(MathfTest, SmoothDampReachesTargetWithoutOvershoot) {
    float current = 0.0f;
    float velocity = 0.0f;
    float previous = current;
    for (int frame = 0; frame < 300; ++frame) {
        current = Mathf::SmoothDamp(current, 10.0f, velocity, 0.3f, 1.0f / 30.0f);
        // ASSERT ends the test at the first bad frame, so one fault does not print hundreds of
        // failures.
        ASSERT_LE(current, 10.0f) << "frame " << frame;
        ASSERT_GE(current, previous) << "frame " << frame;
        previous = current;
    }
    EXPECT_NEAR(current, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(MathfTest, SmoothDampSpeedStaysUnderMaxSpeed) {
    constexpr float dt = 1.0f / 30.0f;
    float current = 0.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 600 && current < 100.0f; ++frame) {
        const float next = Mathf::SmoothDamp(current, 100.0f, velocity, 0.5f, 5.0f, dt);
        // Speed is measured from the positions, not from the velocity output. The 0.1% margin
        // absorbs float rounding.
        ASSERT_LE((next - current) / dt, 5.0f * 1.001f) << "frame " << frame;
        current = next;
    }
    // At 5 units a second the target is still far after 600 frames (20 s -> at most 100).
    EXPECT_GT(current, 90.0f);
}

TEST(MathfTest, SmoothDampWithZeroFrameTimeStaysFinite) {
    float velocity = 0.0f;
    // Already at the target, a velocity worked out as distance over frame time would be 0 / 0,
    // hence the finite check.
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.2f, 0.0f), 3.0f);
    EXPECT_TRUE(std::isfinite(velocity));
    velocity = 2.0f;
    // With no time passed, neither the position nor the velocity may change.
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(1.0f, 3.0f, velocity, 0.2f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(velocity, 2.0f);
}

TEST(MathfTest, SmoothDampAngleTakesTheShortWayRound) {
    float angle = 350.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        const float next = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, 1.0f / 30.0f);
        // The angle must keep rising through 360, so it ends near 370, not 10. That is why the
        // final check uses DeltaAngle.
        ASSERT_GE(next, angle) << "frame " << frame;
        angle = next;
    }
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-3f);
}

TEST(MathfTest, PerlinNoiseIsDeterministicSmoothAndInRange) {
    // The extremes start at the opposite ends of the range, so samples pull them apart.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 400; ++i) {
        // The index is split into a 20 by 20 grid, with fractional steps that land between whole
        // numbers and negative x values included.
        const float x = float(i % 20) * 0.37f - 3.0f;
        const float y = float(i / 20) * 0.41f + 100.0f;
        const float n = Mathf::PerlinNoise(x, y);
        EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
        EXPECT_NEAR(Mathf::PerlinNoise(x + 0.001f, y), n, 0.01f);
        lowest = Mathf::Min(lowest, n);
        highest = Mathf::Max(highest, n);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    // A constant result would pass the other checks, so some spread is demanded.
    EXPECT_GT(highest - lowest, 0.3f);
}

} // namespace
} // namespace engine
