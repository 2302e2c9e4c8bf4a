#pragma once

#include "game/services/BaseAnalyticsAdapter.h"

#include <string>

// The adapter of the engine's analytics sink: one event named by its three parts joined by
// Separator, with no data.
class VessardAnalyticsAdapter : public BaseAnalyticsAdapter {
public:
    static constexpr const char* Separator = "_";

    using BaseAnalyticsAdapter::SendEvent;
    void SendEvent(const std::string& eventName, const std::string& valueName,
                   const std::string& value) override;
    void SendEvent(const std::string& eventName, const std::string& valueName, int value) override;
    void SendEvent(const std::string& eventName) override;
};
