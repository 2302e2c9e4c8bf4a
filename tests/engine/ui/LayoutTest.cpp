/*
 * Builds small hierarchies on an 800 x 600 canvas and checks where layout groups, size fitters,
 * text wrapping and scrolling put things, against positions worked out by hand. Most tests set up
 * components, step a frame and read rectangles back in screen coordinates, with y growing upwards.
 * Some skip the frame and call the rebuild or the fitter directly. The scrolling tests feed
 * touches one frame at a time, since drag distance and release speed depend on which frame sees
 * which position.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

class LayoutTest : public ui_testing::UiFixture {
protected:
    // Screen rectangle of an element.
    static Rect ScreenRect(RectTransform* rect) {
        // Corner 0 is the lower left and corner 2 the upper right, which is enough for an upright
        // rectangle.
        const auto corners = rect->GetWorldCorners();
        return Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }

    // Rows start at 10 x 10 and ask for their height through a LayoutElement, so a height of 50 in
    // a result comes from the layout and not from the initial size. The returned order is the
    // order of the heights.
    std::vector<RectTransform*> Rows(RectTransform* parent, std::vector<float> heights) {
        std::vector<RectTransform*> rows;
        for (float height : heights) {
            RectTransform* row = MakeRect("Row", parent, {}, {10, 10});
            auto* element = row->gameObject()->AddComponent<engine::ui::LayoutElement>();
            element->SetPreferredHeight(height);
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(LayoutTest, VerticalGroupStacksRowsFromTheTop) {
    RectTransform* list = MakeRect("List", nullptr, {}, {200, 300}); // screen 300..500 x 150..450
    auto* group = list->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
    group->padding = {10, 10, 10, 10};
    group->spacing = 5.0f;
    // The rows and gaps need 210 of the 300 available. Forced expansion would share out the other
    // 90 and the heights below would no longer hold.
    group->childForceExpandHeight = false;
    const auto rows = Rows(list, {50, 60, 70});
    Step();
    // The list's top is 450, less 10 of padding gives 440. Each next top drops by the row above
    // and the gap: 440 - 50 - 5 = 385, then 385 - 60 - 5 = 320. Across, 200 less two paddings of
    // 10 leaves 180, starting at 310.
    const float tops[] = {440, 385, 320};
    const float heights[] = {50, 60, 70};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Rect r = ScreenRect(rows[i]);
        EXPECT_NEAR(r.yMax(), tops[i], 1e-3f) << i;
        EXPECT_NEAR(r.height, heights[i], 1e-3f) << i;
        EXPECT_NEAR(r.xMin(), 310.0f, 1e-3f) << i;
        EXPECT_NEAR(r.width, 180.0f, 1e-3f) << i;
    }
}

TEST_F(LayoutTest, ContentSizeFitterTakesThePreferredSize) {
    RectTransform* list = MakeRect("List", nullptr, {}, {200, 10});
    auto* group = list->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
    group->padding = {10, 10, 10, 10};
    group->spacing = 5.0f;
    auto* fitter = list->gameObject()->AddComponent<engine::ui::ContentSizeFitter>();
    fitter->verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    Rows(list, {50, 60, 70});
    // Lays out at once, without a frame, so the height can be read on the next line. It grows from
    // 10 to 210.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_NEAR(list->rect().height, 10 + 50 + 5 + 60 + 5 + 70 + 10, 1e-3f);
}

TEST_F(LayoutTest, GridFillsRowsOfFixedColumns) {
    RectTransform* grid = MakeRect("Grid", nullptr, {}, {400, 400}); // screen 200..600 x 100..500
    auto* layout = grid->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
    layout->cellSize = {100, 50};
    layout->spacing = {10, 20};
    // A width of 400 has room for three cells of 100 with gaps of 10, so it is the constraint that
    // sends the third cell to a second row.
    layout->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 2;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(MakeRect("Cell", grid, {}, {1, 1}));
    }
    Step();
    // The second column starts at 200 + 100 + 10 = 310 and the second row at 500 - 50 - 20 = 430.
    const Vector2 topLeft[] = {{200, 500}, {310, 500}, {200, 430}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Rect r = ScreenRect(cells[i]);
        EXPECT_NEAR(r.xMin(), topLeft[i].x, 1e-3f) << i;
        EXPECT_NEAR(r.yMax(), topLeft[i].y, 1e-3f) << i;
        EXPECT_NEAR(r.width, 100.0f, 1e-3f);
        EXPECT_NEAR(r.height, 50.0f, 1e-3f);
    }
}

TEST_F(LayoutTest, HorizontalGroupSizesTextsByTheirPreferredWidth) {
    RectTransform* bar = MakeRect("Bar", nullptr, {}, {400, 40});
    auto* group = bar->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    auto* first = MakeRect("A", bar, {}, {1, 1})->gameObject()->AddComponent<engine::ui::Text>();
    first->SetText("Play");
    first->fontSize = 20;
    auto* second = MakeRect("B", bar, {}, {1, 1})->gameObject()->AddComponent<engine::ui::Text>();
    second->SetText("<b>商店</b>");
    second->fontSize = 20;
    Step();
    // Four Latin letters at 0.55 of the font size come to 44, and two Chinese characters at the
    // full size to 40. The second text starts where the first ends, at 200 + 44.
    EXPECT_NEAR(first->rectTransform()->rect().width, 4 * 0.55f * 20, 1e-3f);
    EXPECT_NEAR(second->rectTransform()->rect().width, 2 * 20.0f, 1e-3f); // tags take no room
    EXPECT_NEAR(ScreenRect(second->rectTransform()).xMin(), 200 + 44, 1e-3f);
}

TEST_F(LayoutTest, TextWrapsWordsToItsWidth) {
    // At 60 wide, "three" takes 55 and fits, while the letters of "one two" alone take 66 and must
    // split. At 44 wide exactly four letters fit, so ten letters give lines of 4, 4 and 2. A line
    // that fills the width to the last unit must still count as fitting.
    const struct {
        const char* text;
        float width;
        int lines;
    } cases[] = {
        {"one two three", 1000.0f, 1},
        {"one two three", 60.0f, 3}, // each word fits alone (a letter is 11 wide)
        {"abcdefghij", 44.0f, 3},    // a long word breaks between characters
        {"a\nb", 1000.0f, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::ui::Text::CountLines(c.text, 20, c.width), c.lines) << c.text;
    }
}

TEST_F(LayoutTest, ScrollRectDragMovesItsContentAndStopsAtTheEdge) {
    RectTransform* view = MakeRect("Scroll View", nullptr, {}, {200, 200});
    view->gameObject()->AddComponent<engine::ui::Image>();
    auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
    RectTransform* content = MakeRect("Content", view, {}, {200, 600});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    // Changing anchors keeps the size delta, and with stretched anchors it is added to the
    // parent's width. The 200 given at creation would make the content 400 wide, so it is reset to
    // 0.
    content->SetSizeDelta({0, 600});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    Step();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);

    engine::InputFeed::TouchBegan(0, {400, 300});
    Step();
    engine::InputFeed::TouchMoved(0, {400, 320}); // the drag starts here
    Step();
    engine::InputFeed::TouchMoved(0, {400, 470}); // drag content up by 150
    Step();
    // Distance counts from 320, where the drag began, not from the first touch at 300: 470 - 320 =
    // 150. The content is 600 high in a view of 200, so it can travel 400 and the normalized
    // position is 1 - 150 / 400 = 0.625, with 1 at the top.
    EXPECT_NEAR(content->anchoredPosition().y, 150.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 150.0f / 400.0f, 1e-4f);
    engine::InputFeed::TouchMoved(0, {400, 1000}); // far past the end
    Step();
    // The finger has gone 680 from the start of the drag, and clamping holds the content at 400.
    EXPECT_NEAR(content->anchoredPosition().y, 400.0f, 1e-3f);
    engine::InputFeed::TouchEnded(0);
    Step();
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
}

// A 200 x 200 view over a 600 high column, flicked up at 300 points a second and let go.
class ScrollFlickTest : public LayoutTest {
protected:
    // Returns after the frame that handles the release. The first of the twelve moves starts the
    // drag without moving the content, so the other eleven carry it 110. The content is left in
    // the member for the tests to read.
    engine::ui::ScrollRect* Flick(bool inertia) {
        RectTransform* view = MakeRect("Scroll View", nullptr, {}, {200, 200});
        view->gameObject()->AddComponent<engine::ui::Image>();
        auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
        content = MakeRect("Content", view, {}, {200, 600});
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 600});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        scroll->horizontal = false;
        scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;
        scroll->inertia = inertia;
        Step();
        engine::InputFeed::TouchBegan(0, {400, 300});
        Step();
        for (int frame = 1; frame <= 12; ++frame) { // 10 points a frame of 1/30 s
            engine::InputFeed::TouchMoved(0, {400, 300 + 10.0f * static_cast<float>(frame)});
            Step();
        }
        engine::InputFeed::TouchEnded(0);
        Step();
        return scroll;
    }

    RectTransform* content = nullptr;
};

TEST_F(ScrollFlickTest, InertiaCarriesTheContentOnAndSlowsItByTheDecelerationRate) {
    engine::ui::ScrollRect* scroll = Flick(true);
    const float released = content->anchoredPosition().y;
    // Speed and position are both read after the release frame, so the prediction below starts
    // from one and the same moment.
    const float speed = scroll->velocity().y;
    EXPECT_GT(speed, 200.0f);
    // Each frame keeps rate^dt of the speed and moves by it: after one second the speed is
    // rate times what it was, and the content has gone the sum of the steps.
    Step(30);
    const float keep = std::pow(scroll->decelerationRate, 1.0f / 30.0f);
    // Sum of the geometric series speed / 30 * keep^k for k from 1 to 30. The leading keep is
    // there because a frame slows the speed first and moves by the reduced value.
    const float travelled = speed / 30.0f * keep * (1.0f - std::pow(keep, 30.0f)) / (1.0f - keep);
    EXPECT_NEAR(scroll->velocity().y, speed * scroll->decelerationRate, 1e-2f);
    EXPECT_NEAR(content->anchoredPosition().y, released + travelled, 1e-2f);
    Step(150);
    // Exactly zero, not merely small: scaling alone would leave a remainder, so a slow speed has
    // to be cut off for the content to come to rest.
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    const float rest = content->anchoredPosition().y;
    Step(5);
    EXPECT_EQ(content->anchoredPosition().y, rest);
    EXPECT_LT(rest, 400.0f); // came to rest before the end of the column
}

TEST_F(ScrollFlickTest, WithoutInertiaTheContentStopsWhereItWasLetGo) {
    engine::ui::ScrollRect* scroll = Flick(false);
    const float released = content->anchoredPosition().y;
    EXPECT_NEAR(released, 110.0f, 1e-3f);
    Step(10);
    EXPECT_EQ(content->anchoredPosition().y, released);
    EXPECT_EQ(scroll->velocity().y, 0.0f);
}

} // namespace

namespace {

class RatioFitterTest : public ui_testing::UiFixture {};

TEST_F(RatioFitterTest, KeepsTheRatioInEachMode) {
    using Mode = engine::ui::RatioFitter::FitMode;
    // The child starts at 100 x 80 with a ratio of 2. Keeping the width gives 100 / 2 = 50 high,
    // and keeping the height gives 80 * 2 = 160 wide. The parent has the same ratio, so fitting
    // and enveloping both fill it exactly.
    const struct {
        Mode mode;
        Vector2 size; // of the 400 x 200 parent's child
    } cases[] = {
        {Mode::WidthControlsHeight, {100, 50}},
        {Mode::HeightControlsWidth, {160, 80}},
        {Mode::FitInParent, {400, 200}},
        {Mode::EnvelopeParent, {400, 200}},
    };
    RectTransform* frame = MakeRect("Frame", nullptr, {}, {400, 200});
    for (const auto& c : cases) {
        RectTransform* picture = MakeRect("Picture", frame, {}, {100, 80});
        auto* fitter = picture->gameObject()->AddComponent<engine::ui::RatioFitter>();
        fitter->aspectRatio = 2.0f;
        fitter->fitMode = c.mode;
        fitter->UpdateRect();
        EXPECT_EQ(picture->rect().size(), c.size) << static_cast<int>(c.mode);
    }
    // A square picture fits inside by height and covers the frame by width.
    RectTransform* square = MakeRect("Square", frame, {}, {10, 10});
    auto* fitter = square->gameObject()->AddComponent<engine::ui::RatioFitter>();
    // The ratio is left at its default, which the square results show to be 1. In a 400 x 200
    // frame the height limits the fit to 200 x 200, while covering needs the full width, so 400 x
    // 400.
    fitter->fitMode = Mode::FitInParent;
    fitter->UpdateRect();
    EXPECT_EQ(square->rect().size(), Vector2(200, 200));
    fitter->fitMode = Mode::EnvelopeParent;
    fitter->UpdateRect();
    EXPECT_EQ(square->rect().size(), Vector2(400, 400));
}

} // namespace
