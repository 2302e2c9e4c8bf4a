/*
 * Checks that an ordinary frame notices a layout change and lands on the same rectangles as a
 * forced rebuild, and that a frame with no change skips the work. The fixture builds a panel of
 * rows once. The first test then applies a table of changes to that one panel, steps a frame,
 * records the placements and compares them with those after a forced rebuild. The second uses a
 * controller that counts its runs, so skipped and repeated layouts show up as numbers. Cases in
 * the table build on one another, so their order matters.
 */
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

// A panel that fits a list of rows; each row an icon and a label side by side.
class LayoutChangesTest : public ui_testing::UiFixture {
public:
    // Holds plain pointers to components that live on the row's game objects. An index into rows
    // follows creation, not the order on screen: after the "row order" case rows[4] stands first
    // in the panel.
    struct Row {
        RectTransform* rect = nullptr;
        ui::LayoutElement* element = nullptr;
        ui::Image* icon = nullptr;
        ui::Text* label = nullptr;
    };

    // The group and fitter are set up before the rows are added, and the closing Step lays
    // everything out, so a test body starts from a panel that has been through a frame.
    LayoutChangesTest() {
        canvasTransform = canvasObject->transform();
        panel = MakeRect("Panel", nullptr, {0, 0}, {300, 100});
        list = panel->gameObject()->AddComponent<ui::VerticalLayoutGroup>();
        list->padding = {4, 4, 4, 4};
        list->spacing = 2.0f;
        list->childForceExpandHeight = false;
        fitter = panel->gameObject()->AddComponent<ui::ContentSizeFitter>();
        fitter->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 5; ++i) {
            rows.push_back(AddRow("Row" + std::to_string(i)));
        }
        Step();
    }

    Row AddRow(const std::string& name) {
        Row row;
        row.rect = MakeRect(name, panel, {}, {10, 10});
        row.element = row.rect->gameObject()->AddComponent<ui::LayoutElement>();
        row.element->SetMinHeight(20.0f);
        auto* group = row.rect->gameObject()->AddComponent<ui::HorizontalLayoutGroup>();
        // Without forced expansion a label is as wide as its text asks for, so a longer text shows
        // up as a wider label.
        group->childForceExpandWidth = false;
        group->spacing = 3.0f;
        row.icon = MakeImage(name + "Icon", row.rect, {}, {16, 16});
        row.label = MakeRect(name + "Label", row.rect, {}, {10, 10})
                        ->gameObject()
                        ->AddComponent<ui::Text>();
        row.label->SetText(name);
        return row;
    }

    // Every element's placement below the canvas.
    std::vector<float> Placements() const {
        // Four floats per rectangle, in hierarchy order: width, height, then world x and y.
        // Reordering, adding or removing a row therefore alters the list even where sizes agree.
        // The walk starts at the panel and does not test whether a node is active.
        std::vector<float> out;
        // A std::function, because the lambda has to call itself by name.
        std::function<void(Transform*)> walk = [&](Transform* node) {
            if (auto* rect = dynamic_cast<RectTransform*>(node)) {
                const Rect r = rect->rect();
                const Vector3 p = rect->position();
                out.insert(out.end(), {r.width, r.height, p.x, p.y});
            }
            for (int i = 0; i < node->childCount(); ++i) {
                walk(node->GetChild(i));
            }
        };
        walk(panel);
        return out;
    }

    Transform* canvasTransform = nullptr;
    RectTransform* panel = nullptr;
    ui::VerticalLayoutGroup* list = nullptr;
    ui::ContentSizeFitter* fitter = nullptr;
    std::vector<Row> rows;
};

TEST_F(LayoutChangesTest, EachChangeGivesTheRectanglesOfAForcedRebuild) {
    auto texture = std::make_shared<Texture2D>(64, 64);
    struct Case {
        const char* change;
        std::function<void(LayoutChangesTest&)> apply;
        bool moves = true; // whether the outcome differs from the placements before it
    };
    // Nothing is undone between cases, so later ones rely on earlier ones. "element off" works
    // because "element size" has just raised that row's minimum to 9000. Some changes go through
    // setters and others are plain assignments, such as spacing or fontSize, and both must be
    // picked up by the next frame.
    const Case cases[] = {
        {"longer label",
         [](LayoutChangesTest& t) { t.rows[1].label->SetText("A much longer label"); }},
        {"font size", [](LayoutChangesTest& t) { t.rows[2].label->fontSize = 30; }},
        {"sprite",
         [&texture](LayoutChangesTest& t) {
             t.rows[0].icon->SetSprite(
                 Sprite::Create(texture, Rect(0, 0, 48, 40), {0.5f, 0.5f}, 1.0f));
         }},
        {"row hidden",
         [](LayoutChangesTest& t) { t.rows[3].rect->gameObject()->SetActive(false); }},
        {"row shown", [](LayoutChangesTest& t) { t.rows[3].rect->gameObject()->SetActive(true); }},
        {"row order", [](LayoutChangesTest& t) { t.rows[4].rect->SetSiblingIndex(0); }},
        {"row added", [](LayoutChangesTest& t) { t.rows.push_back(t.AddRow("Row5")); }},
        {"row removed parent",
         [](LayoutChangesTest& t) { t.rows[2].rect->SetParent(t.canvasTransform, false); }},
        {"element size", [](LayoutChangesTest& t) { t.rows[0].element->SetMinHeight(9000.0f); }},
        {"element off", [](LayoutChangesTest& t) { t.rows[0].element->SetEnabled(false); }},
        {"ignored", [](LayoutChangesTest& t) { t.rows[1].element->SetIgnoreLayout(true); }},
        {"spacing", [](LayoutChangesTest& t) { t.list->spacing = 9.0f; }},
        {"padding", [](LayoutChangesTest& t) { t.list->padding.top = 20; }},
        {"alignment",
         [](LayoutChangesTest& t) {
             // Alignment has no effect on rows that fill the width. Giving up width control and
             // making one row 100 wide leaves spare room for UpperRight to act on.
             t.list->childControlWidth = false;
             t.list->childForceExpandWidth = false;
             t.rows[0].rect->SetSizeDelta({100.0f, t.rows[0].rect->sizeDelta().y});
             t.list->childAlignment = TextAnchor::UpperRight;
         }},
        {"fit mode",
         [](LayoutChangesTest& t) {
             t.fitter->verticalFit = ui::ContentSizeFitter::FitMode::MinSize;
         }},
        {"panel anchors",
         [](LayoutChangesTest& t) {
             // Stretches the panel across the canvas less 100, which the next case needs: at 800
             // wide the panel is 700, and at a 640 screen it becomes 540.
             t.fitter->horizontalFit = ui::ContentSizeFitter::FitMode::Unconstrained;
             t.panel->SetAnchorMin({0.0f, 0.5f});
             t.panel->SetAnchorMax({1.0f, 0.5f});
             t.panel->SetSizeDelta({-100.0f, t.panel->sizeDelta().y});
         }},
        {"screen size", [](LayoutChangesTest&) { Screen::SetResolution(640, 480); }},
        {"list scrolled",
         [](LayoutChangesTest& t) {
             t.panel->SetAnchoredPosition({0.0f, 120.0f});
         }},
        {"row moved by hand",
         [](LayoutChangesTest& t) {
             t.rows[0].rect->SetAnchoredPosition({50, 50});
         },
         false}, // the layout puts it back
        {"row resized by hand",
         [](LayoutChangesTest& t) {
             // This size stays, unlike the position in the case before, because the "ignored" case
             // took rows[1] out of the layout.
             t.rows[1].rect->SetSizeDelta({5, 5});
         }},
        {"group off",
         [](LayoutChangesTest& t) {
             // Off and on within one frame ends where it began, so the reversed order is what
             // moves the rows.
             t.list->SetEnabled(false);
             t.list->SetEnabled(true);
             t.list->reverseArrangement = true;
         }},
    };
    for (const Case& c : cases) {
        Step(2); // settled: the next frame runs only for the change
        const std::vector<float> before = Placements();
        c.apply(*this);
        Step();
        // Must be read before the forced rebuild, which would otherwise hide a change the frame
        // had missed. The floats are compared exactly, so both routes have to do the same
        // arithmetic.
        const std::vector<float> changed = Placements();
        ui::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
        EXPECT_EQ(changed, Placements()) << c.change;
        // The table would prove little if the changes moved nothing.
        EXPECT_EQ(before != changed, c.moves) << c.change;
    }
}

// A controller that counts its runs; it describes its settings only when told to.
class CountingFitter : public Component, public ui::ILayoutSelfController {
public:
    // Both added to the hash and returned from AddSettings. Returning false says the hash cannot
    // stand for this controller's state.
    bool describes = true;
    int runs = 0;
    // Counted on one axis, so a full pass over both adds one.
    void SetLayoutHorizontal() override { ++runs; }
    void SetLayoutVertical() override {}
    [[nodiscard]] bool AddSettings(ui::LayoutHash& hash) const override {
        hash.Add(describes);
        return describes;
    }
    void OnEnable() override { UISystem::Current()->AddLayoutController(this); }
    void OnDisable() override { UISystem::Current()->RemoveLayoutController(this); }
};

TEST_F(LayoutChangesTest, StillFramesSkipTheLayoutUnlessMarkedOrUndescribed) {
    RectTransform* box = MakeRect("Box", nullptr, {200, 0}, {50, 50});
    auto* counter = box->gameObject()->AddComponent<CountingFitter>();
    Step();
    const std::vector<float> settled = Placements();
    const int runs = counter->runs;
    Step(3);
    // Three still frames add no run.
    EXPECT_EQ(counter->runs, runs);
    EXPECT_EQ(Placements(), settled);

    ui::LayoutRebuilder::MarkLayoutForRebuild(box);
    Step(2);
    // Two frames but one run: the mark is used up by the first.
    EXPECT_EQ(counter->runs, runs + 1);

    // One that cannot tell what it depends on is run every frame, as before.
    counter->describes = false;
    Step(3);
    // One run from the mark plus three undescribed frames gives four.
    EXPECT_EQ(counter->runs, runs + 4);
}

} // namespace
