#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/services/AnalyticEventActionType.h"

#include <string>

// The analytics hub's base: the first one made stays across scenes as Instance, a later one
// removes its object. The typed forms name the action type and call the string forms, which
// send nothing here.
class BaseAnalyticsManager : public engine::Component {
public:
    [[nodiscard]] static BaseAnalyticsManager* Instance() { return instance.get(); }

    void Awake() override;

    void SendEvent(AnalyticEventActionType actionType, const std::string& valueName,
                   const std::string& value);
    void SendEvent(AnalyticEventActionType actionType, const std::string& valueName, int value);
    virtual void SendEvent(const std::string& eventName, const std::string& valueName,
                           const std::string& value);
    virtual void SendEvent(const std::string& eventName, const std::string& valueName, int value);
    virtual void SendEvent(const std::string& eventName);
    virtual void SendIntEvent(const std::string& eventName, const std::string& valueName,
                              int value);

protected:
    // Whether this one is the hub that stays.
    [[nodiscard]] bool IsInstance() const { return instance.get() == this; }

private:
    static inline engine::Ptr<BaseAnalyticsManager> instance;
};
