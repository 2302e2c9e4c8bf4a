#include "game/npc/NPCShootingAssistant.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "game/npc/FindNPCWeaponHolder.h"
#include "game/npc/SmartHumanoidWeaponController.h"
#include "game/weapons/Weapon.h"

#include <cmath>

void NPCShootingAssistant::OnStateEnter(engine::Animator* animator,
                                        const engine::AnimatorStateInfo&, int) {
    FindNPCWeaponHolder(animator, weaponController);
    // Without a weapon in hand (or a shot interval) the clip keeps its own speed.
    if (const SmartHumanoidWeaponController* holder = weaponController.get()) {
        if (const Weapon* weapon = holder->CurrentWeapon();
            weapon != nullptr && weapon->AttackDelay > 0.0f) {
            animator->SetFloat("ShootSpeed", 1.0f / weapon->AttackDelay);
        }
    }
    shooted = false;
}

void NPCShootingAssistant::OnStateUpdate(engine::Animator*,
                                         const engine::AnimatorStateInfo& stateInfo, int) {
    // The fraction of the pass: the state's time keeps counting loops. Past 0.9 the shot is
    // re-armed, and it fires once the next pass begins, so a loop fires once.
    const float pass = stateInfo.normalizedTime - std::floor(stateInfo.normalizedTime);
    if (!shooted && pass <= 0.9f) {
        if (SmartHumanoidWeaponController* holder = weaponController.get()) {
            holder->InvokedAttack();
        }
        shooted = true;
    }
    if (pass > 0.9f) {
        shooted = false;
    }
}
