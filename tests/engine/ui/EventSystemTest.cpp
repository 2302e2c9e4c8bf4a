/*
 * Drives touches and the mouse through InputFeed and checks which object gets the resulting
 * pointer events. A test places images on the canvas, feeds input and calls Step, or Tap for a
 * whole press, so that the event system processes it. Outcomes are read from click counters on two
 * overlapping buttons, from a Recorder that keeps events in order of arrival, or by asking the
 * EventSystem. The cases cover overlap, canvas groups, sorting order, drags, and the ids of
 * fingers and mouse.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystemHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::PointerEventData;
using engine::Vector2;

// Writes down every pointer event it gets, with the pointer id.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    std::vector<std::string> events;
    // An entry is the event name, a colon and the pointer id, such as down:2, so one comparison
    // checks kind, order and pointer together.
    void Note(const char* what, const PointerEventData& data) {
        events.push_back(std::string(what) + ":" + std::to_string(data.pointerId));
    }
    void OnPointerDown(PointerEventData& data) override { Note("down", data); }
    void OnPointerUp(PointerEventData& data) override { Note("up", data); }
    void OnPointerClick(PointerEventData& data) override { Note("click", data); }
    void OnBeginDrag(PointerEventData& data) override { Note("begin", data); }
    void OnDrag(PointerEventData& data) override { Note("drag", data); }
    void OnEndDrag(PointerEventData& data) override { Note("end", data); }
};

class EventSystemTest : public ui_testing::UiFixture {
protected:
    // Two overlapping buttons; "Top" is drawn after "Bottom".
    void MakeButtons() {
        // Both buttons are 200 wide and Top sits 50 to the right. Around a canvas centre of (400,
        // 300) Bottom covers x 300 to 500 and Top 350 to 550, so x 460 is inside both and x 320
        // only in Bottom.
        bottom = MakeImage("Bottom", nullptr, {0, 0}, {200, 200});
        bottomButton = bottom->gameObject()->AddComponent<engine::ui::Button>();
        bottomButton->onClick.AddListener([this] { ++bottomClicks; });
        top = MakeImage("Top", nullptr, {50, 0}, {200, 200});
        topButton = top->gameObject()->AddComponent<engine::ui::Button>();
        topButton->onClick.AddListener([this] { ++topClicks; });
    }

    // Null until MakeButtons has run; tests that bring only their own images leave them so.
    engine::ui::Image* bottom = nullptr;
    engine::ui::Image* top = nullptr;
    engine::ui::Button* bottomButton = nullptr;
    engine::ui::Button* topButton = nullptr;
    int bottomClicks = 0;
    int topClicks = 0;
};

TEST_F(EventSystemTest, ClickLandsOnTheTopMostRaycastTarget) {
    MakeButtons();
    Tap({460, 300}); // inside both
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(bottomClicks, 0);
    Tap({320, 300}); // only the bottom one
    EXPECT_EQ(bottomClicks, 1);
    // A graphic that is no raycast target does not hide what lies under it.
    top->SetRaycastTarget(false);
    Tap({460, 300});
    EXPECT_EQ(bottomClicks, 2);
    EXPECT_EQ(topClicks, 1);
}

// One setting of the two group flags, with the clicks each button should have after a single tap
// in the overlap.
struct GroupCase {
    const char* name;
    bool interactable;
    bool blocksRaycasts;
    int topClicks;
    int bottomClicks;
};

class CanvasGroupClickTest : public EventSystemTest,
                             public testing::WithParamInterface<GroupCase> {};

TEST_P(CanvasGroupClickTest, GroupDecidesWhatTheClickReaches) {
    MakeButtons();
    // The group sits on Top's own object and so governs only Top; Bottom is outside it.
    auto* group = top->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(GetParam().interactable);
    group->SetBlocksRaycasts(GetParam().blocksRaycasts);
    Tap({460, 300});
    EXPECT_EQ(topClicks, GetParam().topClicks);
    EXPECT_EQ(bottomClicks, GetParam().bottomClicks);
}

INSTANTIATE_TEST_SUITE_P(Groups, CanvasGroupClickTest,
                         testing::Values(GroupCase{"Open", true, true, 1, 0},
                                         // The top button still takes the hit but may not be used.
                                         GroupCase{"NotInteractable", false, true, 0, 0},
                                         // Hits go through to what lies under the group.
                                         GroupCase{"NoRaycasts", true, false, 0, 1}),
                         [](const testing::TestParamInfo<GroupCase>& info) {
                             // This becomes part of the test's name, so it has to be unique and
                             // made of letters, digits or underscores.
                             return info.param.name;
                         });

TEST_F(EventSystemTest, DragSendsBeginDragAndEndWithItsPointerId) {
    auto* image = MakeImage("Pad", nullptr, {0, 0}, {300, 300});
    auto* recorder = image->gameObject()->AddComponent<Recorder>();
    // A finger other than 0, so the id in the record must come from this touch.
    engine::InputFeed::TouchBegan(2, {400, 300});
    Step();
    // Starts the drag at 30 px from the touch; the two moves together give one begin and two
    // drags.
    engine::InputFeed::TouchMoved(2, {430, 300}); // past the drag threshold
    Step();
    engine::InputFeed::TouchMoved(2, {440, 310});
    Step();
    engine::InputFeed::TouchEnded(2);
    Step();
    // The dragged object also handles clicks, so the release still counts as its click.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down:2", "begin:2", "drag:2", "drag:2",
                                                          "up:2", "click:2", "end:2"}));
}

TEST_F(EventSystemTest, SmallMovesStayAClick) {
    auto* image = MakeImage("Pad", nullptr, {0, 0}, {300, 300});
    auto* recorder = image->gameObject()->AddComponent<Recorder>();
    engine::InputFeed::TouchBegan(0, {400, 300});
    Step();
    engine::InputFeed::TouchMoved(0, {405, 300}); // under the 10 px threshold
    Step();
    engine::InputFeed::TouchEnded(0);
    Step();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down:0", "up:0", "click:0"}));
}

TEST_F(EventSystemTest, PointerOverUiIsKnownPerFinger) {
    MakeImage("Panel", nullptr, {0, 0}, {100, 100});
    engine::InputFeed::TouchBegan(0, {400, 300});
    // Both fingers are down in the same step: (400, 300) is on the panel and (50, 50) beside it,
    // so one answer shared by both would fail a check.
    engine::InputFeed::TouchBegan(1, {50, 50});
    Step();
    auto* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_FALSE(events->IsPointerOverGameObject(1));
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsHitFirst) {
    MakeButtons(); // on the first canvas, sorting order 0
    engine::GameObject* second = Create("Overlay");
    second->AddComponent<engine::RectTransform>();
    auto* overlay = second->AddComponent<engine::Canvas>();
    second->AddComponent<engine::ui::GraphicRaycaster>();
    overlay->SetSortingOrder(5);
    // Placed first among its siblings so that hierarchy order speaks against the overlay; only
    // sorting order 5 over 0 can bring it the hit.
    second->transform()->SetAsFirstSibling();
    auto* shield = MakeImage("Shield", second->transform(), {0, 0}, {800, 600});
    auto* recorder = shield->gameObject()->AddComponent<Recorder>();
    Tap({460, 300});
    EXPECT_EQ(topClicks, 0);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down:0", "up:0", "click:0"}));
}

TEST_F(EventSystemTest, MouseClicksUseTheLeftButtonId) {
    auto* image = MakeImage("Panel", nullptr, {0, 0}, {100, 100});
    auto* recorder = image->gameObject()->AddComponent<Recorder>();
    engine::InputFeed::MouseMove({400, 300});
    // Button 0 is reported as pointer -1, which keeps the mouse apart from finger 0.
    engine::InputFeed::MouseDown(0);
    Step();
    engine::InputFeed::MouseUp(0);
    Step();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down:-1", "up:-1", "click:-1"}));
}

} // namespace
