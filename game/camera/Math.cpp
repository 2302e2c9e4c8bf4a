/*
 * Holds the stateless arithmetic behind the cameras: directions to angles and back, value ranges,
 * smoothing over time and the corners of the near plane. ToSpherical and ToCartesian are a pair,
 * so a mode can turn its forward vector into angles, change them and build the vector again.
 * SmoothDamp needs its caller to keep velocity between calls.
 */
#include "game/camera/Math.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Game::Character::Utils {

// A vertical direction causes no division by zero: (0, 1, 0) gives rotX 0 and rotZ π/2, with its
// heading lost.
void Math::ToSpherical(const engine::Vector3& dir, float& rotX, float& rotZ) {
    rotX = std::atan2(dir.x, dir.z);
    rotZ = std::atan2(dir.y, std::sqrt(dir.x * dir.x + dir.z * dir.z));
}

void Math::ToCartesian(float rotX, float rotZ, engine::Vector3& dir) {
    dir = engine::Vector3(std::cos(rotZ) * std::sin(rotX), std::sin(rotZ),
                          std::cos(rotZ) * std::cos(rotX));
}

engine::Vector3 Math::VectorXZ(const engine::Vector3& v) {
    return engine::Vector3(v.x, 0.0f, v.z).normalized();
}

void Math::CorrectRotationUp(engine::Quaternion& rotation) {
    rotation =
        engine::Quaternion::LookRotation(rotation * engine::Vector3::forward, engine::Vector3::up);
}

void Math::ToPIRange(float& angle) {
    constexpr float pi = std::numbers::pi_v<float>;
    if (angle < -pi) {
        angle += 2.0f * pi;
    } else if (angle > pi) {
        angle -= 2.0f * pi;
    }
}

float Math::ExpN(float x, float n) {
    return std::exp(n * std::log(x));
}

float Math::NormalizeValueInRange(float a, float min, float max) {
    if (max <= min) {
        return 1.0f;
    }
    return (std::clamp(a, min, max) - min) / (max - min);
}

float Math::DeNormalizeValueInRange(float a, float min, float max) {
    return (max - min) * std::clamp(a, 0.0f, 1.0f) + min;
}

float Math::ConvergeToValue(float target, float val, float timeRel, float speedPerSec) {
    const float step = timeRel * speedPerSec;
    // Capping at the target stops an overshoot: from 9 toward 10 with a step of 2 the result is
    // 10, not 11.
    if (val > target) {
        return std::max(val - step, target);
    }
    return std::min(val + step, target);
}

float Math::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                       float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x), the decay of a critically damped spring.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float requested = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the gap limits the speed: with maxSpeed 2 and smoothTime 0.5 a gap of 8 counts as
    // 1. The target is then moved to match, which is why requested keeps the caller's value.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the step has reached or passed the requested value from either side; landing on it
    // and clearing velocity prevents a swing back.
    if ((requested - current > 0.0f) == (output > requested)) {
        output = requested;
        velocity = 0.0f;
    }
    return output;
}

std::vector<engine::Vector3> Math::GetNearPlanePoints(const engine::Camera& camera) {
    const auto planes = engine::GeometryUtility::CalculateFrustumPlanes(camera);
    enum { Left, Right, Bottom, Top, Near, Far };
    return {Intersection3Planes(planes[Right], planes[Bottom], planes[Near]),
            Intersection3Planes(planes[Right], planes[Top], planes[Near]),
            Intersection3Planes(planes[Left], planes[Top], planes[Near]),
            Intersection3Planes(planes[Left], planes[Bottom], planes[Near])};
}

engine::Vector3 Math::Intersection3Planes(const engine::Plane& p0, const engine::Plane& p1,
                                          const engine::Plane& p2) {
    const engine::Vector3& a = p0.normal;
    const engine::Vector3& b = p1.normal;
    const engine::Vector3& c = p2.normal;
    const engine::Vector3 bc = engine::Vector3::Cross(b, c);
    const engine::Vector3 ca = engine::Vector3::Cross(c, a);
    const engine::Vector3 ab = engine::Vector3::Cross(a, b);
    const float det = engine::Vector3::Dot(a, bc);
    // Solves normal · point + distance = 0 for the three planes at once. Unit planes x = 2, y = 3
    // and z = 4 have distances -2, -3 and -4 and give (2, 3, 4).
    return (bc * -p0.distance - ca * p1.distance - ab * p2.distance) / det;
}

} // namespace Game::Character::Utils
