/*
 * Turns the handlebar's angle into a steering value t from -1 to 1 and poses the rider's bones
 * from it in Update. The arm poses are captured beforehand: SetArms names the bones, then the
 * Set...Position methods store whatever pose those bones have at that moment. The spine and chest
 * use their own fixed angles and bend by the size of t alone.
 */
#include "game/vehicles/MotorcicleHandsPositionController.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

using Handler = MotorcicleHandsPositionController::BoneHandler;
using State = MotorcicleHandsPositionController::BoneState;

// The member pointer chooses which of the three states is written. A handler without a bone keeps
// its old pose.
void Store(Handler& handler, State Handler::*state) {
    if (const Transform* bone = handler.bone.get()) {
        (handler.*state).Set(bone->localEulerAngles());
    }
}

template <class Fn> void EachBone(MotorcicleHandsPositionController& hands, Fn fn) {
    for (auto* arm : {&hands.LeftArm, &hands.RightArm}) {
        fn(arm->Upperarm);
        fn(arm->Forearm);
    }
}

} // namespace

// Set clears the cache flag. Writing rotation directly after the first call would leave the old
// quaternion in use.
const Quaternion& MotorcicleHandsPositionController::BoneState::QRotation() {
    if (!cachedSet) {
        cached = Quaternion::Euler(rotation);
        cachedSet = true;
    }
    return cached;
}

// Blends from the middle pose by the size of t: -0.5 gives halfway to the left pose. At 0 the
// right state is chosen but has no weight, so the result is the middle pose.
void MotorcicleHandsPositionController::BoneHandler::Lerp(float t) {
    curState = t >= 0.0f ? &TurnRightState : &TurnLeftState;
    if (Transform* target = bone.get()) {
        target->SetLocalRotation(
            Quaternion::Lerp(MiddleState.QRotation(), curState->QRotation(), std::abs(t)));
    }
}

void MotorcicleHandsPositionController::Update() {
    const Transform* handlebar = SteeringWheel.get();
    if (handlebar == nullptr) {
        return;
    }
    // The handlebar's angle read back in 0..360: signed about its rest.
    const float angle = engine::Mathf::DeltaAngle(0.0f, handlebar->localEulerAngles().z);
    // With a rest of 0 and a maximum of 40, a handlebar read as 340 is -20 degrees, so t is -0.5.
    // A maximum of 0 holds the middle pose instead of dividing by zero.
    const float t = MaxSteeringAngle != 0.0f
                        ? std::clamp((angle - ZeroSteeringAngle) / MaxSteeringAngle, -1.0f, 1.0f)
                        : 0.0f;
    LeftArm.Lerp(t);
    RightArm.Lerp(t);
    // A rest pose of exactly zero means the spine isn't set up, and it is left alone. The chest is
    // tested separately below.
    if (spine.zeroSpinePosition != Vector3::zero) {
        if (Transform* bone = spine.spineTransform.get()) {
            bone->SetLocalRotation(Quaternion::Lerp(Quaternion::Euler(spine.zeroSpinePosition),
                                                    Quaternion::Euler(spine.maxSpinePosition),
                                                    std::abs(t)));
        }
    }
    if (spine.zeroChestPosition != Vector3::zero) {
        if (Transform* bone = spine.chestTransform.get()) {
            bone->SetLocalRotation(Quaternion::Lerp(Quaternion::Euler(spine.zeroChestPosition),
                                                    Quaternion::Euler(spine.maxChestPosition),
                                                    std::abs(t)));
        }
    }
}

// Stores the bones only; poses already captured stay until the Set...Position methods run again.
void MotorcicleHandsPositionController::SetArms(Transform* lUpperArm, Transform* lForeArm,
                                                Transform* rUpperArm, Transform* rForeArm) {
    LeftArm.Upperarm.bone = lUpperArm;
    LeftArm.Forearm.bone = lForeArm;
    RightArm.Upperarm.bone = rUpperArm;
    RightArm.Forearm.bone = rForeArm;
}

void MotorcicleHandsPositionController::SetMiddlePosition() {
    EachBone(*this, [](Handler& handler) { Store(handler, &Handler::MiddleState); });
}

void MotorcicleHandsPositionController::SetRightPosition() {
    EachBone(*this, [](Handler& handler) { Store(handler, &Handler::TurnRightState); });
}

void MotorcicleHandsPositionController::SetLeftPosition() {
    EachBone(*this, [](Handler& handler) { Store(handler, &Handler::TurnLeftState); });
}
