/*
 * Funnels the three overloads into one: only the single-name overload reaches the sink.
 */
#include "game/services/VessardAnalyticsAdapter.h"

#include "engine/platform/Analytics.h"

void VessardAnalyticsAdapter::SendEvent(const std::string& eventName, const std::string& valueName,
                                        const std::string& value) {
    SendEvent(eventName + Separator + valueName + Separator + value);
}

void VessardAnalyticsAdapter::SendEvent(const std::string& eventName, const std::string& valueName,
                                        int value) {
    // Goes on to the string overload, so ("level", "done", 3) is sent as "level_done_3".
    SendEvent(eventName, valueName, std::to_string(value));
}

void VessardAnalyticsAdapter::SendEvent(const std::string& eventName) {
    (void)engine::Analytics::CustomEvent(eventName);
}
