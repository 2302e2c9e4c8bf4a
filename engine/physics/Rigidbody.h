#pragma once

#include "engine/core/Component.h"
#include "engine/core/IBodyMover.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace detail {
struct BodyState;
class PhysicsWorldImpl;
} // namespace detail

// A simulated body. It moves its object's transform; the enabled colliders on the object and
// below it (down to the next body) form its shape. Forces are accumulated and applied at the
// next physics step; drag multiplies the velocity by 1 / (1 + drag x step) every step.
class Rigidbody : public Component, public IBodyMover {
public:
    Rigidbody() = default;
    // Copies the settings and the velocities; the copy builds its own body when enabled.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    [[nodiscard]] float mass() const { return mass_; }
    void SetMass(float mass);
    [[nodiscard]] float drag() const { return drag_; }
    void SetDrag(float drag);
    [[nodiscard]] float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    [[nodiscard]] bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use) { useGravity_ = use; }
    [[nodiscard]] bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    [[nodiscard]] RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
    [[nodiscard]] CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    [[nodiscard]] RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    [[nodiscard]] bool freezeRotation() const;
    void SetFreezeRotation(bool freeze);
    [[nodiscard]] bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);

    // World-space velocities (angular in radians per second).
    [[nodiscard]] Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    [[nodiscard]] Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);
    [[nodiscard]] float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float value);
    [[nodiscard]] float maxDepenetrationVelocity() const { return maxDepenetrationVelocity_; }
    void SetMaxDepenetrationVelocity(float value) { maxDepenetrationVelocity_ = value; }
    [[nodiscard]] float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float value);

    // Centre of mass in the object's local space; computed from the colliders unless set.
    [[nodiscard]] Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& center);
    void ResetCenterOfMass();
    [[nodiscard]] Vector3 worldCenterOfMass() const;
    // Diagonal inertia in the frame of inertiaTensorRotation; computed unless set.
    [[nodiscard]] Vector3 inertiaTensor() const;
    void SetInertiaTensor(const Vector3& inertia);
    [[nodiscard]] Quaternion inertiaTensorRotation() const;
    void SetInertiaTensorRotation(const Quaternion& rotation);
    void ResetInertiaTensor();

    // The body's pose; setting it teleports the body and its object.
    [[nodiscard]] Vector3 position() const;
    void SetPosition(const Vector3& position);
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) {
        AddForce(Vector3(x, y, z), mode);
    }
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);
    // A push away from position that falls off linearly to zero at radius (radius 0: no
    // falloff), applied at the point of the body's bounds nearest to the explosion.
    // upwardsModifier lowers the explosion's centre for the direction only, lifting the push.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                           float explosionRadius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Moves a kinematic body to the pose over the next step, pushing what it meets; a dynamic
    // body is placed there at the next step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    // Root motion: a kinematic body moves to the pose as MovePosition / MoveRotation do. A
    // dynamic body gets the horizontal velocity that reaches the position over deltaTime, so
    // the solver stops it at what is in the way; its vertical velocity is left to gravity and
    // the ground, and it turns to the rotation at the next step. Friction still slows it, which
    // is why walking bodies get frictionless materials.
    bool MoveBody(const Vector3& position, const Quaternion& rotation, float deltaTime) override;

    void Sleep();
    void WakeUp();
    [[nodiscard]] bool IsSleeping() const;

    // Velocity of the body at a world point, and at a point in the object's local space.
    [[nodiscard]] Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    [[nodiscard]] Vector3 GetRelativePointVelocity(const Vector3& relativePoint) const;
    // The nearest point on the bounds of the body's colliders; position when inside one.
    [[nodiscard]] Vector3 ClosestPointOnBounds(const Vector3& position) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorldImpl;
    friend class WheelCollider;

    // Forces waiting for the next step, in world space.
    struct Pending {
        Vector3 force;          // newtons
        Vector3 acceleration;   // m/s^2
        Vector3 velocityChange; // m/s, impulses already divided by the mass
        Vector3 torque;         // newton-metres
        Vector3 angularAcceleration;
        Vector3 angularImpulse; // newton-metre-seconds
        Vector3 angularVelocityChange;
        bool any = false;
    };

    void Changed(int what);
    // The built body, building pending changes first; null when not in the physics world.
    [[nodiscard]] detail::BodyState* Ready() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 7.0f;
    float maxDepenetrationVelocity_ = 1e10f;
    float sleepThreshold_ = 0.005f;
    bool customCenterOfMass_ = false;
    Vector3 centerOfMass_;
    bool customInertia_ = false;
    Vector3 inertiaTensor_ = Vector3::one;
    bool customInertiaRotation_ = false;
    Quaternion inertiaTensorRotation_ = Quaternion::identity;
    // Velocities while there is no simulated body (disabled, not yet built).
    Vector3 velocity_;
    Vector3 angularVelocity_;
    Pending pending_;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_ = Quaternion::identity;
    detail::BodyState* state_ = nullptr;
};

} // namespace engine
