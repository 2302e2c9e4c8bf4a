/*
 * Implements the scalar helpers that are too long to inline: angle and range wrapping, movement
 * towards a target, integer rounding, powers of two, noise and the sRGB curves. The functions keep
 * no state between calls; SmoothDamp's velocity lives with the caller, and the noise table is a
 * compile-time constant. The angle functions reduce to the plain ones after replacing the target
 * by the nearest equivalent angle.
 */
#include "engine/math/Mathf.h"

#include <array>
#include <climits>
#include <cstdint>

#include "engine/math/VectorOps.h"

namespace engine {

namespace {

// Truncation, with INT_MIN for NaN and values out of range (what x86 conversion gives),
// so no input is undefined behaviour.
int ToInt(float f) {
    // The test is negated so that NaN, which fails both comparisons, is caught too. The upper
    // limit is exclusive because 2^31 is already one past the largest int.
    if (!(f >= -2147483648.0f && f < 2147483648.0f)) {
        return INT_MIN;
    }
    return static_cast<int>(f);
}

template <class T> T MinOf(std::initializer_list<T> values) {
    if (values.size() == 0) {
        return T(0);
    }
    // Starting from the first element rather than 0 keeps lists of purely positive values right. A
    // NaN in first place stays, while a later one is skipped because comparing with it is false.
    T result = *values.begin();
    for (T v : values) {
        if (v < result) {
            result = v;
        }
    }
    return result;
}

template <class T> T MaxOf(std::initializer_list<T> values) {
    if (values.size() == 0) {
        return T(0);
    }
    T result = *values.begin();
    for (T v : values) {
        if (v > result) {
            result = v;
        }
    }
    return result;
}

// A fixed permutation, shuffled once with a fixed seed, so noise is the same every run.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) {
        p[i] = static_cast<std::uint8_t>(i);
    }
    // The xorshift steps below would stay at 0 forever from a zero state, so the seed must not be
    // 0. Changing it changes the noise everywhere.
    std::uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Picks from 0..i, the part not yet settled, so swapping keeps each byte value present
        // exactly once.
        const int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    // The second copy lets PerlinNoise add offsets without wrapping them: its largest index is 255
    // + 255 + 1 = 511.
    std::array<std::uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i) {
        doubled[i] = p[i & 255];
    }
    return doubled;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

// Eases 0..1 with zero slope at both ends, so neighbouring noise cells join without visible
// creases. Fade(0.5) is 0.5.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// The low three bits choose one of eight directions, and the result is the dot product of that
// direction with the offset from the corner.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

} // namespace

float Mathf::Min(std::initializer_list<float> values) {
    return MinOf(values);
}
int Mathf::Min(std::initializer_list<int> values) {
    return MinOf(values);
}
float Mathf::Max(std::initializer_list<float> values) {
    return MaxOf(values);
}
int Mathf::Max(std::initializer_list<int> values) {
    return MaxOf(values);
}

float Mathf::LerpAngle(float a, float b, float t) {
    // Turns the short way round: from 350 to 10 the delta is 20, so halfway gives 360. The result
    // is not wrapped back into 0..360.
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself avoids both overshoot and rounding residue. A negative maxDelta
    // fails this test and moves away from the target.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float deltaAngle = DeltaAngle(current, target);
    if (-maxDelta < deltaAngle && deltaAngle < maxDelta) {
        return target;
    }
    // Aims at the equivalent angle nearest to current, so 350 towards 10 with a maxDelta of 15
    // gives 365.
    return MoveTowards(current, current + deltaAngle, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Exactly opposite angles keep +180 rather than becoming -180.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::Repeat(float t, float length) {
    // floor makes negative input wrap upwards: -1 with length 3 gives 2. Rounding can push the
    // difference slightly out of range, hence the clamp; length itself is a possible result.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds the second half of the double period back: with length 3, t = 4 gives 3 - 1 = 2.
    return length - std::fabs(t - length);
}

float Mathf::Gamma(float value, float absmax, float gamma) {
    const bool negative = value < 0.0f;
    // The curve is applied to the magnitude and the sign put back afterwards, as a fractional
    // power of a negative number is NaN. Magnitudes above absmax pass through unchanged.
    const float absValue = std::fabs(value);
    if (absValue > absmax) {
        return negative ? -absValue : absValue;
    }
    const float result = std::pow(absValue / absmax, gamma) * absmax;
    return negative ? -result : result;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    const detail::SpringStep step = detail::SpringStepOf(smoothTime, deltaTime);
    const float omega = step.omega;
    const float exp = step.decay;
    float change = current - target;
    const float originalTo = target;

    // Limiting the distance limits the speed. The target is then moved to match the shortened
    // distance, which is why the real one is kept in originalTo.
    const float maxChange = maxSpeed * step.smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;

    // Needs the velocity from before this step, so it must be computed ahead of the next line.
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;

    // Never overshoot: land on the target and stop.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        // A zero frame time would divide 0 by 0; the velocity is simply spent.
        currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    // From 350 to 10 the spring is given 370, so it moves 20 degrees forward instead of 340 back.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, so 1000000 and 1000000.5 match. Near
    // zero that would vanish, and a few denormal steps take over.
    return std::fabs(b - a) < Max(0.000001f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

int Mathf::CeilToInt(float f) {
    return ToInt(std::ceil(f));
}
int Mathf::FloorToInt(float f) {
    return ToInt(std::floor(f));
}
int Mathf::RoundToInt(float f) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return ToInt(std::nearbyint(f));
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) {
        return 0;
    }
    // Subtracting 1 first lets exact powers map to themselves. The shifts then fill the bits below
    // the highest one: 5 becomes 4, then 7, then 8.
    std::uint32_t v = static_cast<std::uint32_t>(value) - 1u;
    v |= v >> 16;
    v |= v >> 8;
    v |= v >> 4;
    v |= v >> 2;
    v |= v >> 1;
    v += 1u;
    // Past 2^30 the next power does not fit in an int and wraps, as 32-bit arithmetic does.
    return static_cast<int>(v);
}

int Mathf::ClosestPowerOfTwo(int value) {
    const int nextPower = NextPowerOfTwo(value);
    const int previousPower = static_cast<int>(static_cast<std::uint32_t>(nextPower) >> 1);
    // A tie goes to the larger power, so 6 gives 8 while 5 gives 4. The unsigned and 64-bit steps
    // keep a next power of 2^31 positive in the comparison.
    if (static_cast<long long>(value) - previousPower <
        static_cast<long long>(static_cast<std::uint32_t>(nextPower)) - value) {
        return previousPower;
    }
    return nextPower;
}

float Mathf::PerlinNoise(float x, float y) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // Masking repeats the pattern every 256 units and gives a valid index for negative cells as
    // well.
    const int xi = static_cast<int>(static_cast<long long>(fx) & 255);
    const int yi = static_cast<int>(static_cast<long long>(fy) & 255);
    const float xf = x - fx;
    const float yf = y - fy;
    const float u = Fade(xf);
    const float v = Fade(yf);
    const int a = kPermutation[xi] + yi;
    const int b = kPermutation[xi + 1] + yi;
    // Blends the four corner values, first along x and then along y. At whole-number coordinates
    // the corner contribution is 0, so the result is exactly 0.5.
    const float x1 = LerpUnclamped(Gradient(kPermutation[a], xf, yf),
                                   Gradient(kPermutation[b], xf - 1.0f, yf), u);
    const float x2 = LerpUnclamped(Gradient(kPermutation[a + 1], xf, yf - 1.0f),
                                   Gradient(kPermutation[b + 1], xf - 1.0f, yf - 1.0f), u);
    // The raw value lies in about -1..1.
    return (LerpUnclamped(x1, x2, v) + 1.0f) * 0.5f;
}

// Below 1 this is the sRGB curve with its straight part near black. Brighter values follow a plain
// 2.2 power, which also passes through 1, so the two meet without a jump.
float Mathf::GammaToLinearSpace(float value) {
    if (value <= 0.04045f) {
        return value / 12.92f;
    }
    if (value < 1.0f) {
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    }
    return std::pow(value, 2.2f);
}

// Mirrors GammaToLinearSpace, but cuts negative input to 0 where that function scales it.
float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0f) {
        return 0.0f;
    }
    if (value <= 0.0031308f) {
        return 12.92f * value;
    }
    if (value < 1.0f) {
        return 1.055f * std::pow(value, 0.4166667f) - 0.055f;
    }
    return std::pow(value, 0.45454545f);
}

} // namespace engine
