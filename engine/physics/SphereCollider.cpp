/*
 * Stores a sphere's centre and radius, calls ShapeChanged only when a value really differs, and
 * describes the sphere on request.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    if (center.x == center_.x && center.y == center_.y && center.z == center_.z) {
        return;
    }
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    // The sign is dropped first: -0.5 on radius 0.5 changes nothing.
    if (std::fabs(radius) == radius_) {
        return;
    }
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void SphereCollider::DescribeShape(StaticColliderShape& shape) const {
    shape.type = ColliderShapeType::Sphere;
    shape.center = center_;
    shape.radius = radius_;
}

} // namespace engine
