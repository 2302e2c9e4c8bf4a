#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/services/HelpfullAdsType.h"

#include <functional>

// The help-offer manager of a scene. For now its timer length and the offer call, which
// makes no offer yet: the offers come with the ad services.
class HelpfullAdsManager : public engine::Component {
public:
    // Logs "HelpfullAdsManager is not initialized" and returns null when none is set.
    [[nodiscard]] static HelpfullAdsManager* Instance();

    // Whether a manager is set, without the error Instance() logs.
    [[nodiscard]] static bool Exists() { return static_cast<bool>(instance); }

    void Awake() override;

    // Offers the help of that kind; the answer reaches helpCallback (which may be empty):
    // false when no offer can be made, as now, at once.
    void OfferAssistance(HelpfullAdsType helpType, const std::function<void(bool)>& helpCallback);

    float HelpTimerLength = 0.0f;
    // What was asked for, and how many times, until the offers come.
    HelpfullAdsType LastAskedType = HelpfullAdsType::None;
    int AskedCount = 0;

private:
    static engine::Ptr<HelpfullAdsManager> instance;
};
