#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

#include <array>
#include <span>

namespace engine {

class Camera;

class GeometryUtility {
public:
    // The planes of the view volume with normals pointing inside, in the engine's order:
    // left, right, bottom, top, near, far.
    [[nodiscard]] static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    [[nodiscard]] static std::array<Plane, 6>
    CalculateFrustumPlanes(const Matrix4x4& worldToProjectionMatrix);
    // True when the box is inside or crosses every plane (false only when it lies wholly
    // behind one of them).
    [[nodiscard]] static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
};

} // namespace engine
