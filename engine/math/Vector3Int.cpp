#include "engine/math/Vector3Int.h"

#include <stdexcept>
#include <string>

namespace engine {

int& Vector3Int::operator[](int index) {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        throw std::out_of_range("Invalid Vector3Int index addressed: " + std::to_string(index) +
                                "!");
    }
}

int Vector3Int::operator[](int index) const {
    return const_cast<Vector3Int&>(*this)[index];
}

Vector3Int operator/(const Vector3Int& a, int d) {
    if (d == 0) {
        throw std::runtime_error("Attempted to divide by zero.");
    }
    return {a.x / d, a.y / d, a.z / d};
}

} // namespace engine
