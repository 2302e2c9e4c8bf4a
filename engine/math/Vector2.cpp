/*
 * Holds the Vector2 operations that are not defined inline, most of them forwarding to the helpers
 * in VectorOps.h. SignedAngle adds its own step, giving the unsigned angle a direction.
 */
#include "engine/math/Vector2.h"

#include "engine/math/VectorOps.h"

namespace engine {

namespace {

// The table order defines the index: 0 is x and 1 is y.
constexpr float Vector2::*kComponents[] = {&Vector2::x, &Vector2::y};

} // namespace

float& Vector2::operator[](int index) {
    return detail::ComponentAt(*this, kComponents, index, [] { return "Invalid Vector2 index!"; });
}

float Vector2::operator[](int index) const {
    // The cast lets both overloads share one lookup; the result is returned by value, so a const
    // vector is not modified.
    return const_cast<Vector2&>(*this)[index];
}

Vector2 Vector2::normalized() const {
    return detail::Normalize(*this);
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return detail::Distance(a, b);
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    return detail::Angle(from, to);
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    const float unsignedAngle = Angle(from, to);
    // The 2D cross product is positive when to lies counter-clockwise of from. From (1, 0) to (0,
    // 1) it is 1, giving +90 degrees; swapping the two gives -1 and -90.
    const float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return unsignedAngle * sign;
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target,
                             float maxDistanceDelta) {
    return detail::MoveTowards(current, target, maxDistanceDelta);
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) {
    return detail::ClampMagnitude(vector, maxLength);
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return detail::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

} // namespace engine
