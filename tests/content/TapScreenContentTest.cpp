/*
 * Loads the real menu and checks how the ads flag decides the way from there to the game. The
 * fixture empties the stores it shares with other tests, registers the content and marks two
 * profile flags before a test begins. Each test then loads "Menu", runs time by hand and reads the
 * outcome from the tap screen, the active scene and the method names that the desktop backend
 * recorded in place of Android.
 */
#include "content/Content.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DesktopAndroidBackend.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/BaseProfile.h"
#include "game/services/AndroidTool.h"
#include "game/services/CheckTouch.h"
#include "game/services/RegionCheck.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::AndroidBridge;

class TapScreenContentTest : public testing_support::SceneFixture {
protected:
    TapScreenContentTest() {
        // Preferences and the bridge are static, so both are emptied before the content is
        // registered. A recorded call left over from another test would break the check that none
        // were made.
        engine::PlayerPrefs::Reset();
        AndroidBridge::Reset();
        content::RegisterContent(world());
        engine::Platform::Attach(world());
        BaseProfile::StoreValue(true, "PerformanceDetected");
        BaseProfile::StoreValue(true, "PPConfirmed");
    }
    ~TapScreenContentTest() override {
        AndroidBridge::Reset();
        // The settings outlive the fixture, and the first test expects all three of its fields to
        // be empty.
        RegionCheck::settings = {};
        engine::PlayerPrefs::Reset();
    }

    static std::vector<std::string> Calls() {
        std::vector<std::string> methods;
        for (const auto& call : AndroidBridge::desktop()->calls()) {
            methods.push_back(call.method);
        }
        return methods;
    }

    // The tap screen must exist before this is called, because its instance is used unchecked.
    // Only a missing child or a child without the component gives null.
    static engine::ui::Button* TapButton() {
        engine::Transform* button = CheckTouch::Instance()->transform()->Find("TapButton");
        return button ? button->gameObject()->GetComponent<engine::ui::Button>() : nullptr;
    }
};

TEST_F(TapScreenContentTest, ThisEditionNamesNoLookupSoAdsStayOff) {
    EXPECT_TRUE(RegionCheck::settings.endpointName.empty());
    EXPECT_TRUE(RegionCheck::settings.shieldCities.empty());
    EXPECT_TRUE(RegionCheck::settings.consentShieldCities.empty());
    world().LoadScene("Menu");
    RunFor(3.0f);
    EXPECT_TRUE(AndroidTool::single().ShieldAddress);
    EXPECT_TRUE(Calls().empty());
}

// With ads allowed, "Play" goes through the tap screen: the player taps its button until the
// slider is past 0.6, and a second later the game loads.
TEST_F(TapScreenContentTest, FromTheMenuThePlayerTapsThroughToTheGame) {
    world().LoadScene("Menu");
    RunFor(1.0f);
    AndroidTool::single().ShieldAddress = false; // as a lookup from an unlisted place leaves it
    engine::GameObject* play = engine::GameObject::Find(content::scenes::MenuPlayButton);
    ASSERT_NE(play, nullptr);
    play->GetComponent<engine::ui::Button>()->CallMethod("Press");
    ASSERT_NE(CheckTouch::Instance(), nullptr);
    ASSERT_TRUE(CheckTouch::Instance()->Shown());
    engine::ui::Button* tap = TapButton();
    ASSERT_NE(tap, nullptr);
    ASSERT_NE(CheckTouch::Instance()->slider.get(), nullptr);

    RunFor(3.0f);
    EXPECT_EQ(world().activeScene()->name(), "Menu") << "not before the taps";
    // Eight presses are a limit, not the expected number: the loop ends once the screen reports
    // success. The step after each press lets a frame pass before the flag is read again.
    for (int i = 0; i < 8 && !CheckTouch::Instance()->isGet; ++i) {
        tap->CallMethod("Press");
        Step();
    }
    EXPECT_TRUE(CheckTouch::Instance()->isGet);
    RunFor(2.0f);
    EXPECT_FALSE(CheckTouch::Instance()->Shown());
    EXPECT_EQ(world().activeScene()->name(), "Game");
    const std::vector<std::string> calls = Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "GameVideo1"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ChaPing"), calls.end());
}

} // namespace
