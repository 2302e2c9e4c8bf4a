/*
 * Bends a two-bone arm towards a target with the law of cosines. Start measures the bones and
 * builds a parent and child pair of helper transforms; LateUpdate turns the upper arm, then the
 * forearm, through that pair. The incoming rotations are saved before any turn, so the solved pose
 * can be blended with them.
 */
#include "game/core/RealFixedJoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

void RealFixedJoint::Start() {
    engine::GameObject* start = engine::GameObject::Create("JointStart");
    engine::GameObject* end = engine::GameObject::Create("JointEnd");
    end->transform()->SetParent(start->transform());
    armIK = start->transform();
    armRotation = end->transform();
    if (Forearm && Hand) {
        upperArmLength = engine::Vector3::Distance(transform()->position(), Forearm->position());
        forearmLength = engine::Vector3::Distance(Forearm->position(), Hand->position());
    }
    armLength = upperArmLength + forearmLength;
}

// armRotation is a child of armIK: once armIK faces `next` and the child copies the bone's
// rotation, turning armIK to Target carries the child along with its offset kept.
void RealFixedJoint::Aim(engine::Transform& bone, const engine::Transform& next) {
    armIK->SetPosition(bone.position());
    armIK->LookAt(&next);
    armRotation->SetPosition(bone.position());
    armRotation->SetRotation(bone.rotation());
    armIK->LookAt(Target.get());
    bone.SetRotation(armRotation->rotation());
}

void RealFixedJoint::LateUpdate() {
    if (!Forearm || !Hand || !Target || !RooTransform || !armIK || !armRotation) {
        return;
    }
    engine::Transform& upperArm = *transform();
    const engine::Quaternion upperArmRotation = upperArm.rotation();
    const engine::Quaternion forearmRotation = Forearm->rotation();
    const engine::Quaternion rootRotation = RooTransform->rotation();

    RooTransform->SetRotation(engine::Quaternion::identity);
    RooTransform->SetEulerAngles(OfsetRotation);

    Aim(upperArm, *Forearm);

    // The reach stops 0.1 short of a straight arm. With bones of 0.3 each, a target 0.9 away
    // counts as 0.5, so the cosine is 0.25 / 0.3 and the angle about 33.6 degrees.
    const float distance = std::min(
        engine::Vector3::Distance(upperArm.position(), Target->position()), armLength - 0.1f);
    const float cosine =
        (distance * distance + upperArmLength * upperArmLength - forearmLength * forearmLength) /
        (2.0f * distance * upperArmLength);
    const float angle = std::acos(cosine) * 57.29578f;
    // acos gives NaN for a cosine outside -1 to 1, as when Target is nearer than the difference
    // between the bone lengths.
    if (std::isnan(angle)) {
        // No triangle this frame; the body root must not keep the solver's offset.
        RooTransform->SetRotation(rootRotation);
        return;
    }
    upperArm.RotateAround(upperArm.position(), upperArm.forward(), -angle);

    Aim(*Forearm, *Hand);

    // Swings the elbow about the line from shoulder to target, so a hand on that line stays put.
    upperArm.RotateAround(upperArm.position(), Target->position() - upperArm.position(),
                          elbowAngle);

    Transition = engine::Mathf::Clamp01(Transition);
    upperArm.SetRotation(
        engine::Quaternion::Slerp(upperArmRotation, upperArm.rotation(), Transition));
    Forearm->SetRotation(
        engine::Quaternion::Slerp(forearmRotation, Forearm->rotation(), Transition));

    // Added after the blend, so Transition does not scale these offsets.
    Forearm->SetEulerAngles(Forearm->eulerAngles() + ForearmOfsetRotation);
    upperArm.SetEulerAngles(upperArm.eulerAngles() + HandOfsetRotation);

    RooTransform->SetRotation(rootRotation);
}
