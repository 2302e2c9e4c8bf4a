#pragma once

#include "engine/physics/Joint.h"
#include "engine/physics/JointTypes.h"

namespace engine {

// Turns about axis through anchor, optionally limited, sprung towards a target angle, or
// driven by a motor. Angles are degrees, 0 in the pose the joint was built in.
class HingeJoint : public Joint {
public:
    HingeJoint() = default;
    HingeJoint(const HingeJoint& other);

    [[nodiscard]] bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    [[nodiscard]] const JointLimits& limits() const { return limits_; }
    void SetLimits(const JointLimits& limits);
    [[nodiscard]] bool useSpring() const { return useSpring_; }
    void SetUseSpring(bool use);
    [[nodiscard]] const JointSpring& spring() const { return spring_; }
    void SetSpring(const JointSpring& spring);
    [[nodiscard]] bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    [[nodiscard]] const JointMotor& motor() const { return motor_; }
    void SetMotor(const JointMotor& motor);

    // The current angle and its rate (degrees, degrees per second).
    [[nodiscard]] float angle() const { return angle_; }
    [[nodiscard]] float velocity() const { return velocity_; }

protected:
    void Build(detail::JointBuild& build) override;
    void BeforeStep(detail::JointBuild& build, float step) override;

private:
    void Apply(detail::JointBuild& build) const;

    bool useLimits_ = false;
    JointLimits limits_;
    bool useSpring_ = false;
    JointSpring spring_;
    bool useMotor_ = false;
    JointMotor motor_;
    float angle_ = 0.0f;
    float velocity_ = 0.0f;
    bool dirtySettings_ = false;
};

} // namespace engine
