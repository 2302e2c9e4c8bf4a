/*
 * Replaces the player's magazine count with stamina read through the weapon hooks. The count, its
 * text and the attack state all go through AmmoInCartridgeCount, so they follow the stamina
 * without being told. Other owners use the stored count, which a shot leaves unchanged.
 */
#include "game/weapons/EnergyAmmoRangedWeapon.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/time/Time.h"
#include "game/weapons/WeaponHooks.h"

int EnergyAmmoRangedWeapon::AmmoInCartridgeCount() const {
    if (HitEntity* owner = WeaponOwner(); owner != nullptr && WeaponHooks::Get().IsPlayer(owner)) {
        // Only whole shots count: a stamina of 7 at 2 per shot gives 3.
        return static_cast<int>(WeaponHooks::Get().Stamina(owner) / EnergyPerShot);
    }
    return ammoInCartridgeCount;
}

std::string EnergyAmmoRangedWeapon::AmmoCountText() const {
    return std::to_string(AmmoInCartridgeCount());
}

void EnergyAmmoRangedWeapon::ChangeAmmo(int amount) {
    HitEntity* owner = WeaponOwner();
    // A negative amount with an owner stands for one shot: the player pays one EnergyPerShot
    // whatever the amount, and an NPC pays nothing.
    if (amount >= 0 || owner == nullptr) {
        ammoInCartridgeCount = AmmoInCartridgeCount() + amount;
    } else if (WeaponHooks::Get().IsPlayer(owner)) {
        WeaponHooks::Get().ChangeStamina(owner, -EnergyPerShot);
    }
    AmmoChangedEvent.Invoke(this);
}

EnergyAmmoRangedWeapon::RangedAttackState EnergyAmmoRangedWeapon::GetRangedAttackState() {
    LastGetStateTime = engine::Time::time();
    const WeaponHooks& hooks = WeaponHooks::Get();
    if (HitEntity* owner = WeaponOwner()) {
        // The player aims along the crosshair, others from the muzzle along their body's forward.
        // The friend test comes first, so it is reported even during cooldown or recharging.
        engine::Ray aim = hooks.CrosshairRay();
        if (!hooks.IsPlayer(owner)) {
            const engine::Component* body = hooks.ComponentOf(owner);
            const engine::Transform* muzzle = Muzzle.get();
            const engine::Vector3 from =
                muzzle != nullptr ? muzzle->position() : transform()->position();
            const engine::Vector3 forward =
                body != nullptr ? body->transform()->forward() : transform()->forward();
            aim = engine::Ray(from, forward);
        }
        if (hooks.FriendOnRay(owner, aim, AttackDistance)) {
            return RangedAttackState::ShootInFriendly;
        }
    }
    if (IsOnCooldown()) {
        return RangedAttackState::Idle;
    }
    if (IsRecharging) {
        return RangedAttackState::Recharge;
    }
    return AmmoInCartridgeCount() > 0 ? RangedAttackState::Shoot : RangedAttackState::Idle;
}
