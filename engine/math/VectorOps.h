#pragma once

#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "engine/math/Mathf.h"

// Operations the vector types (and Mathf's SmoothDamp) share, written once in terms of
// their arithmetic, Dot and length. Included by the math sources only; the public names
// stay on each type.
namespace engine::detail {

// The component at index through a table of member pointers; outside the table throws
// std::out_of_range with message(), built only then.
template <class V, class T, std::size_t N, class Message>
T& ComponentAt(V& v, T V::*const (&components)[N], int index, Message message) {
    if (index < 0 || index >= static_cast<int>(N)) {
        throw std::out_of_range(message());
    }
    return v.*components[index];
}

// Integer vectors divide by d only when it is not zero.
inline void CheckDivisor(int d) {
    if (d == 0) {
        throw std::runtime_error("Attempted to divide by zero.");
    }
}

// Zero for vectors shorter than V::kEpsilon.
template <class V> V Normalize(const V& value) {
    const float mag = value.magnitude();
    if (mag > V::kEpsilon) {
        return value / mag;
    }
    return V::zero;
}

template <class V> float Distance(const V& a, const V& b) {
    return (a - b).magnitude();
}

// A negative maxDistanceDelta moves away from target.
template <class V> V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
    const V toVector = target - current;
    const float sqDist = toVector.sqrMagnitude();
    if (sqDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toVector / std::sqrt(sqDist) * maxDistanceDelta;
}

template <class V> V ClampMagnitude(const V& vector, float maxLength) {
    const float sqrMag = vector.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) {
        return vector / std::sqrt(sqrMag) * maxLength;
    }
    return vector;
}

// Unsigned, in degrees; 0 when either vector is (near) zero.
template <class V> float Angle(const V& from, const V& to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < V::kEpsilonNormalSqrt) {
        return 0.0f;
    }
    const float dot = Mathf::Clamp(V::Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

// Zero when onNormal is zero.
template <class V> V Project(const V& vector, const V& onNormal) {
    const float sqrMag = V::Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) {
        return V::zero;
    }
    return onNormal * (V::Dot(vector, onNormal) / sqrMag);
}

// One frame of the critically damped spring behind every SmoothDamp: the smoothing time
// kept away from zero, the spring's frequency, and its decay over the frame (a cheap
// exp(-omega * deltaTime)).
struct SpringStep {
    float smoothTime;
    float omega;
    float decay;
};

[[nodiscard]] inline SpringStep SpringStepOf(float smoothTime, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    return {smoothTime, omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

// Critically damped spring towards target; maxSpeed limits the length of the change.
template <class V>
V SmoothDamp(const V& current, const V& targetIn, V& currentVelocity, float smoothTime,
             float maxSpeed, float deltaTime) {
    const SpringStep step = SpringStepOf(smoothTime, deltaTime);
    const float omega = step.omega;
    const float exp = step.decay;

    V change = current - targetIn;
    const V originalTo = targetIn;
    const float maxChange = maxSpeed * step.smoothTime;
    const float sqrMag = change.sqrMagnitude();
    if (sqrMag > maxChange * maxChange) {
        change = change / std::sqrt(sqrMag) * maxChange;
    }
    const V target = current - change;

    const V temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    V output = target + (change + temp) * exp;

    // Never overshoot: land on the target and stop.
    if (V::Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = V::zero;
    }
    return output;
}

} // namespace engine::detail
