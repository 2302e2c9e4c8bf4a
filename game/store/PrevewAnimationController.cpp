/*
 * Remembers the animator's pose integer and compares requests with it. Awake has to run first,
 * since it finds the animator, hashes the parameter name and reads the starting pose.
 */
#include "game/store/PrevewAnimationController.h"

#include "engine/anim/Animator.h"

void PrevewAnimationController::Awake() {
    animator = GetComponent<engine::Animator>();
    animationStateHash = engine::Animator::StringToHash(AnimationStateName);
    if (const engine::Animator* dummy = animator.get()) {
        currenAnimType = static_cast<PreviewAnimType>(dummy->GetInteger(animationStateHash));
    }
}

void PrevewAnimationController::SetPreviewAnimation(PreviewAnimType type) {
    if (type == currenAnimType) {
        return;
    }
    if (engine::Animator* dummy = animator.get()) {
        dummy->SetInteger(animationStateHash, static_cast<int>(type));
    }
    // Remembered even when there is no animator to write to.
    currenAnimType = type;
}
