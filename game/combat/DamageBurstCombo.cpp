#include "game/combat/DamageBurstCombo.h"

#include "game/combat/WeaponComboController.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/Weapon.h"

void DamageBurstCombo::Start() {
    BaseComboEffect::Start();
    if (auto* controller = GetComponent<SpecialWeaponComboController>()) {
        linkedWeapon = controller->LinkedWeapon;
    }
    if (!linkedWeapon) {
        // The controller's own default, in case it has not started yet.
        linkedWeapon = GetComponent<Weapon>();
    }
    if (linkedWeapon) {
        originalDamage = linkedWeapon->Damage;
    }
}

void DamageBurstCombo::AddStackEffect() {
    WriteDamage(originalDamage +
                DamagePercentPerStack * originalDamage * static_cast<float>(currStacks) / 100.0f);
}

void DamageBurstCombo::ClearStacksEffects() {
    WriteDamage(originalDamage);
}

void DamageBurstCombo::WriteDamage(float damage) {
    Weapon* weapon = linkedWeapon.get();
    if (weapon == nullptr) {
        return;
    }
    // A melee weapon hands the damage on to its hit triggers.
    if (auto* melee = dynamic_cast<MeleeWeapon*>(weapon)) {
        melee->SetDamage(damage);
    } else {
        weapon->Damage = damage;
    }
}
