/*
 * Turns the rows set on a helper into a label map held by a world service, and sends the row of a
 * given label to the analytics hub. Awake fills the map only while inited is false, so the rows of
 * a later helper in the same world are ignored. SendAnalyticsEvent takes the action type from its
 * caller, not from the row, and drops the event when there is no hub.
 */
#include "game/services/AnalyticsEventHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/World.h"
#include "game/services/BaseAnalyticsManager.h"

#include <string>

namespace {
struct EventTable {
    std::map<EventsLabels, AnalyticsEvent> eventDictionary;
    bool inited = false;
};

EventTable& Table() {
    return engine::World::Current().Service<EventTable>();
}
} // namespace

void AnalyticsEventHelper::Awake() {
    EventTable& table = Table();
    if (table.inited) {
        return;
    }
    for (const AnalyticsEvent& event : Events) {
        // Of two rows with the same label, the later one replaces the earlier.
        table.eventDictionary[event.EventLabel] = event;
    }
    table.inited = true;
}

const std::map<EventsLabels, AnalyticsEvent>& AnalyticsEventHelper::EventDictionary() {
    return Table().eventDictionary;
}

bool AnalyticsEventHelper::Inited() {
    return Table().inited;
}

void AnalyticsEventHelper::SendAnalyticsEvent(AnalyticEventActionType actionType,
                                              EventsLabels type) {
    if (type == EventsLabels::Disabled) {
        return;
    }
    const auto& events = Table().eventDictionary;
    const auto it = events.find(type);
    if (it == events.end()) {
        // A UI element's label missing from the table is scene data to mend, not a reason
        // to break the click that reports it.
        engine::Log::Error("AnalyticsEventHelper: no event for the label " +
                           std::string(engine::EnumName(type)));
        return;
    }
    if (BaseAnalyticsManager* hub = BaseAnalyticsManager::Instance()) {
        hub->SendEvent(actionType, it->second.ValueName, it->second.Value);
    }
}
