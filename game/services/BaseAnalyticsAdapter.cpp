/*
 * Turns an action type into its reflected name and passes it to the matching string form, which
 * does nothing here. Those calls are virtual, so an adapter that overrides only the string forms
 * still receives typed events through the interface.
 */
#include "game/services/BaseAnalyticsAdapter.h"

void BaseAnalyticsAdapter::SendEvent(AnalyticEventActionType actionType,
                                     const std::string& valueName, const std::string& value) {
    SendEvent(std::string(engine::EnumName(actionType)), valueName, value);
}

void BaseAnalyticsAdapter::SendEvent(AnalyticEventActionType actionType,
                                     const std::string& valueName, int value) {
    SendEvent(std::string(engine::EnumName(actionType)), valueName, value);
}

void BaseAnalyticsAdapter::SendEvent(const std::string&, const std::string&, const std::string&) {}

void BaseAnalyticsAdapter::SendEvent(const std::string&, const std::string&, int) {}

void BaseAnalyticsAdapter::SendEvent(const std::string&) {}
