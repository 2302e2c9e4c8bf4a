/*
 * Keeps the joint's settings as plain values. Setting the swing axis or a limit asks the base for
 * a rebuild, and the two protected overrides supply the second axis and the constraint made from
 * the current values.
 */
#pragma once

#include "engine/physics/Joint.h"
#include "engine/physics/JointTypes.h"

namespace engine {

// A ball joint with a twist limit about axis and two swing limits (about swingAxis and about
// the axis perpendicular to both), the ragdoll joint. Degrees. The swing about swingAxis is
// held within 90 degrees.
class CharacterJoint : public Joint {
public:
    // Starts with a twist range of -20 to 70 degrees and 40 degrees for both swings.
    CharacterJoint();
    CharacterJoint(const CharacterJoint& other) = default;

    [[nodiscard]] const Vector3& swingAxis() const { return swingAxis_; }
    // An axis shorter than about 1e-6 is ignored; a longer one is stored without being normalised.
    void SetSwingAxis(const Vector3& axis);
    [[nodiscard]] const SoftJointLimit& lowTwistLimit() const { return lowTwistLimit_; }
    // Low and high may come in either order, since Build sorts them and holds each within 177
    // degrees of zero.
    void SetLowTwistLimit(const SoftJointLimit& limit);
    [[nodiscard]] const SoftJointLimit& highTwistLimit() const { return highTwistLimit_; }
    void SetHighTwistLimit(const SoftJointLimit& limit);
    [[nodiscard]] const SoftJointLimit& swing1Limit() const { return swing1Limit_; }
    // Only the size of the angle counts, up to 89 degrees when built; the getter still returns the
    // value as set.
    void SetSwing1Limit(const SoftJointLimit& limit);
    [[nodiscard]] const SoftJointLimit& swing2Limit() const { return swing2Limit_; }
    // Works like the first swing, but with a cap of 177 degrees.
    void SetSwing2Limit(const SoftJointLimit& limit);
    [[nodiscard]] const SoftJointLimitSpring& twistLimitSpring() const { return twistSpring_; }
    void SetTwistLimitSpring(const SoftJointLimitSpring& spring) { twistSpring_ = spring; }
    [[nodiscard]] const SoftJointLimitSpring& swingLimitSpring() const { return swingSpring_; }
    void SetSwingLimitSpring(const SoftJointLimitSpring& spring) { swingSpring_ = spring; }
    [[nodiscard]] bool enableProjection() const { return enableProjection_; }
    void SetEnableProjection(bool enable) { enableProjection_ = enable; }

protected:
    [[nodiscard]] Vector3 SecondaryAxis() const override { return swingAxis_; }
    void Build(detail::JointBuild& build) override;

private:
    Vector3 swingAxis_ = Vector3::up;
    SoftJointLimit lowTwistLimit_;
    SoftJointLimit highTwistLimit_;
    SoftJointLimit swing1Limit_;
    SoftJointLimit swing2Limit_;
    SoftJointLimitSpring twistSpring_;
    SoftJointLimitSpring swingSpring_;
    bool enableProjection_ = false;
};

} // namespace engine
