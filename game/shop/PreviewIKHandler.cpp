/*
 * Leads the animated left hand to a target by giving the animator IK goals in its IK callback.
 * Awake finds the animator on the same object; IKOn and IKOff, registered by name, only flip a
 * flag that the next pass reads.
 */
#include "game/shop/PreviewIKHandler.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Transform.h"

void PreviewIKHandler::RegisterMethods(engine::MethodTable& table) {
    table.Add("IKOff", &PreviewIKHandler::IKOff);
    table.Add("IKOn", &PreviewIKHandler::IKOn);
}

void PreviewIKHandler::Awake() {
    anim = GetComponent<engine::Animator>();
}

void PreviewIKHandler::OnAnimatorIK(int) {
    engine::Animator* animator = anim.get();
    if (!DoIKAnimation || animator == nullptr) {
        return;
    }
    // Hand and elbow are independent: without a target the elbow hint is still applied, and the
    // other way round.
    if (const engine::Transform* target = leftIKHandTarget.get()) {
        animator->SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, ikWeightHand);
        animator->SetIKRotationWeight(engine::AvatarIKGoal::LeftHand, ikWeightHand);
        // Read anew in each pass, so the hand follows a target that moves.
        animator->SetIKPosition(engine::AvatarIKGoal::LeftHand, target->position());
        animator->SetIKRotation(engine::AvatarIKGoal::LeftHand, target->rotation());
    }
    if (const engine::Transform* hint = leftIKHandHint.get()) {
        animator->SetIKHintPositionWeight(engine::AvatarIKHint::LeftElbow, ikWeightElbow);
        animator->SetIKHintPosition(engine::AvatarIKHint::LeftElbow, hint->position());
    }
}
