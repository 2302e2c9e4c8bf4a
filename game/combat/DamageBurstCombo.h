#pragma once

#include "engine/core/Ptr.h"
#include "game/combat/ComboManager.h"

class Weapon;

// More damage for the weapon of the controller on the same object: the damage it had at
// start plus DamagePercentPerStack of it per stack.
class DamageBurstCombo : public ComboManager::BaseComboEffect {
public:
    void Start() override;
    void AddStackEffect() override;
    void ClearStacksEffects() override;

    float DamagePercentPerStack = 10.0f;
    engine::Ptr<Weapon> linkedWeapon;
    float originalDamage = 0.0f;

private:
    void WriteDamage(float damage);
};
