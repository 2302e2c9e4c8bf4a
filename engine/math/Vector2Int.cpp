#include "engine/math/Vector2Int.h"

#include <stdexcept>
#include <string>

namespace engine {

int& Vector2Int::operator[](int index) {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    default:
        throw std::out_of_range("Invalid Vector2Int index addressed: " + std::to_string(index) +
                                "!");
    }
}

int Vector2Int::operator[](int index) const {
    return const_cast<Vector2Int&>(*this)[index];
}

Vector2Int operator/(const Vector2Int& a, int d) {
    if (d == 0) {
        throw std::runtime_error("Attempted to divide by zero.");
    }
    return {a.x / d, a.y / d};
}

} // namespace engine
