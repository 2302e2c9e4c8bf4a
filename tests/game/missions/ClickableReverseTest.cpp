// The hint panel's pass-through: touches on the panel reach the controls under it, and a
// finger that slides off the panel, or a panel that goes away, leaves nothing held down.

#include "game/missions/ClickableReverse.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventSystemHandlers.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::PointerEventData;
using engine::Vector2;
using Game::GlobalComponent::Training::ClickableReverse;

// Writes down every pointer event it gets.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData& data) override { Note("down", data); }
    void OnPointerUp(PointerEventData& data) override { Note("up", data); }
    void OnPointerClick(PointerEventData& data) override { Note("click", data); }
    void OnDrag(PointerEventData& data) override { Note("drag", data); }
    void OnEndDrag(PointerEventData& data) override { Note("end", data); }

private:
    void Note(const char* what, const PointerEventData& data) {
        events.push_back(std::string(what) + ":" + std::to_string(data.pointerId));
    }
};

// An 800 x 600 screen: a button in the middle, and over it a 400 x 300 hint panel that
// takes every touch and has a button of its own (the hint's "tap to continue").
class ClickableReverseTest : public testing_support::SceneFixture {
protected:
    ClickableReverseTest() {
        engine::Screen::SetResolution(800, 600);
        Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* canvasObject = Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        auto* raycaster = canvasObject->AddComponent<engine::ui::GraphicRaycaster>();
        canvas = canvasObject->transform();

        engine::GameObject* button = Image("Button", {0, 0}, {200, 100});
        button->AddComponent<engine::ui::Button>()->onClick.AddListener([this] { ++clicks; });
        beneath = button->AddComponent<Recorder>();

        panel = Image("HintPanel", {0, 0}, {400, 300});
        blocker = panel->AddComponent<ClickableReverse>();
        blocker->RootRaycaster = raycaster;
        panel->AddComponent<engine::ui::Button>()->onClick.AddListener([this] { ++panelTaps; });
        onPanel = panel->AddComponent<Recorder>();
    }

    engine::GameObject* Image(const char* name, Vector2 at, Vector2 size) {
        engine::GameObject* object = Create(name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetParent(canvas, false);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        object->AddComponent<engine::ui::Image>();
        return object;
    }

    engine::Transform* canvas = nullptr;
    engine::GameObject* panel = nullptr;
    ClickableReverse* blocker = nullptr;
    Recorder* beneath = nullptr;
    Recorder* onPanel = nullptr;
    int clicks = 0;
    int panelTaps = 0;
};

using Events = std::vector<std::string>;

TEST_F(ClickableReverseTest, ATapOnThePanelPressesAndClicksTheButtonUnderIt) {
    engine::InputFeed::Tap(3, {400, 300});
    Step(2);
    EXPECT_EQ(beneath->events, (Events{"down:3", "up:3", "click:3"}));
    EXPECT_EQ(clicks, 1);
    // The panel still gets its own tap, once: its own object is not sent the event again.
    EXPECT_EQ(panelTaps, 1);
    EXPECT_EQ(onPanel->events, (Events{"down:3", "up:3", "click:3"}));

    // Beside the button, but on the panel: nothing under it takes the tap.
    engine::InputFeed::Tap(0, {580, 300});
    Step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(panelTaps, 2);
    EXPECT_EQ(beneath->events.size(), 3u);
}

TEST_F(ClickableReverseTest, AFingerSlidingOffThePanelReleasesWhatItPressed) {
    engine::InputFeed::TouchBegan(1, {400, 300});
    Step();
    EXPECT_EQ(beneath->events, (Events{"down:1"}));
    // Off the panel (and the button): the panel's exit releases the button.
    engine::InputFeed::TouchMoved(1, {750, 550});
    Step();
    engine::InputFeed::TouchEnded(1);
    Step();
    EXPECT_EQ(beneath->events, (Events{"down:1", "up:1"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ClickableReverseTest, ADragIsEndedOnceHoweverLongItRan) {
    engine::InputFeed::TouchBegan(0, {380, 300});
    Step();
    for (const float x : {400.0f, 410.0f, 420.0f}) {
        engine::InputFeed::TouchMoved(0, {x, 300});
        Step();
    }
    engine::InputFeed::TouchEnded(0);
    Step();
    const Events& events = beneath->events;
    EXPECT_EQ(std::count(events.begin(), events.end(), "drag:0"), 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "end:0"), 1);
    EXPECT_EQ(events.back(), "end:0");
}

// The hint ends (its panel goes) while a finger holds the stick under it.
TEST_F(ClickableReverseTest, SwitchingThePanelOffReleasesAndEndsWhatIsHeld) {
    engine::InputFeed::TouchBegan(2, {380, 300});
    Step();
    engine::InputFeed::TouchMoved(2, {420, 300});
    Step();
    panel->SetActive(false);
    EXPECT_EQ(beneath->events, (Events{"down:2", "drag:2", "up:2", "end:2"}));
    // The finger lifted later sends nothing more.
    engine::InputFeed::TouchEnded(2);
    Step();
    EXPECT_EQ(beneath->events.size(), 4u);
    // Nothing is left pending for the next time the panel shows.
    panel->SetActive(true);
    panel->SetActive(false);
    EXPECT_EQ(beneath->events.size(), 4u);
}

// A control that closes the hint when pressed: the panel goes in the middle of the press.
TEST_F(ClickableReverseTest, AControlClosingThePanelOnItsPressIsReleasedOnce) {
    class Closer : public engine::Component, public engine::IPointerDownHandler {
    public:
        engine::GameObject* panel = nullptr;
        void OnPointerDown(PointerEventData&) override { panel->SetActive(false); }
    };
    beneath->gameObject()->AddComponent<Closer>()->panel = panel;
    // Pressed after the closer: it gets its release as well.
    auto* after = beneath->gameObject()->AddComponent<Recorder>();
    engine::InputFeed::Tap(0, {400, 300});
    Step(2);
    EXPECT_EQ(beneath->events, (Events{"down:0", "up:0"}));
    EXPECT_EQ(after->events, (Events{"down:0", "up:0"}));
    EXPECT_FALSE(panel->activeSelf());
    panel->SetActive(true);
    panel->SetActive(false);
    EXPECT_EQ(after->events.size(), 2u);
}

TEST_F(ClickableReverseTest, WithoutARaycasterThePanelOnlyTakesItsOwnTap) {
    blocker->RootRaycaster = nullptr;
    engine::InputFeed::Tap(0, {400, 300});
    Step(2);
    EXPECT_TRUE(beneath->events.empty());
    EXPECT_EQ(panelTaps, 1);
}

} // namespace
