// The ad controller over the desktop SDK and the facade in front of it.

#include "game/services/AdsController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/AdSdk.h"
#include "engine/platform/DesktopAdSdk.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BaseProfile.h"
#include "game/core/SoundManager.h"
#include "game/services/AdsManager.h"
#include "game/services/OfflineAdsBanner.h"
#include "tests/support/SceneFixture.h"

#include <vector>

namespace {

using UITemplate::AdsController;

// Preferences, the SDK and BannerEnabled are process-wide and outlive the scene, so the fixture
// puts them back to a known state before the test body runs. The destructor clears the SDK and the
// preferences again, so a stored "AdsEnabled" or a changed fill setting does not reach the next
// test.
class AdsControllerTest : public testing_support::SceneFixture {
protected:
    AdsControllerTest() {
        engine::PlayerPrefs::Reset();
        engine::AdSdk::Reset();
        // The flag is static and one test's switched-off ads would carry over, so each test here
        // starts with it on.
        AdsManager::BannerEnabled = true;
    }
    ~AdsControllerTest() override {
        engine::AdSdk::Reset();
        engine::PlayerPrefs::Reset();
    }
    AdsController* Controller() { return Create("Ads")->AddComponent<AdsController>(); }
};

// With no controller in the scene the facade drops the request: the callback is not even answered
// with Failed, and the pause leaves the time scale at 1.
TEST_F(AdsControllerTest, WithoutAControllerTheFacadeDoesNothing) {
    EXPECT_FALSE(AdsManager::IsFullscreenReady());
    EXPECT_FALSE(AdsManager::IsRewardReady());
    bool answered = false;
    AdsManager::ShowFullscreenAd([&](AdsResult) { answered = true; });
    AdsManager::PauseByAds(true);
    EXPECT_FALSE(answered);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdsControllerTest, TheFirstControllerStaysWithItsTimersAndNeverShows) {
    AdsController* first = Controller();
    // The handle turns false once its object is destroyed. A raw pointer could not be tested after
    // the controller has removed itself.
    const engine::Ptr<engine::GameObject> second(Create("Ads2"));
    second->AddComponent<AdsController>();
    Step();
    EXPECT_FALSE(static_cast<bool>(second)) << "a second controller removes itself";
    EXPECT_EQ(AdsController::Instance(), first);
    EXPECT_FLOAT_EQ(first->lastRewardTime, -120.0f);
    EXPECT_FLOAT_EQ(first->lastFullscreenTime, 40.0f);
    EXPECT_FALSE(AdsManager::IsFullscreenReady());
    EXPECT_FALSE(AdsManager::IsRewardReady());
    AdsManager::ShowFullscreenAd();
    RunFor(2.0f);
    EXPECT_EQ(engine::AdSdk::desktop()->shows(), 0);

    struct Case {
        float last;
        float expected;
    };
    // At 100 s: 40 - 100 + 80 < 30, so 50; 90 leaves 70 s to the next one.
    for (const Case& c : {Case{40.0f, 50.0f}, Case{90.0f, 90.0f}}) {
        first->lastFullscreenTime = c.last;
        // The correction reads the real clock, which the test cannot set. Shifting the timer by
        // now - 100 keeps its distance to the clock: with now at 3 s, 40 becomes -57, still 60 s
        // in the past.
        const float now = engine::Time::realtimeSinceStartup();
        first->lastFullscreenTime += now - 100.0f; // as if now were 100 s
        first->CorrectInterstitialShowTime(AdsResult::Finished);
        // The shift is taken off again to compare on the 100 s scale. The expected 50 is where 50
        // - 100 + 80 is exactly the 30 s minimum; 90 is already beyond it and stays. The tolerance
        // covers float rounding.
        EXPECT_NEAR(first->lastFullscreenTime - (now - 100.0f), c.expected, 1e-3f) << c.last;
    }
}

TEST_F(AdsControllerTest, TheBannerLoadsFromTheSdkThreadAndShowsOnTheMainThread) {
    AdsController* controller = Controller();
    // The two runs bracket the desktop SDK's load time: nothing has arrived after 0.5 s, and the
    // result is in by 1.5 s.
    RunFor(0.5f);
    EXPECT_FALSE(log().Contains("Banner OnAdLoaded"));
    RunFor(1.0f);
    EXPECT_TRUE(log().Contains("Banner OnAdLoaded"));
    EXPECT_TRUE(controller->bannerReady);
}

TEST_F(AdsControllerTest, WithoutFillTheOfflineBannerTakesTheStrip) {
    // Set before the controller exists, so that its very first load already gets no fill.
    engine::AdSdk::desktop()->settings.fill = false;
    AdsController* controller = Controller();
    AdsManager* manager = nullptr;
    engine::GameObject* offline = nullptr;
    {
        // The scope holds back waking until the block ends, so BannerPanel and the parent link are
        // in place when the manager and the offline banner first run.
        engine::World::ConstructionScope scope(world());
        engine::GameObject* strip = Create("AdsBanner");
        manager = Create("AdsManager")->AddComponent<AdsManager>();
        manager->BannerPanel = strip->AddComponent<engine::RectTransform>();
        offline = Create("Offline");
        offline->transform()->SetParent(strip->transform());
        offline->AddComponent<OfflineAdsBanner>();
        // It starts hidden, so being active later can only come from the failed load.
        offline->SetActive(false);
    }
    RunFor(0.5f);
    EXPECT_FALSE(offline->activeSelf()) << "the SDK banner may still come";
    RunFor(1.0f);
    EXPECT_TRUE(log().Contains("Banner OnAdFailedToLoad: No fill"));
    EXPECT_FALSE(controller->bannerReady);
    EXPECT_TRUE(offline->activeSelf());
    manager->ToggleBanner(false);
    // The offline banner follows the switch on a later frame, not inside ToggleBanner, so a step
    // is needed before looking.
    Step();
    EXPECT_FALSE(offline->activeSelf()) << "shown exactly while the banner is on";
}

TEST_F(AdsControllerTest, FailedLoadsAnswerOnceAndTurnToTheBackupOnlyWithItsIdentifier) {
    engine::AdSdk::desktop()->settings.fill = false;
    AdsController* controller = Controller();
    std::vector<AdsResult> answers;
    // Asked before any load has finished: the request stays pending and is answered with Failed
    // once the loads fail.
    AdsManager::ShowFullscreenAd([&](AdsResult result) { answers.push_back(result); });
    RunFor(1.5f);
    EXPECT_TRUE(log().Contains("Interstitial OnAdFailedToLoad: No fill"));
    EXPECT_EQ(answers, std::vector<AdsResult>{AdsResult::Failed});
    EXPECT_EQ(controller->interstitialLoadFailures, 3);
    EXPECT_EQ(controller->rewardedLoadFailures, 3);
    // The failures alone do not clear the ready flag. It stays true until the periodic load check
    // looks at it, which is why the same flag is tested again further down.
    EXPECT_TRUE(controller->interstitialReady);
    RunFor(4.0f); // the first load check, 5 s after the start
    EXPECT_FALSE(controller->interstitialReady);
    EXPECT_FALSE(controller->rewardedReady);
    EXPECT_FALSE(controller->backupInitialized) << "no backup identifier is configured";
    EXPECT_TRUE(log().Contains("Backup network: no game identifier set, not started"));
    // The load check passes over the request that was already answered; a second answer would make
    // this 2.
    EXPECT_EQ(answers.size(), 1U);
    EXPECT_EQ(engine::AdSdk::desktop()->shows(), 0);
}

TEST_F(AdsControllerTest, LoadedAdsAreReadyYetNothingIsEverShown) {
    AdsController* controller = Controller();
    RunFor(1.5f);
    EXPECT_TRUE(log().Contains("Interstitial OnAdLoaded"));
    EXPECT_EQ(controller->interstitialLoadFailures, 0);
    EXPECT_EQ(controller->rewardedLoadFailures, 0);
    bool answered = false;
    AdsManager::ShowRewardAd([&](AdsResult) { answered = true; });
    // Well past the load check at 5 s, so waiting longer does not turn a loaded ad into a shown
    // one. The callback stays unanswered because nothing failed either.
    RunFor(40.0f);
    EXPECT_FALSE(answered);
    EXPECT_EQ(engine::AdSdk::desktop()->shows(), 0);
    EXPECT_FALSE(AdsManager::IsRewardReady());
}

TEST_F(AdsControllerTest, AdsSwitchedOffMakeNoBanner) {
    // Stored before the controller is created, because it decides at its start whether to make a
    // banner.
    BaseProfile::StoreValue<bool>(false, "AdsEnabled");
    Controller();
    RunFor(1.5f);
    EXPECT_TRUE(log().Contains("NO ADS are enabled."));
    EXPECT_FALSE(log().Contains("Banner OnAdLoaded"));
}

TEST_F(AdsControllerTest, TheUpkeepSeesTheSwitchChangedWhileTheGameRuns) {
    AdsController* controller = Controller();
    // Each 31 s run is long enough for the upkeep to read the preference again, so the switch
    // works in both directions without a new controller.
    RunFor(31.0f);
    EXPECT_TRUE(controller->areAdsEnabled);
    BaseProfile::StoreValue<bool>(false, "AdsEnabled");
    RunFor(31.0f);
    EXPECT_FALSE(controller->areAdsEnabled);
    BaseProfile::StoreValue<bool>(true, "AdsEnabled");
    RunFor(31.0f);
    EXPECT_TRUE(controller->areAdsEnabled);
}

TEST_F(AdsControllerTest, PausedByAdsTheGameStaysStoppedUntilASecondAfterTheRelease) {
    AdsController* controller = Controller();
    // Sound is on and music is muted beforehand, so the end of the test can tell restoring the
    // earlier state from simply unmuting both.
    SoundManager::SetGameSoundMuted(false);
    SoundManager::SetMusicMuted(true); // the player's own choice
    AdsManager::PauseByAds(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(SoundManager::GameSoundMuted());
    // One frame is enough for the controller to notice the foreign resume, log it and set the
    // scale back to 0.
    engine::Time::SetTimeScale(1.0f); // something else resumes
    Step();
    EXPECT_TRUE(log().Contains("Game is Paused by Ads, but was externaly resumed. Pausing again."));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);

    AdsManager::PauseByAds(false);
    // 0.9 s and then 1.1 s after the release bracket the one-second delay. The wait has to run on
    // unscaled time: the scale is 0 throughout, so a scaled wait would never end.
    RunFor(0.9f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(controller->gamePausedByAds);
    EXPECT_FALSE(SoundManager::GameSoundMuted());
    EXPECT_TRUE(SoundManager::MusicMuted()) << "a mute set before stays";
}

} // namespace
