#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Holds the two bodies in their relative pose at the moment it was built.
class FixedJoint : public Joint {
public:
    FixedJoint() = default;
    FixedJoint(const FixedJoint& other) = default;

protected:
    void Build(detail::JointBuild& build) override;
};

} // namespace engine
