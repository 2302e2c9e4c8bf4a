#pragma once

#include "engine/core/Ptr.h"
#include "game/weapons/AttackStates.h"
#include "game/weapons/Weapon.h"

namespace engine {
class Transform;
}

enum class RangedWeaponType {
    None = -1,
    Pistol = 0,
    Revolver = 1,
    Shotgun = 2,
    SemiRiffle = 3,
    AssaultRifle = 4,
    Launcher = 5,
    Lasergun = 6,
    RocketLauncher = 7,
    Minigun = 8,
    FireEyes = 9,
};

// A weapon that fires. For now its state as the bodies read it.
class RangedWeapon : public Weapon {
public:
    RangedWeapon() { Archetype = WeaponArchetype::Ranged; }

    [[nodiscard]] virtual Game::Character::CharacterController::RangedAttackState
    GetRangedAttackState() const;
    // Refills an empty cartridge at once.
    virtual void RechargeFinish();

    ::RangedWeaponType RangedWeaponType = ::RangedWeaponType::None;
    int AmmoCount = 0;
    int AmmoInCartridgeCount = 0;
    int CartridgeCapacity = 10;
    engine::Ptr<engine::Transform> Muzzle;
    bool IgnoreMuzzleDirection = false;
    bool IsRecharging = false;
};
