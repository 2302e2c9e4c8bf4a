#pragma once

#include "engine/core/Delegate.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DesktopAdSdk;

struct AdRequest {
    std::vector<std::string> keywords;
    bool childDirected = false;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
    int width = 320;
    int height = 50;
    bool smart = false; // full width, height by screen size
    [[nodiscard]] static AdSize Banner() { return {320, 50, false}; }
    [[nodiscard]] static AdSize SmartBanner() { return {0, 0, true}; }
};

struct AdReward {
    std::string type;
    double amount = 0.0;
};

// Events of an ad. Like a real SDK's, they may be raised on a thread of the SDK: handlers
// that touch the game post their work to the main thread. Add handlers on the main thread
// before loading.
class Ad {
public:
    virtual ~Ad() = default;

    Delegate<void()> OnAdLoaded;
    Delegate<void(const std::string&)> OnAdFailedToLoad;
    Delegate<void()> OnAdOpening;
    Delegate<void()> OnAdClosed;
    Delegate<void()> OnAdLeavingApplication;
};

class BannerAd : public Ad {
public:
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    [[nodiscard]] virtual bool isShown() const = 0;
};

class InterstitialAd : public Ad {
public:
    virtual void LoadAd(const AdRequest& request) = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class RewardedVideoAd : public Ad {
public:
    virtual void LoadAd(const AdRequest& request, std::string unitId) = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    Delegate<void()> OnAdStarted;
    Delegate<void(const AdReward&)> OnAdRewarded;
    Delegate<void()> OnAdCompleted;
};

// The advertising SDK: a banner, an interstitial and the single rewarded video. Off the
// device the desktop stand-in answers; it never shows a real ad. Main thread.
class AdSdk {
public:
    virtual ~AdSdk() = default;

    virtual void Initialize(std::string_view appId) = 0;
    [[nodiscard]] virtual std::shared_ptr<BannerAd> CreateBanner(std::string unitId, AdSize size,
                                                                 AdPosition position) = 0;
    [[nodiscard]] virtual std::shared_ptr<InterstitialAd>
    CreateInterstitial(std::string unitId) = 0;
    [[nodiscard]] virtual RewardedVideoAd& rewardedVideo() = 0;

    // The desktop stand-in unless another SDK was set.
    [[nodiscard]] static AdSdk& Current();
    [[nodiscard]] static DesktopAdSdk* desktop();
    static void SetCurrent(std::shared_ptr<AdSdk> sdk);
    // Back to a fresh desktop stand-in (between test worlds).
    static void Reset();
};

} // namespace engine
