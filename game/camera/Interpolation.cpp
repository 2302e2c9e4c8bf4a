/*
 * Provides stateless blends and splines. The LerpS variants share one scheme: a curve F1, F2 or F3
 * turns t into a blend share, and Mix applies that share to floats or vectors alike. The two
 * splines run from their second point to their third and use the outer points only to shape the
 * tangents.
 */
#include "game/camera/Interpolation.h"

#include <cmath>

namespace Game::Character::Utils {

namespace {

// The slope is zero at both ends; t = 0.25 gives 0.15625.
float F1(float t) {
    return 3.0f * t * t - 2.0f * t * t * t;
}
// The slope falls from 1 at the start to 0 at the end; t = 0.5 gives 0.625.
float F2(float t) {
    return t + t * t - t * t * t;
}
// This is 1 - F2(t), so LerpS3 equals LerpS2 with a and b exchanged.
float F3(float t) {
    return 1.0f - t - t * t + t * t * t;
}

template <class V> V Mix(const V& a, const V& b, float f) {
    return a * (1.0f - f) + b * f;
}

} // namespace

float Interpolation::Lerp(float a, float b, float t) {
    return (1.0f - t) * a + t * b;
}

float Interpolation::LerpS(float a, float b, float t) {
    return Mix(a, b, F1(t));
}
engine::Vector2 Interpolation::LerpS(const engine::Vector2& a, const engine::Vector2& b, float t) {
    return Mix(a, b, F1(t));
}
engine::Vector3 Interpolation::LerpS(const engine::Vector3& a, const engine::Vector3& b, float t) {
    return Mix(a, b, F1(t));
}

float Interpolation::LerpS2(float a, float b, float t) {
    return Mix(a, b, F2(t));
}
engine::Vector2 Interpolation::LerpS2(const engine::Vector2& a, const engine::Vector2& b, float t) {
    return Mix(a, b, F2(t));
}
engine::Vector3 Interpolation::LerpS2(const engine::Vector3& a, const engine::Vector3& b, float t) {
    return Mix(a, b, F2(t));
}

float Interpolation::LerpS3(float a, float b, float t) {
    return Mix(a, b, F3(t));
}
engine::Vector2 Interpolation::LerpS3(const engine::Vector2& a, const engine::Vector2& b, float t) {
    return Mix(a, b, F3(t));
}
engine::Vector3 Interpolation::LerpS3(const engine::Vector3& a, const engine::Vector3& b, float t) {
    return Mix(a, b, F3(t));
}

float Interpolation::LerpExpN(float a, float b, float t, float n) {
    // The power is computed through the logarithm: t = 0.5 and n = 2 give 0.25. For positive n, t
    // = 0 gives exp(-infinity) = 0 and thus a; a negative t gives NaN.
    return Mix(a, b, std::exp(n * std::log(t)));
}

float Interpolation::EaseInOutCubic(float t, float b, float c, float d) {
    const float u = t / (d / 2.0f);
    if (u < 1.0f) {
        return c / 2.0f * u * u * u + b;
    }
    const float v = u - 2.0f;
    return c / 2.0f * (v * v * v + 2.0f) + b;
}

engine::Vector3 Interpolation::Cubic(const engine::Vector3& y0, const engine::Vector3& y1,
                                     const engine::Vector3& y2, const engine::Vector3& y3,
                                     float t) {
    const float t2 = t * t;
    const engine::Vector3 a0 = y3 - y2 - y0 + y1;
    const engine::Vector3 a1 = y0 - y1 - a0;
    // The tangent at y1 is y2 - y0, twice that of CatmullRom.
    const engine::Vector3 a2 = y2 - y0;
    const engine::Vector3 a3 = y1;
    return a0 * (t * t2) + a1 * t2 + a2 * t + a3;
}

engine::Vector3 Interpolation::CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1,
                                          const engine::Vector3& p2, const engine::Vector3& p3,
                                          float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    // The four weights add up to 1 for every t; at t = 0.5 they are -0.0625, 0.5625, 0.5625 and
    // -0.0625.
    const float w0 = t2 - 0.5f * t3 - 0.5f * t;
    const float w1 = 1.5f * t3 - 2.5f * t2 + 1.0f;
    const float w2 = 0.5f * t + 2.0f * t2 - 1.5f * t3;
    const float w3 = 0.5f * t3 - 0.5f * t2;
    return p0 * w0 + p1 * w1 + p2 * w2 + p3 * w3;
}

} // namespace Game::Character::Utils
