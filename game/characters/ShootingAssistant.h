#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ptr.h"

class WeaponController;

// On the shooting state of the animation graph: the shooting clip runs once per shot interval
// and each pass of the state fires once.
class ShootingAssistant : public engine::StateBehaviour<ShootingAssistant> {
public:
    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;

    engine::Ptr<WeaponController> weaponController;
    bool shooted = false;
};
