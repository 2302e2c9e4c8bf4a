/*
 * Drives one rotation axis of a six-axis constraint as a hinge and measures its angle. Setters
 * mark the settings dirty, and BeforeStep pushes them into the live constraint, so a change
 * neither rebuilds the joint nor resets the measured angle.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/math/Mathf.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <algorithm>

namespace engine {

namespace {
// Bullet numbers the linear axes 0 to 2 and the angular ones 3 to 5, so this is rotation about the
// frame's x axis.
constexpr int kHingeAxis = 3;
} // namespace

// Leaves angle, velocity and the dirty flag at their defaults, as they describe the source's own
// constraint.
HingeJoint::HingeJoint(const HingeJoint& other)
    : Joint(other), useLimits_(other.useLimits_), limits_(other.limits_),
      useSpring_(other.useSpring_), spring_(other.spring_), useMotor_(other.useMotor_),
      motor_(other.motor_) {}

void HingeJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    dirtySettings_ = true;
}

void HingeJoint::SetLimits(const JointLimits& limits) {
    limits_ = limits;
    dirtySettings_ = true;
}

void HingeJoint::SetUseSpring(bool use) {
    useSpring_ = use;
    dirtySettings_ = true;
}

void HingeJoint::SetSpring(const JointSpring& spring) {
    spring_ = spring;
    dirtySettings_ = true;
}

void HingeJoint::SetUseMotor(bool use) {
    useMotor_ = use;
    dirtySettings_ = true;
}

void HingeJoint::SetMotor(const JointMotor& motor) {
    motor_ = motor;
    dirtySettings_ = true;
}

void HingeJoint::Build(detail::JointBuild& build) {
    // Must come first, because Apply dereferences the constraint made here.
    build.MakeSixDof();
    Apply(build);
    angle_ = 0.0f;
    velocity_ = 0.0f;
}

void HingeJoint::Apply(detail::JointBuild& build) const {
    btGeneric6DofSpring2Constraint& c = *build.sixDof();
    if (useLimits_) {
        float low = std::min(limits_.min, limits_.max) * Mathf::Deg2Rad;
        float high = std::max(limits_.min, limits_.max) * Mathf::Deg2Rad;
        c.setLimit(kHingeAxis, low, high);
        c.setBounce(kHingeAxis, std::clamp(limits_.bounciness, 0.0f, 1.0f));
    } else {
        c.setLimit(kHingeAxis, 1, -1); // free
    }
    // Set in both cases so that turning the spring off also reaches a constraint that had it on.
    c.enableSpring(kHingeAxis, useSpring_);
    if (useSpring_) {
        c.setStiffness(kHingeAxis, std::max(0.0f, spring_.spring));
        c.setDamping(kHingeAxis, std::max(0.0f, spring_.damper));
        c.setEquilibriumPoint(kHingeAxis, spring_.targetPosition * Mathf::Deg2Rad);
    }
    c.enableMotor(kHingeAxis, useMotor_);
    if (useMotor_) {
        c.setTargetVelocity(kHingeAxis, motor_.targetVelocity * Mathf::Deg2Rad);
        c.setMaxMotorForce(kHingeAxis, std::max(0.0f, motor_.force));
    }
}

void HingeJoint::BeforeStep(detail::JointBuild& build, float step) {
    if (!build.constraint) {
        return;
    }
    if (dirtySettings_) {
        Apply(build);
        dirtySettings_ = false;
        // A sleeping body would not respond to the new settings until something else woke it.
        build.bodyA->activate(true);
        build.bodyB->activate(true);
    }
    btGeneric6DofSpring2Constraint& c = *build.sixDof();
    // Refreshes the angles that getAngle returns; its index 0 is the first angular axis, the same
    // one as kHingeAxis.
    c.calculateTransforms();
    float angle = c.getAngle(0) * Mathf::Rad2Deg;
    // The wrapped difference keeps the rate right across the half turn: 179 to -179 degrees in
    // 0.02 s is 2 / 0.02 = 100 degrees per second, not -17900.
    velocity_ = step > 0.0f ? Mathf::DeltaAngle(angle_, angle) / step : 0.0f;
    angle_ = angle;
}

} // namespace engine
