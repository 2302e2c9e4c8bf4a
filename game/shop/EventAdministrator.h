#pragma once

#include "game/shop/GameItem.h"
#include "game/shop/PanelAction.h"

#include <map>
#include <vector>

class EventWaiting;

// Passes the opening and closing of an item kind's panel to the listeners of that kind. The
// listeners are not owned: each removes itself before it goes.
class EventAdministrator {
public:
    static void AddWaiting(EventWaiting* waiting, ItemsTypes itemTipe);
    static void RemoveWaiting(EventWaiting* waiting, ItemsTypes itemTipe);
    // Every listener of the kind, in the order they were added.
    static void Notify(ItemsTypes itemTipe, PanelAction action);

    static inline std::map<ItemsTypes, std::vector<EventWaiting*>> allWaitings;
};
