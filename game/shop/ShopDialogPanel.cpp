/*
 * Refreshes a dialog by putting each slot through the virtual checks and handing the three answers
 * to its helper. The call without an item repeats this for the item kept from before.
 */
#include "game/shop/ShopDialogPanel.h"

#include "game/shop/DialogSlotHelper.h"
#include "game/shop/ShopManager.h"

void ShopDialogPanel::UpdatePanel() {
    UpdatePanel(nullptr);
}

void ShopDialogPanel::UpdatePanel(GameItem* item) {
    if (item != nullptr) {
        // A null argument keeps the earlier item, which may itself be null, so overrides of the
        // checks can receive no item.
        currItem = item;
    }
    for (const engine::Ptr<DialogSlotHelper>& slot : DialogHelpers) {
        DialogSlotHelper* helper = slot.get();
        if (helper == nullptr) {
            continue;
        }
        // In this order: the availability check notes what the image reads.
        const bool available = CheckAvailable(helper, currItem.get());
        std::shared_ptr<engine::Sprite> image = GetImage(helper);
        const bool highlighted = CheckHighlighted(helper, currItem.get());
        helper->UpdateSlot(available, std::move(image), highlighted);
    }
}

void ShopDialogPanel::Deinit() {
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->CloseDialogPanel();
    }
}
