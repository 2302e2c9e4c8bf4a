#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {

enum class NavMeshBuildSourceShape { Mesh, Box, Sphere, Capsule, ModifierBox };

// Triangles of a mesh source in its local space, shared between sources that place it.
struct NavMeshBuildMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

// One piece of geometry the baker walks on. Primitives are centred on the transform's
// origin and `size` is their local bounding size: a box's edges, a sphere's diameter in x,
// a capsule's diameter in x and its end-to-end height along local y. A modifier box does not
// add geometry; it paints its area onto the walkable surface inside it.
struct NavMeshBuildSource {
    NavMeshBuildSourceShape shape = NavMeshBuildSourceShape::Box;
    Matrix4x4 transform = Matrix4x4::identity;
    Vector3 size = Vector3::one;
    std::shared_ptr<const NavMeshBuildMesh> sourceObject; // Mesh only
    int area = 0;
};

} // namespace engine
