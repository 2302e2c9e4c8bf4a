/*
 * Holds a box's centre and size and reports real changes to the physics world: a setter given
 * equal values returns before ShapeChanged. DescribeShape copies both out in local space,
 * unscaled.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    if (center.x == center_.x && center.y == center_.y && center.z == center_.z) {
        return;
    }
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    if (size.x == size_.x && size.y == size_.y && size.z == size_.z) {
        return;
    }
    size_ = size;
    ShapeChanged();
}

void BoxCollider::DescribeShape(StaticColliderShape& shape) const {
    shape.type = ColliderShapeType::Box;
    shape.center = center_;
    shape.size = size_;
}

} // namespace engine
