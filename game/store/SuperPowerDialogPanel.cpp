/*
 * Lets the player put the current ability into a slot. CheckAvailable matches the ability's kind
 * with the slot's, GetImage supplies the slot's picture, and ProceedSlot hands the choice to
 * StuffManager, then refreshes the shop and closes the dialog.
 */
#include "game/store/SuperPowerDialogPanel.h"

#include "game/shop/ShopManager.h"
#include "game/store/PlayerAbilityManager.h"
#include "game/store/StuffManager.h"

bool SuperPowerDialogPanel::CheckAvailable(DialogSlotHelper* helper, GameItem* item) {
    // A cast of null yields null, so a missing helper or item is simply unavailable.
    const auto* slotHelper = dynamic_cast<const DialogSuperpowerSlotHelper*>(helper);
    const auto* ability = dynamic_cast<const GameItemAbility*>(item);
    return slotHelper != nullptr && ability != nullptr &&
           ability->GetAbilityType() == slotHelper->AbilityTypePanel;
}

std::shared_ptr<engine::Sprite> SuperPowerDialogPanel::GetImage(DialogSlotHelper* helper) {
    const GameItemAbility* ability =
        helper != nullptr ? PlayerAbilityManager::AbilityInSlot(helper->SlotIndex) : nullptr;
    return ability != nullptr ? ability->ShopVariables.ItemIcon : nullptr;
}

void SuperPowerDialogPanel::ProceedSlot(DialogSlotHelper* helper) {
    auto* ability = dynamic_cast<GameItemAbility*>(currItem.get());
    if (dynamic_cast<DialogSuperpowerSlotHelper*>(helper) == nullptr || ability == nullptr) {
        return;
    }
    // Equipping comes before the refresh, so the shop reads the new state.
    if (StuffManager* stuff = StuffManager::Instance()) {
        stuff->EquipAbility(ability, helper->SlotIndex);
    }
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->UpdateInfo();
    }
    Deinit();
}
