#pragma once

#include "engine/core/Component.h"
#include "game/services/AnalyticEventActionType.h"
#include "game/services/AnalyticsEvent.h"
#include "game/services/EventsLabels.h"

#include <map>
#include <vector>

// The UI event table. The first helper made fills the label map once; a labelled element
// then reports its row's value name and value through the analytics hub.
class AnalyticsEventHelper : public engine::Component {
public:
    void Awake() override;

    // Nothing for Disabled; a label without a row logs an error and sends nothing.
    static void SendAnalyticsEvent(AnalyticEventActionType actionType, EventsLabels type);

    // The label map, kept with the world; empty until a helper is made.
    [[nodiscard]] static const std::map<EventsLabels, AnalyticsEvent>& EventDictionary();
    [[nodiscard]] static bool Inited();

    std::vector<AnalyticsEvent> Events;
};
