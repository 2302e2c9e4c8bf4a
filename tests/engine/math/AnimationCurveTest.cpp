/*
 * Checks how a curve is evaluated between, at and beyond its keys, and how edits keep the keys in
 * order. Values between keys follow a cubic shaped by the tangents, the wrap modes decide what
 * happens outside the key range, and each key needs a time of its own.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace engine {
namespace {

TEST(AnimationCurveTest, EvaluatesAtAndBetweenKeys) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 10);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Tangent out of the first key up, into the second down: a bump of a quarter.
    const AnimationCurve bump{Keyframe(0, 0, 0, 1), Keyframe(1, 0, -1, 0)};
    // At 0.25 the ease gives 3 * 0.0625 - 2 * 0.015625 = 0.15625. The bump at 0.5 gets 0.125 from
    // each of its two tangents. The line holds its end values at -1 and 2.
    const struct {
        const AnimationCurve& curve;
        float time;
        float value;
    } cases[] = {{line, 0, 0},  {line, 0.25f, 2.5f}, {line, 1, 10},           {line, -1, 0},
                 {line, 2, 10}, {ease, 0.5f, 0.5f},  {ease, 0.25f, 0.15625f}, {bump, 0.5f, 0.25f},
                 {bump, 0, 0},  {bump, 1, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << "t=" << c.time;
    }
    // An empty curve reads 0, and a single key gives its value at any time.
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(2, 7)}).Evaluate(-10), 7.0f);
    EXPECT_EQ(AnimationCurve::Constant(0, 5, 3).Evaluate(2.5f), 3.0f);
    // Equal start and end times leave one key instead of two at the same time.
    EXPECT_EQ(AnimationCurve::Linear(1, 4, 1, 9).length(), 1);
}

TEST(AnimationCurveTest, InfiniteTangentSteps) {
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent makes the curve hold the left value until the time of the next key is
    // reached.
    const AnimationCurve step{Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)};
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
    // A key added inside a step is flat and leaves the step in place.
    AnimationCurve edited = step;
    ASSERT_EQ(edited.AddKey(0.5f, 1), 1);
    EXPECT_EQ(edited[1].inTangent, 0.0f);
    EXPECT_EQ(edited[1].outTangent, 0.0f);
    EXPECT_EQ(edited.Evaluate(0.25f), 1.0f);
}

TEST(AnimationCurveTest, WrapModes) {
    AnimationCurve loop = AnimationCurve::Linear(0, 0, 1, 10);
    loop.preWrapMode = WrapMode::Loop;
    loop.postWrapMode = WrapMode::Loop;
    AnimationCurve pingPong = AnimationCurve::Linear(0, 0, 1, 10);
    pingPong.preWrapMode = WrapMode::PingPong;
    pingPong.postWrapMode = WrapMode::PingPong;
    AnimationCurve clamp = AnimationCurve::Linear(0, 0, 1, 10);
    clamp.postWrapMode = WrapMode::ClampForever;
    // Loop repeats the range, so -0.25 reads as 0.75, yet time 1 still gives the end value of 10
    // and not 0. PingPong runs every other pass backwards, so 1.25 reads as 0.75 and 2.25 as 0.25.
    const struct {
        const AnimationCurve& curve;
        float time;
        float value;
    } cases[] = {{loop, 1.25f, 2.5f},      {loop, 1.0f, 10},        {loop, -0.25f, 7.5f},
                 {loop, 3.5f, 5},          {pingPong, 1.25f, 7.5f}, {pingPong, 2.25f, 2.5f},
                 {pingPong, -0.25f, 2.5f}, {clamp, 5, 10},          {clamp, -5, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-4f) << "t=" << c.time;
    }
}

TEST(AnimationCurveTest, EditingKeepsKeysSorted) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 10);
    // The result is the index at which the key was placed, or -1 if it was refused.
    EXPECT_EQ(curve.AddKey(0.5f, 5), 1);
    EXPECT_NEAR(curve.Evaluate(0.25f), 2.5f, 1e-5f); // inserted on the line, shape kept
    EXPECT_EQ(curve.AddKey(0.5f, 8), -1);            // time taken
    EXPECT_EQ(curve.AddKey(Keyframe(-1, 3)), 0);
    ASSERT_EQ(curve.length(), 4);

    // The key at -1 moves past 0, 0.5 and 1, so its index changes from 0 to 3. Indexes held by a
    // caller are out of date after such a move.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 3)), 3);
    EXPECT_EQ(curve[3].time, 2.0f);
    EXPECT_EQ(curve.MoveKey(3, Keyframe(1, 4)), 3); // 1 is taken: keeps time 2
    EXPECT_EQ(curve[3].time, 2.0f);
    EXPECT_EQ(curve[3].value, 4.0f);

    curve.RemoveKey(0);
    EXPECT_EQ(curve[0].time, 0.5f);
    EXPECT_THROW(curve.RemoveKey(5), std::out_of_range);
    EXPECT_THROW((void)curve[-1], std::out_of_range);

    // The keys are given out of order and must come back sorted by time.
    curve.SetKeys({Keyframe(3, 0), Keyframe(1, 0), Keyframe(2, 0)});
    EXPECT_EQ(curve[0].time, 1.0f);
    EXPECT_EQ(curve[2].time, 3.0f);
}

} // namespace
} // namespace engine
