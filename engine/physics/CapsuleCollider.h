#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis; height runs end to end and is never less than 2 x radius.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider& other) = default;

    [[nodiscard]] const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    [[nodiscard]] float radius() const { return radius_; }
    void SetRadius(float radius);
    [[nodiscard]] float height() const { return height_; }
    void SetHeight(float height);
    // 0 = x, 1 = y, 2 = z.
    [[nodiscard]] int direction() const { return direction_; }
    void SetDirection(int direction);

    void DescribeShape(StaticColliderShape& shape) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace engine
