/*
 * Passes this element's action type and label to the event table from two triggers, each behind
 * its own flag; the default label, Disabled, keeps both silent.
 */
#include "game/services/AnalyticsEventPerformer.h"

#include "game/services/AnalyticsEventHelper.h"

void AnalyticsEventPerformer::OnEnable() {
    if (SendEventOnEnable) {
        SendAnalyticsEvent();
    }
}

void AnalyticsEventPerformer::OnPointerClick(engine::PointerEventData&) {
    if (SendEventOnClick) {
        SendAnalyticsEvent();
    }
}

void AnalyticsEventPerformer::SendAnalyticsEvent() const {
    AnalyticsEventHelper::SendAnalyticsEvent(ActionType, Label);
}
