#pragma once

#include "game/shop/ShopDialogPanel.h"
#include "game/store/DialogSkinSlotHelper.h"

#include <memory>

// The shop's skin overview: what the player wears in each slot shown, every slot greyed and
// nothing done on a click.
class SkinDialogPanel : public ShopDialogPanel {
public:
    bool CheckAvailable(DialogSlotHelper* /*helper*/, GameItem* /*item*/) override { return false; }
    // The shop icon of the item worn in the slot.
    std::shared_ptr<engine::Sprite> GetImage(DialogSlotHelper* helper) override;
};
