/*
 * Exercises the desktop ad implementation through the shared AdSdk entry points and checks which
 * events arrive, when, in what order and on which thread. The fixture resets the SDK before and
 * after each test, since settings, counters and ads hang on one process-wide instance. The tests
 * share one path: adjust settings, subscribe to events, start a load, then let time pass with
 * RunFor before looking at the results.
 */
#include "engine/platform/DesktopAdSdk.h"
#include "engine/platform/AdSdk.h"
#include "engine/platform/SdkThread.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using engine::AdSdk;

class DesktopAdSdkTest : public testing_support::SceneFixture {
protected:
    DesktopAdSdkTest() { AdSdk::Reset(); }
    ~DesktopAdSdkTest() override { AdSdk::Reset(); }

    engine::DesktopAdSdk& sdk() { return *AdSdk::desktop(); }
};

TEST_F(DesktopAdSdkTest, InterstitialLoadsShowsAndClosesFromTheSdkThread) {
    sdk().settings.loadSeconds = 1.0;
    sdk().settings.showSeconds = 2.0;
    auto ad = AdSdk::Current().CreateInterstitial("unit");
    // The handlers run on the SDK's thread while the test thread reads the counters, hence the
    // atomics.
    std::atomic<int> loaded{0};
    std::atomic<int> opened{0};
    std::atomic<int> closed{0};
    std::thread::id eventThread;
    ad->OnAdLoaded.Add([&] {
        ++loaded;
        eventThread = std::this_thread::get_id();
    });
    ad->OnAdOpening.Add([&] { ++opened; });
    ad->OnAdClosed.Add([&] { ++closed; });

    ad->LoadAd({});
    // With loadSeconds at 1.0, 0.9 s is still too early; the next 0.2 s brings the total to 1.1 s
    // and completes the load.
    RunFor(0.9f);
    EXPECT_FALSE(ad->IsLoaded());
    RunFor(0.2f);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(loaded, 1);
    EXPECT_NE(eventThread, std::this_thread::get_id());
    EXPECT_EQ(eventThread, engine::SdkThread::Instance().id());

    ad->Show();
    // Show uses up the loaded ad at once, while the opening event is looked for only after a Step.
    EXPECT_FALSE(ad->IsLoaded());
    Step();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 0);
    // Just past showSeconds (2.0), so the ad has closed by itself.
    RunFor(2.1f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sdk().shows(), 1);
}

TEST_F(DesktopAdSdkTest, RewardedVideoGrantsItsRewardBeforeClosing) {
    sdk().settings.reward = {"gems", 5.0};
    auto& video = AdSdk::Current().rewardedVideo();
    std::string order;
    double amount = 0.0;
    video.OnAdRewarded.Add([&](const engine::AdReward& reward) {
        // One letter per event checks order and count together: "CR" or a second close, "RCC",
        // would fail as well.
        order += "R";
        amount = reward.amount;
    });
    video.OnAdClosed.Add([&] { order += "C"; });
    video.LoadAd({}, "rewarded");
    RunFor(1.1f);
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    RunFor(5.1f);
    EXPECT_EQ(order, "RC");
    EXPECT_EQ(amount, 5.0);
}

TEST_F(DesktopAdSdkTest, WithoutFillLoadsFailAndShowsDoNothing) {
    sdk().settings.fill = false;
    auto ad = AdSdk::Current().CreateInterstitial("unit");
    std::string failure;
    ad->OnAdFailedToLoad.Add([&](const std::string& message) { failure = message; });
    ad->LoadAd({});
    RunFor(1.1f);
    EXPECT_EQ(failure, "No fill");
    ad->Show();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "not loaded"));
    EXPECT_EQ(sdk().shows(), 0);
}

TEST_F(DesktopAdSdkTest, DestroyedBannerStaysQuiet) {
    auto banner = AdSdk::Current().CreateBanner("banner", engine::AdSize::SmartBanner(),
                                                engine::AdPosition::Bottom);
    int loaded = 0;
    banner->OnAdLoaded.Add([&] { ++loaded; });
    banner->LoadAd({});
    banner->Destroy();
    // Longer than the 1.1 s that suffices for a load elsewhere in these tests, so a load still
    // pending after Destroy would have reported by now.
    RunFor(1.5f);
    EXPECT_EQ(loaded, 0);
    banner->Show();
    EXPECT_FALSE(banner->isShown());
}

} // namespace
