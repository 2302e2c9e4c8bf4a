#pragma once

#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <utility>
#include <vector>

namespace engine {
class Camera;
}

namespace Game::Character::Utils {

// Angles, spherical coordinates, ranges, smoothing and frustum geometry of the camera.
// Angles are radians.
class Math {
public:
    // rotX: heading about the vertical from +z toward +x; rotZ: elevation. Length ignored.
    static void ToSpherical(const engine::Vector3& dir, float& rotX, float& rotZ);
    // The unit vector of those angles.
    static void ToCartesian(float rotX, float rotZ, engine::Vector3& dir);
    // The horizontal part, normalised (zero when there is none).
    [[nodiscard]] static engine::Vector3 VectorXZ(const engine::Vector3& v);
    // Keeps heading and pitch, drops the roll.
    static void CorrectRotationUp(engine::Quaternion& rotation);
    // One wrap into [−π, π]: a value beyond ±3π stays outside.
    static void ToPIRange(float& angle);
    [[nodiscard]] static float Sqr(float x) { return x * x; }
    [[nodiscard]] static float ExpN(float x, float n);
    [[nodiscard]] static bool IsInRange(float a, float min, float max) {
        return min <= a && a <= max;
    }
    // 1 when max <= min.
    [[nodiscard]] static float NormalizeValueInRange(float a, float min, float max);
    [[nodiscard]] static float DeNormalizeValueInRange(float a, float min, float max);
    // Moves toward the target by timeRel·speedPerSec without passing it.
    [[nodiscard]] static float ConvergeToValue(float target, float val, float timeRel,
                                               float speedPerSec);
    [[nodiscard]] static float SmoothDamp(float current, float target, float& velocity,
                                          float smoothTime, float maxSpeed, float deltaTime);
    // The corners of the near plane: right-bottom, right-top, left-top, left-bottom.
    [[nodiscard]] static std::vector<engine::Vector3>
    GetNearPlanePoints(const engine::Camera& camera);
    // Non-finite when the planes share no single point.
    [[nodiscard]] static engine::Vector3
    Intersection3Planes(const engine::Plane& p0, const engine::Plane& p1, const engine::Plane& p2);
    template <class T> static void Swap(T& a, T& b) { std::swap(a, b); }
};

} // namespace Game::Character::Utils
