#pragma once

#include "game/weapons/RangedWeapon.h"

// A ranged weapon whose ammunition is its holder's stamina. For now only the kind; the
// spending comes with the weapons.
class EnergyAmmoRangedWeapon : public RangedWeapon {};
