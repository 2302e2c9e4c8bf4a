/*
 * Hands each event to a static list of adapters shared by the hubs. Start fills that list from the
 * components on the hub's own object and only then sends the session start, which would otherwise
 * miss them. The three overloads differ only in the value they carry, and each skips entries whose
 * adapter is gone.
 */
#include "game/services/AnalyticsManager.h"

#include "game/services/BaseAnalyticsAdapter.h"

#include <algorithm>

void AnalyticsManager::Start() {
    // Once per process: a hub of an earlier world leaves only dead entries.
    if (!IsInstance() || std::ranges::any_of(adapters, [](const auto& a) { return bool(a); })) {
        // One live adapter is enough to keep the list: a second start neither collects again nor
        // reports another session.
        return;
    }
    // Any entry left at this point is dead, so clearing loses no working adapter.
    adapters.clear();
    for (BaseAnalyticsAdapter* adapter : GetComponents<BaseAnalyticsAdapter>()) {
        adapters.emplace_back(adapter);
    }
    SendEvent(AnalyticEventActionType::T, "Session", "start");
}

void AnalyticsManager::SendEvent(const std::string& eventName, const std::string& valueName,
                                 const std::string& value) {
    for (const auto& adapter : adapters) {
        if (adapter) {
            adapter->SendEvent(eventName, valueName, value);
        }
    }
}

void AnalyticsManager::SendEvent(const std::string& eventName, const std::string& valueName,
                                 int value) {
    for (const auto& adapter : adapters) {
        if (adapter) {
            adapter->SendEvent(eventName, valueName, value);
        }
    }
}

void AnalyticsManager::SendEvent(const std::string& eventName) {
    for (const auto& adapter : adapters) {
        if (adapter) {
            adapter->SendEvent(eventName);
        }
    }
}
