#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class Collider;

enum class ColliderShapeType { Box, Sphere, Capsule, Mesh };

// One static collider as a baker sees it: the shape in the collider's local space, placed by
// the world matrix of its object (scale included).
struct StaticColliderShape {
    ColliderShapeType type = ColliderShapeType::Box;
    const Collider* collider = nullptr;
    int layer = 0;
    Matrix4x4 localToWorld = Matrix4x4::identity;
    Vector3 center;
    Vector3 size;        // box
    float radius = 0.0f; // sphere, capsule
    float height = 0.0f; // capsule, end to end
    int direction = 1;   // capsule axis: 0 x, 1 y, 2 z
    bool convex = false; // mesh used as its convex hull
    // Mesh: local vertices and triangle indices of the collider's mesh.
    const std::vector<Vector3>* vertices = nullptr;
    const std::vector<int>* triangles = nullptr;
};

// The static colliders of the current world (enabled, not triggers, on no rigid body) whose
// layer is in layerMask, in a stable order.
[[nodiscard]] std::vector<StaticColliderShape> CollectStaticShapes(int layerMask);

// The same colliders as one world-space triangle soup appended to the arrays: boxes as 12
// triangles, spheres and capsules as coarse tessellations, meshes as they are. Triangles
// wind as front faces: Cross(b - a, c - a) points out of the solid.
void CollectStaticGeometry(int layerMask, std::vector<Vector3>& vertices,
                           std::vector<int>& indices);

} // namespace engine
