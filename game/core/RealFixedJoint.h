#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// A two-bone arm solver on an upper-arm bone: after the animation it bends the arm so the
// hand reaches Target, blended over the animated pose by Transition.
class RealFixedJoint : public engine::Component {
public:
    void Start() override;
    void LateUpdate() override;

    bool Debug = false;
    engine::Ptr<engine::Transform> Forearm;
    engine::Ptr<engine::Transform> Hand;
    engine::Ptr<engine::Transform> Target;
    engine::Ptr<engine::Transform> RooTransform;
    engine::Vector3 OfsetRotation{90.0f, 0.0f, 0.0f};
    engine::Vector3 ForearmOfsetRotation{90.0f, 0.0f, 0.0f};
    engine::Vector3 HandOfsetRotation{90.0f, 0.0f, 0.0f};
    float Transition = 0.1f;
    float elbowAngle = 0.0f;

    engine::Ptr<engine::Transform> armIK;
    engine::Ptr<engine::Transform> armRotation;
    float upperArmLength = 0.0f;
    float forearmLength = 0.0f;
    float armLength = 0.0f;

private:
    // Turns `bone` so that the direction it had towards `next` now points at Target.
    void Aim(engine::Transform& bone, const engine::Transform& next);
};
