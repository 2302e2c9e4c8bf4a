/*
 * Copies a mesh's vertices and triangles on assignment and describes them to the collision code as
 * a shape.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/math/MeshGeometry.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<const MeshGeometry> mesh) {
    sharedMesh_ = std::move(mesh);
    if (sharedMesh_) {
        vertices_ = std::make_shared<const std::vector<Vector3>>(sharedMesh_->vertices());
        triangles_ = std::make_shared<const std::vector<int>>(sharedMesh_->triangles());
    } else {
        vertices_.reset();
        triangles_.reset();
    }
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex == convex_) {
        return;
    }
    convex_ = convex;
    ShapeChanged();
}

// The shape receives borrowed pointers into arrays this collider shares ownership of; both are
// null without a mesh, and assigning another mesh lets go of the old arrays.
void MeshCollider::DescribeShape(StaticColliderShape& shape) const {
    shape.type = ColliderShapeType::Mesh;
    shape.center = Vector3::zero;
    shape.convex = convex_;
    shape.vertices = vertices_.get();
    shape.triangles = triangles_.get();
}

} // namespace engine
