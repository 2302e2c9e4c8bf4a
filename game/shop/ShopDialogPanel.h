#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/shop/GameItem.h"

#include <memory>
#include <vector>

class DialogSlotHelper;

namespace engine {
class Sprite;
}

// A dialog the shop opens over itself for the item kinds it lists: one slot button per slot,
// each showing what the slot holds, greyed where the dialog's item cannot go. The kinds decide
// what a slot takes, shows and does; the base takes every item and does nothing.
class ShopDialogPanel : public engine::Component {
public:
    // Refreshes every slot; a given item becomes the one the dialog is about first.
    void UpdatePanel();
    void UpdatePanel(GameItem* item);
    // Closes the dialog through the shop.
    void Deinit();

    virtual void ProceedSlot(DialogSlotHelper* /*helper*/) {}
    virtual void BuySlot(DialogSlotHelper* /*helper*/) {}
    // Called first for a slot: a kind may note what the slot needs (GetImage reads it).
    virtual bool CheckAvailable(DialogSlotHelper* /*helper*/, GameItem* /*item*/) { return true; }
    virtual bool CheckHighlighted(DialogSlotHelper* /*helper*/, GameItem* /*item*/) {
        return false;
    }
    virtual std::shared_ptr<engine::Sprite> GetImage(DialogSlotHelper* /*helper*/) {
        return nullptr;
    }

    std::vector<ItemsTypes> DialogPanelTypes;
    std::vector<engine::Ptr<DialogSlotHelper>> DialogHelpers;
    // Kept until an item is given again.
    engine::Ptr<GameItem> currItem;
};
