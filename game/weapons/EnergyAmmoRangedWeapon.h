#pragma once

#include "game/weapons/RangedWeapon.h"

// A gun paid with its holder's stamina. The player's shows the shots its stamina buys; an
// NPC's never runs dry. It refuses to fire while a friend is on its aim line.
class EnergyAmmoRangedWeapon : public RangedWeapon {
public:
    // Nothing is discharged and no event is cleared.
    void DeInit() override {}
    [[nodiscard]] int AmmoInCartridgeCount() const override;
    void SetAmmoInCartridgeCount(int count) override { ammoInCartridgeCount = count; }
    [[nodiscard]] int AmmoCount() const override { return AmmoInCartridgeCount(); }
    [[nodiscard]] std::string AmmoCountText() const override;
    [[nodiscard]] RangedAttackState GetRangedAttackState() override;
    void ChangeAmmo(int amount) override;

    float EnergyPerShot = 1.0f;
};
