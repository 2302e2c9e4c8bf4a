/*
 * Samples gradients at chosen times and compares the colours, covering default keys, blending and
 * fixed steps. Colour keys and alpha keys are separate lists with their own times.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(GradientTest, NewGradientIsOpaqueWhite) {
    const Gradient gradient;
    EXPECT_EQ(gradient.Evaluate(0.3f), Color::white);
    Gradient empty;
    empty.SetKeys({}, {});
    EXPECT_EQ(empty.Evaluate(0.3f), Color::white);
}

TEST(GradientTest, BlendInterpolatesColourAndAlphaSeparately) {
    Gradient gradient;
    // The colour keys are given out of time order on purpose. At 0.5 the colour is midway between
    // the keys at 0.25 and 0.75, while alpha is 1 - 0.5.
    gradient.SetKeys({{Color::blue, 0.75f}, {Color::red, 0.25f}}, {{1, 0}, {0, 1}});
    const struct {
        float time;
        Color color;
    } cases[] = {{0.0f, {1, 0, 0, 1}},
                 {0.25f, {1, 0, 0, 0.75f}},
                 {0.5f, {0.5f, 0, 0.5f, 0.5f}},
                 {0.75f, {0, 0, 1, 0.25f}},
                 {1.0f, {0, 0, 1, 0}}};
    for (const auto& c : cases) {
        EXPECT_EQ(gradient.Evaluate(c.time), c.color) << "t=" << c.time;
    }
}

TEST(GradientTest, FixedHoldsEachKeyUpToItsTime) {
    Gradient gradient;
    gradient.mode = GradientMode::Fixed;
    gradient.SetKeys({{Color::red, 0.25f}, {Color::green, 0.5f}, {Color::blue, 1.0f}},
                     {{1, 0.3f}, {0.5f, 1.0f}});
    // A key's value holds up to and including its own time: 0.25 is still red, 0.3 is green. Past
    // the last alpha key, 0.5 stays.
    const struct {
        float time;
        Color color;
    } cases[] = {{0.1f, Color::red},      {0.25f, Color::red},     {0.3f, Color::green},
                 {0.5f, {0, 1, 0, 0.5f}}, {0.6f, {0, 0, 1, 0.5f}}, {1.0f, {0, 0, 1, 0.5f}}};
    for (const auto& c : cases) {
        EXPECT_EQ(gradient.Evaluate(c.time), c.color) << "t=" << c.time;
    }
}

} // namespace
} // namespace engine
