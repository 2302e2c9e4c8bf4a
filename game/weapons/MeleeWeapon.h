#pragma once

#include "game/weapons/AttackStates.h"
#include "game/weapons/Weapon.h"

// A weapon that strikes. For now its state as the bodies read it.
class MeleeWeapon : public Weapon {
public:
    enum class MeleeWeaponType { Hand = 0, Knife = 1, DoubleHand = 2, BattleAxe = 3 };

    MeleeWeapon() { Archetype = WeaponArchetype::Melee; }

    [[nodiscard]] virtual Game::Character::CharacterController::MeleeAttackState
    GetMeleeAttackState() const;

    MeleeWeaponType MeleeType = MeleeWeaponType::Hand;
};
