#include "game/npc/ForceGetOutReset.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"

namespace {

// The share of the animation after which the NPC may move again.
constexpr float ResetTime = 0.9f;

} // namespace

void ForceGetOutReset::OnStateMachineEnter(engine::Animator*, int) {
    reseted = false;
}

void ForceGetOutReset::OnStateUpdate(engine::Animator* animator,
                                     const engine::AnimatorStateInfo& stateInfo, int) {
    if (!reseted && stateInfo.normalizedTime > ResetTime) {
        animator->SetBool("ForceGet", false);
        reseted = true;
    }
}
