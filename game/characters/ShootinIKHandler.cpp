/*
 * Pulls the left hand and elbow towards two transforms on the player during the animator's IK
 * pass. IKPointOnGun moves those transforms to the gun in its Update and switches the handler
 * through DoIKAnimation while it is enabled.
 */
#include "game/characters/ShootinIKHandler.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/characters/AnimationController.h"

void ShootinIKHandler::Start() {
    anim = GetComponent<engine::Animator>();
    animationController = GetComponent<Game::Character::CharacterController::AnimationController>();
}

void ShootinIKHandler::OnAnimatorIK(int) {
    engine::Animator* animator = anim.get();
    const auto* controller = animationController.get();
    // The gun's flag alone is not enough: the hand is led only while the character is aiming.
    if (!DoIKAnimation || animator == nullptr || controller == nullptr || !controller->isAiming) {
        return;
    }
    if (const engine::Transform* target = leftIKHandTarget.get()) {
        animator->SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, ikWeightHand);
        animator->SetIKRotationWeight(engine::AvatarIKGoal::LeftHand, ikWeightHand);
        animator->SetIKPosition(engine::AvatarIKGoal::LeftHand, target->position());
        animator->SetIKRotation(engine::AvatarIKGoal::LeftHand, target->rotation());
    }
    // The elbow hint is optional and independent of the hand target.
    if (const engine::Transform* hint = leftIKHandHint.get()) {
        animator->SetIKHintPositionWeight(engine::AvatarIKHint::LeftElbow, ikWeightElbow);
        animator->SetIKHintPosition(engine::AvatarIKHint::LeftElbow, hint->position());
    }
}

namespace IKanimations {

void IKPointOnGun::OnEnable() {
    // The handler is looked up at each enabling, and its target handles are copied then, so a
    // later change of them on the handler is not noticed until the next enabling.
    IKHandler = engine::FindObjectOfType<ShootinIKHandler>();
    if (ShootinIKHandler* handler = IKHandler.get()) {
        handler->DoIKAnimation = true;
        LeftHandTargetOnPlayer = handler->leftIKHandTarget;
        LeftHandHintOnPlayer = handler->leftIKHandHint;
    }
}

void IKPointOnGun::Update() {
    if (engine::Transform* target = LeftHandTargetOnPlayer.get()) {
        // Only the position follows the gun; the hand's rotation comes from the target transform's
        // own.
        target->SetPosition(transform()->position());
    }
    if (LeftHandHintOnPlayer && LeftHandHintOnWeapon) {
        LeftHandHintOnPlayer->SetPosition(LeftHandHintOnWeapon->position());
    }
}

void IKPointOnGun::OnDisable() {
    // The handler may be destroyed before the gun, so the handle is checked.
    if (ShootinIKHandler* handler = IKHandler.get()) {
        handler->DoIKAnimation = false;
    }
}

} // namespace IKanimations
