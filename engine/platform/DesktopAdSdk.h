#pragma once

#include "engine/platform/AdSdk.h"

#include <atomic>

namespace engine {

// How the desktop stand-in behaves; the tests and the executable's options set it.
struct DesktopAdSettings {
    bool fill = true;         // loads succeed; otherwise they fail with failureMessage
    double loadSeconds = 1.0; // from a load to its answer
    double showSeconds = 5.0; // from a show to the close (and the reward)
    std::string failureMessage = "No fill";
    AdReward reward{"reward", 1.0};
};

// Ads that are never displayed: loads answer after loadSeconds, a show opens at the next
// frame start and closes showSeconds later, a rewarded video grants its reward just before
// it closes. Every event comes from the SDK thread. Each step is logged.
class DesktopAdSdk : public AdSdk {
public:
    DesktopAdSdk();

    void Initialize(std::string_view appId) override;
    [[nodiscard]] std::shared_ptr<BannerAd> CreateBanner(std::string unitId, AdSize size,
                                                         AdPosition position) override;
    [[nodiscard]] std::shared_ptr<InterstitialAd> CreateInterstitial(std::string unitId) override;
    [[nodiscard]] RewardedVideoAd& rewardedVideo() override;

    DesktopAdSettings settings;
    [[nodiscard]] bool initialized() const { return initialized_; }
    [[nodiscard]] int shows() const { return shows_; }

    // Used by the stand-in ads.
    void CountShow() { ++shows_; }

private:
    bool initialized_ = false;
    std::atomic<int> shows_{0};
    std::shared_ptr<RewardedVideoAd> rewarded_;
};

} // namespace engine
