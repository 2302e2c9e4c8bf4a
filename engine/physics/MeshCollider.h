#pragma once

#include "engine/physics/Collider.h"

#include <memory>

namespace engine {

class MeshGeometry;

// A triangle mesh (a render Mesh, or any MeshGeometry). Static meshes collide as triangles; on
// a body, or when convex is set, the mesh's convex hull is used. The mesh data is read when the
// mesh is assigned; assign it again after editing the mesh.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider& other) = default;

    [[nodiscard]] const std::shared_ptr<const MeshGeometry>& sharedMesh() const {
        return sharedMesh_;
    }
    void SetSharedMesh(std::shared_ptr<const MeshGeometry> mesh);
    [[nodiscard]] bool convex() const { return convex_; }
    void SetConvex(bool convex);

    void DescribeShape(StaticColliderShape& shape) const override;

private:
    std::shared_ptr<const MeshGeometry> sharedMesh_;
    bool convex_ = false;
    // Copied from the mesh on assignment and shared between copies of the collider.
    std::shared_ptr<const std::vector<Vector3>> vertices_;
    std::shared_ptr<const std::vector<int>> triangles_;
};

} // namespace engine
