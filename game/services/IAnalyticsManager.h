#pragma once

#include "game/services/AnalyticEventActionType.h"

#include <string>

// What every analytics sender takes: an event of three parts (the typed forms name the first
// part by an action type) or a bare event name.
class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;

    virtual void SendEvent(AnalyticEventActionType actionType, const std::string& valueName,
                           const std::string& value) = 0;
    virtual void SendEvent(AnalyticEventActionType actionType, const std::string& valueName,
                           int value) = 0;
    virtual void SendEvent(const std::string& eventName, const std::string& valueName,
                           const std::string& value) = 0;
    virtual void SendEvent(const std::string& eventName, const std::string& valueName,
                           int value) = 0;
    virtual void SendEvent(const std::string& eventName) = 0;
};
