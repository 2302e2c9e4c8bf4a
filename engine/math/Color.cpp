/*
 * Converts colours between float and byte channels, between sRGB and linear, and between RGB and
 * HSV. Byte results pass through ToByte or BlendByte, which bring the value into range before the
 * cast. RGBToHSV picks the dominant channel and leaves the arithmetic to one helper, and HSVToRGB
 * undoes it by splitting the hue circle into six sectors.
 */
#include "engine/math/Color.h"

#include <string>

#include "engine/math/VectorOps.h"

namespace engine {

namespace {

// The order fixes what an index means: 0 is r and 3 is a.
constexpr float Color::*kChannels[] = {&Color::r, &Color::g, &Color::b, &Color::a};

std::uint8_t ToByte(float channel) {
    if (!(channel > 0.0f)) {
        return 0; // also NaN
    }
    // Rounds to the nearest byte, so 0.5 becomes 127.5 and then 128.
    return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
}

std::uint8_t BlendByte(std::uint8_t a, std::uint8_t b, float t) {
    // The difference is taken as int because it can be negative. An unclamped t can push the
    // result outside a byte, and casting such a float is undefined, hence the limits below.
    // Blending 10 to 13 at 0.5 gives 11.5, stored as 11.
    const float value = float(a) + float(int(b) - int(a)) * t;
    if (!(value > 0.0f)) {
        return 0;
    }
    return value >= 255.0f ? 255 : static_cast<std::uint8_t>(value);
}

// The offset is the dominant channel's place on a hue circle of six units: 0 for red, 2 for green,
// 4 for blue. The other two channels shift the hue by at most one unit either way.
void RGBToHSVHelper(float offset, float dominant, float colorOne, float colorTwo, float& h,
                    float& s, float& v) {
    v = dominant;
    // Black has no hue or saturation, and dividing by v would fail.
    if (v == 0.0f) {
        s = 0.0f;
        h = 0.0f;
        return;
    }
    const float smallest = colorOne > colorTwo ? colorTwo : colorOne;
    const float diff = v - smallest;
    if (diff != 0.0f) {
        s = diff / v;
        h = offset + (colorOne - colorTwo) / diff;
    } else {
        s = 0.0f;
        h = offset + (colorOne - colorTwo);
    }
    h /= 6.0f;
    // Red with more blue than green lands below zero: (1, 0, 0.5) gives -0.5 / 6, which wraps to
    // about 0.917.
    if (h < 0.0f) {
        h += 1.0f;
    }
}

} // namespace

Color32 Color32::LerpUnclamped(const Color32& a, const Color32& b, float t) {
    return {BlendByte(a.r, b.r, t), BlendByte(a.g, b.g, t), BlendByte(a.b, b.b, t),
            BlendByte(a.a, b.a, t)};
}

Color::operator Color32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

float& Color::operator[](int index) {
    return detail::ComponentAt(*this, kChannels, index, [index] {
        return "Invalid Color index(" + std::to_string(index) + ")!";
    });
}

float Color::operator[](int index) const {
    // Casting const away lets both overloads share one lookup and its range check; the channel is
    // only read here.
    return const_cast<Color&>(*this)[index];
}

Color Color::linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g),
            Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g),
            Mathf::LinearToGammaSpace(b), a};
}

void Color::RGBToHSV(const Color& rgbColor, float& h, float& s, float& v) {
    // Strict comparisons settle ties: yellow and magenta go to the red branch, cyan to the green
    // one.
    if (rgbColor.b > rgbColor.g && rgbColor.b > rgbColor.r) {
        RGBToHSVHelper(4.0f, rgbColor.b, rgbColor.r, rgbColor.g, h, s, v);
    } else if (rgbColor.g > rgbColor.r) {
        RGBToHSVHelper(2.0f, rgbColor.g, rgbColor.b, rgbColor.r, h, s, v);
    } else {
        RGBToHSVHelper(0.0f, rgbColor.r, rgbColor.g, rgbColor.b, h, s, v);
    }
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color result = white;
    if (s == 0.0f) {
        result.r = result.g = result.b = v;
    } else if (v == 0.0f) {
        result.r = result.g = result.b = 0.0f;
    } else {
        // Hues outside 0..1 wrap rather than turning black.
        const float hue = Mathf::Repeat(h, 1.0f);
        const float sector = hue * 6.0f;
        // Repeat can return exactly 1, which gives index 6 and t 0. The default case then yields
        // {v, p, p}, the same red as hue 0.
        const int index = static_cast<int>(std::floor(sector));
        const float t = sector - float(index);
        // With h 0.5, s 1 and v 1 the sector is 3 and t is 0, so p is 0, q is 1 and case 3 gives
        // cyan (0, 1, 1).
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * t);
        const float u = v * (1.0f - s * (1.0f - t));
        switch (index) {
        case 1:
            result = {q, v, p};
            break;
        case 2:
            result = {p, v, u};
            break;
        case 3:
            result = {p, q, v};
            break;
        case 4:
            result = {u, p, v};
            break;
        case 5:
            result = {v, p, q};
            break;
        default:
            result = {v, u, p};
            break;
        }
        if (!hdr) {
            result.r = Mathf::Clamp01(result.r);
            result.g = Mathf::Clamp01(result.g);
            result.b = Mathf::Clamp01(result.b);
        }
    }
    return result;
}

} // namespace engine
