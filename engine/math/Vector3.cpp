/*
 * Implements the Vector3 operations that need roots, trigonometry or the shared detail templates.
 * Slerp and RotateTowards split a vector into length and unit direction, rotate the direction,
 * then multiply the new length back in. Both take out parallel and opposite directions first,
 * because a cross product gives no usable axis there.
 */
#include "engine/math/Vector3.h"

#include "engine/math/VectorOps.h"

namespace engine {

namespace {

// Table order is the index: 0 is x, 1 is y, 2 is z.
constexpr float Vector3::*kComponents[] = {&Vector3::x, &Vector3::y, &Vector3::z};

// A unit vector perpendicular to the unit vector n.
Vector3 OrthoNormalVector(const Vector3& n) {
    constexpr float kOneOverSqrt2 = 0.70710678f;
    // Picks two components whose squares sum to about 0.5 or more, so the division can't blow up.
    // (0, 0, 1) gives (0, -1, 0).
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
    // The last term restores the part of v along the axis. Turning (0, 0, 1) by 90 degrees around
    // (0, 1, 0) leaves just the cross term, (1, 0, 0).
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
    return detail::ComponentAt(*this, kComponents, index, [] { return "Invalid Vector3 index!"; });
}

float Vector3::operator[](int index) const {
    // Reads through the non-const lookup to share its range check; nothing is written.
    return const_cast<Vector3&>(*this)[index];
}

Vector3 Vector3::Normalize(const Vector3& value) {
    return detail::Normalize(value);
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return detail::Distance(a, b);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    return detail::Angle(from, to);
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = Angle(from, to);
    // Just the sign of the dot product counts, so axis needn't be unit length. Forward to right
    // around up gives +90.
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
    // (1, 0, 0) to (0, 3, 0) at t = 0.5 turns 45 degrees around z with length 2: about (1.41,
    // 1.41, 0).
    return RotateAround(aNorm, axis, std::acos(dot) * t) * lerpedMagnitude;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
    return detail::MoveTowards(current, target, maxDistanceDelta);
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
    // Unit inputs keep the cross product's length at the sine of the angle, above Normalize's
    // cutoff once the near-parallel cases are gone.
    const Vector3 axis = Normalize(Cross(currentNorm, targetNorm));
    // Capping at angle stops the turn on the target's direction.
    return RotateAround(currentNorm, axis, Mathf::Min(maxRadiansDelta, angle)) * newMag;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return detail::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    return detail::Project(vector, onNormal);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    const float sqrMag = Dot(planeNormal, planeNormal);
    if (sqrMag < Mathf::Epsilon) {
        // Project returns zero for such a normal, so the two results still add up to vector.
        return vector;
    }
    return vector - planeNormal * (Dot(vector, planeNormal) / sqrMag);
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    return detail::ClampMagnitude(vector, maxLength);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    const float normalMag = normal.magnitude();
    normal = normalMag > kEpsilon ? normal / normalMag : right;
    // normal must be unit length by now, or this would remove the wrong amount. A tangent parallel
    // to it ends up near zero and gets replaced below.
    tangent -= normal * Dot(normal, tangent);
    const float tangentMag = tangent.magnitude();
    tangent = tangentMag < kEpsilon ? OrthoNormalVector(normal) : tangent / tangentMag;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
    OrthoNormalize(normal, tangent);
    // normal and tangent are unit length and perpendicular here, so both parts can be removed
    // together. The binormal keeps its own side; the cross product is a fallback when nothing is
    // left of it.
    binormal -= normal * Dot(normal, binormal) + tangent * Dot(tangent, binormal);
    const float binormalMag = binormal.magnitude();
    binormal = binormalMag < kEpsilon ? Cross(normal, tangent) : binormal / binormalMag;
}

} // namespace engine
