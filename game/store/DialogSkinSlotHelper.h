#pragma once

#include "game/shop/DialogSlotHelper.h"
#include "game/shop/GameItemSkin.h"

// A slot button of the shop's skin overview: the body or accessory slot it shows.
class DialogSkinSlotHelper : public DialogSlotHelper {
public:
    SkinSlot SlotType = SkinSlot::Head;
};
