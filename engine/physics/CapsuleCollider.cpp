/*
 * Brings capsule settings into range as they are set: radius and height lose their sign, the axis
 * index is held to 0 to 2, and only a real change reaches ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    if (center.x == center_.x && center.y == center_.y && center.z == center_.z) {
        return;
    }
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius = std::fabs(radius);
    if (radius == radius_) {
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height = std::fabs(height);
    if (height == height_) {
        return;
    }
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    direction = std::clamp(direction, 0, 2);
    if (direction == direction_) {
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::DescribeShape(StaticColliderShape& shape) const {
    shape.type = ColliderShapeType::Capsule;
    shape.center = center_;
    shape.radius = radius_;
    // The raised height goes into shape alone and height_ stays as set, so radius and height can
    // be set in either order: radius 1.5 with height 2 gives 3.
    shape.height = std::max(height_, 2.0f * radius_);
    shape.direction = direction_;
}

} // namespace engine
