// The ads the game shows itself: the offline full-screen ad and the promoted-app ad, the ad
// loading screen with its spinner, the ads template and the ads' on-screen log.

#include "game/services/OfflineAdsFullscreen.h"

#include "engine/core/GameObject.h"
#include "engine/platform/AdSdk.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/services/AdsController.h"
#include "game/services/AdsLoadingScreenView.h"
#include "game/services/AdsPrefabController.h"
#include "game/services/AppInfo.h"
#include "game/services/Debug.h"
#include "game/services/ExternalLinkFullscreen.h"
#include "game/services/WaitingPanelGifAnimator.h"
#include "tests/support/SceneFixture.h"

#include <memory>
#include <vector>

namespace {

using engine::GameObject;
using UITemplate::AdsController;
using UITemplate::AppInfo;

// Ads are assembled by hand under a hidden parent, so a test decides when they appear. Preferences
// and the ad SDK are static state and are reset on both sides of a test.
class OfflineAdsTest : public testing_support::SceneFixture {
protected:
    OfflineAdsTest() {
        engine::PlayerPrefs::Reset();
        engine::AdSdk::Reset();
    }
    ~OfflineAdsTest() override {
        // The callback is static and outlives the test, while the lambdas passed in here capture
        // the test's local vector by reference.
        OfflineAdsFullscreen::callback = nullptr;
        engine::AdSdk::Reset();
        engine::PlayerPrefs::Reset();
    }

    // Builds an app whose link goes into packageName, the field the click is expected to open.
    // Icon and splash are fresh sprites, so a test can tell by identity that the right one is
    // displayed.
    static std::shared_ptr<AppInfo> App(const std::string& link, float rate) {
        auto app = std::make_shared<AppInfo>("App");
        app->name = "Robot Racer";
        app->feedbackCount = 1234;
        app->rate = rate;
        app->icon = std::make_shared<engine::Sprite>();
        app->fullScreenSplash = std::make_shared<engine::Sprite>();
        app->packageName = link;
        return app;
    }

    // Two ads under one hidden parent, the second the promoted app's, each with a close
    // button.
    void Ads(std::shared_ptr<AppInfo> app) {
        // The whole tree is built, wired and hidden before this scope ends.
        engine::World::ConstructionScope scope(world());
        parent = Create("OfflineAds");
        GameObject* plain = Create("Plain");
        plain->transform()->SetParent(parent->transform());
        offline = plain->AddComponent<OfflineAdsFullscreen>();
        offline->CloseButton = Create("Close");
        offline->CloseButton->transform()->SetParent(plain->transform());

        GameObject* promoted = Create("External");
        promoted->transform()->SetParent(parent->transform());
        external = promoted->AddComponent<ExternalLinkFullscreen>();
        auto text = [&](const char* name) {
            GameObject* object = Create(name);
            object->transform()->SetParent(promoted->transform());
            object->AddComponent<engine::RectTransform>();
            return object->AddComponent<engine::ui::Text>();
        };
        auto image = [&](const char* name) {
            GameObject* object = Create(name);
            object->transform()->SetParent(promoted->transform());
            object->AddComponent<engine::RectTransform>();
            auto* result = object->AddComponent<engine::ui::Image>();
            result->type = engine::ui::Image::Type::Filled;
            return result;
        };
        external->TitleText = text("Title");
        external->VotersNumber = text("Votes");
        external->Icon = image("Icon");
        external->GameScreen = image("Screen");
        for (int i = 0; i < 5; ++i) {
            external->stars.emplace_back(image("Star"));
        }
        // With a single app in the list there is no doubt which one the ad picks.
        external->appAdsList = {std::move(app)};
        parent->SetActive(false);
    }

    GameObject* parent = nullptr;
    OfflineAdsFullscreen* offline = nullptr;
    ExternalLinkFullscreen* external = nullptr;
};

TEST_F(OfflineAdsTest, TheOfflineAdPausesShowsItsCloseAfterFiveSecondsAndAnswersSkippedOnce) {
    AdsController* controller = Create("Controller")->AddComponent<AdsController>();
    Ads(App("https://robotcity.example.com/racer", 4.5f));
    // Sound starts unmuted, so the muted music seen below is the ad's doing and the unmuted state
    // at the end is a real return.
    SoundManager::SetGameSoundMuted(false);
    SoundManager::SetMusicMuted(false);
    controller->offlineFullAds = offline;
    std::vector<AdsResult> answers;
    // The ad's parent is inactive at this point. Showing has to activate the parent too, or the ad
    // would be active itself and still not be seen.
    controller->ShowOfflineFullscreen([&](AdsResult result) { answers.push_back(result); });
    EXPECT_TRUE(parent->activeSelf());
    EXPECT_TRUE(offline->gameObject()->activeSelf());
    EXPECT_FALSE(offline->CloseButton->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(SoundManager::MusicMuted());

    // The two runs bracket the five-second delay: at 4.8 seconds the button is still hidden, at
    // 5.2 it is there. With the time scale at zero, a delay counted in game time would never end.
    RunFor(4.8f); // real time runs while the game is stopped
    EXPECT_FALSE(offline->CloseButton->activeSelf());
    RunFor(0.4f);
    EXPECT_TRUE(offline->CloseButton->activeSelf());

    // The neighbouring ad is made active so that closing the offline ad has something beside it to
    // hide.
    external->gameObject()->SetActive(true);
    offline->Close();
    offline->Close(); // a second press answers nothing
    EXPECT_EQ(answers, std::vector<AdsResult>{AdsResult::Skipped});
    EXPECT_FALSE(offline->gameObject()->activeSelf());
    EXPECT_FALSE(external->gameObject()->activeSelf()) << "every ad beside it goes";
    // The test allows 1.1 seconds of real time before it expects the game and its music to be
    // running again.
    RunFor(1.1f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(SoundManager::MusicMuted());
}

TEST_F(OfflineAdsTest, WithoutAnOfflineAdTheAnswerIsFailedAtOnce) {
    AdsController* controller = Create("Controller")->AddComponent<AdsController>();
    std::vector<AdsResult> answers;
    // No offline ad is assigned to the controller, so the answer comes within the call itself, and
    // the game must not be left stopped by an ad that never appeared.
    controller->ShowOfflineFullscreen([&](AdsResult result) { answers.push_back(result); });
    EXPECT_EQ(answers, std::vector<AdsResult>{AdsResult::Failed});
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(OfflineAdsTest, ThePromotedAppShowsItsStarsAndOpensOnlyWebLinks) {
    Ads(App("https://robotcity.example.com/racer", 3.5f));
    parent->SetActive(true);
    // Nothing calls ShowApp here: activating the ad and running a frame is enough for it to fill
    // itself from appAdsList.
    Step();
    EXPECT_EQ(external->TitleText->text(), "Robot Racer");
    EXPECT_EQ(external->VotersNumber->text(), "1234");
    EXPECT_EQ(external->Icon->sprite(), external->appAdsList[0]->icon);
    // Star i holds the part of the rating above i, limited to 0 to 1. For 3.5 the first three are
    // full, the fourth gets 3.5 - 3 = 0.5, and the fifth would be -0.5 and stays at 0.
    const std::vector<float> fills{1.0f, 1.0f, 1.0f, 0.5f, 0.0f};
    for (std::size_t i = 0; i < fills.size(); ++i) {
        EXPECT_FLOAT_EQ(external->stars[i]->fillAmount(), fills[i]) << i;
    }
    external->Click();
    EXPECT_TRUE(log().Contains("OpenURL: opening a web address"));

    // The accepted link has left its line in the log, which would spoil the check that the next
    // link is not opened.
    log().Clear();
    // This app is destroyed at the end of the statement, so the click that follows has to work
    // from what ShowApp kept. The rating plays no part; it is the market scheme that gets the link
    // refused, where https was accepted.
    external->ShowApp(*App("market://details?id=com.example", 5.0f));
    external->Click();
    EXPECT_FALSE(log().Contains("OpenURL: opening a web address"));
    EXPECT_TRUE(log().Contains("OpenURL refused"));
}

TEST_F(OfflineAdsTest, TheSpinnerRunsBackwardsAndClosesTheLoadingScreenAfterTwoSeconds) {
    AdsLoadingScreenView* view = nullptr;
    Tarvik::Top::Global::WaitingPanel::GifAnimator* spinner = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    for (int i = 0; i < 4; ++i) {
        frames.push_back(std::make_shared<engine::Sprite>());
    }
    {
        engine::World::ConstructionScope scope(world());
        GameObject* screen = Create("Loading");
        view = screen->AddComponent<AdsLoadingScreenView>();
        // The holder sits on an object of its own outside the loading screen. The spinner reaches
        // the view through it: waitingPanel, then adsBlockScreen.
        auto* holder = Create("Holder")->AddComponent<AdsBlockScreenHolder>();
        holder->adsBlockScreen = view;
        GameObject* wheel = Create("Wheel");
        wheel->transform()->SetParent(screen->transform());
        wheel->AddComponent<engine::RectTransform>();
        spinner = wheel->AddComponent<Tarvik::Top::Global::WaitingPanel::GifAnimator>();
        spinner->targetImage = wheel->AddComponent<engine::ui::Image>();
        spinner->sprites = frames;
        spinner->waitingPanel = holder;
        screen->SetActive(false);
    }
    engine::Time::SetTimeScale(0.0f); // the spinner keeps real time
    view->ActivateLoadingScreen();
    // Counting starts one below the first index, so the first backward picture wraps round to the
    // last of the four, index 3.
    EXPECT_EQ(spinner->count, -1);
    std::vector<int> shown;
    // The loop normally ends when the spinner closes the screen. The limit of 20 recorded pictures
    // stops a spinner that keeps turning without closing it.
    while (view->gameObject()->activeSelf() && shown.size() < 20) {
        Step();
        const auto& sprite = spinner->targetImage->sprite();
        for (int i = 0; i < 4; ++i) {
            // A picture stays up for several steps, so an index is recorded only when it differs
            // from the last one. The list therefore holds picture changes, not frames: 3, 2, 1, 0,
            // 3, 2 and so on.
            if (sprite == frames[static_cast<std::size_t>(i)] &&
                (shown.empty() || shown.back() != i)) {
                shown.push_back(i);
            }
        }
    }
    EXPECT_FALSE(view->gameObject()->activeSelf());
    ASSERT_GE(shown.size(), 6U);
    EXPECT_EQ((std::vector<int>(shown.begin(), shown.begin() + 6)),
              (std::vector<int>{3, 2, 1, 0, 3, 2}));
    // About ten pictures in two seconds means some 0.2 seconds for each; the bound leaves room for
    // one more at the edge.
    EXPECT_LE(shown.size(), 11U) << "about ten frames in two seconds";
}

TEST_F(OfflineAdsTest, AHiddenLoadingScreenGoesOnTheNextFrame) {
    AdsLoadingScreenView* view = Create("Loading")->AddComponent<AdsLoadingScreenView>();
    view->ActivateLoadingScreen();
    Step();
    // Hiding is only a request that the next frame carries out, which is why the object is still
    // active right after the call.
    view->HideLoadingScreen();
    EXPECT_TRUE(view->gameObject()->activeSelf());
    Step();
    EXPECT_FALSE(view->gameObject()->activeSelf());
    view->ActivateLoadingScreen();
    // A leftover hide request would take effect within these two frames, so the screen staying up
    // shows that activating cleared it.
    Step(2);
    EXPECT_TRUE(view->gameObject()->activeSelf()) << "a new showing forgets the old hide";
}

TEST_F(OfflineAdsTest, TheFirstAdsTemplateStaysAndTheAdsLogAppendsLines) {
    // An engine pointer tests false once its object is destroyed. That is how the test sees the
    // second template remove itself while the first stays registered.
    const engine::Ptr<GameObject> first(Create("AdsPrefab"));
    first->AddComponent<AdsPrefabController>();
    const engine::Ptr<GameObject> second(Create("AdsPrefab"));
    second->AddComponent<AdsPrefabController>();
    Step();
    EXPECT_TRUE(static_cast<bool>(first));
    EXPECT_FALSE(static_cast<bool>(second));
    EXPECT_EQ(AdsPrefabController::Created(), first->GetComponent<AdsPrefabController>());

    // No text is attached yet, so this message has to be dropped without failing and must not turn
    // up in the text later.
    UITemplate::Debug::LogMessage("nobody reads this");
    GameObject* text = Create("Log");
    text->AddComponent<engine::RectTransform>();
    UITemplate::Debug::logText = text->AddComponent<engine::ui::Text>();
    UITemplate::Debug::logText->SetText("ads");
    UITemplate::Debug::LogMessage("Banner OnAdLoaded");
    // Only LogMessage writes to the on-screen text; Log leaves it as it was.
    UITemplate::Debug::Log("ignored");
    EXPECT_EQ(UITemplate::Debug::logText->text(), "ads\nBanner OnAdLoaded");
    // logText is static, while the text component belongs to this test's world, so it must not
    // stay attached after the test.
    UITemplate::Debug::logText = nullptr;
}

} // namespace
