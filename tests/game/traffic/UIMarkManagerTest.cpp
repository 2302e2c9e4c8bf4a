// On-screen world marks: placed over the target or on the border of the central view
// rectangle, hidden near the target and under the dialog window, the static mark's metres.

#include "game/traffic/UIMarkManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/traffic/FastMath.h"
#include "game/traffic/MarkListBase.h"
#include "game/traffic/UIMarkView.h"
#include "tests/support/SceneFixture.h"

#include <memory>
#include <stdexcept>

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace Game::GlobalComponent;

// The width is twice the height, so mixing up the axes shows in the results: 0.9 of the view is
// 900 pixels across but only 450 up.
constexpr int Width = 1000;
constexpr int Height = 500;

// Wires a manager by hand with one static mark, a template for dynamic marks and two styles. Tests
// move targets or toggle the dialog and then call Step, since the marks are placed and hidden
// during the update.
class UIMarkManagerTest : public testing_support::SceneFixture {
protected:
    UIMarkManagerTest() {
        engine::Screen::SetResolution(Width, Height);
        // The camera at the origin looking along +z; with no player the distance is taken
        // from the view's centre half a metre ahead of it.
        GameObject* view = Create("Camera");
        camera = view->AddComponent<engine::Camera>();

        GameObject* canvas = Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();

        GameObject* ui = Create("UI");
        manager = ui->AddComponent<UIMarkManager>();
        manager->m_Camera = camera;

        // The static view hangs directly under the canvas, while dynamic ones go under the
        // separate Marks object that is set as the parent below.
        staticView = MakeView<UIMarkView>("QuestMark", canvas->transform());
        GameObject* label = Create("Distance");
        label->AddComponent<engine::RectTransform>();
        label->transform()->SetParent(staticView->transform());
        staticView->m_DistanceLabel = label->AddComponent<engine::ui::Text>();
        manager->m_StaticMark.mark = staticView;
        // The static mark hides when its target is nearer than this. Tests about placement or a
        // missing target set it to 0, so that distance cannot be what hides the mark.
        manager->m_StaticMark.MinDistanceView = 20.0f;

        dialog = Create("Dialog");
        // Starts switched off, because an active dialog hides the marks.
        dialog->SetActive(false);
        manager->m_DialogWindow = dialog;

        marks = Create("Marks");
        marks->AddComponent<engine::RectTransform>();
        marks->transform()->SetParent(canvas->transform());
        manager->m_MarkParent = marks->transform();
        // Dynamic marks are made from this template, so it needs its image and canvas group
        // linked: the style's colour goes to the one and hiding works through the other.
        GameObject* simple = world().CreateTemplate("MarkSimple");
        simple->AddComponent<engine::RectTransform>();
        auto* base = simple->AddComponent<UIMarkViewBase>();
        base->m_Image = simple->AddComponent<engine::ui::Image>();
        base->m_CanvasGroup = simple->AddComponent<engine::CanvasGroup>();
        manager->m_UIMarkSimplePrefab = simple;
        auto styles = std::make_shared<MarkListBase>();
        // A "Search" mark is red, twice the size, raised by 1 and hidden within 5 m. "Boss" keeps
        // its normal size, with no offset and no hide distance.
        styles->m_Details = {{"Search", nullptr, engine::Color::red, Vector3(2, 2, 2), {0, 1}, 5},
                             {"Boss", nullptr, engine::Color::blue, Vector3::one, {}, 0}};
        manager->m_MarksData = styles;
    }

    // Makes a view with its image and canvas group linked. The distance label is not part of this;
    // the constructor adds it to the static view alone.
    template <class T> T* MakeView(const char* name, engine::Transform* parent) {
        GameObject* object = Create(name);
        object->AddComponent<engine::RectTransform>();
        object->transform()->SetParent(parent);
        T* view = object->AddComponent<T>();
        view->m_Image = object->AddComponent<engine::ui::Image>();
        view->m_CanvasGroup = object->AddComponent<engine::CanvasGroup>();
        return view;
    }

    engine::Transform* Target(const Vector3& position) {
        GameObject* target = Create("Target");
        target->transform()->SetPosition(position);
        return target->transform();
    }

    // Where a view stands, in viewport units.
    static Vector2 Viewport(const UIMarkViewBase& view) {
        // Views are positioned in screen pixels, so dividing by the resolution gives viewport
        // units: (900, 250) becomes (0.9, 0.5).
        const Vector3 p = view.transform()->position();
        return {p.x / Width, p.y / Height};
    }
    // Hiding is read from the canvas group's alpha, which has to be exactly 0, and not from the
    // object's active flag.
    static bool Hidden(const UIMarkViewBase& view) { return view.m_CanvasGroup->alpha() == 0.0f; }

    engine::Camera* camera = nullptr;
    UIMarkManager* manager = nullptr;
    UIMarkView* staticView = nullptr;
    GameObject* dialog = nullptr;
    GameObject* marks = nullptr;
};

TEST_F(UIMarkManagerTest, StaticMarkShowsOverTargetAheadAndHidesNearItOrUnderTheDialog) {
    engine::Transform* target = Target({0.0f, 0.0f, 30.5f}); // 30 m from the view's centre
    manager->SetTargetStaticMark(target);
    Step();
    EXPECT_FALSE(Hidden(*staticView));
    EXPECT_NEAR(Viewport(*staticView).x, 0.5f, 1e-3f);
    EXPECT_NEAR(Viewport(*staticView).y, 0.5f, 1e-3f);
    EXPECT_EQ(staticView->m_DistanceLabel->text(), "30 M");

    // 10.5 less the half metre to the view's centre is 10 m, under the limit of 20.
    target->SetPosition({0.0f, 0.0f, 10.5f}); // within the 20 m hide distance
    Step();
    EXPECT_TRUE(Hidden(*staticView));

    // Back out at 30 m, so that the dialog is the only thing left that can hide the mark.
    target->SetPosition({0.0f, 0.0f, 30.5f});
    dialog->SetActive(true);
    Step();
    EXPECT_FALSE(manager->IsCanViewMark());
    EXPECT_TRUE(Hidden(*staticView));
    dialog->SetActive(false);
    Step();
    EXPECT_FALSE(Hidden(*staticView));
}

TEST_F(UIMarkManagerTest, StaticMarkWithoutTargetHides) {
    // With no hide distance, only the missing target can account for the hidden mark.
    manager->m_StaticMark.MinDistanceView = 0.0f;
    Step();
    EXPECT_TRUE(Hidden(*staticView));
}

TEST_F(UIMarkManagerTest, DistanceLabelIsRewrittenOnlyWhenTheWholeMetresChange) {
    engine::Transform* target = Target({0.0f, 0.0f, 31.2f}); // 30.7 m
    manager->SetTargetStaticMark(target);
    Step();
    // The metres are cut off, not rounded: 30.7 reads as 30.
    EXPECT_EQ(staticView->m_DistanceLabel->text(), "30 M");
    // A marker text that the manager would overwrite if it wrote the label again. It survives the
    // move to 30.1 m and is replaced at 31.5 m, where the whole metres become 31.
    staticView->m_DistanceLabel->SetText("untouched");
    target->SetPosition({0.0f, 0.0f, 30.6f}); // 30.1 m: the same whole metres
    Step();
    EXPECT_EQ(staticView->m_DistanceLabel->text(), "untouched");
    target->SetPosition({0.0f, 0.0f, 32.0f});
    Step();
    EXPECT_EQ(staticView->m_DistanceLabel->text(), "31 M");
}

TEST_F(UIMarkManagerTest, TargetFarRightInFrontGoesToTheRightEdgeOnTheLineFromTheCentre) {
    const Vector3 position(40.0f, 3.0f, 10.0f);
    manager->SetTargetStaticMark(Target(position));
    manager->m_StaticMark.MinDistanceView = 0.0f;
    Step();
    const Vector3 projected = camera->WorldToViewportPoint(position);
    // Guards the premise: the projection has to lie beyond the right side of the view, otherwise
    // the mark would not be moved to the edge.
    ASSERT_GT(projected.x, 1.0f);
    // The line from (0.5, 0.5) to the projection, at x 0.9.
    const float y = 0.5f + (projected.y - 0.5f) * (0.4f / (projected.x - 0.5f));
    // The border runs from 0.1 to 0.9, so the edge is 0.4 from the centre. A projection at (2.5,
    // 0.65), for example, is 2.0 across and 0.15 up from the centre; scaled by 0.4 / 2.0 it lands
    // at (0.9, 0.53).
    EXPECT_NEAR(Viewport(*staticView).x, 0.9f, 1e-3f);
    EXPECT_NEAR(Viewport(*staticView).y, y, 1e-3f);
}

struct BehindCase {
    Vector3 position;
    Vector2 expected; // on the border, opposite the mirrored projection
};

TEST_F(UIMarkManagerTest, TargetBehindTheCameraGoesToTheBorderOnItsOwnSide) {
    // Nothing hides by distance here, so each case tests the placement alone.
    manager->m_StaticMark.MinDistanceView = 0.0f;
    engine::Transform* target = Target({});
    manager->SetTargetStaticMark(target);
    // Behind the camera the perspective division is by a negative depth, which flips both axes: a
    // target on the left projects to the right. The mark therefore goes to the side opposite the
    // projection. The order of the cases matters, since the last one has no direction of its own
    // and expects the left edge kept from the case before it.
    const BehindCase cases[] = {
        {{-10.0f, 0.0f, -10.0f}, {0.1f, 0.5f}}, // behind on the left: the left edge
        {{10.0f, 0.0f, -10.0f}, {0.9f, 0.5f}},  // behind on the right: the right edge
        {{0.0f, -10.0f, -10.0f}, {0.5f, 0.1f}}, // behind below: the bottom edge
        // Far behind and barely aside: still on the edge, not shrunk towards the centre.
        {{-1.0f, 0.0f, -500.0f}, {0.1f, 0.5f}},
        // Straight behind there is no way to mirror: the last one is kept.
        {{0.0f, 0.0f, -30.0f}, {0.1f, 0.5f}},
    };
    for (const BehindCase& c : cases) {
        // One target is moved through all the cases, so the manager carries its state from one to
        // the next.
        target->SetPosition(c.position);
        Step();
        EXPECT_NEAR(Viewport(*staticView).x, c.expected.x, 1e-3f) << c.position.z;
        EXPECT_NEAR(Viewport(*staticView).y, c.expected.y, 1e-3f) << c.position.z;
    }
}

TEST_F(UIMarkManagerTest, DynamicMarksTakeTheirStyleAndHideNearTheirTargetOrWhenItIsOff) {
    engine::Transform* target = Target({0.0f, 0.0f, 30.5f});
    // The style is applied within this call: the parent, colour, scale and hide distance are
    // checked before the first Step.
    std::shared_ptr<MarkContainer> mark = manager->AddDinamicMark(target, "Search");
    UIMarkViewBase* view = mark->mark.get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->transform()->parent(), marks->transform());
    EXPECT_EQ(view->IconColor(), engine::Color::red);
    EXPECT_EQ(view->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(mark->MinDistanceView, 5.0f);
    Step();
    EXPECT_FALSE(Hidden(*view));
    // Placed at the target raised by the style's offset.
    EXPECT_NEAR(Viewport(*view).y, camera->WorldToViewportPoint({0.0f, 1.0f, 30.5f}).y, 1e-3f);

    // 2.5 m ahead of the view's centre, well within the 5 m of the "Search" style.
    target->SetPosition({0.0f, 0.0f, 3.0f});
    Step();
    EXPECT_TRUE(Hidden(*view));
    // Out of hiding range again, so that the inactive target alone explains the hidden mark. The
    // dialog is then tested the same way, with the target switched back on.
    target->SetPosition({0.0f, 0.0f, 30.5f});
    target->gameObject()->SetActive(false);
    Step();
    EXPECT_TRUE(Hidden(*view));
    target->gameObject()->SetActive(true);
    dialog->SetActive(true);
    Step();
    EXPECT_TRUE(Hidden(*view));
}

// Removal only empties the slot and clears the container's target. The list keeps its length until
// the next update drops the empty slot, so indices do not shift in between.
TEST_F(UIMarkManagerTest, RemovedMarkKeepsItsEntryUntilTheEndOfTheUpdate) {
    std::shared_ptr<MarkContainer> first = manager->AddDinamicMark(Target({0, 0, 30}), "Search");
    std::shared_ptr<MarkContainer> second = manager->AddDinamicMark(Target({0, 0, 40}), "Boss");
    // Taken before the removal: this pointer tests false once the object is destroyed, which a raw
    // pointer could not show.
    const engine::Ptr<GameObject> view = first->mark->gameObject();
    manager->RemoveDinamicMarks(first);
    EXPECT_EQ(manager->DinamicMarks().size(), 2u);
    EXPECT_EQ(manager->DinamicMarks()[0], nullptr);
    EXPECT_EQ(first->Target(), nullptr);
    Step();
    EXPECT_EQ(manager->DinamicMarks().size(), 1u);
    // The remaining mark moves from index 1 to 0 when the empty slot goes.
    EXPECT_EQ(manager->DinamicMarks()[0], second);
    EXPECT_FALSE(view);
    // A mark handed back twice, or one never added, changes nothing.
    manager->RemoveDinamicMarks(first);
    EXPECT_EQ(manager->DinamicMarks().size(), 1u);
}

// A failed add throws and leaves no half-made entry in the list. Looking up the index of an
// unknown type does not throw but gives -1, so a caller has to check it before using it as an
// index.
TEST_F(UIMarkManagerTest, UnknownMarkTypeIsAnError) {
    EXPECT_THROW((void)manager->AddDinamicMark(Target({}), "Treasure"), std::out_of_range);
    EXPECT_TRUE(manager->DinamicMarks().empty());
    EXPECT_EQ(manager->m_MarksData->GetIndexByType("Boss"), 1);
    EXPECT_EQ(manager->m_MarksData->GetIndexByType("Treasure"), -1);
}

TEST(FastMathTest, SegmentsCrossWithinBothEndsOnly) {
    Vector2 at;
    EXPECT_TRUE(FastMath::Intersects({0, 0}, {2, 2}, {0, 2}, {2, 0}, at));
    EXPECT_EQ(at, Vector2(1, 1));
    // Touching counts as crossing: the first segment ends at (1, 0), exactly on the second.
    // Stopping at 0.9 in the next check falls short of it.
    EXPECT_TRUE(FastMath::Intersects({0, 0}, {1, 0}, {1, -1}, {1, 1}, at)); // at an end
    EXPECT_FALSE(FastMath::Intersects({0, 0}, {0.9f, 0}, {1, -1}, {1, 1}, at));
    EXPECT_FALSE(FastMath::Intersects({0, 0}, {1, 0}, {0, 1}, {1, 1}, at)); // parallel
    // The arguments are origin and size, so the rectangle reaches from 0.1 to 0.9 on both axes.
    const engine::Rect rect(0.1f, 0.1f, 0.8f, 0.8f);
    EXPECT_TRUE(FastMath::PointInRect({0.9f, 0.1f}, rect)); // bounds included
    EXPECT_FALSE(FastMath::PointInRect({0.91f, 0.5f}, rect));
    // Both ends lie inside, so no side is crossed and the result is zero. That cannot be mistaken
    // for a hit here, as (0, 0) is not on this rectangle's border.
    EXPECT_EQ(FastMath::LineIntersectionRect({0.5f, 0.5f}, {0.6f, 0.6f}, rect), Vector2::zero);
}

} // namespace
