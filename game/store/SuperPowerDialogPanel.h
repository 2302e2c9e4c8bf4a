#pragma once

#include "game/shop/ShopDialogPanel.h"
#include "game/store/DialogSuperpowerSlotHelper.h"

#include <memory>

// The shop's super-power dialog: an ability goes into a slot of its own kind. Its slot buttons
// also give the number of ability slots that load.
class SuperPowerDialogPanel : public ShopDialogPanel {
public:
    // The ability into the slot, the shop refreshed, the dialog closed.
    void ProceedSlot(DialogSlotHelper* helper) override;
    bool CheckAvailable(DialogSlotHelper* helper, GameItem* item) override;
    // The shop icon of the ability in the slot.
    std::shared_ptr<engine::Sprite> GetImage(DialogSlotHelper* helper) override;
};
