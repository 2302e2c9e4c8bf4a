/*
 * Adds a box shape to the collider base, one unit along each side by default; centre and size
 * change through setters so that the physics world hears of it.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other) = default;

    [[nodiscard]] const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    [[nodiscard]] const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

    void DescribeShape(StaticColliderShape& shape) const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one;
};

} // namespace engine
