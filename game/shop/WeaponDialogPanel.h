#pragma once

#include <functional>

class GameItem;

// The shop's weapon slot dialog. For now the purchase question for a locked weapon slot,
// which only logs until the shop's dialogs exist.
class WeaponDialogPanel {
public:
    // Asks whether to buy the slot's unlock item; additionalAction runs after a purchase.
    static void BuyWeaponSlot(GameItem* weaponSlot, const std::function<void()>& additionalAction);
};
