/*
 * Checks that animation curves reach UI components. One test runs a whole animator with an open
 * and a close state that fade a panel, and makes it close on unscaled time while the time scale is
 * zero. The other bypasses the animator and applies single property values directly, reading back
 * the channel it named and checking that the rest stayed put.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/AnimatedProperties.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <memory>

namespace ui_testing {

using namespace engine;

class UIAnimatedPropertiesTest : public UiFixture {};

TEST_F(UIAnimatedPropertiesTest, AnUnscaledPanelAnimatorClosesWhileTheGameIsPaused) {
    RectTransform* panel = MakeRect("Panel", nullptr, {}, {400, 300});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();

    auto controller = std::make_shared<AnimatorController>("Panel");
    // Starts true so that the panel stays open: the transition to Close fires whenever the
    // parameter is false.
    controller->AddParameter("Open", AnimatorControllerParameterType::Bool).defaultBool = true;
    AnimatorStateMachine* machine = controller->AddLayer("Base Layer").stateMachine.get();
    auto openClip = std::make_shared<AnimationClip>("Open", 0.3f, false);
    openClip->SetCurve("", "CanvasGroup", "m_Alpha",
                       AnimationCurve::Linear(0.0f, 0.0f, 0.3f, 1.0f));
    auto closeClip = std::make_shared<AnimationClip>("Close", 0.3f, false);
    closeClip->SetCurve("", "CanvasGroup", "m_Alpha",
                        AnimationCurve::Linear(0.0f, 1.0f, 0.3f, 0.0f));
    AnimatorState* open = machine->AddState("Open");
    open->motion = openClip;
    AnimatorState* close = machine->AddState("Close");
    close->motion = closeClip;
    // A zero duration switches without a blend, so alpha follows the closing curve alone from its
    // first frame.
    open->AddTransition(close).When(AnimatorConditionMode::IfNot, 0.0f, "Open").duration = 0.0f;

    auto* animator = panel->gameObject()->AddComponent<Animator>();
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    animator->SetRuntimeAnimatorController(controller);
    // Longer than the 0.3 s clip, so alpha has reached the curve's end and is held there.
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    Time::SetTimeScale(0.0f);
    animator->SetBool("Open", false);
    // One frame lets the animator see the parameter before timing begins.
    Step();
    const float start = Time::unscaledTime();
    // Timed on the unscaled clock, as scaled time stands still here and the loop would never end.
    while (Time::unscaledTime() - start < 0.3f) {
        Step();
    }
    // A frame of 1/30 s is worth about 0.11 of alpha on this curve, so closing may not lag by a
    // whole frame.
    EXPECT_LE(group->alpha(), 0.1f);
    // The time scale is global and would leave later tests in the process paused. A failed EXPECT
    // does not return, so this still runs.
    Time::SetTimeScale(1.0f);
}

TEST_F(UIAnimatedPropertiesTest, GraphicColourAndRectangleCurvesSetTheirChannel) {
    // The position and size differ from the 0.25 written below. A channel already at that value
    // would not count as moved.
    ui::Image* image = MakeImage("Icon", nullptr, {10, 20}, {30, 40});
    GameObject& object = *image->gameObject();
    auto* rect = static_cast<RectTransform*>(object.transform());
    struct Case {
        const char* type;
        const char* property;
        float (*read)(const ui::Image&, const RectTransform&);
    };
    const Case cases[] = {
        {"Image", "m_Color.r",
         [](const ui::Image& i, const RectTransform&) { return i.color().r; }},
        {"Image", "m_Color.g",
         [](const ui::Image& i, const RectTransform&) { return i.color().g; }},
        {"Image", "m_Color.b",
         [](const ui::Image& i, const RectTransform&) { return i.color().b; }},
        {"Image", "m_Color.a",
         [](const ui::Image& i, const RectTransform&) { return i.color().a; }},
        {"RectTransform", "m_AnchoredPosition.x",
         [](const ui::Image&, const RectTransform& r) { return r.anchoredPosition().x; }},
        {"RectTransform", "m_AnchoredPosition.y",
         [](const ui::Image&, const RectTransform& r) { return r.anchoredPosition().y; }},
        {"RectTransform", "m_SizeDelta.x",
         [](const ui::Image&, const RectTransform& r) { return r.sizeDelta().x; }},
        {"RectTransform", "m_SizeDelta.y",
         [](const ui::Image&, const RectTransform& r) { return r.sizeDelta().y; }},
    };
    for (const Case& c : cases) {
        // Taken afresh for each case, because earlier channels keep their 0.25.
        const Color colour = image->color();
        const Vector2 position = rect->anchoredPosition();
        const Vector2 size = rect->sizeDelta();
        // Stops the test if the property is not accepted, since the checks after it would say
        // nothing.
        ASSERT_TRUE(AnimatedProperties::Apply(object, c.type, c.property, 0.25f)) << c.property;
        EXPECT_FLOAT_EQ(c.read(*image, *rect), 0.25f) << c.property;
        // Only that channel moved.
        const int moved = (image->color().r != colour.r) + (image->color().g != colour.g) +
                          (image->color().b != colour.b) + (image->color().a != colour.a) +
                          (rect->anchoredPosition().x != position.x) +
                          (rect->anchoredPosition().y != position.y) +
                          (rect->sizeDelta().x != size.x) + (rect->sizeDelta().y != size.y);
        // The read above proves the named channel was set, and this count that no other was. For
        // m_SizeDelta.x, 30 becomes 0.25 and the other seven comparisons give 0.
        EXPECT_EQ(moved, 1) << c.property;
    }
}

} // namespace ui_testing
