/*
 * Shares the manager that woke last and answers each request for help with an immediate refusal.
 */
#include "game/services/HelpfullAdsManager.h"

#include "engine/core/Log.h"

engine::Ptr<HelpfullAdsManager> HelpfullAdsManager::instance;

HelpfullAdsManager* HelpfullAdsManager::Instance() {
    if (!instance) {
        engine::Log::Error("HelpfullAdsManager is not initialized");
        return nullptr;
    }
    return instance.get();
}

void HelpfullAdsManager::Awake() {
    instance = this;
}

void HelpfullAdsManager::OfferAssistance(HelpfullAdsType helpType,
                                         const std::function<void(bool)>& helpCallback) {
    // Recorded before the callback runs, so the callback already sees this request in both fields.
    LastAskedType = helpType;
    ++AskedCount;
    if (helpCallback) {
        helpCallback(false);
    }
}
