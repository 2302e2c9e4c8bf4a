#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Pulls the anchors together while their distance is outside minDistance..maxDistance (plus
// tolerance), with force spring x excess and damping along the line between them.
class SpringJoint : public Joint {
public:
    SpringJoint() = default;
    SpringJoint(const SpringJoint& other) = default;

    [[nodiscard]] float spring() const { return spring_; }
    void SetSpring(float spring) { spring_ = spring; }
    [[nodiscard]] float damper() const { return damper_; }
    void SetDamper(float damper) { damper_ = damper; }
    [[nodiscard]] float minDistance() const { return minDistance_; }
    void SetMinDistance(float distance) { minDistance_ = distance; }
    [[nodiscard]] float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance) { maxDistance_ = distance; }
    [[nodiscard]] float tolerance() const { return tolerance_; }
    void SetTolerance(float tolerance) { tolerance_ = tolerance; }

protected:
    void Build(detail::JointBuild& build) override;
    void BeforeStep(detail::JointBuild& build, float step) override;

private:
    float spring_ = 10.0f;
    float damper_ = 0.2f;
    float minDistance_ = 0.0f;
    float maxDistance_ = 0.0f;
    float tolerance_ = 0.025f;
};

} // namespace engine
