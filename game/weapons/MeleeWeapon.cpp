#include "game/weapons/MeleeWeapon.h"

using Game::Character::CharacterController::MeleeAttackState;

MeleeAttackState MeleeWeapon::GetMeleeAttackState() const {
    return MeleeAttackState::PunchRight1;
}
