#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventSystemHandlers.h"
#include "game/services/AnalyticEventActionType.h"
#include "game/services/EventsLabels.h"

// On a UI element: reports its label's event when enabled and/or when clicked.
class AnalyticsEventPerformer : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnEnable() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    void SendAnalyticsEvent() const;

    AnalyticEventActionType ActionType = AnalyticEventActionType::UN;
    EventsLabels Label = EventsLabels::Disabled;
    bool SendEventOnEnable = false;
    bool SendEventOnClick = true;
};
