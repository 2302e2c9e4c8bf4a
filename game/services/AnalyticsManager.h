#pragma once

#include "engine/core/Ptr.h"
#include "game/services/BaseAnalyticsManager.h"

#include <string>
#include <vector>

class BaseAnalyticsAdapter;

// The persistent analytics hub: passes every event to the adapters on its object, in their
// component order. The first hub's start collects them once and reports the session start.
class AnalyticsManager : public BaseAnalyticsManager {
public:
    void Start() override;

    using BaseAnalyticsManager::SendEvent;
    void SendEvent(const std::string& eventName, const std::string& valueName,
                   const std::string& value) override;
    void SendEvent(const std::string& eventName, const std::string& valueName, int value) override;
    void SendEvent(const std::string& eventName) override;

    static inline std::vector<engine::Ptr<BaseAnalyticsAdapter>> adapters;
};
