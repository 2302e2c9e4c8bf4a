#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ptr.h"

class SmartHumanoidWeaponController;

// On the shooting state of a combat NPC's animator: the clip runs once per shot interval
// ("ShootSpeed") and each pass of the state fires once.
class NPCShootingAssistant : public engine::StateBehaviour<NPCShootingAssistant> {
public:
    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;

    engine::Ptr<SmartHumanoidWeaponController> weaponController;
    bool shooted = false;
};
