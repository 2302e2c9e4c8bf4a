/*
 * Keeps one hub alive across scene loads and turns typed events into calls of the virtual string
 * forms, where a derived hub can do the sending.
 */
#include "game/services/BaseAnalyticsManager.h"

#include "engine/core/GameObject.h"

void BaseAnalyticsManager::Awake() {
    // A duplicate returns before it touches instance, so the first hub stays registered. A derived
    // Awake carries on after this return and has to ask IsInstance() itself.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void BaseAnalyticsManager::SendEvent(AnalyticEventActionType actionType,
                                     const std::string& valueName, const std::string& value) {
    SendEvent(std::string(engine::EnumName(actionType)), valueName, value);
}

void BaseAnalyticsManager::SendEvent(AnalyticEventActionType actionType,
                                     const std::string& valueName, int value) {
    SendEvent(std::string(engine::EnumName(actionType)), valueName, value);
}

void BaseAnalyticsManager::SendEvent(const std::string&, const std::string&, const std::string&) {}

void BaseAnalyticsManager::SendEvent(const std::string&, const std::string&, int) {}

void BaseAnalyticsManager::SendEvent(const std::string&) {}

void BaseAnalyticsManager::SendIntEvent(const std::string&, const std::string&, int) {}
