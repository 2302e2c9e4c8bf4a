/*
 * Checks four on-screen pieces, namely a blinking danger banner, a pop-up descriptor, a panel that
 * fades and slides in, and a bonus list, by stepping a scene through frames of 0.125 s. The
 * fixture supplies a canvas and a helper for sized rects under a parent. Where a component needs
 * links at wake-up, its object is switched off, given its fields and then switched on. Two tests
 * stop game time to show that the pieces run on real time, and the fixture's destructor starts it
 * again.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BonusInfoPanelManager.h"
#include "game/ui/DangerIndicator.h"
#include "game/ui/PresentationConfig.h"
#include "game/ui/PresentationUIComponent.h"
#include "game/ui/UIDescriptor.h"
#include "tests/support/SceneFixture.h"

#include <map>
#include <memory>
#include <string>

namespace {

using engine::GameObject;

class HudPiecesTest : public testing_support::SceneFixture {
protected:
    // 0.125 is exact in binary, so frame sums carry no rounding: 0.5 s is exactly four frames.
    HudPiecesTest() : SceneFixture(Frames(0.125f)) {
        canvas = Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }
    // The time scale is static and outlives the fixture, so a test that leaves it at 0 would
    // freeze the next one.
    ~HudPiecesTest() override { engine::Time::SetTimeScale(1.0f); }

    GameObject* Rect(const std::string& name, GameObject* parent, const engine::Vector2& at,
                     const engine::Vector2& size) {
        GameObject* object = Create(name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetParent(parent->transform(), false);
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta(size);
        return object;
    }

    GameObject* canvas = nullptr;
};

TEST_F(HudPiecesTest, TheDangerBannerKeepsItsFirstTextAndBlinksBetweenItsAlphas) {
    GameObject* panel = Rect("DangerIndicator", canvas, {0.0f, 200.0f}, {800.0f, 60.0f});
    auto* image = panel->AddComponent<engine::ui::Image>();
    // Off at first, so the later activeSelf check proves that Activate switched it on.
    panel->SetActive(false);
    GameObject* object = Create("Danger");
    object->SetActive(false);
    auto* banner = object->AddComponent<DangerIndicator>();
    banner->Panel = panel;
    banner->Text = Create("Message")->AddComponent<engine::ui::Text>();
    object->SetActive(true);
    EXPECT_EQ(DangerIndicator::Instance(), banner);

    banner->Activate("You are drowning.");
    // A second warning while the banner is up must leave the first text in place.
    banner->Activate("You are too high.");
    EXPECT_EQ(banner->Text->text(), "You are drowning.");
    EXPECT_TRUE(panel->activeSelf());
    // Minus one means "not faded yet". If twelve frames (1.5 s) pass without reaching zero, it
    // stays negative and the lower bound below fails.
    float out = -1.0f;
    for (int frame = 1; frame <= 12 && out < 0.0f; ++frame) {
        Step();
        if (image->renderedAlpha() <= 0.001f) {
            out = 0.125f * static_cast<float>(frame);
        }
    }
    EXPECT_GE(out, 1.0f) << "faded out over Duration";
    EXPECT_LE(out, 1.25f);
    // Six more frames land partway up the return, so the bounds exclude both a banner stuck at
    // zero and one that jumped straight back.
    RunFor(0.75f);
    EXPECT_GT(image->renderedAlpha(), 0.25f) << "climbing back";
    EXPECT_LT(image->renderedAlpha(), 0.9f);
    banner->Deactivate();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "danger indicator"));
}

TEST_F(HudPiecesTest, ABannerWithoutAnImageSaysWhatIsMissing) {
    GameObject* object = Create("Danger");
    object->SetActive(false);
    // The panel is a bare object, so the search for its Image fails once the banner wakes.
    object->AddComponent<DangerIndicator>()->Panel = Create("Panel");
    object->SetActive(true);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "Set panel for danger indicator and check that panel have "
                               "component 'Image'"));
}

// An element in the upper right quarter: the pop-up opens below and to its left, and hides
// after its time of real time even while the game is paused.
TEST_F(HudPiecesTest, ThePopUpOpensTowardsTheMiddleAndHidesAfterItsRealTime) {
    GameObject* target = Rect("Timer", canvas, {400.0f, 200.0f}, {100.0f, 50.0f});
    GameObject* object = Rect("Descriptor", canvas, {0.0f, 0.0f}, {200.0f, 100.0f});
    object->SetActive(false);
    auto* pop = object->AddComponent<UIDescriptor>();
    GameObject* container = Rect("Container", object, {0.0f, 0.0f}, {200.0f, 100.0f});
    pop->Container = container->GetComponent<engine::RectTransform>();
    pop->DescriptionText = container->AddComponent<engine::ui::Text>();
    container->SetActive(false);
    object->SetActive(true);
    engine::Time::SetTimeScale(0.0f);

    pop->ShowInfo(target->GetComponent<engine::RectTransform>(), "Double money", 1.0f);
    EXPECT_TRUE(container->activeSelf());
    EXPECT_EQ(pop->DescriptionText->text(), "Double money");
    EXPECT_EQ(object->transform()->parent(), target->transform());
    // Half of both widths, 100/2 + 200/2 = 150, and half of both heights, 50/2 + 100/2 = 75: the
    // two rects touch at one corner.
    EXPECT_NEAR(object->transform()->localPosition().x, -150.0f, 1e-3f);
    EXPECT_NEAR(object->transform()->localPosition().y, -75.0f, 1e-3f);
    EXPECT_LT(object->transform()->position().x, target->transform()->position().x);
    EXPECT_LT(object->transform()->position().y, target->transform()->position().y);

    RunFor(0.75f);
    // The pop-up already hangs under the target here. The canvas must still be remembered as its
    // home, or the last check would find the target.
    pop->ShowInfo(target->GetComponent<engine::RectTransform>(), "Double money", 1.0f);
    RunFor(0.75f);
    EXPECT_TRUE(container->activeSelf()) << "the second call restarted the wait";
    // At 1.5 s after the first call but 0.75 s after the second it was still up; this brings the
    // second wait to 1.25 s, past its 1 s.
    RunFor(0.5f);
    EXPECT_FALSE(container->activeSelf());
    EXPECT_EQ(object->transform()->parent(), canvas->transform()) << "back with its own parent";
}

TEST_F(HudPiecesTest, APanelWaitsForItsDelayThenFadesAndSlidesAlongItsCurve) {
    auto config = std::make_shared<PresentationConfig>();
    config->configuration.alphaCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    config->configuration.animationSpeed = 2.0f;
    config->configuration.axis = PresentationConfig::MoveAxis::Y;
    config->configuration.deltaPosition = 50.0f;
    GameObject* panel = Rect("PausePanel", canvas, {0.0f, 0.0f}, {100.0f, 100.0f});
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    panel->SetActive(false);
    auto* presentation = panel->AddComponent<PresentationUIComponent>();
    presentation->m_Config = config;
    panel->SetActive(true);
    // The test never sets the target; the component takes the CanvasGroup from its own object.
    EXPECT_EQ(presentation->m_AnimationTarget.get(), group);
    presentation->SetActivationDelay(0.5f);
    engine::Time::SetTimeScale(0.0f);
    Step(4);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f) << "0 for the 0.5 s of the delay";
    EXPECT_FLOAT_EQ(panel->transform()->localPosition().y, 50.0f);
    Step();
    // One frame advances the curve by 0.125 * 2 = 0.25, and the offset left is 50 * (1 - 0.25) =
    // 37.5.
    EXPECT_NEAR(group->alpha(), 0.25f, 1e-4f);
    EXPECT_NEAR(panel->transform()->localPosition().y, 37.5f, 1e-3f);
    EXPECT_FLOAT_EQ(panel->transform()->localPosition().x, 0.0f);
    // Three frames would finish the curve; the fourth shows that neither alpha nor position
    // overshoots.
    Step(4);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_NEAR(panel->transform()->localPosition().y, 0.0f, 1e-4f);
}

TEST_F(HudPiecesTest, TheBonusContentIsEmptiedWhenShown) {
    GameObject* object = Create("BonusInfo");
    auto* manager = object->AddComponent<BonusInfoPanelManager>();
    manager->ContentContainer = Create("Content");
    for (int i = 0; i < 3; ++i) {
        Create("Line")->transform()->SetParent(manager->ContentContainer->transform());
    }
    EXPECT_EQ(BonusInfoPanelManager::Instance(), manager);
    manager->ShowInfo({{"+100", nullptr}}, true);
    // The children are counted after a frame, which leaves room for removal at the end of one. The
    // result is zero even though an entry was passed in.
    Step();
    EXPECT_EQ(manager->ContentContainer->transform()->childCount(), 0);
}

} // namespace
