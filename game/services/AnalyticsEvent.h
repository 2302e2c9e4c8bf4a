#pragma once

#include "game/services/AnalyticEventActionType.h"
#include "game/services/EventsLabels.h"

#include <string>

// One row of the UI event table: what a labelled element reports.
struct AnalyticsEvent {
    std::string Name;
    AnalyticEventActionType ActionType = AnalyticEventActionType::UN;
    EventsLabels EventLabel = EventsLabels::Disabled;
    std::string ValueName;
    std::string Value;
};
