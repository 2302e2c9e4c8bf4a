/*
 * Finds a slot's icon through the item StuffManager reports there; a helper of another type, a
 * missing manager or an empty slot gives null.
 */
#include "game/store/SkinDialogPanel.h"

#include "game/store/StuffManager.h"

std::shared_ptr<engine::Sprite> SkinDialogPanel::GetImage(DialogSlotHelper* helper) {
    const auto* slotHelper = dynamic_cast<const DialogSkinSlotHelper*>(helper);
    const StuffManager* stuff = StuffManager::Instance();
    if (slotHelper == nullptr || stuff == nullptr) {
        return nullptr;
    }
    const GameItem* worn = stuff->ItemInSkinSlot(slotHelper->SlotType);
    return worn != nullptr ? worn->ShopVariables.ItemIcon : nullptr;
}
