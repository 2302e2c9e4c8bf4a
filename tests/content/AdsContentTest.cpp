// The ads in the real scenes: the banner strip laid out at the bottom of "Game" and "Menu",
// the one persistent ads template, the silent help offers, and an offline full-screen ad
// that stops the game until the player closes it by touch.

#include "content/Content.h"
#include "content/scenes/Ads.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/AdSdk.h"
#include "engine/platform/DesktopAdSdk.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseProfile.h"
#include "game/core/ScreenUtils.h"
#include "game/core/SoundManager.h"
#include "game/services/AdsController.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsPrefabController.h"
#include "game/services/ExternalLinkFullscreen.h"
#include "game/ui/HelpfulAds.h"
#include "game/ui/HelpfullAdsManager.h"
#include "game/ui/UniversalYesNoPanel.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using UITemplate::AdsController;

class AdsContentTest : public testing_support::SceneFixture {
protected:
    AdsContentTest() {
        engine::PlayerPrefs::Reset();
        engine::AdSdk::Reset();
        AdsManager::BannerEnabled = true;
        content::RegisterContent(world());
        engine::Platform::Attach(world());
        BaseProfile::StoreValue(true, "PerformanceDetected");
        BaseProfile::StoreValue(true, "PPConfirmed");
    }
    ~AdsContentTest() override {
        engine::AdSdk::Reset();
        engine::PlayerPrefs::Reset();
    }

    // The strip of the scene's manager: at the bottom, full width, as high as the banner.
    void ExpectStripLaidOut() {
        AdsManager* manager = AdsManager::CurrentInstance();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->BannerPanel && manager->MainPanel);
        const float rows = static_cast<float>(engine::Screen::height()) / manager->dpxRatio;
        const float band = rows > 720.0f ? 90.0f : rows > 400.0f ? 50.0f : 33.0f;
        const float height = band * ScreenUtils::DpxRatio() / ScreenUtils::ScaleRatio();
        EXPECT_FLOAT_EQ(manager->BannerPanel->rect().height, height);
        EXPECT_FLOAT_EQ(manager->MainPanel->sizeDelta().y, -height);
        const auto strip = manager->BannerPanel->GetWorldCorners();
        const auto main = manager->MainPanel->GetWorldCorners();
        EXPECT_NEAR(strip[0].y, main[0].y - height, 0.5f) << "the strip is below the rest";
        EXPECT_NEAR(strip[2].y, main[0].y, 0.5f);
        EXPECT_NEAR(strip[2].x - strip[0].x, main[2].x - main[0].x, 0.5f) << "full width";
    }

    [[nodiscard]] std::string Active() { return world().activeScene()->name(); }
};

TEST_F(AdsContentTest, ThePlayerClosesAnOfflineAdThatStoppedTheGameThenGoesToTheMenu) {
    world().LoadScene("Game");
    RunFor(1.5f);
    ASSERT_EQ(Active(), "Game");
    AdsController* controller = AdsController::Instance();
    ASSERT_NE(controller, nullptr);
    ExpectStripLaidOut();
    ASSERT_NE(controller->Banner(), nullptr);
    EXPECT_TRUE(log().Contains("Banner OnAdLoaded"));
    EXPECT_TRUE(controller->Banner()->isShown());

    // The help offers are there and stay silent: no video is ever ready.
    HelpfullAdsManager* help = HelpfullAdsManager::Instance();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->helps.size(), 8U);
    EXPECT_EQ(help->GetAdsByType(HelpfullAdsType::FreeGems)->Message, "观看视频获得300宝石？");
    std::vector<bool> answers;
    help->OfferAssistance(HelpfullAdsType::Heal, [&](bool helped) { answers.push_back(helped); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(UniversalYesNoPanel::Instance()->IsShown());

    // The offline ad: the game stops, the close button comes after 5 s of real time.
    std::vector<AdsResult> results;
    controller->ShowOfflineFullscreen([&](AdsResult result) { results.push_back(result); });
    auto* ad = dynamic_cast<ExternalLinkFullscreen*>(controller->offlineFullAds.get());
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->gameObject()->activeInHierarchy());
    Step();
    EXPECT_FALSE(ad->TitleText->text().empty()) << "one of the promoted apps";
    EXPECT_EQ(ad->ExternalLink.rfind("https://", 0), 0U);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(SoundManager::GameSoundMuted());
    const float stopped = engine::Time::time();
    RunFor(2.0f);
    EXPECT_FALSE(ad->CloseButton->activeSelf());
    RunFor(3.2f);
    EXPECT_FLOAT_EQ(engine::Time::time(), stopped) << "no game time passes under the ad";
    Tap(ad->CloseButton.get());
    EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Skipped});
    EXPECT_FALSE(ad->gameObject()->activeInHierarchy());
    RunFor(1.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(SoundManager::GameSoundMuted());
    EXPECT_GT(engine::Time::time(), stopped);

    // The menu has its own strip; the template's second copy goes, the controller stays.
    world().LoadScene("Menu");
    RunFor(0.5f);
    ASSERT_EQ(Active(), "Menu");
    EXPECT_EQ(AdsController::Instance(), controller);
    ExpectStripLaidOut();
    EXPECT_EQ(world().FindObjectsOfType<AdsPrefabController>(true).size(), 1U);
    EXPECT_EQ(engine::AdSdk::desktop()->shows(), 0);
}

} // namespace
