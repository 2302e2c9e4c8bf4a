/*
 * Tells gem offers apart by their helper's type and its ForFree flag. GetImage dresses up the free
 * slot, and ProceedSlot asks HelpfullAdsManager for its offer; for a paid slot the first returns
 * null and the second does nothing.
 */
#include "game/store/BuyGemsDialogPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/HelpfullAdsManager.h"

bool BuyGemsDialogPanel::CheckAvailable(DialogSlotHelper* helper, GameItem* /*item*/) {
    return dynamic_cast<DialogBuyGemsSlotHelper*>(helper) != nullptr;
}

std::shared_ptr<engine::Sprite> BuyGemsDialogPanel::GetImage(DialogSlotHelper* helper) {
    auto* gems = dynamic_cast<DialogBuyGemsSlotHelper*>(helper);
    if (gems == nullptr || !gems->ForFree) {
        return nullptr;
    }
    // The price text is set as a side effect, so it depends on the image being asked for.
    if (engine::ui::Text* price = gems->PriceText.get()) {
        price->SetText(FreeText);
    }
    return FreeGemsIcon ? FreeGemsIcon->sprite() : nullptr;
}

void BuyGemsDialogPanel::ProceedSlot(DialogSlotHelper* helper) {
    const auto* gems = dynamic_cast<const DialogBuyGemsSlotHelper*>(helper);
    if (gems == nullptr || !gems->ForFree || !HelpfullAdsManager::Exists()) {
        return;
    }
    // The panel may be gone when the answer comes, so the callback checks an engine::Ptr instead
    // of using this.
    engine::Ptr<BuyGemsDialogPanel> self(this);
    HelpfullAdsManager::Instance()->OfferAssistance(
        HelpfullAdsType::FreeGems, [self](bool success) {
            if (BuyGemsDialogPanel* panel = self.get()) {
                panel->Refresh(success);
            }
        });
}
