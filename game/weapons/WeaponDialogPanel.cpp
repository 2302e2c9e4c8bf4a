/*
 * Decides how the dialog treats each slot: whether the weapon on offer fits, which picture the
 * slot shows, and whether a press equips the weapon or offers the slot's unlock item.
 * CheckAvailable writes BuyFirst into the helper and GetImage reads it, so the picture reflects
 * the last check. Equipping goes through ItemHooks, buying through the yes/no dialog and then
 * ShopManager.
 */
#include "game/weapons/WeaponDialogPanel.h"

#include "engine/core/Log.h"
#include "game/shop/GameItem.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/ItemHooks.h"
#include "game/shop/ShopManager.h"
#include "game/ui/UniversalYesNoPanel.h"
#include "game/weapons/DialogWeaponSlotHelper.h"
#include "game/weapons/WeaponHooks.h"

#include <string>

void WeaponDialogPanel::BuyWeaponSlot(GameItem* weaponSlot,
                                      const std::function<void()>& additionalAction) {
    ShopManager* shop = ShopManager::Instance();
    if (weaponSlot == nullptr || shop == nullptr) {
        return;
    }
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    if (dialog == nullptr) {
        engine::Log::Error("WeaponDialogPanel: no yes/no dialog to offer the weapon slot");
        return;
    }
    // Either failed test greys out Yes, but the offer is still shown, so the player can read the
    // price.
    const bool disableYes =
        !shop->ItemAvailableForBuy(weaponSlot) || !shop->EnoughMoneyToBuyItem(weaponSlot);
    // The question names gems and the full price whatever the item is sold for.
    const std::string message = "你真的想要用" + std::to_string(weaponSlot->ShopVariables.price) +
                                "钻石购买" + weaponSlot->ShopVariables.Name;
    // The answer can come after this function has returned, so the callback holds engine::Ptr
    // handles, tested again before use, and its own copy of additionalAction.
    engine::Ptr<ShopManager> shopRef(shop);
    engine::Ptr<GameItem> item(weaponSlot);
    dialog->DisplayOffer(
        "购买物品？", message,
        [shopRef, item, additionalAction] {
            ShopManager* owner = shopRef.get();
            if (owner == nullptr || !item) {
                return;
            }
            owner->Buy(item.get());
            owner->UpdateDialogPanel(nullptr);
            if (additionalAction) {
                additionalAction();
            }
        },
        nullptr, disableYes);
}

bool WeaponDialogPanel::CheckAvailable(DialogSlotHelper* helper, GameItem* item) {
    auto* slotHelper = dynamic_cast<DialogWeaponSlotHelper*>(helper);
    const WeaponController::WeaponSlot* slot =
        slotHelper != nullptr ? slotHelper->RelatedSlot() : nullptr;
    if (slot == nullptr) {
        return false;
    }
    const ShopManager* shop = ShopManager::Instance();
    // Set before the item is looked at, so the helper is up to date even when the answer below is
    // false. With no shop to ask, a slot that has an unlock item counts as still to be bought.
    slotHelper->BuyFirst =
        slot->BuyToUnlock != nullptr && (shop == nullptr || !shop->BoughtAlredy(slot->BuyToUnlock));
    const auto* weapon = dynamic_cast<const GameItemWeapon*>(item);
    if (weapon == nullptr) {
        return false;
    }
    // A Heavy weapon fits a Heavy or a Universal slot, not a Main one. A lock does not change this
    // result; it is reported through BuyFirst alone.
    return slot->WeaponSlotType == WeaponController::GetTargetSlot(weapon->Weapon.get()) ||
           slot->WeaponSlotType == WeaponSlotTypes::Universal;
}

std::shared_ptr<engine::Sprite> WeaponDialogPanel::GetImage(DialogSlotHelper* helper) {
    if (helper == nullptr) {
        return nullptr;
    }
    // Tested first, so a slot still to be bought shows the lock even if a weapon is already
    // assigned to it.
    if (helper->BuyFirst) {
        const ShopManager* shop = ShopManager::Instance();
        return shop != nullptr ? shop->ShopIcons.LockedSlotSprite : nullptr;
    }
    const WeaponController* holder = WeaponHooks::Get().PlayerWeaponController();
    const Weapon* weapon =
        holder != nullptr ? holder->WeaponSet.WeaponInSlot(helper->SlotIndex) : nullptr;
    return weapon != nullptr ? weapon->image : nullptr;
}

void WeaponDialogPanel::ProceedSlot(DialogSlotHelper* helper) {
    auto* weapon = dynamic_cast<GameItemWeapon*>(currItem.get());
    if (dynamic_cast<DialogWeaponSlotHelper*>(helper) == nullptr || weapon == nullptr) {
        return;
    }
    ItemHooks::Get().EquipWeapon(weapon, helper->SlotIndex);
    // Comes last because currItem and the helper are needed up to the equip call.
    Deinit();
}

void WeaponDialogPanel::BuySlot(DialogSlotHelper* helper) {
    auto* slotHelper = dynamic_cast<DialogWeaponSlotHelper*>(helper);
    const WeaponController::WeaponSlot* slot =
        slotHelper != nullptr ? slotHelper->RelatedSlot() : nullptr;
    if (slot != nullptr) {
        // A slot without an unlock item passes null here, which BuyWeaponSlot ignores. The null
        // action becomes an empty std::function, skipped after the purchase.
        BuyWeaponSlot(slot->BuyToUnlock, nullptr);
    }
}
