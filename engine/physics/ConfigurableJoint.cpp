/*
 * Turns the joint's stored motions and limits into limits on a Bullet six-axis constraint. Setters
 * only store a value and ask for a rebuild; Build then reads all of them together, so the order in
 * which they are set does not matter.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/math/Mathf.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ConfigurableJoint::SetSecondaryAxis(const Vector3& axis) {
    // A squared length of 1e-12 is a length of 1e-6; anything shorter has no usable direction and
    // leaves the old axis in place.
    if (axis.sqrMagnitude() > 1e-12f) {
        secondaryAxis_ = axis;
        Rebuild();
    }
}

// The index must be 0 to 5, as it is not checked: 0 to 2 are linear x, y, z and 3 to 5 angular x,
// y, z, the numbering Bullet's setLimit uses.
void ConfigurableJoint::SetMotion(int index, ConfigurableJointMotion motion) {
    motion_[index] = motion;
    Rebuild();
}

void ConfigurableJoint::SetLinearLimit(const SoftJointLimit& limit) {
    linearLimit_ = limit;
    Rebuild();
}

void ConfigurableJoint::SetLowAngularXLimit(const SoftJointLimit& limit) {
    lowAngularXLimit_ = limit;
    Rebuild();
}

void ConfigurableJoint::SetHighAngularXLimit(const SoftJointLimit& limit) {
    highAngularXLimit_ = limit;
    Rebuild();
}

void ConfigurableJoint::SetAngularYLimit(const SoftJointLimit& limit) {
    angularYLimit_ = limit;
    Rebuild();
}

void ConfigurableJoint::SetAngularZLimit(const SoftJointLimit& limit) {
    angularZLimit_ = limit;
    Rebuild();
}

void ConfigurableJoint::Build(detail::JointBuild& build) {
    btGeneric6DofSpring2Constraint& c = build.MakeSixDof();
    auto apply = [&](int axis, float low, float high) {
        switch (motion_[axis]) {
        case ConfigurableJointMotion::Locked:
            c.setLimit(axis, 0, 0);
            break;
        case ConfigurableJointMotion::Limited:
            c.setLimit(axis, low, high);
            break;
        case ConfigurableJointMotion::Free:
            // Bullet treats a lower limit above the upper one as no limit.
            c.setLimit(axis, 1, -1);
            break;
        }
    };
    float linear = std::fabs(linearLimit_.limit);
    for (int axis = 0; axis < 3; ++axis) {
        apply(axis, -linear, linear);
    }
    // Sorting matters because swapped limits would read as free: 30 and -20 become -20 to 30.
    float low = std::min(lowAngularXLimit_.limit, highAngularXLimit_.limit);
    float high = std::max(lowAngularXLimit_.limit, highAngularXLimit_.limit);
    low = std::clamp(low, -177.0f, 177.0f) * Mathf::Deg2Rad;
    high = std::clamp(high, -177.0f, 177.0f) * Mathf::Deg2Rad;
    apply(3, low, high);
    float y = std::clamp(std::fabs(angularYLimit_.limit), 0.0f, 89.0f) * Mathf::Deg2Rad;
    float z = std::clamp(std::fabs(angularZLimit_.limit), 0.0f, 177.0f) * Mathf::Deg2Rad;
    apply(4, -y, y);
    apply(5, -z, z);
    // Runs after apply(4) to replace the free setting it made.
    if (motion_[4] == ConfigurableJointMotion::Free) {
        // The middle axis of Bullet's rotation order cannot turn past 90 degrees.
        c.setLimit(4, -89.0f * Mathf::Deg2Rad, 89.0f * Mathf::Deg2Rad);
    }
}

} // namespace engine
