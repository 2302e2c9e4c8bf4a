/*
 * Turns twist and swing limits in degrees into angular limits in radians on a Bullet
 * six-degree-of-freedom constraint. The limit setters store values as given and call Rebuild;
 * sorting and clamping wait until Build, so the getters return what was set.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/math/Mathf.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

CharacterJoint::CharacterJoint() {
    lowTwistLimit_.limit = -20.0f;
    highTwistLimit_.limit = 70.0f;
    swing1Limit_.limit = 40.0f;
    swing2Limit_.limit = 40.0f;
}

void CharacterJoint::SetSwingAxis(const Vector3& axis) {
    // A near-zero or NaN axis gives no direction: the old one stays and nothing is rebuilt.
    if (axis.sqrMagnitude() > 1e-12f) {
        swingAxis_ = axis;
        Rebuild();
    }
}

void CharacterJoint::SetLowTwistLimit(const SoftJointLimit& limit) {
    lowTwistLimit_ = limit;
    Rebuild();
}

void CharacterJoint::SetHighTwistLimit(const SoftJointLimit& limit) {
    highTwistLimit_ = limit;
    Rebuild();
}

void CharacterJoint::SetSwing1Limit(const SoftJointLimit& limit) {
    swing1Limit_ = limit;
    Rebuild();
}

void CharacterJoint::SetSwing2Limit(const SoftJointLimit& limit) {
    swing2Limit_ = limit;
    Rebuild();
}

void CharacterJoint::Build(detail::JointBuild& build) {
    btGeneric6DofSpring2Constraint& c = build.MakeSixDof();
    // Bullet takes a low limit above the high one as a free axis, so swapped values are sorted: 70
    // and -20 give -20 to 70.
    float low = std::min(lowTwistLimit_.limit, highTwistLimit_.limit);
    float high = std::max(lowTwistLimit_.limit, highTwistLimit_.limit);
    low = std::clamp(low, -177.0f, 177.0f) * Mathf::Deg2Rad;
    high = std::clamp(high, -177.0f, 177.0f) * Mathf::Deg2Rad;
    c.setLimit(3, low, high);
    c.setBounce(3, std::clamp(lowTwistLimit_.bounciness, 0.0f, 1.0f));
    // Each swing is symmetric and its sign is dropped: -40 gives about -0.698 to 0.698 radians,
    // and 120 is cut to 89 degrees here.
    float swing1 = std::clamp(std::fabs(swing1Limit_.limit), 0.0f, 89.0f) * Mathf::Deg2Rad;
    float swing2 = std::clamp(std::fabs(swing2Limit_.limit), 0.0f, 177.0f) * Mathf::Deg2Rad;
    c.setLimit(4, -swing1, swing1);
    c.setLimit(5, -swing2, swing2);
    c.setBounce(4, std::clamp(swing1Limit_.bounciness, 0.0f, 1.0f));
    c.setBounce(5, std::clamp(swing2Limit_.bounciness, 0.0f, 1.0f));
}

} // namespace engine
