#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace detail {
struct JointBuild;
struct JointState;
class PhysicsWorldImpl;
} // namespace detail

// Base of the joints: ties the body on this object to connectedBody (or to the world when
// there is none). A joint adds a Rigidbody to its object when it has none. When either body
// goes away the joint stops acting; a destroyed connected body leaves it inert until another
// is connected. A joint loaded past breakForce or breakTorque breaks: its object receives the
// message "OnJointBreak" with the force, and the joint component is destroyed.
class Joint : public Component {
public:
    Joint() = default;
    Joint(const Joint& other);
    ~Joint() override;

    [[nodiscard]] Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody* body);
    // Where the joint sits, in this object's local space.
    [[nodiscard]] const Vector3& anchor() const { return anchor_; }
    void SetAnchor(const Vector3& anchor);
    // Main axis in this object's local space (the hinge axis, the twist axis).
    [[nodiscard]] const Vector3& axis() const { return axis_; }
    void SetAxis(const Vector3& axis);
    // The anchor in the connected body's local space (world space without a connected body);
    // computed from anchor when the joint is built while autoConfigureConnectedAnchor is set.
    [[nodiscard]] Vector3 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const Vector3& anchor);
    [[nodiscard]] bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool value);
    [[nodiscard]] float breakForce() const { return breakForce_; }
    void SetBreakForce(float force);
    [[nodiscard]] float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque);
    // Whether the two bodies still collide with each other.
    [[nodiscard]] bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);
    [[nodiscard]] bool enablePreprocessing() const { return enablePreprocessing_; }
    void SetEnablePreprocessing(bool enable) { enablePreprocessing_ = enable; }

    // Force and torque the joint applied in the last step.
    [[nodiscard]] Vector3 currentForce() const { return currentForce_; }
    [[nodiscard]] Vector3 currentTorque() const { return currentTorque_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The secondary axis of the joint frame (local); perpendicular to axis after building.
    [[nodiscard]] virtual Vector3 SecondaryAxis() const { return Vector3::up; }
    // Makes the constraint for the frames prepared in build (null for joints that push the
    // bodies themselves).
    virtual void Build(detail::JointBuild& build) = 0;
    // Before every physics step while built: springs, motors, measured angles.
    virtual void BeforeStep(detail::JointBuild& build, float step);
    // Settings of a built joint changed: rebuild at the next step.
    void Rebuild();

private:
    friend class detail::PhysicsWorldImpl;

    Ptr<Rigidbody> connectedBody_;
    bool hadConnectedBody_ = false;
    Vector3 anchor_;
    Vector3 axis_ = Vector3::right;
    Vector3 connectedAnchor_;
    bool autoConfigure_ = true;
    float breakForce_ = 1e30f;
    float breakTorque_ = 1e30f;
    bool enableCollision_ = false;
    bool enablePreprocessing_ = true;
    Vector3 currentForce_;
    Vector3 currentTorque_;
    detail::JointState* state_ = nullptr;
};

} // namespace engine
