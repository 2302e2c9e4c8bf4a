#pragma once

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointTypes.h"

namespace engine {

// Tyre friction against slip: rises from 0 to extremumValue at extremumSlip, falls to
// asymptoteValue at asymptoteSlip and stays there; multiplied by stiffness and the load.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    [[nodiscard]] float Evaluate(float slip) const;
};

// Where a wheel touches the ground.
struct WheelHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0.0f; // suspension force, newtons
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
};

// A wheel on the body above it: a ray from the wheel's centre down its object's -up finds the
// ground; the suspension spring holds the body (at rest the wheel sits at targetPosition of
// the travel, 0 = compressed, 1 = extended, under its share of the body's mass), and the tyre
// pushes the body forwards and sideways from motor torque, brake torque and steer angle
// (degrees about up; positive steers right). Not a solid shape: it takes no part in contacts
// or queries.
class WheelCollider : public Collider {
public:
    WheelCollider();
    WheelCollider(const WheelCollider& other);

    [[nodiscard]] const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center) { center_ = center; }
    [[nodiscard]] float radius() const { return radius_; }
    void SetRadius(float radius);
    [[nodiscard]] float suspensionDistance() const { return suspensionDistance_; }
    void SetSuspensionDistance(float distance);
    [[nodiscard]] const JointSpring& suspensionSpring() const { return suspensionSpring_; }
    void SetSuspensionSpring(const JointSpring& spring);
    [[nodiscard]] float forceAppPointDistance() const { return forceAppPointDistance_; }
    void SetForceAppPointDistance(float distance) { forceAppPointDistance_ = distance; }
    [[nodiscard]] float mass() const { return mass_; }
    void SetMass(float mass);
    [[nodiscard]] float wheelDampingRate() const { return wheelDampingRate_; }
    void SetWheelDampingRate(float rate);
    [[nodiscard]] const WheelFrictionCurve& forwardFriction() const { return forwardFriction_; }
    void SetForwardFriction(const WheelFrictionCurve& curve) { forwardFriction_ = curve; }
    [[nodiscard]] const WheelFrictionCurve& sidewaysFriction() const { return sidewaysFriction_; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve) { sidewaysFriction_ = curve; }

    [[nodiscard]] float motorTorque() const { return motorTorque_; }
    void SetMotorTorque(float torque) { motorTorque_ = torque; }
    [[nodiscard]] float brakeTorque() const { return brakeTorque_; }
    void SetBrakeTorque(float torque);
    [[nodiscard]] float steerAngle() const { return steerAngle_; }
    void SetSteerAngle(float degrees) { steerAngle_ = degrees; }

    [[nodiscard]] float rpm() const;
    [[nodiscard]] bool isGrounded() const { return grounded_; }
    // The body mass this wheel carries: the body's mass shared between its wheels.
    [[nodiscard]] float sprungMass() const { return sprungMass_; }
    bool GetGroundHit(WheelHit& hit) const;
    // Centre and rotation of the wheel (steer and spin included), for the visual.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // The position GetWorldPose gives, without working out the wheel's turn.
    [[nodiscard]] Vector3 WorldPosePosition() const;
    // Tyre steps per physics step below and above speedThreshold (m/s).
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold,
                                  int stepsAboveThreshold);

    void DescribeShape(StaticColliderShape& shape) const override;
    [[nodiscard]] bool HasShape() const override { return false; }

private:
    friend class detail::PhysicsWorldImpl;

    // One physics step of suspension and tyre; pushes the body and what the wheel stands on.
    void Simulate(detail::PhysicsWorldImpl& world, Rigidbody& body, int wheelCount, float step);
    [[nodiscard]] static float EffectiveMass(const Rigidbody& body, const Vector3& point,
                                             const Vector3& direction);

    Vector3 center_;
    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    JointSpring suspensionSpring_;
    float forceAppPointDistance_ = 0.0f;
    float mass_ = 20.0f;
    float wheelDampingRate_ = 0.25f;
    WheelFrictionCurve forwardFriction_;
    WheelFrictionCurve sidewaysFriction_;
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;
    float substepThreshold_ = 5.0f;
    int substepsBelow_ = 5;
    int substepsAbove_ = 1;

    // Simulation state (not copied).
    float angularVelocity_ = 0.0f; // radians per second about the axle
    float spinAngle_ = 0.0f;       // degrees
    float extension_ = 0.0f;       // suspension length from the top, metres
    float sprungMass_ = 0.0f;
    bool grounded_ = false;
    bool hadContact_ = false;
    WheelHit hit_;
};

} // namespace engine
