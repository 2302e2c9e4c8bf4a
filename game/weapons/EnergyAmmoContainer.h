#pragma once

#include "game/weapons/JointAmmoContainer.h"

// The reserve whose count is the player's stamina.
class EnergyAmmoContainer : public JointAmmoContainer {
public:
    // The player's stamina, truncated, for the player's container; else the plain count.
    [[nodiscard]] int GetAmmoCount() const override;

    bool IsPlayer = false;
};
