/*
 * Passes the animator's chosen attack to the weapon controller once per state entry. OnStateEnter
 * stores the attack number and rearms the flag, which the first update with a controller spends.
 */
#include "game/weapons/MeleeHitAssistant.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/weapons/WeaponController.h"

void MeleeHitAssistant::OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo&,
                                     int) {
    previousInteger = 0;
    meleeAttackState = animator->GetInteger("Melee");
    // A controller once found is kept for later entries; a failed search is repeated on the next
    // one.
    if (!weaponController) {
        WeaponControllerInitialize(animator);
    }
}

void MeleeHitAssistant::OnStateUpdate(engine::Animator*, const engine::AnimatorStateInfo&, int) {
    WeaponController* holder = weaponController.get();
    if (holder == nullptr || previousInteger != 0) {
        return;
    }
    previousInteger = 1;
    holder->MeleeWeaponAttack(meleeAttackState);
}

void MeleeHitAssistant::WeaponControllerInitialize(engine::Animator* animator) {
    weaponController = animator->GetComponent<WeaponController>();
    if (!weaponController && GameManager::ShowDebugs) {
        engine::Log::Error("Can't find WeaponController");
    }
}
