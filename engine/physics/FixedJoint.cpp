/*
 * Joins two bodies with the six-axis constraint exactly as MakeSixDof leaves it.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

void FixedJoint::Build(detail::JointBuild& build) {
    build.MakeSixDof();
}

} // namespace engine
