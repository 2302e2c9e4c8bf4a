#pragma once

#include "game/shop/GameItem.h"
#include "game/shop/PanelAction.h"

// Hears when the information panel of an item kind opens or closes.
class EventWaiting {
public:
    virtual ~EventWaiting() = default;

    virtual void Notify(ItemsTypes itemTipe, PanelAction action) = 0;
};
