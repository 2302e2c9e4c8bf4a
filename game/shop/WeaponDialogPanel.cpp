/*
 * Logs a purchase request with the item's ID, or 0 for a null pointer, which is thus not
 * dereferenced; additionalAction is not called.
 */
#include "game/shop/WeaponDialogPanel.h"

#include "engine/core/Log.h"
#include "game/shop/GameItem.h"

#include <string>

void WeaponDialogPanel::BuyWeaponSlot(GameItem* weaponSlot,
                                      const std::function<void()>& additionalAction) {
    (void)additionalAction;
    engine::Log::Info("WeaponDialogPanel: buying the weapon slot item " +
                      std::to_string(weaponSlot != nullptr ? weaponSlot->ID : 0) +
                      " is not offered yet");
}
