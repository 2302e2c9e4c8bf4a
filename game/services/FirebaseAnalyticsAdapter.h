#pragma once

#include "game/services/BaseAnalyticsAdapter.h"

#include <string>

// The adapter of the hosted mobile analytics service, which this build does not start: every
// event only logs that it was not sent.
class FirebaseAnalyticsAdapter : public BaseAnalyticsAdapter {
public:
    static constexpr int EventNameMaxLength = 2;
    static constexpr int ValueNameMaxLength = 10;
    static constexpr int ValueMaxLength = 10;
    static constexpr const char* nonAlphanumeric = "[^a-zA-Z0-9_]";
    static inline bool AnalyticsEnabled = true;
    static inline bool inited = false;

    void SendEvent(AnalyticEventActionType actionType, const std::string& valueName,
                   const std::string& value) override;
    void SendEvent(AnalyticEventActionType actionType, const std::string& valueName,
                   int value) override;
    void SendEvent(const std::string& eventName, const std::string& valueName,
                   const std::string& value) override;
    void SendEvent(const std::string& eventName, const std::string& valueName, int value) override;
    void SendEvent(const std::string& eventName) override;

private:
    static void NotSent();
};
