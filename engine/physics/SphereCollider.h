/*
 * Holds a sphere as a local centre and a radius; writes go through setters that report changes to
 * the base collider, and DescribeShape hands both out.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& other) = default;

    [[nodiscard]] const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    [[nodiscard]] float radius() const { return radius_; }
    void SetRadius(float radius);

    void DescribeShape(StaticColliderShape& shape) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

} // namespace engine
