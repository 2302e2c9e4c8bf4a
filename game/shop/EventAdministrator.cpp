/*
 * Keeps one list of listeners per item kind and calls them in turn. Duplicates are not filtered: a
 * listener added twice hears twice, and one removal takes out one entry.
 */
#include "game/shop/EventAdministrator.h"

#include "game/shop/EventWaiting.h"

#include <algorithm>

void EventAdministrator::AddWaiting(EventWaiting* waiting, ItemsTypes itemTipe) {
    if (waiting != nullptr) {
        allWaitings[itemTipe].push_back(waiting);
    }
}

void EventAdministrator::RemoveWaiting(EventWaiting* waiting, ItemsTypes itemTipe) {
    const auto found = allWaitings.find(itemTipe);
    if (found == allWaitings.end()) {
        return;
    }
    auto& waitings = found->second;
    const auto at = std::find(waitings.begin(), waitings.end(), waiting);
    if (at != waitings.end()) {
        waitings.erase(at);
    }
}

void EventAdministrator::Notify(ItemsTypes itemTipe, PanelAction action) {
    const auto found = allWaitings.find(itemTipe);
    if (found == allWaitings.end()) {
        return;
    }
    // A copy: a listener may add or remove listeners while it hears.
    const std::vector<EventWaiting*> waitings = found->second;
    // A listener removed during this loop is still called if its turn is to come, so it must stay
    // alive until the loop ends.
    for (EventWaiting* waiting : waitings) {
        waiting->Notify(itemTipe, action);
    }
}
