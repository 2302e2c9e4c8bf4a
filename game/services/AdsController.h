#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/services/AdsResult.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class BannerAd;
}

namespace UITemplate {

// The persistent controller over the ad SDK. Its readiness tests answer false, so it never
// shows an interstitial or a rewarded video; what acts is the SDK banner, the pause around an
// ad and the "AdsEnabled" switch. Every SDK event is posted to the main thread before it
// touches the game.
class AdsController : public engine::Component {
public:
    using AdsCallback = std::function<void(AdsResult)>;

    static constexpr float InterstitialShowMinTime = 80.0f;
    static constexpr float InterstitialFirstTime = 120.0f;
    static constexpr float RewardShowMinTime = 120.0f;
    static constexpr float RewardFirstTime = 0.0f;
    static constexpr float TimeBetweenRewardAndFullscreenAdsShow = 30.0f;
    static constexpr float PauseBetweenAdsLoadsAttempt = 30.0f;
    static constexpr float UnPauseDelay = 1.0f;
    static constexpr int FailsToBackup = 3;

    [[nodiscard]] static AdsController* Instance() { return instance.get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    [[nodiscard]] bool IsFullscreenReady() const { return false; }
    [[nodiscard]] bool IsRewardReady() const { return false; }
    void ShowRewardAd(const AdsCallback& callback);
    // Keeps a no-op callback when none is given; shows nothing.
    void ShowFullscreenAd(AdsCallback callback);
    void DropFullscreenCountdown();
    // After a finished or skipped ad no interstitial is due within 30 s.
    void CorrectInterstitialShowTime(AdsResult result);
    // On: stops time and mutes music and game sound once; off: undone 1 s of real time later.
    void PauseByAds(bool pause);
    void ToggleBanner(bool showBanner);
    void InitBanner();
    void ReloadBanner() { InitBanner(); }

    bool InitialyEnableBanner = true;
    // Editor values of other editions: read from configuration, empty here.
    std::string bannerUnitId;
    float lastRewardTime = 0.0f;
    float lastFullscreenTime = 0.0f;
    AdsCallback rewardedCallback;
    AdsCallback fullscreenCallback;
    bool bannerReady = true;
    bool gamePausedByAds = false;
    float externalySetTimeScale = 1.0f;
    float unPauseInTime = 0.0f;
    bool soundWasMuted = false;
    bool musicWasMuted = false;
    bool areAdsEnabled = true;
    bool bannerEnabled = true;

private:
    void PauseStep();
    void Pause();
    // Runs on the main thread what an SDK event asks, while the controller lives.
    static void Post(engine::Ptr<AdsController> self, std::function<void(AdsController&)> work);

    std::shared_ptr<engine::BannerAd> banner;
    bool unpausing = false;
    static inline engine::Ptr<AdsController> instance;
};

} // namespace UITemplate
