/*
 * Keeps the state of one boss action and mirrors it into the animator. PlayAction swaps in the
 * clip, raises m_Action and stores the handler; Update passes the flag and the speed on; the
 * clip's events then call Action, which runs the handler, and EndAction, which lowers the flag.
 */
#include "game/bosses/BossAnimationController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/GameObject.h"

namespace Game::Mission::Boss {

void BossAnimationController::RegisterMethods(engine::MethodTable& table) {
    // Methods are found by these strings, so they must match the event names in the clips.
    table.Add("StartAction", &BossAnimationController::StartAction);
    table.Add("Action", &BossAnimationController::Action);
    table.Add("EndAction", &BossAnimationController::EndAction);
    table.Add("SetDie", &BossAnimationController::SetDie);
}

void BossAnimationController::Awake() {
    if (!m_MainAnimator) {
        m_MainAnimator = GetComponent<engine::Animator>();
    }
    moveSpeedHash = engine::Animator::StringToHash("Velocity");
    actionHash = engine::Animator::StringToHash("DoAction");
    if (engine::Animator* animator = m_MainAnimator.get()) {
        // Each boss wraps the controller in an override of its own, so swapping its clip does not
        // change other animators that share the original.
        animatorOverrideController = std::make_shared<engine::AnimatorOverrideController>(
            animator->runtimeAnimatorController());
        animatorOverrideController->SetName("OverridedAnimator");
        animator->SetRuntimeAnimatorController(animatorOverrideController);
    }
}

void BossAnimationController::Update() {
    if (engine::Animator* animator = m_MainAnimator.get()) {
        animator->SetFloat(moveSpeedHash, m_Speed);
        animator->SetBool(actionHash, m_Action);
    }
}

// Does not test whether an action is running: a call in the middle replaces the clip and a handler
// still waiting. CanPlayAction is there to be asked first.
void BossAnimationController::PlayAction(std::shared_ptr<engine::AnimationClip> clip,
                                         DoAction actionDelegate) {
    m_Action = true;
    if (animatorOverrideController) {
        animatorOverrideController->Set(ActionAnimationClipName, std::move(clip));
    }
    ActionDelegate = std::move(actionDelegate);
}

bool BossAnimationController::AnimatorIsPlaying() const {
    const engine::Animator* animator = m_MainAnimator.get();
    // normalizedTime counts whole passes: 0.4 is still playing, while 1.4, a loop's second pass,
    // is not.
    return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f;
}

bool BossAnimationController::AnimatorIsPlaying(std::string_view stateName) const {
    const engine::Animator* animator = m_MainAnimator.get();
    // The null test is inside AnimatorIsPlaying(), so it must stay on the left.
    return AnimatorIsPlaying() && animator->GetCurrentAnimatorStateInfo(0).IsName(stateName);
}

bool BossAnimationController::ActionIsPlaying() const {
    // The flag covers the time before the animator enters the state, and the handler keeps the
    // boss busy until its impact event has run.
    return AnimatorIsPlaying(ActionStateName) || m_Action || static_cast<bool>(ActionDelegate);
}

void BossAnimationController::Action() {
    if (ActionDelegate) {
        // Cleared first: the handler may ask for the next action.
        DoAction handler = std::move(ActionDelegate);
        // A moved-from std::function has no specified content, so it is emptied explicitly.
        ActionDelegate = nullptr;
        handler();
    }
}

} // namespace Game::Mission::Boss
