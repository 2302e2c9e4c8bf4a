// The banner strip of a scene's ad manager: its height by screen size and density, the
// "AdsEnabled" switch and the reload when the device turns.

#include "game/services/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/platform/AdSdk.h"
#include "engine/platform/DesktopAdSdk.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BaseProfile.h"
#include "game/services/AdsController.h"
#include "game/services/OfflineAdsBanner.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::RectTransform;
using engine::Screen;
using UITemplate::AdsController;

// The strip is sized from global screen values and a static switch, so each test sets the screen
// itself and the fixture resets the rest on both sides. The destructor also turns BannerEnabled
// back on, since the switched-off test leaves it false.
class AdsManagerTest : public testing_support::SceneFixture {
protected:
    AdsManagerTest() {
        engine::PlayerPrefs::Reset();
        engine::AdSdk::Reset();
        AdsManager::BannerEnabled = true;
    }
    ~AdsManagerTest() override {
        engine::AdSdk::Reset();
        engine::PlayerPrefs::Reset();
        AdsManager::BannerEnabled = true;
    }

    // A manager over a strip and a main panel, fields set before it wakes as scene data is.
    AdsManager* Manager() {
        // Nothing wakes until the scope ends on return. The panels and sprites are therefore set
        // when the manager first sizes the strip, and callers can read the height right away
        // without a step.
        engine::World::ConstructionScope scope(world());
        engine::GameObject* root = Create("Ads");
        auto* manager = root->AddComponent<AdsManager>();
        engine::GameObject* strip = Create("AdsBanner");
        strip->transform()->SetParent(root->transform());
        manager->BannerPanel = strip->AddComponent<RectTransform>();
        engine::GameObject* offline = Create("Offline");
        offline->transform()->SetParent(strip->transform());
        offline->AddComponent<RectTransform>();
        offline->AddComponent<engine::ui::Image>();
        // Kept so that the turning test can look at the image that shares this object.
        banner = offline->AddComponent<OfflineAdsBanner>();
        banner->Land = land;
        banner->Port = port;
        engine::GameObject* main = Create("AdsMain");
        main->transform()->SetParent(root->transform());
        manager->MainPanel = main->AddComponent<RectTransform>();
        return manager;
    }
    AdsController* Controller() { return Create("Controller")->AddComponent<AdsController>(); }

    static float Strip(const AdsManager& manager) { return manager.BannerPanel->sizeDelta().y; }
    // Screen sides whose sum is 3000 pixels make the canvas scale 1.
    static void Rows(int rows, float dpi) {
        // The width makes up the rest of the 3000 pixels: 1080 rows give 1920 x 1080, 400 rows
        // give 2600 x 400. Only the row count and the density then decide the height.
        Screen::SetResolution(3000 - rows, rows);
        Screen::SetDpi(dpi);
    }

    // Two separate empty sprites; the tests compare the pointers, so no picture data is needed.
    std::shared_ptr<engine::Sprite> land = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> port = std::make_shared<engine::Sprite>();
    OfflineAdsBanner* banner = nullptr;
};

// The bands meet at 400 and 720 rows: up to 400 gives 33, 401 to 720 gives 50, more gives 90. A
// dpi of 0 counts as density 1, so 1080 rows stay 1080.
TEST_F(AdsManagerTest, TheStripIsNinetyFiftyOrThirtyThreeByTheScreenRows) {
    struct Case {
        int rows;
        float dpi;
        float expected;
    };
    // 720 rows are not above 720. At 320 dpi 1080 rows count 540; the canvas scale is 1 with
    // the sides' sum at 6000, so the density factor 2 is divided out again.
    for (const Case& c : {Case{720, 0.0f, 50.0f}, Case{1080, 0.0f, 90.0f}, Case{400, 0.0f, 33.0f},
                          Case{401, 0.0f, 50.0f}}) {
        // The screen is set first because the manager measures it while waking.
        Rows(c.rows, c.dpi);
        AdsManager* manager = Manager();
        EXPECT_FLOAT_EQ(Strip(*manager), c.expected) << c.rows;
        // The main panel gives up exactly the height that the strip takes.
        EXPECT_FLOAT_EQ(manager->MainPanel->sizeDelta().y, -c.expected) << c.rows;
        // Removed at once rather than at the end of a frame, so the next case does not run beside
        // the old manager.
        engine::Object::DestroyImmediate(manager->gameObject());
    }
    // 4920 + 1080 is 6000, twice the reference sum, so the canvas scale is 2. The 540 counted rows
    // pick the 50 band, and 50 * 2 / 2 stays 50.
    Screen::SetResolution(6000 - 1080, 1080);
    Screen::SetDpi(320.0f);
    AdsManager* dense = Manager();
    EXPECT_FLOAT_EQ(dense->dpxRatio, 2.0f);
    EXPECT_FLOAT_EQ(Strip(*dense), 50.0f);
    // The same band at canvas scale 1 is twice as many canvas units.
    Rows(1080, 320.0f);
    // No frame runs after the screen change, so the size is recomputed by hand: 50 * 2 / 1 is 100.
    dense->UpdateBannerSize();
    EXPECT_FLOAT_EQ(Strip(*dense), 100.0f);
}

TEST_F(AdsManagerTest, WithAdsSwitchedOffTheStripStaysEmpty) {
    // The preference has to be stored before the controller and the manager wake, since both act
    // on it then.
    BaseProfile::StoreValue<bool>(false, "AdsEnabled");
    Rows(1080, 0.0f);
    Controller();
    AdsManager* manager = Manager();
    EXPECT_FALSE(AdsManager::BannerEnabled);
    EXPECT_FLOAT_EQ(Strip(*manager), 0.0f);
    // The stored switch outranks the toggle: asking for the banner leaves the flag off and both
    // panels at zero.
    manager->ToggleBanner(true);
    EXPECT_FALSE(AdsManager::BannerEnabled);
    EXPECT_FLOAT_EQ(Strip(*manager), 0.0f);
    EXPECT_FLOAT_EQ(manager->MainPanel->sizeDelta().y, 0.0f);
    // The controller itself is there, but it has made neither ad object.
    EXPECT_EQ(AdsController::Instance()->Banner(), nullptr);
    EXPECT_EQ(AdsController::Instance()->Interstitial(), nullptr);
}

TEST_F(AdsManagerTest, TogglingTheBannerShowsAndHidesTheSdkBannerAndTheStrip) {
    Rows(1080, 0.0f);
    AdsController* controller = Controller();
    AdsManager* manager = Manager();
    // Gives the SDK banner time to load; before that there would be nothing to show or hide.
    RunFor(1.5f);
    ASSERT_NE(controller->Banner(), nullptr);
    EXPECT_TRUE(controller->Banner()->isShown());
    manager->ToggleBanner(false);
    EXPECT_FLOAT_EQ(Strip(*manager), 0.0f);
    EXPECT_FALSE(controller->Banner()->isShown());
    // The loaded banner is shown again at once, with no run for another load between the calls.
    manager->ToggleBanner(true);
    EXPECT_FLOAT_EQ(Strip(*manager), 90.0f);
    EXPECT_TRUE(controller->Banner()->isShown());
}

TEST_F(AdsManagerTest, TurningTheDeviceReloadsTheBannerOnceAndResizesTheStrip) {
    Screen::SetResolution(1280, 720);
    Screen::SetDpi(0.0f);
    AdsController* controller = Controller();
    AdsManager* manager = Manager();
    // 720 rows fall in the 50 band. The sides sum to 2000, so the scale is 2/3 and the strip is 75
    // units high.
    const float landscape = Strip(*manager);
    EXPECT_EQ(banner->gameObject()->GetComponent<engine::ui::Image>()->sprite(), land);
    const auto first = controller->Banner();
    // Idle frames first, to prove that the reload further down comes from the turn and not from
    // time passing.
    Step(5);
    EXPECT_EQ(controller->Banner(), first) << "no turn, no reload";

    // Swapping the sides is the whole turn; the manager has to notice it by itself in the frames
    // that follow.
    Screen::SetResolution(720, 1280);
    Step(5);
    EXPECT_NE(controller->Banner(), first) << "reloaded";
    const auto second = controller->Banner();
    Step(5);
    EXPECT_EQ(controller->Banner(), second) << "once per turn";
    EXPECT_EQ(manager->currentOrientation, engine::ScreenOrientation::Portrait);
    EXPECT_GT(Strip(*manager), landscape) << "1280 rows: 90 at a larger canvas scale";
    // 1280 rows now fall in the 90 band, and the scale is still 2/3 because the sum has not
    // changed: 90 / (2/3) is 135.
    EXPECT_FLOAT_EQ(Strip(*manager), 90.0f * 1.0f / (2000.0f / 3000.0f));
    EXPECT_EQ(banner->gameObject()->GetComponent<engine::ui::Image>()->sprite(), port);
}

TEST_F(AdsManagerTest, TheLocalRequestLogsItsAnswerAndTheSceneFindsItsManager) {
    Rows(1080, 0.0f);
    AdsController* controller = Controller();
    AdsManager* manager = Manager();
    EXPECT_EQ(AdsManager::CurrentInstance(), manager);
    manager->ShowFullscreenAdLocal();
    // The controller keeps the callback while the request is pending. Stopping here if there is
    // none avoids calling an empty one in the next line.
    ASSERT_TRUE(controller->fullscreenCallback);
    // The test plays the part of the finished ad by answering the stored callback itself.
    controller->fullscreenCallback(AdsResult::Skipped);
    EXPECT_TRUE(log().Contains("ShowFullscreenAdLocal Callback result: Skipped"));
}

} // namespace
