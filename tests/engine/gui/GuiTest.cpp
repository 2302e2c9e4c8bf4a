/*
 * Drives the GUI through a small scene and checks two things: the values that controls return and
 * the draw calls recorded by the last repaint. A test hands the panel a closure, queues mouse,
 * touch or text input, then steps frames, during which the closure runs as OnGUI. Controls get
 * their value as an argument and return the new one, so the closures write results back into
 * captured locals that carry state from frame to frame. GUI rectangles count y downwards while
 * input positions count it upwards, hence the many "600 - y" terms.
 */
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIUtility.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using engine::GUI;
using engine::GuiDrawCall;
using engine::GuiDrawKind;
using engine::GUILayout;
using engine::Rect;
using engine::Vector2;

// Runs whatever the test puts in `draw` as its OnGUI.
class Panel : public engine::GuiBehaviour {
public:
    // The closures assigned here capture locals of the test body by reference, so they may run
    // only while that body is active. An empty function draws nothing.
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) {
            draw();
        }
    }
};

class GuiTest : public testing_support::SceneFixture {
protected:
    // The height of 600 is what Click and the tests subtract from when they turn GUI points into
    // mouse positions, so the two must change together.
    GuiTest() {
        engine::Screen::SetResolution(800, 600);
        panel = Create("Panel")->AddComponent<Panel>();
    }

    // This is a reference to the system's own list, which a later Step can change. Take what is
    // needed before stepping again, or use Of for a copy.
    const std::vector<GuiDrawCall>& Drawn() { return engine::GuiSystem::Of(world()).lastRepaint(); }
    // Copies the matching calls in the order they were drawn, so an index follows the drawing
    // order within one kind and the result stays usable after further steps.
    std::vector<GuiDrawCall> Of(GuiDrawKind kind) {
        std::vector<GuiDrawCall> out;
        for (const GuiDrawCall& call : Drawn()) {
            if (call.kind == kind) {
                out.push_back(call);
            }
        }
        return out;
    }
    // A click at a GUI point (y down): the mouse is in screen pixels (y up).
    void Click(Vector2 guiPoint) {
        // A GUI point of (150, 110) becomes the mouse position (150, 490).
        engine::InputFeed::MouseMove({guiPoint.x, 600 - guiPoint.y});
        engine::InputFeed::MouseDown(0);
        // Press and release go into separate frames, so a control sees the button held in one
        // frame and let go in the next.
        Step();
        engine::InputFeed::MouseUp(0);
        Step();
    }

    Panel* panel = nullptr;
};

TEST_F(GuiTest, LoadingBarAndRotatedSpinnerAreRecorded) {
    auto back = std::make_shared<engine::Texture2D>(4, 4);
    auto bar = std::make_shared<engine::Texture2D>(4, 4);
    auto spinner = std::make_shared<engine::Texture2D>(8, 8);
    const float progress = 0.25f;
    const float angle = 30.0f;
    panel->draw = [&] {
        const float w = 800;
        const float h = 600;
        GUI::BeginGroup({0, 0, w, h});
        // On the 800 by 600 screen this comes to x 80, y 480, width 640 and height 30.
        GUI::DrawTexture({0.1f * w, 0.8f * h, 0.8f * w, 0.05f * h}, back);
        // Only the width depends on progress: 0.25 * 0.8 * 800 = 160, a quarter of the 640 of the
        // background.
        GUI::DrawTexture({0.1f * w, 0.8f * h, progress * 0.8f * w, 0.05f * h}, bar);
        GUI::EndGroup();
        // The square is 80 wide and starts at x = 400 - 40 = 360, so it is centred across the
        // screen.
        const Rect square{800 / 2 - 800 / 20, h / 1.8f, 800 / 10, 800 / 10};
        // The rotation changes the shared GUI matrix, so the old one is kept and put back after
        // the spinner. Without that, later controls would be turned as well.
        const engine::Matrix4x4 saved = GUI::matrix();
        engine::GUIUtility::RotateAroundPivot(angle, square.center());
        GUI::DrawTexture(square, spinner);
        GUI::SetMatrix(saved);
    };
    Step();
    const auto textures = Of(GuiDrawKind::Texture);
    ASSERT_EQ(textures.size(), 3u);
    EXPECT_EQ(textures[0].rect, Rect(80, 480, 640, 30));
    EXPECT_EQ(textures[1].rect, Rect(80, 480, 160, 30));
    EXPECT_EQ(textures[1].texture, bar);
    EXPECT_NEAR(textures[0].RotationDegrees(), 0.0f, 1e-4f);
    const GuiDrawCall& turned = textures[2];
    EXPECT_NEAR(turned.RotationDegrees(), angle, 1e-3f);
    const Vector2 center = turned.rect.center();
    // A rotation leaves its pivot where it is, so the centre must map to itself. A rotation about
    // another point, such as the origin, would have the right angle but fail here.
    EXPECT_NEAR(turned.Transform(center).x, center.x, 1e-3f);
    EXPECT_NEAR(turned.Transform(center).y, center.y, 1e-3f);
    // Each repaint records afresh.
    Step();
    // Three again, not six: the calls of the frame before are not kept.
    EXPECT_EQ(Of(GuiDrawKind::Texture).size(), 3u);
}

// The first two frames leave a checked toggle with a long text and a call with a texture. The
// third draws a label and a box in their places, and each field the new control does not set must
// be back at its default.
TEST_F(GuiTest, ADrawCallKeepsNothingOfTheCallDrawnInItsPlaceTheFrameBefore) {
    auto image = std::make_shared<engine::Texture2D>(4, 4);
    bool first = true;
    std::string labelStyle;
    std::string boxStyle;
    panel->draw = [&] {
        // The style names are read from the skin while the GUI runs, so the expectations below do
        // not depend on how the skin names them.
        labelStyle = GUI::skin()->label.name;
        boxStyle = GUI::skin()->box.name;
        if (first) {
            GUI::Toggle({10, 10, 200, 30}, true, "a rather long toggle label");
            GUI::DrawTexture({0, 0, 4, 4}, image);
        } else {
            GUI::Label({20, 20, 50, 20}, "x");
            GUI::Box({0, 0, 8, 8}, "");
        }
    };
    Step();
    Step(); // the other list of the two the repaints take turns with
    first = false;
    Step();
    ASSERT_EQ(Drawn().size(), 2u);
    const GuiDrawCall& label = Drawn()[0];
    EXPECT_EQ(label.kind, GuiDrawKind::Label);
    EXPECT_EQ(label.text, "x");
    // The toggle drawn first in the earlier frames was on, so a stale flag would show here.
    EXPECT_FALSE(label.on);
    EXPECT_EQ(label.style, labelStyle);
    EXPECT_EQ(label.rect, Rect(20, 20, 50, 20));
    const GuiDrawCall& box = Drawn()[1];
    EXPECT_EQ(box.kind, GuiDrawKind::Box);
    // The call in second place held the image in the frames before.
    EXPECT_EQ(box.texture, nullptr);
    EXPECT_EQ(box.text, "");
    EXPECT_EQ(box.style, boxStyle);
    // With nothing drawn, the repaint must still replace the old list by an empty one.
    panel->draw = nullptr;
    Step();
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(GuiTest, ButtonReportsAPressReleasedInside) {
    // A counter rather than a flag, so a click reported twice would fail the test too.
    int clicks = 0;
    panel->draw = [&] {
        if (GUI::Button({100, 100, 120, 30}, "Spawn")) {
            ++clicks;
        }
    };
    Click({150, 110});
    EXPECT_EQ(clicks, 1);
    // Pressed inside, released outside: no click.
    engine::InputFeed::MouseMove({150, 600 - 110});
    engine::InputFeed::MouseDown(0);
    Step();
    // The point (400, 400) lies well outside the button, which covers x 100 to 220 and y 100 to
    // 130.
    engine::InputFeed::MouseMove({400, 600 - 400});
    engine::InputFeed::MouseUp(0);
    Step();
    EXPECT_EQ(clicks, 1);
    const auto buttons = Of(GuiDrawKind::Button);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].text, "Spawn");
}

TEST_F(GuiTest, TouchesWorkAsTheMouseOnAPhone) {
    bool on = false;
    // The returned state is passed in again on the next call. Two reported taps would therefore
    // switch the toggle back off.
    panel->draw = [&] { on = GUI::Toggle({10, 10, 100, 20}, on, "Help"); };
    engine::InputFeed::Tap(0, {20, 600 - 15});
    // A tap needs two frames, one for the finger coming down and one for it lifting.
    Step(2);
    EXPECT_TRUE(on);
    EXPECT_TRUE(Of(GuiDrawKind::Toggle).at(0).on);
}

TEST_F(GuiTest, LayoutStacksControlsDownTheArea) {
    bool pressed = false;
    float value = 0.5f;
    panel->draw = [&] {
        GUILayout::BeginArea({10, 20, 300, 400});
        GUILayout::Label("Camera");
        if (GUILayout::Button("Reset")) {
            pressed = true;
        }
        GUILayout::BeginHorizontal();
        // The fixed width keeps this label from stretching, which leaves room in the row for the
        // slider.
        GUILayout::Label("FOV", {GUILayout::Width(100)});
        value = GUILayout::HorizontalSlider(value, 0.0f, 1.0f);
        GUILayout::EndHorizontal();
        GUILayout::EndArea();
    };
    Step();
    const auto labels = Of(GuiDrawKind::Label);
    const auto buttons = Of(GuiDrawKind::Button);
    const auto sliders = Of(GuiDrawKind::Slider);
    ASSERT_EQ(labels.size(), 2u);
    ASSERT_EQ(buttons.size(), 1u);
    ASSERT_EQ(sliders.size(), 1u);
    EXPECT_EQ(labels[0].rect.position(), Vector2(10, 20));
    EXPECT_EQ(labels[0].rect.width, 300.0f); // labels stretch across the area
    // Strictly greater, so there must be a gap between the stacked controls, without fixing its
    // size.
    EXPECT_GT(buttons[0].rect.y, labels[0].rect.yMax());
    EXPECT_GT(labels[1].rect.y, buttons[0].rect.yMax());
    EXPECT_EQ(labels[1].rect.width, 100.0f);
    EXPECT_NEAR(sliders[0].rect.x, labels[1].rect.xMax() + 4.0f, 1e-3f);
    EXPECT_NEAR(sliders[0].rect.xMax(), 310.0f, 1e-3f); // the slider takes the rest of the row
    // The click uses the recorded rectangle, so the test needs no knowledge of the button height
    // that the layout chose.
    Click(buttons[0].rect.center());
    EXPECT_TRUE(pressed);
}

TEST_F(GuiTest, TextFieldTakesTypedCharactersWhileFocused) {
    std::string name = "ab";
    // The last argument limits the text to 5 characters.
    panel->draw = [&] { name = GUI::TextField({10, 10, 200, 20}, name, 5); };
    engine::InputFeed::TypeText("x");
    Step();
    EXPECT_EQ(name, "ab"); // not focused yet
    Click({20, 15});
    // The characters are applied in order: "ab" grows to "abcde", "f" is refused at the limit of
    // 5, the backspace removes "e" and "g" fills the free place, giving "abcdg".
    engine::InputFeed::TypeText("cdef\bg");
    Step();
    EXPECT_EQ(name, "abcdg");
    // For a text field the flag in the draw call tells that it has the focus.
    EXPECT_TRUE(Of(GuiDrawKind::TextField).at(0).on);
}

TEST_F(GuiTest, SliderFollowsTheDraggedMouse) {
    float value = 0.0f;
    panel->draw = [&] { value = GUI::HorizontalSlider({100, 100, 210, 12}, value, 0.0f, 10.0f); };
    // The thumb is 10 wide: the track runs from 105 to 305.
    engine::InputFeed::MouseMove({155, 600 - 105});
    engine::InputFeed::MouseDown(0);
    Step();
    // The press alone moves the thumb to the mouse: (155 - 105) / 200 of the range 0 to 10 is 2.5.
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    // The mouse is now far right of the slider. The drag goes on regardless, and the value stops
    // at the maximum.
    engine::InputFeed::MouseMove({1000, 600 - 105});
    Step();
    EXPECT_NEAR(value, 10.0f, 1e-4f);
    engine::InputFeed::MouseUp(0);
    Step();
    // Were the drag still active, this position at the start of the track would give 0.
    engine::InputFeed::MouseMove({105, 600 - 105});
    Step();
    EXPECT_NEAR(value, 10.0f, 1e-4f); // released: the thumb stays
}

TEST_F(GuiTest, DraggedWindowMoves) {
    Rect window{100, 100, 200, 150};
    bool inside = false;
    panel->draw = [&] {
        // The window's new position comes back as the return value and must be stored, or the next
        // frame would draw it at the old place.
        window = GUI::Window(
            0, window,
            [&](int) {
                inside = GUILayout::Button("Close");
                // The drag area is relative to the window, so it covers the top 20 pixels. The
                // press at (150, 110) is at (50, 10) inside the window and hits it.
                GUI::DragWindow({0, 0, 10000, 20});
            },
            "Live GUI");
    };
    engine::InputFeed::MouseMove({150, 600 - 110});
    engine::InputFeed::MouseDown(0);
    Step();
    engine::InputFeed::MouseMove({180, 600 - 150});
    Step();
    engine::InputFeed::MouseUp(0);
    Step();
    // The mouse went 30 right and 40 down in GUI terms, and the window moves from (100, 100) by
    // the same amount.
    EXPECT_EQ(window.position(), Vector2(130, 140));
    const auto windows = Of(GuiDrawKind::Window);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].text, "Live GUI");
    // The button lies in the client area, below the title bar.
    const auto buttons = Of(GuiDrawKind::Button);
    ASSERT_EQ(buttons.size(), 1u);
    // Draw calls hold screen positions, so a control inside the window is offset by the window's
    // moved origin.
    EXPECT_EQ(buttons[0].rect.position(), Vector2(130 + 8, 140 + 20));
    EXPECT_FALSE(inside);
}

TEST_F(GuiTest, SelectionGridChoosesTheClickedCell) {
    int chosen = 0;
    panel->draw = [&] {
        chosen = GUI::SelectionGrid({0, 0, 204, 44}, chosen, {"All", "Aim", "Run", "Fly"}, 2);
    };
    Click({150, 35}); // second row, second column
    // Cells are numbered row by row from 0, so row 1 and column 1 of a grid two wide give 1 * 2 +
    // 1 = 3.
    EXPECT_EQ(chosen, 3);
    EXPECT_EQ(Of(GuiDrawKind::SelectionGrid).at(0).selected, 3);
}

} // namespace

namespace {

// Reuses the panel and helpers of GuiTest under a suite name of its own.
class GuiScrollTest : public GuiTest {};

TEST_F(GuiScrollTest, ScrollViewLaysOutItsContentAndScrollsWithTheWheel) {
    Vector2 scroll;
    panel->draw = [&] {
        GUILayout::BeginArea({0, 0, 200, 100});
        scroll = GUILayout::BeginScrollView(scroll, {GUILayout::Height(100)});
        for (int i = 0; i < 10; ++i) {
            GUILayout::Label("Row " + std::to_string(i));
        }
        GUILayout::EndScrollView();
        GUILayout::EndArea();
    };
    Step();
    auto labels = Of(GuiDrawKind::Label);
    // Rows beyond the bottom of the 100 pixel view are recorded as well.
    ASSERT_EQ(labels.size(), 10u);
    EXPECT_EQ(labels[0].rect.y, 0.0f);
    // Rows are as wide as the view less the scroll bar, as the content is taller.
    EXPECT_EQ(labels[0].rect.width, 200.0f - 15.0f);
    engine::InputFeed::MouseMove({50, 600 - 50});
    engine::InputFeed::Scroll({0, -1}); // wheel down
    Step();
    // One wheel notch scrolls 20 pixels. The offset grows as the content moves up.
    EXPECT_EQ(scroll.y, 20.0f);
    labels = Of(GuiDrawKind::Label);
    // The repaint of the same frame already uses the new offset, moving the first row from 0 to
    // -20.
    EXPECT_EQ(labels[0].rect.y, -20.0f);
}

} // namespace
