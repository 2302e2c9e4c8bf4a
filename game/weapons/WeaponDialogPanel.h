#pragma once

#include "game/shop/ShopDialogPanel.h"

#include <functional>
#include <memory>

class GameItem;

// The shop's weapon slot dialog, opened when a weapon is equipped with the shop open: a slot
// takes the weapon when its type is the weapon's or Universal; a locked slot offers its unlock
// item first.
class WeaponDialogPanel : public ShopDialogPanel {
public:
    // Asks whether to buy the slot's unlock item (Yes disabled when it is not for sale or not
    // affordable); after the purchase the open dialog refreshes, then additionalAction runs.
    static void BuyWeaponSlot(GameItem* weaponSlot, const std::function<void()>& additionalAction);

    // The weapon into the slot, then the dialog closes.
    void ProceedSlot(DialogSlotHelper* helper) override;
    void BuySlot(DialogSlotHelper* helper) override;
    // Also notes in BuyFirst whether the slot's unlock item is still to be bought.
    bool CheckAvailable(DialogSlotHelper* helper, GameItem* item) override;
    // The lock for a slot to buy, else the icon of the player's weapon in the slot.
    std::shared_ptr<engine::Sprite> GetImage(DialogSlotHelper* helper) override;
};
