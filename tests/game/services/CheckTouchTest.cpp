/*
 * Tests a tap-to-fill ad screen: taps raise a slider, fixed steps drain it, and reaching 0.6
 * closes the screen a second later and runs the action given to Show. The fixture registers a
 * template whose slider change calls back into the screen, and Show makes the screen from it, so
 * Show has to come before Screen() is used. Ad requests go to a desktop bridge that records them,
 * which lets the tests compare the calls and their order. The bridge is static state, so it is
 * reset before and after a test.
 */
#include "game/services/CheckTouch.h"

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DesktopAndroidBackend.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Slider.h"
#include "game/services/AndroidTool.h"
#include "game/services/RegionCheck.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AndroidBridge;

// One fixed step a frame, so that steps can be counted.
class CheckTouchTest : public testing_support::SceneFixture {
protected:
    CheckTouchTest() : SceneFixture(Frames(0.02f, 0.02f)) {
        AndroidBridge::Reset();
        RegionCheck::settings = {};
        engine::Platform::Attach(world());
        // The template as content builds it: the slider's change calls CheckValue.
        engine::GameObject* root = world().CreateTemplate(CheckTouch::TemplatePath);
        auto* screen = root->AddComponent<CheckTouch>();
        engine::GameObject* bar = engine::GameObject::Create("Slider", *root->scene());
        bar->transform()->SetParent(root->transform(), false);
        auto* slider = bar->AddComponent<engine::ui::Slider>();
        // The listener is bound by name, so this string has to match the method name that
        // CheckTouch answers to.
        slider->onValueChanged.AddPersistentListener(screen, "CheckValue");
        screen->slider = slider;
    }
    ~CheckTouchTest() override { AndroidBridge::Reset(); }

    // Flattens the recorded calls to text, with an argument in its own parentheses: GameVideo1
    // with "0" gives "GameVideo1(0)", two arguments would give "M(a)(b)", and a call without
    // arguments is the bare name.
    static std::vector<std::string> Calls() {
        std::vector<std::string> methods;
        for (const auto& call : AndroidBridge::desktop()->calls()) {
            methods.push_back(call.method);
            for (const std::string& arg : call.args) {
                methods.back() += "(" + arg + ")";
            }
        }
        return methods;
    }

    // Dereferences the instance unchecked, so a test calls Show first. The instance outlives a
    // close, which is why Shown() can still be asked afterwards.
    static CheckTouch& Screen() { return *CheckTouch::Instance(); }
    static float Value() { return Screen().slider->value(); }
    static void Tap(int times) {
        for (int i = 0; i < times; ++i) {
            Screen().TouchCheck();
        }
    }

    int runs = 0;
    std::function<void()> count = [this] { ++runs; };
};

TEST_F(CheckTouchTest, TheSliderDrainsEachFixedStepAndStopsAtZero) {
    CheckTouch::Show(count);
    ASSERT_NE(CheckTouch::Instance(), nullptr);
    EXPECT_NE(Screen().slider.get(), nullptr) << "made from the template";
    EXPECT_FLOAT_EQ(Value(), 0.0f);
    Tap(3);
    EXPECT_NEAR(Value(), 0.3f, 1e-6f);
    // A tap adds 0.1 and a step takes 0.005, so 0.3 stands at 0.205 after 19 steps and reaches 0.2
    // on the twentieth.
    Step(19);
    EXPECT_GT(Value(), 0.2f + 1e-4f);
    Step();
    EXPECT_NEAR(Value(), 0.2f, 1e-5f);
    // 40 steps would use up the remaining 0.2; the other 60 show that it does not go below zero.
    Step(100);
    EXPECT_EQ(Value(), 0.0f);
}

TEST_F(CheckTouchTest, ShieldedItAsksForNoAdButStillClosesASecondAfterReaching06) {
    ASSERT_TRUE(AndroidTool::single().ShieldAddress);
    CheckTouch::Show(count);
    Tap(6);
    EXPECT_TRUE(Screen().isAd && Screen().isGet);
    RunFor(0.9f);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(Screen().Shown());
    RunFor(0.2f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Screen().Shown());
    RunFor(5.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(CheckTouchTest, UnshieldedItAsksForAnInterstitialAt02AndARewardedVideoAt06) {
    AndroidTool::single().ShieldAddress = false;
    CheckTouch::Show(count);
    Tap(2);
    Step(25); // drains back below 0.2
    // 25 steps took 0.125 and left 0.075, so these taps reach 0.275 and cross 0.2 a second time,
    // which must not bring a second request.
    Tap(2);
    RunFor(0.5f);
    EXPECT_TRUE(Calls().empty());
    RunFor(0.6f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ChaPing", "ShowBanner"})) << "once";
    Tap(7);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ChaPing", "ShowBanner", "GameVideo1(0)"}));
    // The video's answer is taken and pays nothing more.
    AndroidBridge::SendMessage(AndroidTool::objName, "AdSuccessCallBack", "0");
    RunFor(1.1f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(log().Contains("此委托没有数据"));
}

TEST_F(CheckTouchTest, PassingSixTenthsTwiceClosesOnce) {
    CheckTouch::Show(count);
    Tap(7);
    // 30 steps last 0.6 seconds and take 0.15, so 0.7 falls to 0.55. The three taps then cross 0.6
    // again while the first close is still pending.
    Step(30); // below 0.6 again
    ASSERT_LT(Value(), 0.6f);
    Tap(3);
    ASSERT_GE(Value(), 0.6f);
    RunFor(1.1f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Screen().IsInvoking("Close"));
    RunFor(3.0f);
    EXPECT_EQ(runs, 1);
}

TEST_F(CheckTouchTest, ShowingWhileUpReplacesTheActionAndStartsAgain) {
    int second = 0;
    CheckTouch::Show(count);
    Tap(6); // the close is pending
    RunFor(0.5f);
    // The first close has half a second left here, so showing again has to cancel it as well as
    // reset the slider and flags.
    CheckTouch::Show([&] { ++second; });
    EXPECT_EQ(Value(), 0.0f);
    EXPECT_FALSE(Screen().isAd || Screen().isGet);
    // The first screen's close does not end the new one untapped.
    RunFor(2.0f);
    EXPECT_EQ(runs + second, 0);
    EXPECT_TRUE(Screen().Shown());
    Tap(6);
    RunFor(1.1f);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Screen().Shown());
}

TEST_F(CheckTouchTest, AnActionThatShowsTheScreenAgainKeepsItUp) {
    int second = 0;
    // The outer action runs during the close and calls Show itself. Hiding the screen after the
    // action had run would undo that new showing.
    CheckTouch::Show([&] { CheckTouch::Show([&] { ++second; }); });
    Tap(6);
    RunFor(1.1f);
    EXPECT_TRUE(Screen().Shown());
    Tap(6);
    RunFor(1.1f);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Screen().Shown());
}

} // namespace
