#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ptr.h"

class WeaponController;

// On each melee attack state of the animation graph: every entry into the state strikes once,
// on its first update, with the attack the animator's "Melee" integer names.
class MeleeHitAssistant : public engine::StateBehaviour<MeleeHitAssistant> {
public:
    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
    void WeaponControllerInitialize(engine::Animator* animator);

    engine::Ptr<WeaponController> weaponController;
    // 0 until this entry's attack is done.
    int previousInteger = 0;
    int meleeAttackState = 0;
};
