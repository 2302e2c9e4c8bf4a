/*
 * Imitates an ad SDK by turning loads and shows into jobs scheduled on SdkThread, whose callbacks
 * raise the ad events. Each ad holds its own atomic flags, while settings and the show counter
 * belong to the DesktopAdSdk that created it. An interstitial or rewarded video must have its load
 * answered before Show does anything but warn. The static AdSdk functions at the end choose
 * between a custom SDK and a desktop one created on demand.
 */
#include "engine/platform/DesktopAdSdk.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdkThread.h"

namespace engine {

namespace {

// Schedules an SDK-thread answer and makes sure a frame step will release it.
void Later(double seconds, std::function<void()> job) {
    SdkThread::Instance().Schedule(seconds, std::move(job));
    // The jobs are released by the world's frame step, so a game that has only used ads so far
    // still needs that step installed.
    Platform::AttachCurrent();
}

// The load answer shared by the three kinds.
template <class AdType>
void ScheduleLoad(const std::shared_ptr<AdType>& ad, const DesktopAdSettings& settings,
                  std::atomic<bool>& loaded, std::atomic<bool>& destroyed) {
    // The outcome is fixed when the load is requested; changing fill or failureMessage afterwards
    // affects later loads only.
    const bool fill = settings.fill;
    const std::string failure = settings.failureMessage;
    // The two flags are members of the ad, so the captured shared pointer is also what keeps these
    // references valid until the job has run.
    Later(settings.loadSeconds, [ad, fill, failure, &loaded, &destroyed] {
        // An ad destroyed while its load was pending raises neither the loaded nor the failed
        // event.
        if (destroyed) {
            return;
        }
        // The flag is set before the event, so a handler of OnAdLoaded can call Show at once.
        if (fill) {
            loaded = true;
            ad->OnAdLoaded.Invoke();
        } else {
            ad->OnAdFailedToLoad.Invoke(failure);
        }
    });
}

// Visibility is only a flag here and does not wait for a load. Ads must be owned by a shared_ptr,
// as the Create functions ensure, because shared_from_this throws std::bad_weak_ptr otherwise.
class DesktopBanner : public BannerAd, public std::enable_shared_from_this<DesktopBanner> {
public:
    DesktopBanner(DesktopAdSdk& sdk, std::string unitId) : sdk_(sdk), unitId_(std::move(unitId)) {}

    void LoadAd(const AdRequest&) override {
        Log::Info("Ads: banner " + unitId_ + " requested");
        ScheduleLoad(shared_from_this(), sdk_.settings, loaded_, destroyed_);
    }
    void Show() override {
        // After Destroy a banner cannot be shown again, as nothing clears that flag.
        if (!destroyed_) {
            shown_ = true;
            Log::Info("Ads: banner " + unitId_ + " shown (nothing is displayed)");
        }
    }
    void Hide() override { shown_ = false; }
    void Destroy() override {
        destroyed_ = true;
        shown_ = false;
    }
    [[nodiscard]] bool isShown() const override { return shown_; }

private:
    DesktopAdSdk& sdk_;
    std::string unitId_;
    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};
    std::atomic<bool> shown_{false};
};

class DesktopInterstitial : public InterstitialAd,
                            public std::enable_shared_from_this<DesktopInterstitial> {
public:
    DesktopInterstitial(DesktopAdSdk& sdk, std::string unitId)
        : sdk_(sdk), unitId_(std::move(unitId)) {}

    void LoadAd(const AdRequest&) override {
        Log::Info("Ads: interstitial " + unitId_ + " requested");
        ScheduleLoad(shared_from_this(), sdk_.settings, loaded_, destroyed_);
    }
    [[nodiscard]] bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (destroyed_ || !loaded_) {
            Log::Warning("Ads: interstitial " + unitId_ + " is not loaded");
            return;
        }
        // One load pays for one show: a second Show only warns until another LoadAd has been
        // answered.
        loaded_ = false;
        sdk_.CountShow();
        Log::Info("Ads: interstitial " + unitId_ + " shown (nothing is displayed)");
        // The jobs hold the ad itself, so it outlives a caller that drops its pointer during the
        // show.
        auto self = shared_from_this();
        // Even with no delay the event goes through the scheduler, so it is not raised from inside
        // Show.
        Later(0.0, [self] { self->OnAdOpening.Invoke(); });
        // With the default showSeconds of 5.0 the close is due five seconds after Show. Destroy is
        // checked when the job runs, so destroying the ad in the meantime suppresses the close
        // event.
        Later(sdk_.settings.showSeconds, [self] {
            if (!self->destroyed_) {
                self->OnAdClosed.Invoke();
            }
        });
    }
    void Destroy() override { destroyed_ = true; }

private:
    DesktopAdSdk& sdk_;
    std::string unitId_;
    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};
};

class DesktopRewarded : public RewardedVideoAd,
                        public std::enable_shared_from_this<DesktopRewarded> {
public:
    explicit DesktopRewarded(DesktopAdSdk& sdk) : sdk_(sdk) {}

    void LoadAd(const AdRequest&, std::string unitId) override {
        Log::Info("Ads: rewarded video " + unitId + " requested");
        // One object serves successive loads, and the unit id of the latest one is what the log
        // names.
        unitId_ = std::move(unitId);
        ScheduleLoad(shared_from_this(), sdk_.settings, loaded_, destroyed_);
    }
    [[nodiscard]] bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_) {
            Log::Warning("Ads: rewarded video " + unitId_ + " is not loaded");
            return;
        }
        loaded_ = false;
        sdk_.CountShow();
        Log::Info("Ads: rewarded video " + unitId_ + " shown (nothing is displayed)");
        auto self = shared_from_this();
        // The reward is copied at Show, so a later change to the settings does not alter what this
        // video grants.
        const AdReward reward = sdk_.settings.reward;
        Later(0.0, [self] {
            self->OnAdOpening.Invoke();
            self->OnAdStarted.Invoke();
        });
        // The reward is raised before completion and close, so a handler of OnAdClosed can already
        // rely on it having been granted.
        Later(sdk_.settings.showSeconds, [self, reward] {
            self->OnAdRewarded.Invoke(reward);
            self->OnAdCompleted.Invoke();
            self->OnAdClosed.Invoke();
        });
    }

private:
    DesktopAdSdk& sdk_;
    std::string unitId_;
    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};
};

struct Sdks {
    std::shared_ptr<AdSdk> custom;
    std::shared_ptr<DesktopAdSdk> desktop;
};

Sdks& TheSdks() {
    static Sdks sdks;
    return sdks;
}

} // namespace

DesktopAdSdk::DesktopAdSdk() = default;

void DesktopAdSdk::Initialize(std::string_view appId) {
    initialized_ = true;
    Log::Info("Ads: desktop stand-in initialised for " + std::string(appId));
}

std::shared_ptr<BannerAd> DesktopAdSdk::CreateBanner(std::string unitId, AdSize, AdPosition) {
    return std::make_shared<DesktopBanner>(*this, std::move(unitId));
}

std::shared_ptr<InterstitialAd> DesktopAdSdk::CreateInterstitial(std::string unitId) {
    return std::make_shared<DesktopInterstitial>(*this, std::move(unitId));
}

RewardedVideoAd& DesktopAdSdk::rewardedVideo() {
    // Created on first request and then kept, so handlers added to the rewarded video stay
    // registered across loads.
    if (!rewarded_) {
        rewarded_ = std::make_shared<DesktopRewarded>(*this);
    }
    return *rewarded_;
}

// A custom SDK wins; otherwise the desktop one is created once and reused, so its settings and
// show count persist between calls.
AdSdk& AdSdk::Current() {
    Sdks& sdks = TheSdks();
    if (sdks.custom) {
        return *sdks.custom;
    }
    if (!sdks.desktop) {
        sdks.desktop = std::make_shared<DesktopAdSdk>();
    }
    return *sdks.desktop;
}

DesktopAdSdk* AdSdk::desktop() {
    Sdks& sdks = TheSdks();
    if (sdks.custom) {
        return nullptr;
    }
    (void)Current();
    return sdks.desktop.get();
}

// Passing null returns to the desktop SDK.
void AdSdk::SetCurrent(std::shared_ptr<AdSdk> sdk) {
    TheSdks().custom = std::move(sdk);
}

// SdkThread is shared with the Android bridge, so its pending answers are affected too. The next
// Current() builds a new desktop SDK with default settings and a show count of zero.
void AdSdk::Reset() {
    SdkThread::Instance().Reset();
    Sdks& sdks = TheSdks();
    sdks.custom.reset();
    sdks.desktop.reset();
}

} // namespace engine
