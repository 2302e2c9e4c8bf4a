#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/ui/HelpfullAdsType.h"

#include <functional>
#include <string>
#include <vector>

class HelpfulAds;

// The help offers of a scene, each a HelpfulAds child. An offer is made when the cooldown is
// over and a rewarded video is ready: the yes/no dialog asks, Yes asks the ad facade for the
// video, and a video watched to the end applies the help and answers true.
class HelpfullAdsManager : public engine::Component {
public:
    // Logs "HelpfullAdsManager is not initialized" and returns null when none is set.
    [[nodiscard]] static HelpfullAdsManager* Instance();

    // Whether a manager is set, without the error Instance() logs.
    [[nodiscard]] static bool Exists() { return static_cast<bool>(instance); }

    void Awake() override;

    // The answer reaches helpCallback (which may be empty) on the main thread: false at once
    // when no offer can be made or when declined; the video's outcome when accepted. Throws
    // "HelpfullAds for <type> type not found!" when an offer can be made but none has the
    // type.
    void OfferAssistance(HelpfullAdsType helpType, const std::function<void(bool)>& helpCallback);
    // The cooldown is over and the ad facade has a rewarded video ready.
    [[nodiscard]] bool IsReady() const;
    // The first offer of that type, or null.
    [[nodiscard]] HelpfulAds* GetAdsByType(HelpfullAdsType helpType) const;
    // The next offer is possible at once.
    void DecraseLastofferTime();

    float HelpTimerLength = 0.0f;
    std::vector<engine::Ptr<HelpfulAds>> helps;
    // Game time of the last answer.
    float lastHelpTime = 0.0f;
    std::function<void(bool)> lastCallback;
    engine::Ptr<HelpfulAds> lastHelpfulAds;
    // What the callers asked for, and how many times (the offers made or not).
    HelpfullAdsType LastAskedType = HelpfullAdsType::None;
    int AskedCount = 0;

private:
    void Accepted();
    void Declined();

    static engine::Ptr<HelpfullAdsManager> instance;
};

[[nodiscard]] std::string ToString(HelpfullAdsType type);
