#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Game::Character::Utils {

// Blend curves between two values. No clamp: t outside [0, 1] extrapolates along the curve.
class Interpolation {
public:
    [[nodiscard]] static float Lerp(float a, float b, float t);

    // Smoothstep, f = 3t² − 2t³: slow at both ends.
    [[nodiscard]] static float LerpS(float a, float b, float t);
    [[nodiscard]] static engine::Vector2 LerpS(const engine::Vector2& a, const engine::Vector2& b,
                                               float t);
    [[nodiscard]] static engine::Vector3 LerpS(const engine::Vector3& a, const engine::Vector3& b,
                                               float t);

    // f = t + t² − t³: leaves fast, arrives slowly.
    [[nodiscard]] static float LerpS2(float a, float b, float t);
    [[nodiscard]] static engine::Vector2 LerpS2(const engine::Vector2& a, const engine::Vector2& b,
                                                float t);
    [[nodiscard]] static engine::Vector3 LerpS2(const engine::Vector3& a, const engine::Vector3& b,
                                                float t);

    // f = 1 − t − t² + t³: runs from b back to a.
    [[nodiscard]] static float LerpS3(float a, float b, float t);
    [[nodiscard]] static engine::Vector2 LerpS3(const engine::Vector2& a, const engine::Vector2& b,
                                                float t);
    [[nodiscard]] static engine::Vector3 LerpS3(const engine::Vector3& a, const engine::Vector3& b,
                                                float t);

    // f = tⁿ.
    [[nodiscard]] static float LerpExpN(float a, float b, float t, float n);
    [[nodiscard]] static float EaseInOutCubic(float t, float b, float c, float d);
    [[nodiscard]] static engine::Vector3 Cubic(const engine::Vector3& y0, const engine::Vector3& y1,
                                               const engine::Vector3& y2, const engine::Vector3& y3,
                                               float t);
    [[nodiscard]] static engine::Vector3 CatmullRom(const engine::Vector3& p0,
                                                    const engine::Vector3& p1,
                                                    const engine::Vector3& p2,
                                                    const engine::Vector3& p3, float t);
};

} // namespace Game::Character::Utils
