#pragma once

#include "engine/math/Vector3.h"

#include <cmath>

namespace RopeNamespace {

// A point of the rope's spiral in cylinder coordinates around the rope's own z axis.
class CPoint {
public:
    CPoint(float r, float phi, float z) : r(r), phi(phi), z(z) {}

    void SetR(float value) { r = value < 0.0f ? 0.0f : value; }
    // The same point with its radius shrunk by `progress` (1 lies on the axis).
    [[nodiscard]] CPoint decreaseR(float progress) const {
        return CPoint((1.0f - progress) * r, phi, z);
    }
    [[nodiscard]] float x() const { return r * std::cos(phi); }
    [[nodiscard]] float y() const { return r * std::sin(phi); }
    [[nodiscard]] engine::Vector3 ToVector3() const { return {x(), y(), z}; }

    float r = 0.0f;
    float phi = 0.0f;
    float z = 0.0f;
};

} // namespace RopeNamespace
