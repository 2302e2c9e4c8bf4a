#pragma once

#include "engine/core/Component.h"
#include "game/shop/GameItem.h"

#include <vector>

// A dialog the shop opens over itself for the item kinds it lists. For now what the shop calls:
// its kinds, and filling its slots for an item, which the dialogs' own kinds do.
class ShopDialogPanel : public engine::Component {
public:
    virtual void UpdatePanel(GameItem* /*item*/) {}

    std::vector<ItemsTypes> DialogPanelTypes;
};
