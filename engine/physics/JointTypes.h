#pragma once

namespace engine {

// Angular limits of a hinge, in degrees.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
    float bounciness = 0.0f;
    float bounceMinVelocity = 0.2f;
    float contactDistance = 0.0f;
};

// A spring towards targetPosition: spring in newton-metres per radian for hinges (newtons per
// metre for suspensions), damper per radian (metre) per second.
struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;
};

// A motor driving a hinge at targetVelocity (degrees per second) with at most force (N m).
struct JointMotor {
    float targetVelocity = 0.0f;
    float force = 0.0f;
    bool freeSpin = false;
};

// A limit in degrees (angular) or metres (linear).
struct SoftJointLimit {
    float limit = 0.0f;
    float bounciness = 0.0f;
    float contactDistance = 0.0f;
};

struct SoftJointLimitSpring {
    float spring = 0.0f;
    float damper = 0.0f;
};

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };

} // namespace engine
