// The camera kit's touch layer: finger tracking, the controls and layouts.

#include "game/input/MobileControls.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/serial/JsonPrinter.h"
#include "game/core/TolvaSerializier.h"
#include "game/input/Button.h"
#include "game/input/CameraPanel.h"
#include "game/input/Pan.h"
#include "game/input/Rotate.h"
#include "game/input/Stick.h"
#include "game/input/Zoom.h"
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Game::Character::Input;
using engine::InputFeed;
using engine::Vector2;

// An 800 x 600 screen and a controller whose controls cover it.
class MobileControlsTest : public testing_support::SceneFixture {
protected:
    MobileControlsTest() : SceneFixture(Frames(0.02f)) {
        // Control positions and sizes are fractions of the screen, so the resolution is fixed
        // before the controller is built.
        engine::Screen::SetResolution(800, 600);
        engine::World::ConstructionScope scope(world());
        controls = Create("MobileControls")->AddComponent<MobileControls>();
    }
    // Position 0 and size 1 make the control cover the whole screen, so a touch lands in it
    // anywhere, and only side, priority or gesture decides who gets it. The order of the calls
    // matters too, since it settles ties and the order in a saved layout.
    template <class T> T* Add() {
        T* control = controls->gameObject()->AddComponent<T>();
        control->Init(controls->GetTouchProcessor());
        control->Position = Vector2(0.0f, 0.0f);
        control->Size = Vector2(1.0f, 1.0f);
        return control;
    }

    MobileControls* controls = nullptr;
};

TEST_F(MobileControlsTest, AKeyIsAnsweredByItsControlOfHighestPriorityTheEarliestAddedOfEquals) {
    auto* early = Add<Button>();
    early->InputKey0 = "Fire";
    auto* late = Add<Button>();
    late->InputKey0 = "Fire";
    // Only this button is in Begin, so the answer of GetButtonDown reveals which of the two was
    // asked.
    late->State = ButtonState::Begin;
    late->Priority = 2;
    EXPECT_TRUE(controls->GetButtonDown("Fire"));
    late->Priority = early->Priority;
    EXPECT_FALSE(controls->GetButtonDown("Fire")) << "equals: the earlier one";
    // The later button now wins with its default priority, which therefore lies above 0.
    early->Priority = 0;
    EXPECT_TRUE(controls->GetButtonDown("Fire"));
    auto* stick = Add<Stick>();
    // The second key counts in the lookup as well. The search stops at the stick because of its
    // priority and does not go on to a button further down.
    stick->InputKey1 = "Fire";
    stick->Priority = 5;
    EXPECT_FALSE(controls->GetButtonDown("Fire")) << "the first with the key is no button";
    EXPECT_FLOAT_EQ(controls->GetAxis("Fire"), 0.0f);
    // The list is kept sorted by falling priority: 5, then the default, then 0.
    EXPECT_EQ(controls->Controls(), (std::vector<BaseControl*>{stick, late, early}));
    // The controller has to drop a destroyed control at once, or the next lookup would reach a
    // dead pointer.
    engine::Object::DestroyImmediate(stick);
    EXPECT_TRUE(controls->GetButtonDown("Fire"));
}

TEST_F(MobileControlsTest, AFingerStartedOnTheLeftIsNeverClaimedByARightStick) {
    // The right stick is added first, so the order of adding cannot be what gives the finger to
    // the left one.
    auto* right = Add<Stick>();
    right->Side = ControlSide::Right;
    right->InputKey0 = "Horizontal_R";
    right->InputKey1 = "Vertical_R";
    auto* left = Add<Stick>();
    left->Side = ControlSide::Left;
    left->InputKey0 = "Horizontal";
    left->InputKey1 = "Vertical";
    InputFeed::TouchBegan(0, Vector2(100.0f, 300.0f));
    Step();
    InputFeed::TouchMoved(0, Vector2(700.0f, 300.0f)); // across into the right half
    Step(3);
    // An index of -1 means that the stick holds no finger.
    EXPECT_EQ(right->TouchIndex, -1);
    EXPECT_FLOAT_EQ(controls->GetAxis("Horizontal_R"), 0.0f);
    // The finger is 600 px from its start, far beyond the 64 px of full deflection, so the value
    // stops at 1.
    EXPECT_FLOAT_EQ(controls->GetAxis("Horizontal"), 1.0f) << "saturated";
    EXPECT_FLOAT_EQ(controls->GetAxis("Vertical"), 0.0f);
    // 32 px of 64 reads a quarter: the response is squared.
    InputFeed::TouchMoved(0, Vector2(132.0f, 300.0f));
    Step();
    // The offset is measured from where the finger went down, 132 - 100 = 32 px, and not from its
    // last place at 700. Half the range squared gives 0.25.
    EXPECT_FLOAT_EQ(controls->GetAxis("Horizontal"), 0.25f);
}

TEST_F(MobileControlsTest, SpreadingFingersGivesNegativeZoomThatDecays) {
    auto* zoom = Add<Zoom>();
    zoom->InputKey0 = "Zoom";
    InputFeed::TouchBegan(0, Vector2(350.0f, 300.0f));
    InputFeed::TouchBegan(1, Vector2(450.0f, 300.0f)); // 100 px apart
    Step(2);
    ASSERT_TRUE(zoom->Active);
    InputFeed::TouchMoved(0, Vector2(300.0f, 300.0f));
    InputFeed::TouchMoved(1, Vector2(500.0f, 300.0f)); // 200 px apart
    float last = -1e9f;
    // The fingers rest during the loop, so only the first frame sees the gap grow from 100 to 200
    // px. The later values are what remains of that change, shrinking towards zero without
    // reaching it in ten frames.
    for (int i = 0; i < 10; ++i) {
        Step();
        const float value = controls->GetZoom("Zoom");
        EXPECT_LT(value, 0.0f) << i;
        if (i > 0) {
            EXPECT_GT(value, last) << "decays " << i;
        }
        last = value;
    }
}

TEST_F(MobileControlsTest, ATwistIsTheUnwrappedDifferenceOfTheFingersAngles) {
    auto* rotate = Add<Rotate>();
    rotate->InputKey0 = "Rotate";
    InputFeed::TouchBegan(0, Vector2(400.0f, 300.0f));
    InputFeed::TouchBegan(1, Vector2(500.0f, 300.0f)); // at 0 rad
    Step(2);
    ASSERT_TRUE(rotate->Active);
    InputFeed::TouchMoved(1, Vector2(400.0f, 400.0f)); // a quarter turn
    Step();
    // The rotation is the change of angle since the previous frame times 20, here about 31.4 for a
    // quarter turn.
    EXPECT_NEAR(controls->GetRotation("Rotate"), 20.0f * std::numbers::pi_v<float> / 2.0f, 1e-3f);
    InputFeed::TouchMoved(1, Vector2(300.0f, 301.0f)); // just short of π
    Step();
    InputFeed::TouchMoved(1, Vector2(300.0f, 299.0f)); // just past it, read as −π
    Step();
    // The angle goes from about 3.132 to -3.132 rad, a change of -6.263, and reads as about -125.3
    // although the finger moved only 2 px.
    const float across = std::atan2(-1.0f, -100.0f) - std::atan2(1.0f, -100.0f);
    EXPECT_NEAR(controls->GetRotation("Rotate"), 20.0f * across, 1e-2f)
        << "the seam reads as nearly a full turn back";
}

TEST_F(MobileControlsTest, OneFingerPansAtOnceOppositeFingersBlockItForASecond) {
    auto* pan = Add<Pan>();
    pan->InputKey0 = "Pan";
    auto* zoom = Add<Zoom>();
    zoom->InputKey0 = "Zoom";
    InputFeed::TouchBegan(0, Vector2(400.0f, 300.0f));
    Step();
    // A pan reports the finger's position on the screen, not its movement.
    EXPECT_EQ(controls->GetPan("Pan"), Vector2(400.0f, 300.0f)) << "from its first frame";
    EXPECT_TRUE(controls->isPanning);
    InputFeed::TouchEnded(0);
    Step(3);
    EXPECT_EQ(controls->GetPan("Pan"), Vector2(0.0f, 0.0f));

    InputFeed::TouchBegan(0, Vector2(380.0f, 300.0f));
    InputFeed::TouchBegan(1, Vector2(420.0f, 300.0f));
    Step();
    // Moving in opposite directions is what starts the block. Two fingers moving the same way
    // would pan.
    InputFeed::TouchMoved(0, Vector2(300.0f, 300.0f)); // apart
    InputFeed::TouchMoved(1, Vector2(500.0f, 300.0f));
    Step();
    for (int i = 0; i < 45; ++i) { // 0.9 s at 50 frames a second, fingers moving together
        InputFeed::TouchMoved(0, Vector2(300.0f, 300.0f + 2.0f * static_cast<float>(i)));
        InputFeed::TouchMoved(1, Vector2(500.0f, 300.0f + 2.0f * static_cast<float>(i)));
        Step();
        EXPECT_EQ(controls->GetPan("Pan"), Vector2(0.0f, 0.0f)) << i;
        EXPECT_FALSE(controls->isPanning);
    }
    // Fifteen more frames bring the total to 60, or 1.2 s, which is past the block.
    for (int i = 45; i < 60; ++i) { // past the second they pan again
        InputFeed::TouchMoved(0, Vector2(300.0f, 300.0f + 2.0f * static_cast<float>(i)));
        InputFeed::TouchMoved(1, Vector2(500.0f, 300.0f + 2.0f * static_cast<float>(i)));
        Step();
    }
    EXPECT_NE(controls->GetPan("Pan"), Vector2(0.0f, 0.0f));
    EXPECT_TRUE(controls->isPanning);
    // The pan was asked for just above, so the panning flag is already set when the zoom is read.
    EXPECT_FLOAT_EQ(controls->GetZoom("Zoom"), 0.0f) << "no zoom while panning";
}

// The flag belongs to the latest GetPan call and not to the frame. Code that asks for a second key
// after the one that pans clears it for whoever reads it next.
TEST_F(MobileControlsTest, EachPanAskSetsOrClearsThePanningFlag) {
    auto* pan = Add<Pan>();
    pan->InputKey0 = "Pan";
    InputFeed::TouchBegan(0, Vector2(400.0f, 300.0f));
    Step();
    ASSERT_TRUE(pan->Active);
    EXPECT_FALSE(controls->isPanning) << "the frame itself decides nothing";
    EXPECT_EQ(controls->GetPan("Pan"), Vector2(400.0f, 300.0f));
    EXPECT_TRUE(controls->isPanning);
    EXPECT_EQ(controls->GetPan("Nothing"), Vector2(0.0f, 0.0f));
    EXPECT_FALSE(controls->isPanning) << "an ask that pans nothing clears the flag";
    Step();
    EXPECT_FALSE(controls->isPanning) << "and the next frame leaves it";
}

TEST_F(MobileControlsTest, LayoutsRoundTripInTheOrderOfTheirPositions) {
    // Eleven controls, so that "10" has to come after "9".
    auto* stick = Add<Stick>();
    // The values set on these controls differ from one another so that a field lost or swapped on
    // the way shows up in the comparison.
    stick->InputKey0 = "Horizontal";
    stick->CircleSize = 200.0f;
    stick->MoveControlsCircle.Name = "Circle";
    auto* panel = Add<CameraPanel>();
    panel->Side = ControlSide::Right;
    panel->Sensitivity = Vector2(0.25f, 0.75f);
    Add<Zoom>()->ReverseZoom = true;
    Add<Rotate>()->Sensitivity = 2.0f;
    Add<Pan>()->DoublePan = false;
    for (int i = 0; i < 6; ++i) {
        auto* button = Add<Button>();
        button->InputKey0 = "Button" + std::to_string(i);
        button->HoldTimeout = 0.5f + static_cast<float>(i);
        button->TexturePressed.Name = "Pressed";
    }
    const engine::JsonObject layout = controls->Serialize();
    // Five different controls and six buttons. Sorted as text, "10" would land right after "1" and
    // move the last button to third place.
    ASSERT_EQ(layout.Size(), 11u);
    // The layout goes through printed text, so the number formatting and the parser are part of
    // the round trip.
    const std::string text = engine::JsonPrinter::Print(engine::JsonValue(layout));

    engine::GameObject* other = Create("Other");
    // Switched off before the component is added, so that the copy is not active even for a
    // moment.
    other->SetActive(false); // a second controller stays inert; this one only reads
    auto* copy = other->AddComponent<MobileControls>();
    const engine::JsonValue read =
        Game::GlobalComponent::TolvaSerializier::JSONDeserializePlain(text);
    ASSERT_TRUE(read.IsObject());
    copy->Deserialize(&read.AsObject());
    EXPECT_EQ(copy->Serialize(), layout);
    EXPECT_EQ(copy->Controls().back()->InputKey0, "Button5");

    // A control missing a required key is left out with an error.
    engine::JsonObject broken = layout;
    // The first member of the first control is its PositionX, the key the error has to name.
    broken.Members()[0].second.AsObject().Members().erase(
        broken.Members()[0].second.AsObject().Members().begin());
    copy->Deserialize(&broken);
    // Ten and not twenty-one: Deserialize replaces the controls it built before, and one bad entry
    // does not stop the rest.
    EXPECT_EQ(copy->Controls().size(), 10u);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "PositionX"));

    // Numbers that would follow a control into every touch test are refused the same way,
    // and a kind number that names no kind builds nothing.
    const struct {
        const char* key;
        // 1e300 fits a double but not a float, which ends near 3.4e38, and 1e10 exceeds the
        // 2147483647 of a 32-bit int. The text "-inf" covers a number that arrives as a string.
        engine::JsonValue value;
    } hostile[] = {
        {"SizeX", engine::JsonValue(std::numeric_limits<double>::quiet_NaN())},
        {"PositionY", engine::JsonValue(1e300)},
        {"Priority", engine::JsonValue(1e10)},
        {"Side", engine::JsonValue("-inf")},
        {"Type", engine::JsonValue(std::numeric_limits<double>::quiet_NaN())},
    };
    for (const auto& [key, value] : hostile) {
        engine::JsonObject damaged = layout;
        damaged.Members()[0].second.AsObject().Set(key, value);
        // Emptied for each case, so that an error from an earlier one cannot satisfy the check.
        log().Clear();
        copy->Deserialize(&damaged);
        EXPECT_EQ(copy->Controls().size(), 10u) << key;
        // The damaged entry is the first, so the second one of the layout has to move up to the
        // front.
        EXPECT_EQ(copy->Controls().front()->InputKey0,
                  layout.Members()[1].second.AsObject().Find("InputKey0")->AsString())
            << key;
        // For an unknown kind the test asks only that nothing is built; the other keys must be
        // named in an error.
        if (std::string_view(key) != "Type") {
            EXPECT_TRUE(log().Contains(engine::LogLevel::Error, key)) << key;
        }
    }
}

} // namespace
