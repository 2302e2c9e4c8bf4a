#include "game/characters/ShootingAssistant.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Log.h"
#include "game/weapons/WeaponController.h"

#include <cmath>

void ShootingAssistant::OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo&,
                                     int) {
    if (!weaponController) {
        weaponController = animator->GetComponent<WeaponController>();
        if (!weaponController) {
            engine::Log::Error("Can't find WeaponController");
            return;
        }
    }
    // A weapon without a shot interval keeps the clip at its own speed.
    const Weapon* weapon = weaponController->currentWeapon.get();
    if (weapon != nullptr && weapon->AttackDelay > 0.0f) {
        animator->SetFloat("ShootSpeed", 1.0f / weapon->AttackDelay);
    }
    shooted = false;
}

void ShootingAssistant::OnStateUpdate(engine::Animator*, const engine::AnimatorStateInfo& stateInfo,
                                      int) {
    WeaponController* holder = weaponController.get();
    if (holder == nullptr) {
        return;
    }
    // The fraction of the pass. Past 0.9 the shot is re-armed, and it fires once the next pass
    // begins: firing inside the tail would shoot on every frame of it.
    const float pass = stateInfo.normalizedTime - std::floor(stateInfo.normalizedTime);
    if (!shooted && pass <= 0.9f) {
        holder->AttackWithWeapon();
        shooted = true;
    }
    if (pass > 0.9f) {
        shooted = false;
    }
}
