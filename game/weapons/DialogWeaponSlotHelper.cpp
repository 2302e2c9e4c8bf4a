/*
 * Looks the slot up anew at each call and returns a pointer into the holder's own slot list, so
 * callers must not keep it past a change to that list.
 */
#include "game/weapons/DialogWeaponSlotHelper.h"

#include "game/weapons/WeaponHooks.h"

#include <cstddef>

const WeaponController::WeaponSlot* DialogWeaponSlotHelper::RelatedSlot() const {
    const WeaponController* holder = WeaponHooks::Get().DefaultPlayerWeaponController();
    if (holder == nullptr || SlotIndex < 0 ||
        SlotIndex >= static_cast<int>(holder->WeaponSet.Slots.size())) {
        return nullptr;
    }
    return &holder->WeaponSet.Slots[static_cast<std::size_t>(SlotIndex)];
}
