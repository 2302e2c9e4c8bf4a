#include "game/weapons/RangedWeapon.h"

#include <algorithm>

using Game::Character::CharacterController::RangedAttackState;

RangedAttackState RangedWeapon::GetRangedAttackState() const {
    if (IsRecharging) {
        return RangedAttackState::Recharge;
    }
    return IsOnCooldown() ? RangedAttackState::Idle : RangedAttackState::Shoot;
}

void RangedWeapon::RechargeFinish() {
    const int loaded = std::min(CartridgeCapacity, AmmoCount);
    AmmoInCartridgeCount = loaded;
    IsRecharging = false;
}
