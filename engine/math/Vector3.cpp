#include "engine/math/Vector3.h"

#include <stdexcept>

namespace engine {

namespace {

// A unit vector perpendicular to the unit vector n.
Vector3 OrthoNormalVector(const Vector3& n) {
    constexpr float kOneOverSqrt2 = 0.70710678f;
    if (std::fabs(n.z) > kOneOverSqrt2) {
        const float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return {0.0f, -n.z * k, n.y * k};
    }
    const float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return {-n.y * k, n.x * k, 0.0f};
}

// Turns v around the unit axis by angle radians (the same sense as Quaternion::AngleAxis).
Vector3 RotateAround(const Vector3& v, const Vector3& axis, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

float ClampedMove(float from, float to, float maxDelta) {
    const float delta = to - from;
    if (delta > 0.0f) {
        return from + Mathf::Min(delta, maxDelta);
    }
    return from - Mathf::Min(-delta, maxDelta);
}

} // namespace

float& Vector3::operator[](int index) {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        throw std::out_of_range("Invalid Vector3 index!");
    }
}

float Vector3::operator[](int index) const {
    return const_cast<Vector3&>(*this)[index];
}

Vector3 Vector3::Normalize(const Vector3& value) {
    const float mag = value.magnitude();
    if (mag > kEpsilon) {
        return value / mag;
    }
    return zero;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) {
        return 0.0f;
    }
    const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = Angle(from, to);
    return unsignedAngle * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float aMag = a.magnitude();
    const float bMag = b.magnitude();
    if (aMag < kEpsilon || bMag < kEpsilon) {
        return LerpUnclamped(a, b, t);
    }
    const float lerpedMagnitude = Mathf::LerpUnclamped(aMag, bMag, t);
    const float dot = Dot(a, b) / (aMag * bMag);
    if (dot > 1.0f - kEpsilon) {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 aNorm = a / aMag;
    if (dot < -1.0f + kEpsilon) {
        // Opposite: any perpendicular axis will do.
        return RotateAround(aNorm, OrthoNormalVector(aNorm), Mathf::PI * t) * lerpedMagnitude;
    }
    const Vector3 axis = Normalize(Cross(a, b));
    return RotateAround(aNorm, axis, std::acos(dot) * t) * lerpedMagnitude;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
    const Vector3 toVector = target - current;
    const float sqDist = toVector.sqrMagnitude();
    if (sqDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    const float dist = std::sqrt(sqDist);
    return current + toVector / dist * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float currentMag = current.magnitude();
    const float targetMag = target.magnitude();
    if (currentMag <= kEpsilon || targetMag <= kEpsilon) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const Vector3 currentNorm = current / currentMag;
    const Vector3 targetNorm = target / targetMag;
    const float dot = Dot(currentNorm, targetNorm);
    if (dot > 1.0f - kEpsilon) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const float newMag = ClampedMove(currentMag, targetMag, maxMagnitudeDelta);
    if (dot < -1.0f + kEpsilon) {
        return RotateAround(currentNorm, OrthoNormalVector(currentNorm), maxRadiansDelta) * newMag;
    }
    const float angle = std::acos(dot);
    const Vector3 axis = Normalize(Cross(currentNorm, targetNorm));
    return RotateAround(currentNorm, axis, Mathf::Min(maxRadiansDelta, angle)) * newMag;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& targetIn,
                            Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector3 change = current - targetIn;
    const Vector3 originalTo = targetIn;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrMag = change.sqrMagnitude();
    if (sqrMag > maxChange * maxChange) {
        change = change / std::sqrt(sqrMag) * maxChange;
    }
    const Vector3 target = current - change;

    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;

    // Never overshoot: land on the target and stop.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = zero;
    }
    return output;
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    const float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) {
        return zero;
    }
    return onNormal * (Dot(vector, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    const float sqrMag = Dot(planeNormal, planeNormal);
    if (sqrMag < Mathf::Epsilon) {
        return vector;
    }
    return vector - planeNormal * (Dot(vector, planeNormal) / sqrMag);
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    const float sqrMag = vector.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) {
        return vector / std::sqrt(sqrMag) * maxLength;
    }
    return vector;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    const float normalMag = normal.magnitude();
    normal = normalMag > kEpsilon ? normal / normalMag : right;
    tangent -= normal * Dot(normal, tangent);
    const float tangentMag = tangent.magnitude();
    tangent = tangentMag < kEpsilon ? OrthoNormalVector(normal) : tangent / tangentMag;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
    OrthoNormalize(normal, tangent);
    binormal -= normal * Dot(normal, binormal) + tangent * Dot(tangent, binormal);
    const float binormalMag = binormal.magnitude();
    binormal = binormalMag < kEpsilon ? Cross(normal, tangent) : binormal / binormalMag;
}

} // namespace engine
