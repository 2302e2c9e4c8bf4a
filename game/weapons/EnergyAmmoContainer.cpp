/*
 * Reads the player's stamina through the weapon hooks at each call, so no copy can go stale.
 */
#include "game/weapons/EnergyAmmoContainer.h"

#include "game/weapons/WeaponHooks.h"

int EnergyAmmoContainer::GetAmmoCount() const {
    if (!IsPlayer) {
        return ammoCount;
    }
    const WeaponHooks& hooks = WeaponHooks::Get();
    return static_cast<int>(hooks.Stamina(hooks.Player()));
}
