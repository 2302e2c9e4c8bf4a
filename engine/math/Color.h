/*
 * Defines the byte colour and the float colour, with implicit conversions between them and to and
 * from a 4D vector. Blending, arithmetic and named constants are constexpr on the float type,
 * while conversions that need rounding or power curves are defined out of line. Arithmetic works
 * channel by channel, alpha included, and does not clamp; values are brought into 0..1 when
 * converting to bytes.
 */
#pragma once

#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

// 8-bit colour, as textures and vertex colours store it.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    // A default Color32 is transparent, unlike a default Color, whose alpha starts at 1.
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
        : r(r), g(g), b(b), a(a) {}

    // Truncates each channel after blending.
    [[nodiscard]] static Color32 Lerp(const Color32& a, const Color32& b, float t) {
        // With t held to 0..1 the blend cannot leave the range between a and b.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    [[nodiscard]] static Color32 LerpUnclamped(const Color32& a, const Color32& b, float t);
};

// Bytes are compared exactly, unlike the float colours below.
[[nodiscard]] constexpr bool operator==(const Color32& a, const Color32& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
[[nodiscard]] constexpr bool operator!=(const Color32& a, const Color32& b) {
    return !(a == b);
}

// Linear floating-point colour; channels are nominally 0..1 but may exceed 1 (HDR).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    // Three-channel colours are opaque; HSVToRGB relies on this when it builds its result from r,
    // g and b alone.
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    // Maps 0..255 onto 0..1, so 255 becomes exactly 1 and 128 about 0.502. Converting back rounds
    // to the nearest byte and restores the original.
    constexpr Color(const Color32& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    // Channels map in order, r to x through a to w, and the operator below is the reverse.
    constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }
    // Clamped to 0..1 and rounded half to even into bytes; NaN reads as 0.
    [[nodiscard]] operator Color32() const;

    // Throws std::out_of_range("Invalid Color index(<i>)!") outside 0..3.
    [[nodiscard]] float& operator[](int index);
    // Returns a copy, so a const colour cannot be changed through it.
    [[nodiscard]] float operator[](int index) const;

    // The weights add up to 1, so white stays 1 while pure green gives 0.587. Alpha is ignored.
    [[nodiscard]] constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Leaves alpha out; a result above 1 marks an HDR colour.
    [[nodiscard]] constexpr float maxColorComponent() const {
        return Mathf::Max(Mathf::Max(r, g), b);
    }
    // sRGB to linear and back, alpha untouched.
    [[nodiscard]] Color linear() const;
    // Negative channels come out as 0, so they do not survive a round trip through linear().
    [[nodiscard]] Color gamma() const;

    [[nodiscard]] static constexpr Color Lerp(const Color& a, const Color& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // A t outside 0..1 extrapolates: from 0.2 to 0.6 at 1.5 gives 0.8.
    [[nodiscard]] static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    // Hue, saturation and value each in 0..1.
    static void RGBToHSV(const Color& rgbColor, float& h, float& s, float& v);
    // Hue wraps around 0..1; without hdr the result is clamped to 0..1. Alpha is 1.
    [[nodiscard]] static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    // These are declared const here and defined as constexpr after the class, because a constexpr
    // member of type Color needs Color to be complete.
    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color clear;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// Alpha is 0 as well, which sets this apart from black.
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
// Yellow is slightly warm, not pure (1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};

// Alpha is added too, so the sum of two opaque colours has an alpha of 2.
[[nodiscard]] constexpr Color operator+(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
[[nodiscard]] constexpr Color operator-(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
// Multiplying by white leaves a colour unchanged, which makes this the way to tint.
[[nodiscard]] constexpr Color operator*(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
// Scales alpha along with the rest: halving an opaque colour also makes its alpha 0.5. Set alpha
// again afterwards if only the brightness should change.
[[nodiscard]] constexpr Color operator*(const Color& a, float d) {
    return {a.r * d, a.g * d, a.b * d, a.a * d};
}
[[nodiscard]] constexpr Color operator*(float d, const Color& a) {
    return a * d;
}
// d must not be 0; there is no check, and the channels would turn infinite or NaN.
[[nodiscard]] constexpr Color operator/(const Color& a, float d) {
    return {a.r / d, a.g / d, a.b / d, a.a / d};
}
constexpr Color& operator+=(Color& a, const Color& b) {
    return a = a + b;
}
constexpr Color& operator-=(Color& a, const Color& b) {
    return a = a - b;
}
constexpr Color& operator*=(Color& a, const Color& b) {
    return a = a * b;
}
constexpr Color& operator*=(Color& a, float d) {
    return a = a * d;
}
constexpr Color& operator/=(Color& a, float d) {
    return a = a / d;
}
// Approximate, through the 4D vector comparison.
[[nodiscard]] constexpr bool operator==(const Color& a, const Color& b) {
    // The explicit conversions select the Vector4 comparison; a plain a == b here would call this
    // operator again without end.
    return Vector4(a) == Vector4(b);
}
[[nodiscard]] constexpr bool operator!=(const Color& a, const Color& b) {
    return !(a == b);
}

} // namespace engine
