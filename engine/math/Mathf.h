/*
 * Collects stateless scalar math as static members, so nothing needs to be constructed. Short
 * functions are inline and many are constexpr, while longer ones are only declared here. Min, Max
 * and Clamp accept mixed arithmetic types, and the interpolation functions share Clamp01. Only
 * SmoothDamp and its angle variant change an argument, the velocity that the caller keeps between
 * frames.
 */
#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace engine {

// Scalar helpers: angles in degrees where named, clamped Lerp, half-to-even rounding.
struct Mathf {
    static constexpr float PI = 3.14159274f;
    // Multiply degrees by this before passing them to Sin, Cos or Tan, which take radians.
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a denormal).
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    [[nodiscard]] static float Sin(float f) { return std::sin(f); }
    [[nodiscard]] static float Cos(float f) { return std::cos(f); }
    [[nodiscard]] static float Tan(float f) { return std::tan(f); }
    // Input outside -1..1 gives NaN, as it does for Acos, so clamp a computed value that may be
    // slightly off.
    [[nodiscard]] static float Asin(float f) { return std::asin(f); }
    [[nodiscard]] static float Acos(float f) { return std::acos(f); }
    [[nodiscard]] static float Atan(float f) { return std::atan(f); }
    // Takes y first. The signs of both arguments select the quadrant, and x may be 0.
    [[nodiscard]] static float Atan2(float y, float x) { return std::atan2(y, x); }
    [[nodiscard]] static float Sqrt(float f) { return std::sqrt(f); }
    [[nodiscard]] static float Pow(float f, float p) { return std::pow(f, p); }
    [[nodiscard]] static float Exp(float power) { return std::exp(power); }
    [[nodiscard]] static float Log(float f) { return std::log(f); }
    // Logarithm of f to base p: Log(8, 2) is 3, give or take rounding.
    [[nodiscard]] static float Log(float f, float p) { return std::log(f) / std::log(p); }
    [[nodiscard]] static float Log10(float f) { return std::log10(f); }
    [[nodiscard]] static float Ceil(float f) { return std::ceil(f); }
    [[nodiscard]] static float Floor(float f) { return std::floor(f); }
    // Half to even (std::nearbyint), not away from zero.
    [[nodiscard]] static float Round(float f) { return std::nearbyint(f); }

    [[nodiscard]] static float Abs(float f) { return std::fabs(f); }
    [[nodiscard]] static double Abs(double f) { return std::fabs(f); }
    // value must be above INT_MIN, whose negation does not fit in an int.
    [[nodiscard]] static constexpr int Abs(int value) { return value < 0 ? -value : value; }

    // Mixed int/float arguments promote to the wider type.
    template <class A, class B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    [[nodiscard]] static constexpr std::common_type_t<A, B> Min(A a, B b) {
        using T = std::common_type_t<A, B>;
        // A comparison with NaN is false, so b is returned: a NaN in a is dropped and one in b
        // comes through.
        return T(a) < T(b) ? T(a) : T(b);
    }
    // Mixing signed and unsigned ints compares as unsigned, so -1 counts as a huge value. Int with
    // float gives float.
    template <class A, class B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    [[nodiscard]] static constexpr std::common_type_t<A, B> Max(A a, B b) {
        using T = std::common_type_t<A, B>;
        return T(a) > T(b) ? T(a) : T(b);
    }
    // An empty list gives 0.
    [[nodiscard]] static float Min(std::initializer_list<float> values);
    [[nodiscard]] static int Min(std::initializer_list<int> values);
    [[nodiscard]] static float Max(std::initializer_list<float> values);
    [[nodiscard]] static int Max(std::initializer_list<int> values);

    template <class T, class L, class H>
    requires std::is_arithmetic_v<T> && std::is_arithmetic_v<L> && std::is_arithmetic_v<H>
    [[nodiscard]] static constexpr std::common_type_t<T, L, H> Clamp(T value, L min, H max) {
        using C = std::common_type_t<T, L, H>;
        // The lower limit is tested first, so with min above max a value below min returns min.
        // NaN passes through unchanged.
        C v = C(value);
        if (v < C(min)) {
            v = C(min);
        } else if (v > C(max)) {
            v = C(max);
        }
        return v;
    }
    // NaN fails both tests and comes back as NaN, so callers that cast the result must catch it
    // first.
    [[nodiscard]] static constexpr float Clamp01(float value) {
        return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    }

    // 1 for zero and positive values.
    [[nodiscard]] static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    [[nodiscard]] static constexpr float Lerp(float a, float b, float t) {
        return a + (b - a) * Clamp01(t);
    }
    // Extrapolates when t is outside 0..1.
    [[nodiscard]] static constexpr float LerpUnclamped(float a, float b, float t) {
        return a + (b - a) * t;
    }
    // Takes the shorter way round and clamps t.
    [[nodiscard]] static float LerpAngle(float a, float b, float t);
    // 0 when a == b.
    [[nodiscard]] static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    [[nodiscard]] static float MoveTowards(float current, float target, float maxDelta);
    [[nodiscard]] static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Shortest signed difference in degrees, in [-180, 180].
    [[nodiscard]] static float DeltaAngle(float current, float target);
    // Wraps t into 0..length, for negative t as well; length must not be 0.
    [[nodiscard]] static float Repeat(float t, float length);
    // Runs from 0 up to length and back down, repeating every 2 * length.
    [[nodiscard]] static float PingPong(float t, float length);
    // Here t is the blend position, not a value between from and to. SmoothStep(0, 10, 0.25)
    // weighs 0.15625 and returns 1.5625, flatter at the ends than Lerp.
    [[nodiscard]] static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    [[nodiscard]] static float Gamma(float value, float absmax, float gamma);

    // Critically damped spring towards target. The frame time is passed in because the
    // clock lives in the time module; the overload without maxSpeed leaves speed unlimited.
    [[nodiscard]] static float SmoothDamp(float current, float target, float& currentVelocity,
                                          float smoothTime, float maxSpeed, float deltaTime);
    // The fifth argument is deltaTime here but maxSpeed in the longer overload. Keep one
    // currentVelocity per smoothed value and pass it back each frame, since it is both read and
    // updated.
    [[nodiscard]] static float SmoothDamp(float current, float target, float& currentVelocity,
                                          float smoothTime, float deltaTime) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
    }
    [[nodiscard]] static float SmoothDampAngle(float current, float target, float& currentVelocity,
                                               float smoothTime, float maxSpeed, float deltaTime);
    [[nodiscard]] static float SmoothDampAngle(float current, float target, float& currentVelocity,
                                               float smoothTime, float deltaTime) {
        return SmoothDampAngle(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
    }

    // Use this instead of == for computed floats; the tolerance grows with the size of the inputs.
    [[nodiscard]] static bool Approximately(float a, float b);

    // Out-of-range and NaN inputs give INT_MIN (what x86 conversion yields) instead of
    // undefined behaviour.
    [[nodiscard]] static int CeilToInt(float f);
    // Rounds down, not towards zero: -1.5 gives -2.
    [[nodiscard]] static int FloorToInt(float f);
    [[nodiscard]] static int RoundToInt(float f);

    [[nodiscard]] static constexpr bool IsPowerOfTwo(int value) {
        // Clearing the lowest set bit leaves 0 when there was just one: 8 & 7 is 0, but 6 & 5 is
        // 4. Zero also passes.
        return (value & (value - 1)) == 0;
    }
    // Returns value itself if it is already a power of two, and 0 for zero or negative input.
    [[nodiscard]] static int NextPowerOfTwo(int value);
    [[nodiscard]] static int ClosestPowerOfTwo(int value);

    // Smooth 2D gradient noise, roughly in 0..1, deterministic for a given point.
    [[nodiscard]] static float PerlinNoise(float x, float y);

    // Works on one channel; Color applies it to r, g and b and leaves alpha alone.
    [[nodiscard]] static float GammaToLinearSpace(float value);
    [[nodiscard]] static float LinearToGammaSpace(float value);
};

} // namespace engine
