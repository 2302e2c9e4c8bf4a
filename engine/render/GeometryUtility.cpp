/*
 * Derives the six planes of a view frustum from a matrix and tests axis-aligned boxes against
 * planes. The camera overload builds the matrix and hands it to the matrix overload, which
 * combines its rows and normalizes each result. The box test needs those unit normals, since it
 * adds a radius measured in world units to the plane distance.
 */
#include "engine/render/GeometryUtility.h"

#include "engine/render/Camera.h"

namespace engine {

namespace {

// Dividing w by the same length keeps the plane in place: (0, 0, 2, 4) becomes normal (0, 0, 1)
// and distance 2. A zero normal gives a zero plane instead of a division by zero.
Plane MakePlane(const Vector4& v) {
    const Vector3 normal{v.x, v.y, v.z};
    const float length = normal.magnitude();
    Plane plane;
    if (length <= 0.0f) {
        plane.normal = Vector3::zero;
        plane.distance = 0.0f;
        return plane;
    }
    plane.normal = normal / length;
    plane.distance = v.w / length;
    return plane;
}

Vector4 Add(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
Vector4 Sub(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}

} // namespace

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // Clip-space tests -w <= x, y, z <= w, each read as a plane in world space.
    const Vector4 r0 = m.GetRow(0);
    const Vector4 r1 = m.GetRow(1);
    const Vector4 r2 = m.GetRow(2);
    const Vector4 r3 = m.GetRow(3);
    return {MakePlane(Add(r3, r0)), MakePlane(Sub(r3, r0)), MakePlane(Add(r3, r1)),
            MakePlane(Sub(r3, r1)), MakePlane(Add(r3, r2)), MakePlane(Sub(r3, r2))};
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        const Vector3& n = plane.normal;
        // Half the box's size as seen along the normal; the absolute values pick the corner
        // farthest along it.
        const float radius = Mathf::Abs(n.x) * bounds.extents.x +
                             Mathf::Abs(n.y) * bounds.extents.y +
                             Mathf::Abs(n.z) * bounds.extents.z;
        if (plane.GetDistanceToPoint(bounds.center) + radius < 0.0f) {
            return false;
        }
    }
    return true;
}

} // namespace engine
