/*
 * Declares a joint whose six axes are each configured by a motion mode, with limits that count
 * while the mode is Limited. The setters store their value and trigger a rebuild, and the
 * overridden hooks feed the joint frame and the constraint when the base class's machinery builds
 * it.
 */
#pragma once

#include "engine/physics/Joint.h"
#include "engine/physics/JointTypes.h"

namespace engine {

// Each of the six axes of the joint frame (x = axis, y = secondaryAxis, z = their cross
// product) is locked, limited or free. Linear limits are a distance per axis in metres,
// angular ones degrees; the y swing is held within 90 degrees. Drives are not simulated.
class ConfigurableJoint : public Joint {
public:
    ConfigurableJoint() = default;
    // Copies the configuration, while the base copy constructor leaves the built state null, so
    // the copy starts without a constraint of its own.
    ConfigurableJoint(const ConfigurableJoint& other) = default;

    [[nodiscard]] const Vector3& secondaryAxis() const { return secondaryAxis_; }
    void SetSecondaryAxis(const Vector3& axis);
    [[nodiscard]] ConfigurableJointMotion xMotion() const { return motion_[0]; }
    [[nodiscard]] ConfigurableJointMotion yMotion() const { return motion_[1]; }
    [[nodiscard]] ConfigurableJointMotion zMotion() const { return motion_[2]; }
    [[nodiscard]] ConfigurableJointMotion angularXMotion() const { return motion_[3]; }
    [[nodiscard]] ConfigurableJointMotion angularYMotion() const { return motion_[4]; }
    [[nodiscard]] ConfigurableJointMotion angularZMotion() const { return motion_[5]; }
    // The constants passed by these six setters are slots in motion_, and Build uses the same
    // slots as Bullet axis numbers.
    void SetXMotion(ConfigurableJointMotion motion) { SetMotion(0, motion); }
    void SetYMotion(ConfigurableJointMotion motion) { SetMotion(1, motion); }
    void SetZMotion(ConfigurableJointMotion motion) { SetMotion(2, motion); }
    void SetAngularXMotion(ConfigurableJointMotion motion) { SetMotion(3, motion); }
    void SetAngularYMotion(ConfigurableJointMotion motion) { SetMotion(4, motion); }
    void SetAngularZMotion(ConfigurableJointMotion motion) { SetMotion(5, motion); }

    [[nodiscard]] const SoftJointLimit& linearLimit() const { return linearLimit_; }
    void SetLinearLimit(const SoftJointLimit& limit);
    [[nodiscard]] const SoftJointLimit& lowAngularXLimit() const { return lowAngularXLimit_; }
    void SetLowAngularXLimit(const SoftJointLimit& limit);
    [[nodiscard]] const SoftJointLimit& highAngularXLimit() const { return highAngularXLimit_; }
    void SetHighAngularXLimit(const SoftJointLimit& limit);
    [[nodiscard]] const SoftJointLimit& angularYLimit() const { return angularYLimit_; }
    void SetAngularYLimit(const SoftJointLimit& limit);
    [[nodiscard]] const SoftJointLimit& angularZLimit() const { return angularZLimit_; }
    void SetAngularZLimit(const SoftJointLimit& limit);

protected:
    // Hands the configured axis to the frame construction in place of the base's fixed up vector.
    [[nodiscard]] Vector3 SecondaryAxis() const override { return secondaryAxis_; }
    void Build(detail::JointBuild& build) override;

private:
    void SetMotion(int index, ConfigurableJointMotion motion);

    // Starts perpendicular to the base's default main axis, right, so the two span a valid frame.
    Vector3 secondaryAxis_ = Vector3::up;
    // Linear x, y, z come first, then angular x, y, z; reordering them would break both the
    // accessors and Build.
    ConfigurableJointMotion motion_[6] = {
        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
    SoftJointLimit linearLimit_;
    // The low and high values may be given in either order, since Build sorts them.
    SoftJointLimit lowAngularXLimit_;
    SoftJointLimit highAngularXLimit_;
    SoftJointLimit angularYLimit_;
    SoftJointLimit angularZLimit_;
};

} // namespace engine
