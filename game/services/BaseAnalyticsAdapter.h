#pragma once

#include "engine/core/Component.h"
#include "game/services/IAnalyticsManager.h"

#include <string>

// One analytics service behind the hub. The typed forms name the action type; the string
// forms send nothing here.
class BaseAnalyticsAdapter : public engine::Component, public IAnalyticsManager {
public:
    void SendEvent(AnalyticEventActionType actionType, const std::string& valueName,
                   const std::string& value) override;
    void SendEvent(AnalyticEventActionType actionType, const std::string& valueName,
                   int value) override;
    void SendEvent(const std::string& eventName, const std::string& valueName,
                   const std::string& value) override;
    void SendEvent(const std::string& eventName, const std::string& valueName, int value) override;
    void SendEvent(const std::string& eventName) override;
};
