#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "engine/platform/AdSdk.h"
#include "game/services/AdsResult.h"

#include <functional>
#include <memory>
#include <string>

class AdsLoadingScreenView;
class OfflineAdsBanner;
class OfflineAdsFullscreen;

namespace UITemplate {

// The persistent controller over the ad SDK. Its readiness tests answer false, so it never
// shows an interstitial or a rewarded video; what acts is the SDK banner, the pause around an
// ad, the offline ads and the "AdsEnabled" switch. Every SDK event is posted to the main
// thread before it touches the game.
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
    // From the start to the first load check, and from a close to the next load.
    static constexpr float FirstAssureDelay = 5.0f;
    static constexpr float ReloadAfterClose = 3.0f;

    [[nodiscard]] static AdsController* Instance() { return instance.get(); }

    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Virtual so that a test can stand in a controller whose video is ready.
    [[nodiscard]] virtual bool IsFullscreenReady() const { return false; }
    [[nodiscard]] virtual bool IsRewardReady() const { return false; }
    virtual void ShowRewardAd(const AdsCallback& callback);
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
    void ShowLoadingScreen();
    // The offline full-screen ad; without one the callback gets Failed at once.
    void ShowOfflineFullscreen(const AdsCallback& callback);
    [[nodiscard]] engine::AdRequest BuildRequest() const { return {}; }

    bool InitialyEnableBanner = true;
    // Editor values of other editions: set from configuration, empty here. The Android ones
    // are the ones in use.
    std::string androidBannerId;
    std::string androidInterstitialId;
    std::string androidRewardedId;
    std::string iosBannerId;
    std::string iosInterstitialId;
    std::string iosRewardedId;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    // The backup network starts only with its Android game identifier set.
    std::string androidBackupGameId;
    std::string iosBackupGameId;
    std::string androidRewardedZone = "rewardedVideo";
    std::string iosRewardedZone = "rewardedVideo";

    float lastRewardTime = 0.0f;
    float lastFullscreenTime = 0.0f;
    AdsCallback rewardedCallback;
    AdsCallback fullscreenCallback;
    int interstitialLoadFailures = 2;
    int rewardedLoadFailures = 2;
    int backupLoadFailures = 0;
    bool interstitialReady = true;
    bool rewardedReady = true;
    bool bannerReady = true;
    bool backupInitialized = false;
    bool onlineAdsAreBlocked = false;
    engine::Ptr<OfflineAdsBanner> offlineAdsBanner;
    engine::Ptr<OfflineAdsFullscreen> offlineFullAds;
    float NextAssureTime = 0.0f;
    engine::Ptr<AdsLoadingScreenView> adsLoadingScreen;
    bool gamePausedByAds = false;
    float externalySetTimeScale = 1.0f;
    float unPauseInTime = 0.0f;
    bool soundWasMuted = false;
    bool musicWasMuted = false;
    bool areAdsEnabled = true;

    [[nodiscard]] const std::shared_ptr<engine::BannerAd>& Banner() const { return banner; }
    [[nodiscard]] const std::shared_ptr<engine::InterstitialAd>& Interstitial() const {
        return interstitial;
    }

private:
    void PauseStep();
    void Pause();
    void OfflineBannerStep();
    void AssureStep();
    void InitInterstitial();
    void InitRewarded();
    void ReloadInterstitial();
    void ReloadRewarded();
    void InitBackup(const char* what);
    // Runs on the main thread what an SDK event asks, while the controller lives.
    static void Post(engine::Ptr<AdsController> self, std::function<void(AdsController&)> work);
    static void Answer(AdsCallback& callback, AdsResult result);

    std::shared_ptr<engine::BannerAd> banner;
    std::shared_ptr<engine::InterstitialAd> interstitial;
    engine::RewardedVideoAd* rewarded = nullptr;
    bool unpausing = false;
    static inline engine::Ptr<AdsController> instance;
};

} // namespace UITemplate
