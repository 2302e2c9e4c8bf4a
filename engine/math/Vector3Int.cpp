/*
 * Implements the Vector3Int operations that can throw: indexed access through a table of member
 * pointers, and division by an integer.
 */
#include "engine/math/Vector3Int.h"

#include <string>

#include "engine/math/VectorOps.h"

namespace engine {

namespace {

constexpr int Vector3Int::*kComponents[] = {&Vector3Int::x, &Vector3Int::y, &Vector3Int::z};

} // namespace

int& Vector3Int::operator[](int index) {
    return detail::ComponentAt(*this, kComponents, index, [index] {
        return "Invalid Vector3Int index addressed: " + std::to_string(index) + "!";
    });
}

int Vector3Int::operator[](int index) const {
    return const_cast<Vector3Int&>(*this)[index];
}

Vector3Int operator/(const Vector3Int& a, int d) {
    // Runs first because dividing an int by zero is undefined in C++.
    detail::CheckDivisor(d);
    return {a.x / d, a.y / d, a.z / d};
}

} // namespace engine
