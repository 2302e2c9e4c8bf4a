/*
 * Checks float colours against worked values: arithmetic, byte conversion, hue-saturation-value
 * conversion and gamma. Expected colours are compared with the type's own ==, which accepts tiny
 * differences, so rounding in the maths does not fail a case. Hue runs from 0 to 1 for a full
 * turn, not in degrees.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ColorTest, DefaultsConstantsAndArithmetic) {
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color().a, 1.0f);
    EXPECT_EQ(Color::clear.a, 0.0f);
    EXPECT_EQ(Color::grey, Color::gray);
    // Scaling and adding treat alpha like the other channels and do not clamp, so red plus green
    // has alpha 2.
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::red + Color::green, Color(1, 1, 0, 2));
    EXPECT_EQ(Color(0.5f, 1, 1) * Color(0.5f, 0.5f, 0, 0.5f), Color(0.25f, 0.5f, 0, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color::gray);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f), Color(0.1f, 0.2f, 0.300001f)); // approximate
    EXPECT_FLOAT_EQ(Color::white.grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color(1, 0, 0).grayscale(), 0.299f);
    EXPECT_FLOAT_EQ(Color(0.2f, 0.9f, 0.4f).maxColorComponent(), 0.9f);
}

TEST(ColorTest, Color32ConversionsRoundAndClamp) {
    const Color32 bytes = Color(1.0f, 0.5f, -0.3f, 2.0f);
    // 0.5 * 255 = 127.5 rounds up to 128, while -0.3 and 2.0 clamp to 0 and 255.
    EXPECT_EQ(bytes, Color32(255, 128, 0, 255));
    EXPECT_EQ(Color32(Color(std::nanf(""), 0, 0, 1)), Color32(0, 0, 0, 255));
    const Color back = Color32(255, 51, 0, 255);
    EXPECT_EQ(back, Color(1.0f, 0.2f, 0.0f, 1.0f));
    // Byte blends truncate.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(127, 127, 127, 127));
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 10, 0, 0}, 1.5f), Color32(255, 10, 0, 0));
}

TEST(ColorTest, HSVRoundTrip) {
    const struct {
        Color rgb;
        float h, s, v;
    } cases[] = {{Color::red, 0, 1, 1},
                 {Color::green, 1.0f / 3.0f, 1, 1},
                 {Color::blue, 2.0f / 3.0f, 1, 1},
                 {Color::cyan, 0.5f, 1, 1},
                 {Color(0.5f, 0.25f, 0.25f), 0, 0.5f, 0.5f},
                 {Color(0.2f, 0.4f, 0.6f), 7.0f / 12.0f, 2.0f / 3.0f, 0.6f},
                 {Color(0.3f, 0.3f, 0.3f), 0, 0, 0.3f}};
    for (const auto& c : cases) {
        // -1 lies outside every expected result, so an output left unwritten fails.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), c.rgb);
    }
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::red);
    EXPECT_EQ(Color::HSVToRGB(1.5f, 1, 1), Color::cyan);           // hue wraps
    EXPECT_EQ(Color::HSVToRGB(0, 0, 2.0f, false), Color(2, 2, 2)); // grey passes through
    // The lowest channel is 2 * (1 - 0.5) = 1 and red would be 2. With the last argument false,
    // red is cut to 1.
    EXPECT_EQ(Color::HSVToRGB(0, 0.5f, 2.0f, false), Color(1, 1, 1));
}

TEST(ColorTest, GammaAndLinear) {
    const Color c(0.5f, 0.0f, 1.0f, 0.3f);
    const Color linear = c.linear();
    EXPECT_NEAR(linear.r, 0.2140411f, 1e-5f);
    // Alpha is not gamma encoded, so it passes through unchanged.
    EXPECT_EQ(linear.a, 0.3f);
    EXPECT_EQ(linear.gamma(), c);
}

} // namespace
} // namespace engine
