#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ptr.h"

class SmartHumanoidWeaponController;

// On each melee state of a combat NPC's animator: every entry strikes once, on its first
// update, with the attack the animator's "Melee" integer named on entry.
class NPCMeleeHitAssistant : public engine::StateBehaviour<NPCMeleeHitAssistant> {
public:
    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;

    engine::Ptr<SmartHumanoidWeaponController> weaponController;
    int meleeAttackState = 0;
    bool hitted = false;
};
