/*
 * Holds the Vector2Int operations that can throw: indexing and division.
 */
#include "engine/math/Vector2Int.h"

#include <string>

#include "engine/math/VectorOps.h"

namespace engine {

namespace {

constexpr int Vector2Int::*kComponents[] = {&Vector2Int::x, &Vector2Int::y};

} // namespace

int& Vector2Int::operator[](int index) {
    // The lambda defers building the message string until ComponentAt asks for it.
    return detail::ComponentAt(*this, kComponents, index, [index] {
        return "Invalid Vector2Int index addressed: " + std::to_string(index) + "!";
    });
}

int Vector2Int::operator[](int index) const {
    return const_cast<Vector2Int&>(*this)[index];
}

Vector2Int operator/(const Vector2Int& a, int d) {
    // Must run before the divisions, since dividing an int by zero is undefined behaviour.
    detail::CheckDivisor(d);
    return {a.x / d, a.y / d};
}

} // namespace engine
