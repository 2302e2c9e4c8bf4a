#include "engine/core/Log.h"
#include "engine/input/ButtonHandler.h"
#include "engine/math/AnimationCurve.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/input/ButtonOnDown.h"
#include "game/input/ButtonOnUp.h"
#include "game/input/ButtonRepeat.h"
#include "game/input/JoyPad.h"
#include "game/input/Joystick.h"
#include "game/input/LookControlsSwitcher.h"
#include "game/input/TouchPad.h"
#include "game/input/Wheel.h"
#include "tests/game/input/TouchFixture.h"

#include <cmath>
#include <numbers>

namespace {

using engine::InputFeed;
using engine::Vector2;
using engine::Vector3;

class TouchWidgetsTest : public touch_testing::TouchFixture {
protected:
    // A stick area in the lower left, its base and thumb 150 px in and up.
    Joystick* MakeStick(bool staticPosition, engine::AnimationCurve curve) {
        engine::World::ConstructionScope scope(world());
        engine::GameObject* area = Rect("Stick", nullptr, {0, 0}, {0, 0}, {400, 400});
        base = Rect("Base", area, {0, 0}, {150, 150}, {200, 200}, false);
        thumb = Rect("Thumb", area, {0, 0}, {150, 150}, {80, 80}, false);
        base->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
        thumb->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
        auto* stick = area->AddComponent<Joystick>();
        stick->Thumb = thumb;
        stick->Base = base;
        stick->StaticPosition = staticPosition;
        stick->InputModefaer = std::move(curve);
        return stick;
    }

    // A pad in an area whose pivot sits at the bottom-right corner of the screen.
    JoyPad* MakePad() {
        engine::World::ConstructionScope scope(world());
        engine::GameObject* area = Rect("Pad", nullptr, {1, 0}, {0, 0}, {400, 600});
        base = Rect("Base", area, {1, 0}, {-200, 200}, {200, 200}, false);
        thumb = Rect("Thumb", area, {1, 0}, {-200, 200}, {80, 80}, false);
        auto* pad = area->AddComponent<JoyPad>();
        pad->Thumb = thumb;
        pad->Base = base;
        pad->HorizontalAxisName = "Horizontal_R";
        pad->VerticalAxisName = "Vertical_R";
        pad->PadControlStyle = ControlStyle::Look;
        pad->JoySensitivityLimit = 0.2f;
        return pad;
    }

    engine::GameObject* base = nullptr;
    engine::GameObject* thumb = nullptr;
};

struct StickCase {
    const char* name;
    bool staticPosition;
    float onPress; // the x axis right after the press at the base
};

class StickPressTest : public TouchWidgetsTest, public testing::WithParamInterface<StickCase> {};

// A curve whose rest value is not 0 shows whether the press wrote the axes.
TEST_P(StickPressTest, FloatingStickWritesFromTheFirstDragAndClampsToTheSquare) {
    const engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.25f, 1.0f, 1.0f);
    MakeStick(GetParam().staticPosition, curve);
    Step();
    const Vector2 press(300, 250); // inside the area, away from the base
    InputFeed::TouchBegan(0, GetParam().staticPosition ? At(base) : press);
    Step();
    EXPECT_FLOAT_EQ(AxisValue("Horizontal"), GetParam().onPress);
    if (!GetParam().staticPosition) {
        EXPECT_EQ(At(base), press); // re-centred under the finger
        EXPECT_EQ(At(thumb), press);
    }
    const Vector2 start = At(base);
    InputFeed::TouchMoved(0, start + Vector2(300, 300)); // far past the corner of the square
    Step();
    EXPECT_FLOAT_EQ(AxisValue("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(AxisValue("Vertical"), 1.0f);
    EXPECT_NEAR((At(thumb) - start).magnitude(), 100.0f, 1e-3f); // on the circle
    InputFeed::TouchEnded(0);
    Step();
    EXPECT_FLOAT_EQ(AxisValue("Horizontal"), 0.25f); // the curve's rest value
    EXPECT_EQ(At(base), Vector2(150, 150));
}

INSTANTIATE_TEST_SUITE_P(Sticks, StickPressTest,
                         testing::Values(StickCase{"Floating", false, 0.0f},
                                         StickCase{"Static", true, 0.25f}),
                         [](const testing::TestParamInfo<StickCase>& info) {
                             return info.param.name;
                         });

TEST_F(TouchWidgetsTest, RestingPadReadsTheStickValuePastItsDeadZone) {
    MakePad();
    Step();
    const struct {
        float offset;
        float value;
    } cases[] = {{20.0f, 0.0f}, {60.0f, 0.5f}, {100.0f, 1.0f}, {150.0f, 1.0f}};
    for (const auto& c : cases) {
        const Vector2 press(600, 300);
        InputFeed::TouchBegan(0, press);
        Step();
        InputFeed::TouchMoved(0, press + Vector2(c.offset, 0));
        Step(); // the move: a look value
        EXPECT_NEAR(AxisValue("Horizontal_R"), c.offset / 800.0f, 1e-5f) << c.offset;
        Step(); // the finger rests: the stick value of the thumb's offset
        EXPECT_NEAR(AxisValue("Horizontal_R"), c.value, 1e-5f) << c.offset;
        EXPECT_FLOAT_EQ(AxisValue("Vertical_R"), 0.0f);
        InputFeed::TouchEnded(0);
        Step();
        EXPECT_FLOAT_EQ(AxisValue("Horizontal_R"), 0.0f) << c.offset;
    }
}

TEST_F(TouchWidgetsTest, PadPressedAtTheScreenEdgeKeepsItsBaseInside) {
    MakePad();
    Step();
    InputFeed::TouchBegan(0, {797, 3});
    Step(2);
    EXPECT_EQ(At(base), Vector2(700, 100));
    InputFeed::TouchMoved(0, {3, 597}); // across the screen to the other corner
    Step();
    EXPECT_EQ(At(base), Vector2(100, 500));
}

TEST_F(TouchWidgetsTest, PadFollowsItsFingerAfterAnEarlierFingerLifts) {
    JoyPad* pad = MakePad();
    Step();
    InputFeed::TouchBegan(0, {100, 500}); // off the pad
    Step();
    InputFeed::TouchBegan(1, {600, 300});
    Step();
    ASSERT_EQ(pad->id, 1);
    InputFeed::TouchEnded(0);
    Step(2);
    InputFeed::TouchMoved(1, {630, 300});
    Step();
    // Read by finger id: the pad's finger is now the first of the list.
    EXPECT_EQ(At(thumb), Vector2(630, 300));
    EXPECT_GT(AxisValue("Horizontal_R"), 0.0f);
}

TEST_F(TouchWidgetsTest, LookPadReportsEachFramesMoveAndKeepsItsLastPosition) {
    {
        engine::World::ConstructionScope scope(world());
        auto* pad = Rect("Look", nullptr, {0, 0}, {0, 0}, {800, 600})->AddComponent<TouchPad>();
        pad->HorizontalAxisName = "Horizontal_R";
        pad->VerticalAxisName = "Vertical_R";
    }
    Step();
    InputFeed::TouchBegan(3, {400, 300});
    Step();
    InputFeed::TouchMoved(3, {480, 240});
    Step();
    EXPECT_FLOAT_EQ(AxisValue("Horizontal_R"), 0.1f);
    EXPECT_FLOAT_EQ(AxisValue("Vertical_R"), -0.075f);
    Step(); // a resting finger reads 0
    EXPECT_FLOAT_EQ(AxisValue("Horizontal_R"), 0.0f);
    InputFeed::TouchEnded(3, {480, 240});
    Step();
    EXPECT_FLOAT_EQ(AxisValue("Horizontal_R"), 0.0f);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// Pointer events at angles around the wheel's centre.
class WheelTest : public TouchWidgetsTest {
protected:
    WheelTest() {
        {
            engine::World::ConstructionScope scope(world());
            engine::GameObject* area = Rect("Wheel", nullptr, {0, 0}, {100, 100}, {300, 300});
            area->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
            picture = Rect("WheelImage", area, {0.5f, 0.5f}, {0, 0}, {200, 200}, false);
            picture->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
            wheel = area->AddComponent<Wheel>();
            wheel->WheelImage = picture;
        }
        Step();
    }
    engine::PointerEventData At(float degrees, float radius = 100.0f) {
        engine::PointerEventData data;
        const float a = degrees * std::numbers::pi_v<float> / 180.0f;
        data.position = centre + Vector2(std::cos(a), std::sin(a)) * radius;
        return data;
    }
    // A press at 15 degrees on the rim, drags in 30-degree steps, and the release.
    void Turn(float toDegrees) {
        engine::PointerEventData data = At(15.0f);
        wheel->OnPointerDown(data);
        for (float d = 45.0f; d <= toDegrees; d += 30.0f) {
            data = At(d);
            wheel->OnDrag(data);
        }
        wheel->OnPointerUp(data);
    }

    Vector2 centre{100, 100};
    engine::GameObject* picture = nullptr;
    Wheel* wheel = nullptr;
};

TEST_F(WheelTest, StopsAtItsLimitAndEasesBackInFixedSteps) {
    ASSERT_FLOAT_EQ(wheel->WheelRadius(), 100.0f);
    Turn(105.0f);
    // The step across the vertical through the centre counts nothing.
    EXPECT_NEAR(wheel->CurrentAngle(), 60.0f, 1e-3f);
    Turn(4 * 360.0f);
    EXPECT_FLOAT_EQ(wheel->CurrentAngle(), 540.0f);
    EXPECT_FLOAT_EQ(AxisValue("Horizontal"), 1.0f);
    // Released, each physics step lerps by the step time times the smoothness.
    float expected = 540.0f;
    for (int step = 0; step < 5; ++step) {
        wheel->FixedUpdate();
        expected -= expected * 0.02f;
        EXPECT_NEAR(wheel->CurrentAngle(), expected, 1e-3f) << step;
    }
    EXPECT_NEAR(AxisValue("Horizontal"), expected / 540.0f, 1e-5f);
    EXPECT_NEAR(picture->transform()->rotation().eulerAngles().z, expected - 360.0f, 1e-2f);
    RunFor(15.0f); // the frame loop's physics steps
    EXPECT_LT(std::fabs(wheel->CurrentAngle()), 0.01f);
}

TEST_F(WheelTest, DragOnTheCentreTurnsNothingAndSteeringGoesOn) {
    engine::PointerEventData press = At(0.0f);
    wheel->OnPointerDown(press);
    engine::PointerEventData onCentre;
    onCentre.position = centre; // the press put the wheel's centre here
    wheel->OnDrag(onCentre);
    EXPECT_FALSE(std::isnan(wheel->CurrentAngle()));
    engine::PointerEventData next = At(30.0f);
    wheel->OnDrag(next);
    EXPECT_NEAR(wheel->CurrentAngle(), 30.0f, 1e-3f);
}

TEST_F(TouchWidgetsTest, RepeatButtonFiresAfterASecondOfRealTimeWhilePaused) {
    int clicks = 0;
    {
        engine::World::ConstructionScope scope(world());
        engine::GameObject* object = Rect("Repeat", nullptr, {0, 0}, {0, 0}, {200, 200});
        object->AddComponent<engine::ui::Button>()->onClick.AddListener([&] { ++clicks; });
        object->AddComponent<ButtonRepeat>();
    }
    Step();
    engine::Time::SetTimeScale(0.0f);
    InputFeed::TouchBegan(0, {100, 100});
    Step();
    const double pressed = engine::Time::realtimeSinceStartupAsDouble();
    while (engine::Time::realtimeSinceStartupAsDouble() - pressed < 0.95) {
        Step();
    }
    EXPECT_EQ(clicks, 0);
    Step(2);
    EXPECT_EQ(clicks, 1);
    RunFor(0.5f); // then every 0.1 s of the default curve
    EXPECT_GE(clicks, 4);
    InputFeed::TouchEnded(0);
    Step();
    const int released = clicks;
    RunFor(2.0f);
    EXPECT_EQ(clicks, released);
}

TEST_F(TouchWidgetsTest, SwitcherWithoutItsPadLogsAndStaysOff) {
    LookControlsSwitcher* switcher = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        engine::GameObject* area = Rect("Fire", nullptr, {1, 0}, {0, 0}, {300, 300});
        Rect("Look", nullptr, {0, 0}, {0, 0}, {300, 300})->AddComponent<TouchPad>();
        area->AddComponent<engine::ButtonHandler>();
        switcher = area->AddComponent<LookControlsSwitcher>();
    }
    Step();
    EXPECT_TRUE(log().Contains("Can't find JoyPad"));
    EXPECT_FALSE(switcher->enabled());
    EXPECT_TRUE(switcher->TouchPad); // found below the parent
}

} // namespace

namespace {

// A HUD hold button, as the controls build it: down and up events bound to the registry's
// button "Action".
class HoldButtonTest : public touch_testing::TouchFixture {
protected:
    HoldButtonTest() {
        engine::World::ConstructionScope scope(world());
        button = Rect("Hold", nullptr, {0, 0}, {100, 100}, {120, 120});
        auto* handler = button->AddComponent<engine::ButtonHandler>();
        handler->Name = "Action";
        button->AddComponent<ButtonOnDown>()->OnDownEvents.AddPersistentListener(handler,
                                                                                 "SetDownState");
        button->AddComponent<ButtonOnUp>()->OnUpEvents.AddPersistentListener(handler, "SetUpState");
    }

    engine::GameObject* button = nullptr;
};

// Hidden under the finger (the transformation button hides itself as its press starts the
// change of form), the button never sees the finger go up: it lets go when hidden.
TEST_F(HoldButtonTest, AHeldButtonHiddenUnderTheFingerLetsGo) {
    Step();
    InputFeed::TouchBegan(0, {160, 160});
    Step();
    ASSERT_TRUE(engine::CrossPlatformInputManager::GetButton("Action"));
    button->SetActive(false);
    Step();
    InputFeed::TouchEnded(0);
    Step();
    EXPECT_FALSE(engine::CrossPlatformInputManager::GetButton("Action"));
    // Shown again, it works as before; hiding a button nobody holds lets nothing go.
    button->SetActive(true);
    InputFeed::TouchBegan(1, {160, 160});
    Step();
    EXPECT_TRUE(engine::CrossPlatformInputManager::GetButton("Action"));
    InputFeed::TouchEnded(1);
    Step();
    EXPECT_FALSE(engine::CrossPlatformInputManager::GetButton("Action"));
    Step();
    ASSERT_FALSE(engine::CrossPlatformInputManager::GetButtonUp("Action"));
    button->SetActive(false);
    EXPECT_FALSE(engine::CrossPlatformInputManager::GetButtonUp("Action"));
}

} // namespace
