#pragma once

#include "engine/core/Component.h"
#include "game/services/AdsResult.h"

#include <functional>

// The ad facade: each call goes to the ad controller, and does nothing without one.
class AdsManager : public engine::Component {
public:
    static void ShowFullscreenAd();
    static void ShowFullscreenAd(const std::function<void(AdsResult)>& callback);
    [[nodiscard]] static bool IsFullscreenReady();
    [[nodiscard]] static bool IsRewardReady();
    static void ShowRewardAd(const std::function<void(AdsResult)>& callback);
    static void DropFullscreenCountdown();
    static void ReloadBanner();
    static void PauseByAds(bool pause);
};
