#include "game/services/AdsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AdSdk.h"
#include "engine/time/Time.h"
#include "game/core/MainThreadExecuter.h"
#include "game/core/SoundManager.h"
#include "game/services/AdsProfiler.h"

#include <utility>

namespace UITemplate {

void AdsController::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    MainThreadExecuter::CreateInstance();
    lastRewardTime = RewardFirstTime - RewardShowMinTime;
    lastFullscreenTime = InterstitialFirstTime - InterstitialShowMinTime;
    areAdsEnabled = AdsProfiler::AdsEnabled();
    bannerEnabled = InitialyEnableBanner && areAdsEnabled;
    if (!areAdsEnabled) {
        engine::Log::Info("NO ADS are enabled.");
        return;
    }
    InitBanner();
}

void AdsController::OnDestroy() {
    if (banner) {
        banner->Destroy();
        banner.reset();
    }
}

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

void AdsController::InitBanner() {
    if (!AdsProfiler::AdsEnabled() || !bannerEnabled) {
        return;
    }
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
    banner->OnAdLoaded.Add([self] {
        Post(self, [](AdsController& controller) {
            engine::Log::Info("Banner OnAdLoaded");
            if (!controller.banner) {
                return;
            }
            if (AdsProfiler::AdsEnabled() && controller.bannerEnabled) {
                controller.banner->Show();
            } else {
                controller.banner->Hide();
            }
            controller.bannerReady = true;
        });
    });
    banner->OnAdFailedToLoad.Add([self](const std::string& message) {
        Post(self, [message](AdsController& controller) {
            engine::Log::Info("Banner OnAdFailedToLoad: " + message);
            controller.bannerReady = false;
        });
    });
    banner->LoadAd(engine::AdRequest{});
}

void AdsController::ToggleBanner(bool showBanner) {
    bannerEnabled = showBanner && AdsProfiler::AdsEnabled();
    if (!banner) {
        if (bannerEnabled) {
            InitBanner();
        }
        return;
    }
    if (bannerEnabled) {
        banner->Show();
    } else {
        banner->Hide();
    }
}

void AdsController::ShowRewardAd(const AdsCallback&) {}

void AdsController::ShowFullscreenAd(AdsCallback callback) {
    fullscreenCallback = callback ? std::move(callback) : [](AdsResult) {};
}

void AdsController::DropFullscreenCountdown() {
    lastFullscreenTime = engine::Time::realtimeSinceStartup();
}

void AdsController::CorrectInterstitialShowTime(AdsResult result) {
    if (result != AdsResult::Skipped && result != AdsResult::Finished) {
        return;
    }
    const float now = engine::Time::realtimeSinceStartup();
    if (lastFullscreenTime - now + InterstitialShowMinTime <
        TimeBetweenRewardAndFullscreenAdsShow) {
        lastFullscreenTime =
            now - (InterstitialShowMinTime - TimeBetweenRewardAndFullscreenAdsShow);
    }
}

void AdsController::PauseByAds(bool pause) {
    if (pause) {
        if (gamePausedByAds) {
            return;
        }
        externalySetTimeScale = engine::Time::timeScale();
        soundWasMuted = SoundManager::GameSoundMuted();
        musicWasMuted = SoundManager::MusicMuted();
        gamePausedByAds = true;
        unpausing = false;
        Pause();
        return;
    }
    if (gamePausedByAds) {
        unpausing = true;
        unPauseInTime = UnPauseDelay;
    }
}

void AdsController::Pause() {
    engine::Time::SetTimeScale(0.0f);
    SoundManager::SetMusicMuted(true);
    SoundManager::SetGameSoundMuted(true);
}

void AdsController::Update() {
    PauseStep();
}

void AdsController::PauseStep() {
    if (!gamePausedByAds) {
        return;
    }
    if (unpausing) {
        unPauseInTime -= engine::Time::unscaledDeltaTime();
        if (unPauseInTime <= 0.0f) {
            gamePausedByAds = false;
            unpausing = false;
            engine::Time::SetTimeScale(externalySetTimeScale);
            if (!musicWasMuted) {
                SoundManager::SetMusicMuted(false);
            }
            if (!soundWasMuted) {
                SoundManager::SetGameSoundMuted(false);
            }
        }
        return;
    }
    if (engine::Time::timeScale() > 0.0f) {
        engine::Log::Warning("Game is Paused by Ads, but was externaly resumed. Pausing again.");
        Pause();
    }
}

} // namespace UITemplate
