/*
 * Forwards Vector4's normalizing, distance, stepping and projection to the shared detail
 * templates, and looks up components through a table of member pointers.
 */
#include "engine/math/Vector4.h"

#include "engine/math/VectorOps.h"

namespace engine {

namespace {

// Table order fixes the index, with w last at 3.
constexpr float Vector4::*kComponents[] = {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};

} // namespace

float& Vector4::operator[](int index) {
    return detail::ComponentAt(*this, kComponents, index, [] { return "Invalid Vector4 index!"; });
}

float Vector4::operator[](int index) const {
    return const_cast<Vector4&>(*this)[index];
}

Vector4 Vector4::Normalize(const Vector4& value) {
    return detail::Normalize(value);
}

float Vector4::Distance(const Vector4& a, const Vector4& b) {
    return detail::Distance(a, b);
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target,
                             float maxDistanceDelta) {
    return detail::MoveTowards(current, target, maxDistanceDelta);
}

Vector4 Vector4::Project(const Vector4& a, const Vector4& b) {
    // A b of near-zero length gives zero; otherwise b's length cancels out.
    return detail::Project(a, b);
}

} // namespace engine
