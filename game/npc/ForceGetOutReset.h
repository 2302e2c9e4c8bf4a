#pragma once

#include "engine/anim/StateMachineBehaviour.h"

// On the forced get-out of a vehicle: near the end of that animation it clears "ForceGet",
// which releases the NPC's brain.
class ForceGetOutReset : public engine::StateBehaviour<ForceGetOutReset> {
public:
    void OnStateMachineEnter(engine::Animator* animator, int stateMachinePathHash) override;
    void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;

    bool reseted = false;
};
