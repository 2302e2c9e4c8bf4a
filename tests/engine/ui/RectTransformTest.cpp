#include "engine/core/EngineStats.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

class RectTransformTest : public ui_testing::UiFixture {};

struct Placement {
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 sizeDelta;
    Vector2 anchoredPosition;
    Rect screen; // expected rectangle in screen pixels
};

class RectTransformPlacementTest : public RectTransformTest,
                                   public testing::WithParamInterface<Placement> {};

TEST_P(RectTransformPlacementTest, PlacesTheRectangleInTheParent) {
    const Placement& p = GetParam();
    RectTransform* rect = MakeRect("Element", nullptr, {}, {100, 100});
    rect->SetAnchorMin(p.anchorMin);
    rect->SetAnchorMax(p.anchorMax);
    rect->SetPivot(p.pivot);
    rect->SetSizeDelta(p.sizeDelta);
    rect->SetAnchoredPosition(p.anchoredPosition);
    const auto corners = rect->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, p.screen.xMin(), 1e-3f);
    EXPECT_NEAR(corners[0].y, p.screen.yMin(), 1e-3f);
    EXPECT_NEAR(corners[2].x, p.screen.xMax(), 1e-3f);
    EXPECT_NEAR(corners[2].y, p.screen.yMax(), 1e-3f);
    EXPECT_EQ(rect->anchoredPosition(), p.anchoredPosition);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, RectTransformPlacementTest,
    testing::Values(
        // Centred in the 800 x 600 canvas.
        Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {350, 275, 100, 50}},
        // Bottom-left corner, pivot at its own corner.
        Placement{{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
        // Top-right corner, pivot at its own top-right.
        Placement{{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {690, 530, 100, 50}},
        // Stretched over the whole parent with a 20 px margin all round.
        Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {20, 20, 760, 560}},
        // Stretched across the bottom, 80 px high.
        Placement{{0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 0}, {0, 0, 800, 80}}));

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsMatchTheAnchors) {
    RectTransform* rect = MakeRect("Panel", nullptr, {}, {100, 100});
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -40});
    EXPECT_EQ(rect->rect().size(), Vector2(760, 540));
    EXPECT_EQ(rect->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rect->offsetMax(), Vector2(-30, -40));

    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 50);
    const auto corners = rect->GetWorldCorners();
    EXPECT_NEAR(corners[1].y, 595.0f, 1e-3f); // top edge 5 px below the screen's
    EXPECT_NEAR(corners[1].y - corners[0].y, 50.0f, 1e-3f);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangle) {
    RectTransform* panel = MakeRect("Panel", nullptr, {}, {200, 200});
    RectTransform* corner = MakeRect("Corner", panel, {}, {10, 10});
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetAnchoredPosition({-5, -5});
    RectTransform* fill = MakeRect("Fill", panel, {}, {0, 0});
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});

    panel->SetSizeDelta({400, 100});
    EXPECT_NEAR(corner->position().x, 400 + 200 - 5, 1e-3f);
    EXPECT_NEAR(corner->position().y, 300 + 50 - 5, 1e-3f);
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-5, -5));
    EXPECT_EQ(fill->rect().size(), Vector2(400, 100));
}

TEST_F(RectTransformTest, MovesThroughThePlainTransformAreTakenBack) {
    RectTransform* rect = MakeRect("Thumb", nullptr, {}, {50, 50});
    rect->SetPosition({500, 400, 0});
    EXPECT_EQ(rect->anchoredPosition(), Vector2(100, 100));
    // A new parent, keeping the local values: the anchored position stays.
    RectTransform* other = MakeRect("Other", nullptr, {-200, 0}, {300, 300});
    rect->SetParent(other, false);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(100, 100));
    EXPECT_NEAR(rect->position().x, 200 + 100, 1e-3f);
}

struct ScreenPointCase {
    Vector2 point;
    bool inside;
    Vector2 local;
};

TEST_F(RectTransformTest, ScreenPointsConvertToLocalPoints) {
    RectTransform* rect = MakeRect("Button", nullptr, {100, 0}, {100, 50});
    const ScreenPointCase cases[] = {
        {{500, 300}, true, {0, 0}},     // its centre
        {{451, 276}, true, {-49, -24}}, // near its lower-left corner
        {{449, 300}, false, {-51, 0}},  // just left of it
        {{550, 325}, false, {50, 25}},  // the far corner is outside
    };
    for (const auto& c : cases) {
        Vector2 local;
        ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            rect, c.point, nullptr, local));
        EXPECT_EQ(local, c.local) << c.point.x << "," << c.point.y;
        EXPECT_EQ(engine::RectTransformUtility::RectangleContainsScreenPoint(rect, c.point),
                  c.inside)
            << c.point.x << "," << c.point.y;
    }
}

struct ScaleCase {
    int width;
    int height;
    float match;
    float scale;
};

TEST_F(RectTransformTest, ScalerFitsTheReferenceResolution) {
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    const ScaleCase cases[] = {
        {1920, 1080, 0.0f, 1.0f},      {960, 540, 0.5f, 0.5f}, {1920, 540, 0.0f, 1.0f}, // by width
        {1920, 540, 1.0f, 0.5f},                                                        // by height
        {1920, 540, 0.5f, 0.7071068f}, // halfway in logarithms
    };
    for (const auto& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        scaler->matchWidthOrHeight = c.match;
        engine::Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height;
        const Rect area = canvas->rectTransform()->rect();
        EXPECT_NEAR(area.width, static_cast<float>(c.width) / c.scale, 1e-2f);
        // The canvas still covers the screen in pixels.
        const auto corners = canvas->rectTransform()->GetWorldCorners();
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 1e-2f);
    }
}

// The kept rectangles and corners: a change of an element, of any parent above it or of the
// screen shows at once in every element below, and a frame with no change works none out again.
TEST_F(RectTransformTest, KeptRectanglesFollowEveryChangeAbove) {
    RectTransform* panel = MakeRect("Panel", nullptr, {}, {200, 100});
    RectTransform* row = MakeRect("Row", panel, {}, {0, 0});
    row->SetAnchorMin({0, 0});
    row->SetAnchorMax({1, 1}); // stretches over the panel
    RectTransform* cell = MakeRect("Cell", row, {}, {-20, -10});
    cell->SetAnchorMin({0, 0});
    cell->SetAnchorMax({1, 1}); // the row less a 10 x 5 margin each side
    EXPECT_EQ(cell->rect().size(), Vector2(180, 90));
    EXPECT_NEAR(cell->GetWorldCorners()[2].x, 400 + 90, 1e-3f);

    // The panel grows: both levels below follow, corners too.
    panel->SetSizeDelta({300, 100});
    EXPECT_EQ(row->rect().size(), Vector2(300, 100));
    EXPECT_EQ(cell->rect().size(), Vector2(280, 90));
    EXPECT_NEAR(cell->GetWorldCorners()[2].x, 400 + 140, 1e-3f);

    // The panel moves: the rectangles stay, the corners move with it.
    panel->SetAnchoredPosition({50, 0});
    EXPECT_EQ(cell->rect().size(), Vector2(280, 90));
    EXPECT_NEAR(cell->GetWorldCorners()[2].x, 450 + 140, 1e-3f);

    // The row goes under another parent of another size.
    RectTransform* wide = MakeRect("Wide", nullptr, {0, 0}, {600, 200});
    row->SetParent(wide, false);
    Step();
    EXPECT_EQ(row->rect().size(), Vector2(600, 200));
    EXPECT_EQ(cell->rect().size(), Vector2(580, 190));
    EXPECT_NEAR(cell->GetWorldCorners()[2].x, 400 + 290, 1e-3f);

    // The screen changes size: the canvas and everything stretched over it follow.
    RectTransform* cover = MakeRect("Cover", nullptr, {}, {0, 0});
    cover->SetAnchorMin({0, 0});
    cover->SetAnchorMax({1, 1});
    EXPECT_EQ(cover->rect().size(), Vector2(800, 600));
    engine::Screen::SetResolution(1000, 500);
    Step();
    EXPECT_EQ(cover->rect().size(), Vector2(1000, 500));
    EXPECT_NEAR(cover->GetWorldCorners()[2].x, 1000, 1e-3f);
    EXPECT_NEAR(cover->GetWorldCorners()[2].y, 500, 1e-3f);

    // Steady frames read every rectangle from what is kept.
    Step();
    const auto before = engine::EngineStats::rectRecomputes;
    Step(3);
    EXPECT_EQ(cell->rect().size(), Vector2(580, 190));
    EXPECT_EQ(engine::EngineStats::rectRecomputes, before);
}

// A frame in which one element moved through its plain transform looks at that element
// alone: it takes the move back into its anchored position, its children follow it where they
// are, and no rectangle is worked out again. A change of shape still reaches every element.
TEST_F(RectTransformTest, MovingOneElementLooksAtItAloneAndItsChildrenFollow) {
    RectTransform* panel = MakeRect("Panel", nullptr, {}, {200, 100});
    RectTransform* mark = MakeRect("Mark", panel, {0, 0}, {20, 20});
    RectTransform* dot = MakeRect("Dot", mark, {5, 0}, {4, 4});
    for (int i = 0; i < 10; ++i) {
        MakeRect("Other", panel, {static_cast<float>(i), 0}, {10, 10});
    }
    Step(2);
    const auto syncs = engine::EngineStats::rectSyncs;
    const auto recomputes = engine::EngineStats::rectRecomputes;
    mark->SetLocalPosition(Vector3(30, 0, 0));
    Step();
    EXPECT_EQ(engine::EngineStats::rectSyncs - syncs, 1u);
    EXPECT_EQ(engine::EngineStats::rectRecomputes, recomputes);
    EXPECT_EQ(mark->anchoredPosition(), Vector2(30, 0));
    EXPECT_EQ(dot->anchoredPosition(), Vector2(5, 0));
    EXPECT_NEAR(dot->GetWorldCorners()[0].x, 400 + 30 + 5 - 2, 1e-3f);

    // Moved again and then put back within one frame: still one look, at the place it ends.
    mark->SetLocalPosition(Vector3(60, 0, 0));
    mark->SetLocalPosition(Vector3(-10, 0, 0));
    Step();
    EXPECT_EQ(engine::EngineStats::rectSyncs - syncs, 2u);
    EXPECT_EQ(mark->anchoredPosition(), Vector2(-10, 0));

    // The panel grows: every element is looked at, and the ones anchored to its edges follow.
    mark->SetAnchorMin({1, 0.5f});
    mark->SetAnchorMax({1, 0.5f});
    mark->SetAnchoredPosition({0, 0});
    Step();
    const auto beforeGrowth = engine::EngineStats::rectSyncs;
    panel->SetSizeDelta({300, 100});
    Step();
    EXPECT_GE(engine::EngineStats::rectSyncs - beforeGrowth, 13u);
    EXPECT_NEAR(dot->GetWorldCorners()[0].x, 400 + 150 + 5 - 2, 1e-3f);
}

// An element whose parent is replaced by a plain transform (or that leaves the canvas) reads
// an empty parent rectangle, and reads the new one once it comes back.
TEST_F(RectTransformTest, KeptRectanglesFollowLeavingAndComingBack) {
    RectTransform* panel = MakeRect("Panel", nullptr, {}, {200, 100});
    RectTransform* fill = MakeRect("Fill", panel, {}, {0, 0});
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    EXPECT_EQ(fill->rect().size(), Vector2(200, 100));
    engine::GameObject* plain = Create("Plain");
    fill->SetParent(plain->transform(), false);
    EXPECT_EQ(fill->rect().size(), Vector2(0, 0));
    fill->SetParent(panel, false);
    EXPECT_EQ(fill->rect().size(), Vector2(200, 100));
    panel->SetSizeDelta({50, 60});
    EXPECT_EQ(fill->rect().size(), Vector2(50, 60));
}

} // namespace
