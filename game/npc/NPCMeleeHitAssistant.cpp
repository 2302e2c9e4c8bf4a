/*
 * Turns each entry into a melee state into one strike: entry finds the weapon holder and latches
 * the attack number, and the first update spends it.
 */
#include "game/npc/NPCMeleeHitAssistant.h"

#include "engine/anim/Animator.h"
#include "game/npc/FindNPCWeaponHolder.h"
#include "game/npc/SmartHumanoidWeaponController.h"

void NPCMeleeHitAssistant::OnStateEnter(engine::Animator* animator,
                                        const engine::AnimatorStateInfo&, int) {
    FindNPCWeaponHolder(animator, weaponController);
    meleeAttackState = animator->GetInteger("Melee");
    hitted = false;
}

void NPCMeleeHitAssistant::OnStateUpdate(engine::Animator*, const engine::AnimatorStateInfo&, int) {
    if (hitted) {
        return;
    }
    if (SmartHumanoidWeaponController* holder = weaponController.get()) {
        holder->MeleeWeaponAttack(meleeAttackState);
    }
    // Set even when no holder was found, so the strike is not tried again before the next entry.
    hitted = true;
}
