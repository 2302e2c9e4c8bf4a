#pragma once

#include "game/weapons/AttackStates.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/RangedWeapon.h"

namespace Game::Character::CharacterController {

// A body's attack for this step, as its animation reads it (the player's and the NPCs').
class AttackState {
public:
    CharacterController::MeleeAttackState MeleeAttackState =
        CharacterController::MeleeAttackState::None;
    CharacterController::RangedAttackState RangedAttackState =
        CharacterController::RangedAttackState::None;
    ::RangedWeaponType RangedWeaponType = ::RangedWeaponType::None;
    MeleeWeapon::MeleeWeaponType MeleeWeaponType = MeleeWeapon::MeleeWeaponType::Hand;
    bool Aim = false;
    bool CanAttack = false;
};

} // namespace Game::Character::CharacterController
