#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/StaticGeometry.h"

#include <memory>

namespace engine {

class PhysicMaterial;
class Rigidbody;
struct RaycastHit;

namespace detail {
struct ColliderState;
class PhysicsWorldImpl;
} // namespace detail

// Base of the shapes that take part in physics. A collider on an object with a Rigidbody (or
// below one) moves with that body; a collider without a body is static. Enabled colliders of
// active objects are in the physics world; the shape is built at the next step or query.
class Collider : public Component {
public:
    Collider() = default;
    // Copies the settings; the copy builds its own physics objects when enabled.
    Collider(const Collider& other);
    ~Collider() override;

    [[nodiscard]] bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Distance at which contacts begin; Physics::defaultContactOffset until set.
    [[nodiscard]] float contactOffset() const;
    void SetContactOffset(float offset);

    // The shared material (null: the default material). Swapping takes effect at the next step.
    [[nodiscard]] const std::shared_ptr<PhysicMaterial>& sharedMaterial() const {
        return sharedMaterial_;
    }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
    // This collider's own material: a copy of the shared one, made on first use.
    [[nodiscard]] const std::shared_ptr<PhysicMaterial>& material();
    void SetMaterial(std::shared_ptr<PhysicMaterial> material);
    // The material the solver uses.
    [[nodiscard]] const PhysicMaterial& EffectiveMaterial() const;

    // The nearest enabled Rigidbody on this object or its parents, or null.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;

    // World-space box around the shape; empty (zero size at the position) when disabled.
    [[nodiscard]] Bounds bounds() const;
    // The point of the shape nearest to position; position itself when inside.
    [[nodiscard]] Vector3 ClosestPoint(const Vector3& position) const;
    [[nodiscard]] Vector3 ClosestPointOnBounds(const Vector3& position) const;
    // A ray against this collider only.
    bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const;

    // The shape in local space, for the physics world and the navigation baker.
    virtual void DescribeShape(StaticColliderShape& shape) const = 0;
    // Wheel colliders have no solid shape.
    [[nodiscard]] virtual bool HasShape() const { return true; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this when a size, centre or direction changes.
    void ShapeChanged();

private:
    friend class detail::PhysicsWorldImpl;

    [[nodiscard]] bool Registered() const { return state_ != nullptr; }

    bool isTrigger_ = false;
    float contactOffset_ = -1.0f; // negative: the world's default
    std::shared_ptr<PhysicMaterial> sharedMaterial_;
    bool ownMaterial_ = false;
    detail::ColliderState* state_ = nullptr;
};

} // namespace engine
