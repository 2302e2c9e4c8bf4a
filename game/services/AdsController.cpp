/*
 * Keeps the banner, interstitial and rewarded video loaded, and stops the game while an ad covers
 * it. One instance lives across scenes; Awake creates the ads and subscribes to their events. The
 * handlers pass their work through Post to the main thread, where it updates the load marks and
 * failure counts and answers the waiting callback. Update then does the timed part: it ends or
 * enforces the pause, drives the offline strip while no banner is ready, and periodically reloads
 * what is missing.
 */
#include "game/services/AdsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AdSdk.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MainThreadExecuter.h"
#include "game/core/SoundManager.h"
#include "game/services/AdsLoadingScreenView.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsProfiler.h"
#include "game/services/OfflineAdsBanner.h"
#include "game/services/OfflineAdsFullscreen.h"

#include <sstream>
#include <utility>

namespace UITemplate {

// Invoke looks these names up for the delayed reloads, so they must equal the strings passed to
// it.
void AdsController::RegisterMethods(engine::MethodTable& table) {
    table.Add("ReloadInterstitial", &AdsController::ReloadInterstitial);
    table.Add("ReloadRewarded", &AdsController::ReloadRewarded);
}

void AdsController::Awake() {
    if (instance && instance.get() != this) {
        // The new scene's strip and ads are found again.
        instance->offlineAdsBanner = nullptr;
        instance->offlineFullAds = nullptr;
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    // Comes before the ads are created, because their events go through the executer.
    MainThreadExecuter::CreateInstance();
    bannerUnitId = androidBannerId;
    interstitialUnitId = androidInterstitialId;
    rewardedUnitId = androidRewardedId;
    // Back-dates the last show so that the first one falls due at the first time: with a first
    // time of 60 and a gap of 100 it is -40, and -40 + 100 = 60. The interstitial's line works the
    // same way.
    lastRewardTime = RewardFirstTime - RewardShowMinTime;
    lastFullscreenTime = InterstitialFirstTime - InterstitialShowMinTime;
    areAdsEnabled = AdsProfiler::AdsEnabled();
    // Must be set before InitBanner, which creates nothing while this flag is off.
    AdsManager::BannerEnabled = InitialyEnableBanner && areAdsEnabled;
    if (!areAdsEnabled) {
        engine::Log::Info("NO ADS are enabled.");
    }
    InitBanner();
    InitInterstitial();
    InitRewarded();
    NextAssureTime = engine::Time::realtimeSinceStartup() + FirstAssureDelay;
}

void AdsController::OnDestroy() {
    // A duplicate destroyed by Awake also gets here; it created no ads and must leave the
    // surviving instance alone. The rewarded video is not released below, since it belongs to the
    // SDK and is just pointed to.
    if (instance.get() != this) {
        return;
    }
    if (banner) {
        banner->Destroy();
        banner.reset();
    }
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
}

// Takes work from an SDK event to the main thread. The controller is tested when the work runs,
// not when it is posted, as it may be destroyed in between. Without an executer the work runs at
// once on the calling thread.
void AdsController::Post(engine::Ptr<AdsController> self,
                         std::function<void(AdsController&)> work) {
    auto run = [self, work = std::move(work)] {
        if (self) {
            work(*self);
        }
    };
    if (MainThreadExecuter* executer = MainThreadExecuter::Instance()) {
        executer->Run(std::move(run));
    } else {
        run();
    }
}

// Gives the result to the waiting callback, if there is one. As the slot is emptied before the
// call, a callback may store a new one there without losing it.
void AdsController::Answer(AdsCallback& callback, AdsResult result) {
    // Cleared first: an ad's answer is given once.
    AdsCallback answer = std::move(callback);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    callback = nullptr;
    if (answer) {
        answer(result);
    }
}

void AdsController::InitBanner() {
    if (!AdsProfiler::AdsEnabled() || !AdsManager::BannerEnabled) {
        return;
    }
    // AssureStep comes here again while no banner is ready, so the previous one is taken down
    // before it is replaced.
    if (banner) {
        banner->Hide();
        banner->Destroy();
    }
    banner = engine::AdSdk::Current().CreateBanner(bannerUnitId, engine::AdSize::SmartBanner(),
                                                   engine::AdPosition::Bottom);
    if (!banner) {
        return;
    }
    const engine::Ptr<AdsController> self(this);
    // Weak, because the handlers are stored in the banner itself and a shared pointer would keep
    // it alive. The handlers compare it with the current banner.
    const std::weak_ptr<engine::BannerAd> which = banner;
    banner->OnAdLoaded.Add([self, which] {
        Post(self, [which](AdsController& controller) {
            engine::Log::Info("Banner OnAdLoaded");
            if (controller.banner != which.lock()) {
                return; // an older banner, replaced since
            }
            // Asked again here, since ads or the banner may have been switched off during the
            // load. A banner loaded while unwanted is hidden but still counts as ready, so it is
            // not created anew.
            if (AdsProfiler::AdsEnabled() && AdsManager::BannerEnabled) {
                controller.banner->Show();
            } else {
                controller.banner->Hide();
            }
            controller.bannerReady = true;
        });
    });
    banner->OnAdFailedToLoad.Add([self, which](const std::string& message) {
        Post(self, [which, message](AdsController& controller) {
            engine::Log::Info("Banner OnAdFailedToLoad: " + message);
            if (controller.banner == which.lock()) {
                // Lets OfflineBannerStep take over and AssureStep try a new banner.
                controller.bannerReady = false;
            }
        });
    });
    banner->LoadAd(BuildRequest());
}

void AdsController::InitInterstitial() {
    if (!AdsProfiler::AdsEnabled()) {
        return;
    }
    interstitial = engine::AdSdk::Current().CreateInterstitial(interstitialUnitId);
    if (!interstitial) {
        return;
    }
    const engine::Ptr<AdsController> self(this);
    interstitial->OnAdLoaded.Add([self] {
        Post(self, [](AdsController& controller) {
            controller.interstitialLoadFailures = 0;
            // Neither a close nor a failed load clears this mark, so it does not mean that an ad
            // is loaded now; AssureStep asks IsLoaded as well.
            controller.interstitialReady = true;
            engine::Log::Info("Interstitial OnAdLoaded");
        });
    });
    interstitial->OnAdOpening.Add([self] {
        Post(self, [](AdsController& controller) {
            if (controller.adsLoadingScreen) {
                controller.adsLoadingScreen->HideLoadingScreen();
            }
            engine::Log::Info("Interstitial OnAdOpening");
        });
    });
    interstitial->OnAdFailedToLoad.Add([self](const std::string& message) {
        Post(self, [message](AdsController& controller) {
            ++controller.interstitialLoadFailures;
            // A caller waiting for the ad hears of the failure now and does not wait for a later
            // load.
            Answer(controller.fullscreenCallback, AdsResult::Failed);
            engine::Log::Info("Interstitial OnAdFailedToLoad: " + message);
        });
    });
    interstitial->OnAdClosed.Add([self] {
        Post(self, [](AdsController& controller) {
            if (controller.gamePausedByAds) {
                // Starts the release delay; the game itself resumes later, in PauseStep.
                controller.PauseByAds(false);
            }
            controller.Invoke("ReloadInterstitial", ReloadAfterClose);
            // Closing is the normal end of an interstitial and is reported as Skipped; its
            // handlers never send Finished.
            Answer(controller.fullscreenCallback, AdsResult::Skipped);
            engine::Log::Info("Interstitial OnAdClosed");
        });
    });
    interstitial->LoadAd(BuildRequest());
}

// Replaces the whole object, so InitInterstitial must subscribe the handlers again. With ads
// disabled the old one is still released and none takes its place.
void AdsController::ReloadInterstitial() {
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    InitInterstitial();
}

// The SDK has one shared rewarded object, so the handlers are added to it once. Calling this again
// would add them a second time; later loads go through ReloadRewarded.
void AdsController::InitRewarded() {
    if (!AdsProfiler::AdsEnabled()) {
        return;
    }
    rewarded = &engine::AdSdk::Current().rewardedVideo();
    const engine::Ptr<AdsController> self(this);
    rewarded->OnAdLoaded.Add([self] {
        Post(self, [](AdsController& controller) {
            controller.rewardedLoadFailures = 0;
            controller.rewardedReady = true;
        });
    });
    rewarded->OnAdRewarded.Add([self](const engine::AdReward& reward) {
        Post(self, [reward](AdsController& controller) {
            // Once the reward has been answered the slot is empty, so the close that follows sends
            // no Skipped. A close without a reward does.
            Answer(controller.rewardedCallback, AdsResult::Finished);
            std::ostringstream line;
            line << "Rewarded OnAdRewarded " << reward.type << " - " << reward.amount;
            engine::Log::Info(line.str());
        });
    });
    rewarded->OnAdFailedToLoad.Add([self](const std::string&) {
        Post(self, [](AdsController& controller) {
            ++controller.rewardedLoadFailures;
            Answer(controller.rewardedCallback, AdsResult::Failed);
        });
    });
    rewarded->OnAdClosed.Add([self] {
        Post(self, [](AdsController& controller) {
            if (controller.gamePausedByAds) {
                controller.PauseByAds(false);
            }
            Answer(controller.rewardedCallback, AdsResult::Skipped);
            engine::Log::Info("Rewarded OnAdClosed");
            controller.Invoke("ReloadRewarded", ReloadAfterClose);
        });
    });
    rewarded->LoadAd(BuildRequest(), rewardedUnitId);
}

void AdsController::ReloadRewarded() {
    if (rewarded != nullptr && AdsProfiler::AdsEnabled()) {
        rewarded->LoadAd(BuildRequest(), rewardedUnitId);
    }
}

void AdsController::InitBackup(const char* what) {
    engine::Log::Info(std::string(what) +
                      ": too many load failures on the primary network, trying the backup network");
    if (backupInitialized) {
        return;
    }
    // Returns without setting the mark, so a later call checks the identifier again.
    if (androidBackupGameId.empty()) {
        engine::Log::Info("Backup network: no game identifier set, not started");
        return;
    }
    // The backup network's SDK is not part of this edition: with an identifier configured
    // the attempt is recorded, nothing more.
    backupInitialized = true;
    backupLoadFailures = 2;
}

// Stores the wish even when no banner exists, and creates one on the first wish to show it. An
// existing banner is hidden, not destroyed, so it can be shown again without a load.
void AdsController::ToggleBanner(bool showBanner) {
    AdsManager::BannerEnabled = showBanner && AdsProfiler::AdsEnabled();
    if (!banner) {
        if (AdsManager::BannerEnabled) {
            InitBanner();
        }
        return;
    }
    if (AdsManager::BannerEnabled) {
        banner->Show();
    } else {
        banner->Hide();
    }
}

void AdsController::ShowRewardAd(const AdsCallback&) {}

// Keeps the callback for the interstitial's events to answer. An empty one becomes a function that
// does nothing.
void AdsController::ShowFullscreenAd(AdsCallback callback) {
    fullscreenCallback = callback ? std::move(callback) : [](AdsResult) {};
}

void AdsController::ShowLoadingScreen() {
    if (adsLoadingScreen) {
        adsLoadingScreen->ActivateLoadingScreen();
    }
}

void AdsController::ShowOfflineFullscreen(const AdsCallback& callback) {
    // Looked up on first use and kept; Awake clears it when a new scene brings a second
    // controller. If none is found the caller gets Failed at once.
    if (!offlineFullAds) {
        offlineFullAds = gameObject()->GetComponentInChildren<OfflineAdsFullscreen>(true);
    }
    if (!offlineFullAds) {
        if (callback) {
            callback(AdsResult::Failed);
        }
        return;
    }
    offlineFullAds->ShowAd(callback);
}

// Counts this moment as the last show, so the full minimum gap starts again.
void AdsController::DropFullscreenCountdown() {
    lastFullscreenTime = engine::Time::realtimeSinceStartup();
}

void AdsController::CorrectInterstitialShowTime(AdsResult result) {
    if (result != AdsResult::Skipped && result != AdsResult::Finished) {
        return;
    }
    const float now = engine::Time::realtimeSinceStartup();
    // The left side is the wait still left before the next interstitial. With a minimum gap of
    // 120, a required 30, a last show at 100 and now 200, 20 are left; the last show moves to 200
    // - 90 = 110, which leaves 30. A longer wait is not shortened.
    if (lastFullscreenTime - now + InterstitialShowMinTime <
        TimeBetweenRewardAndFullscreenAdsShow) {
        lastFullscreenTime =
            now - (InterstitialShowMinTime - TimeBetweenRewardAndFullscreenAdsShow);
    }
}

void AdsController::PauseByAds(bool pause) {
    if (pause) {
        if (gamePausedByAds) {
            // A new ad while the last one's release is pending keeps the game stopped.
            unpausing = false;
            return;
        }
        // Saved before Pause overwrites them. The early return above protects these values: a
        // second save during a pause would record time scale 0 and muted sound as the state to
        // restore.
        externalySetTimeScale = engine::Time::timeScale();
        soundWasMuted = SoundManager::GameSoundMuted();
        musicWasMuted = SoundManager::MusicMuted();
        gamePausedByAds = true;
        unpausing = false;
        Pause();
        return;
    }
    if (gamePausedByAds) {
        // Ends nothing yet: PauseStep counts the delay down. Another release during the countdown
        // starts it afresh.
        unpausing = true;
        unPauseInTime = UnPauseDelay;
    }
}

void AdsController::Pause() {
    engine::Time::SetTimeScale(0.0f);
    SoundManager::SetMusicMuted(true);
    SoundManager::SetGameSoundMuted(true);
}

// The pause goes first, so one that ends in this frame no longer holds AssureStep back.
void AdsController::Update() {
    PauseStep();
    OfflineBannerStep();
    AssureStep();
}

void AdsController::PauseStep() {
    if (!gamePausedByAds) {
        return;
    }
    if (unpausing) {
        // Unscaled time, because the scaled delta is zero while the game is stopped and the
        // countdown would never end.
        unPauseInTime -= engine::Time::unscaledDeltaTime();
        if (unPauseInTime <= 0.0f) {
            gamePausedByAds = false;
            unpausing = false;
            engine::Time::SetTimeScale(externalySetTimeScale);
            // Sound or music that was already muted before the ad stays muted.
            if (!musicWasMuted) {
                SoundManager::SetMusicMuted(false);
            }
            if (!soundWasMuted) {
                SoundManager::SetGameSoundMuted(false);
            }
        }
        return;
    }
    // Reached while the ad still holds the game: if other code has raised the time scale, the stop
    // and both mutes are applied again.
    if (engine::Time::timeScale() > 0.0f) {
        engine::Log::Warning("Game is Paused by Ads, but was externaly resumed. Pausing again.");
        Pause();
    }
}

// Until a banner has loaded, keeps the offline strip active exactly when a banner is wanted. The
// strip is searched for under the current scene's banner panel, again each frame until it is
// found.
void AdsController::OfflineBannerStep() {
    if (bannerReady) {
        return;
    }
    const bool wanted = AdsProfiler::AdsEnabled() && AdsManager::BannerEnabled;
    if (!offlineAdsBanner && wanted) {
        if (AdsManager* manager = AdsManager::CurrentInstance(); manager && manager->BannerPanel) {
            offlineAdsBanner =
                manager->BannerPanel->gameObject()->GetComponentInChildren<OfflineAdsBanner>(true);
        }
    }
    if (offlineAdsBanner && offlineAdsBanner->gameObject()->activeSelf() != wanted) {
        offlineAdsBanner->gameObject()->SetActive(wanted);
    }
}

void AdsController::AssureStep() {
    const float now = engine::Time::realtimeSinceStartup();
    if (now <= NextAssureTime) {
        return;
    }
    // Set before the returns below, so a pause or disabled ads also use up the interval, and
    // attempts stay spaced by at least this much.
    NextAssureTime = now + PauseBetweenAdsLoadsAttempt;
    areAdsEnabled = AdsProfiler::AdsEnabled();
    if (gamePausedByAds) {
        return;
    }
    // Clearing the mark stops this step from reloading the primary interstitial until a successful
    // load sets it again, and keeps InitBackup from being called on each pass. The rewarded video
    // follows the same rule.
    if (interstitialLoadFailures >= FailsToBackup && interstitialReady) {
        interstitialReady = false;
        InitBackup("Interstitial");
    }
    if (rewardedLoadFailures >= FailsToBackup && rewardedReady) {
        rewardedReady = false;
        InitBackup("Rewarded video");
    }
    if (!areAdsEnabled) {
        return;
    }
    if (interstitialReady && (!interstitial || !interstitial->IsLoaded())) {
        ReloadInterstitial();
    }
    if (rewardedReady && (rewarded == nullptr || !rewarded->IsLoaded())) {
        // Still null when ads were disabled at the start: the handlers have yet to be added, so
        // the full setup runs. Otherwise a new load request is enough.
        if (rewarded == nullptr) {
            InitRewarded();
        } else {
            ReloadRewarded();
        }
    }
    if (!bannerReady) {
        InitBanner();
    }
}

} // namespace UITemplate
