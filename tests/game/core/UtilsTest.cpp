/*
 * Tests small static helpers used around the game, from transform copying and area checks to layer
 * masks, local-time windows, screen ratios and the list asset. Scene objects come from the
 * fixture, with Child building the hierarchies. The clock, the screen and the nav mesh are set
 * through static engine calls, so a test that depends on them sets them itself or relies on the
 * fixture's starting clock.
 */
#include "game/core/Utils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Screen.h"
#include "engine/time/WallClock.h"
#include "game/core/BaseListScriptable.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/GameUtils.h"
#include "game/core/ScreenUtils.h"
#include "game/core/ZTool.h"
#include "tests/support/SceneFixture.h"

#include <chrono>
#include <stdexcept>

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

class UtilsTest : public testing_support::SceneFixture {
protected:
    Transform* Child(Transform* parent, const std::string& name, Vector3 local = {}) {
        Transform* t = Create(name)->transform();
        t->SetParent(parent, false);
        // Set after parenting, so the position is relative to the new parent.
        t->SetLocalPosition(local);
        return t;
    }
};

TEST_F(UtilsTest, CopyTransformsMatchesChildrenByIndexThenByName) {
    Transform* ethalon = Create("Car")->transform();
    ethalon->SetLocalScale({2, 2, 2});
    Child(ethalon, "Wheel", {1, 0, 0});
    Child(Child(ethalon, "Door", {0, 1, 0}), "Handle", {0, 0, 3});
    Child(ethalon, "Hood", {0, 0, 5});

    Transform* subject = Create("Car")->transform();
    // Door is at index 0 here but at index 1 in the ethalon. Copying by index alone would give it
    // the wheel's (1, 0, 0), so a name that doesn't match at the index has to be searched for
    // among the siblings.
    Transform* door = Child(subject, "Door"); // reordered
    Transform* handle = Child(door, "Handle");
    Transform* wheel = Child(subject, "Wheel"); // fewer children: no hood

    Game::GlobalComponent::Utils::CopyTransforms(ethalon, subject);
    EXPECT_EQ(subject->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(wheel->localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(door->localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(handle->localPosition(), Vector3(0, 0, 3));
    // The hood has no counterpart and is skipped; copying never adds children to the subject.
    EXPECT_EQ(subject->childCount(), 2);
}

TEST_F(UtilsTest, PointInColliderBoundsIgnoresHeightAndIncludesTheFaces) {
    GameObject* zone = Create("Zone");
    zone->transform()->SetPosition({10, 0, 10});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize({4, 2, 6});
    // The box spans x 8 to 12 and z 7 to 13. The first two points are opposite corners of that
    // rectangle, far above and far below the box, and both count as inside; the last two miss by
    // 0.1 on one axis each.
    EXPECT_TRUE(GameUtils::PointInColliderBounds2D(box, {12, 50, 13}));
    EXPECT_TRUE(GameUtils::PointInColliderBounds2D(box, {8, -9, 7}));
    EXPECT_FALSE(GameUtils::PointInColliderBounds2D(box, {12.1f, 0, 10}));
    EXPECT_FALSE(GameUtils::PointInColliderBounds2D(box, {10, 0, 6.9f}));
}

TEST_F(UtilsTest, OnNavMeshNeedsTheMeshPointWithinTheObjectsSize) {
    // A 40 x 40 m floor whose top is at y = 0.
    engine::NavMeshBuildSource floor;
    floor.shape = engine::NavMeshBuildSourceShape::Box;
    floor.transform =
        engine::Matrix4x4::TRS({0, -0.5f, 0}, engine::Quaternion::identity, Vector3::one);
    floor.size = {40, 1, 40};
    const engine::NavMeshBuildSource sources[] = {floor};
    // The mesh has to be registered before the queries. A negative handle stops the test here, as
    // the rows that expect a hit would then fail for the wrong reason.
    ASSERT_GE(engine::NavMesh::AddNavMeshData(engine::NavMeshBuilder::BuildNavMeshData(
                  engine::NavMeshBuildSettings{}, sources)),
              0);
    struct Case {
        Vector3 position;
        Vector3 size;
        bool onMesh;
    };
    // The reach follows the object's height: from y = 0.5 the mesh is 0.5 below, within a height
    // of 1 but not of 0.2. The floor is centred on the origin and ends at x = 20, so x = 30 is off
    // it.
    const Case cases[] = {
        {{3, 0, 3}, {1, 1, 1}, true},        {{3, 0.5f, 3}, {1, 1, 1}, true},
        {{3, 0.5f, 3}, {1, 0.2f, 1}, false}, // the mesh is farther below than the height
        {{3, 3, 3}, {1, 1, 1}, false},       // nothing within reach
        {{30, 0, 3}, {1, 1, 1}, false},      // beside the floor
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtils::IsObjectOnNavMesh(c.position, c.size), c.onMesh)
            << c.position.x << "," << c.position.y << " size y " << c.size.y;
    }
}

TEST_F(UtilsTest, LayerInMaskWrapsTheLayerIntoThirtyTwoBits) {
    const engine::LayerMask mask(1 << 3);
    EXPECT_TRUE(ExtensionMethods::LayerInMask(mask, 3));
    // Only the low five bits of the layer count: 35 becomes 3, and -3 in the last check becomes
    // 29. Shifting by such values directly would be undefined in C++.
    EXPECT_TRUE(ExtensionMethods::LayerInMask(mask, 35));
    EXPECT_FALSE(ExtensionMethods::LayerInMask(mask, 4));
    EXPECT_TRUE(ExtensionMethods::LayerInMask(engine::LayerMask(1 << 29), -3));
}

TEST_F(UtilsTest, DestroyChildrensEmptiesTheTransformAtOnce) {
    Transform* parent = Create("List")->transform();
    Transform* row = Child(parent, "Row");
    Child(parent, "Row");
    ExtensionMethods::DestroyChildrens(parent);
    // Checked before any step: the children leave the parent at once, although their objects last
    // a little longer.
    EXPECT_EQ(parent->childCount(), 0);
    // The row is still used here, after the call, so its object must survive until the step. The
    // Ptr then turns false once the object is gone.
    engine::Ptr<GameObject> gone(row->gameObject());
    Step();
    EXPECT_FALSE(gone);
}

TEST_F(UtilsTest, ShieldTimeIsWorkdaysFromNineToEighteenInclusive) {
    using namespace std::chrono;
    struct Case {
        sys_days day;
        int hour;
        int minute;
        bool shielded;
    };
    const sys_days wednesday = sys_days(year(2026) / June / 17);
    const sys_days saturday = sys_days(year(2026) / June / 20);
    // The last hour counts in full: 18:59 is inside and 19:00 is outside. Saturday is refused even
    // at times that would pass on a Wednesday.
    const Case cases[] = {
        {wednesday, 8, 59, false}, {wednesday, 9, 0, true},  {wednesday, 18, 59, true},
        {wednesday, 19, 0, false}, {saturday, 12, 0, false}, {saturday, 9, 0, false},
    };
    for (const Case& c : cases) {
        // Local time three hours ahead of UTC: the window follows the local hour.
        engine::WallClock::SetUtcOffset(hours(3));
        // The rows hold local times, so the offset is taken off to get UTC: 9:00 on Wednesday is
        // set as 6:00 UTC. A check on the UTC hour would fail that row.
        engine::WallClock::Set(c.day + hours(c.hour) + minutes(c.minute) - hours(3));
        EXPECT_EQ(ZTool::InShieldTime(), c.shielded) << c.hour << ":" << c.minute;
    }
}

TEST_F(UtilsTest, InTimeRangeIsBeforeTheLocalMoment) {
    // The fixture's clock is 2026-06-15 12:00:00 local.
    EXPECT_TRUE(ZTool::InTimeRange(2026, 6, 15, 12, 0, 1));
    // The comparison is strict, so the moment itself is already too late, while one second later
    // in the row above still passes.
    EXPECT_FALSE(ZTool::InTimeRange(2026, 6, 15, 12, 0, 0));
    // A date that doesn't exist throws instead of rolling over into March.
    EXPECT_THROW((void)ZTool::InTimeRange(2026, 2, 30, 0, 0, 0), std::invalid_argument);
}

TEST_F(UtilsTest, ScreenRatiosFollowTheScreen) {
    engine::Screen::SetDpi(320.0f);
    EXPECT_FLOAT_EQ(ScreenUtils::DpxRatio(), 2.0f);
    // A screen that reports no density gets the neutral ratio 1, not 0, which would shrink
    // anything scaled by it to nothing.
    engine::Screen::SetDpi(0.0f);
    EXPECT_FLOAT_EQ(ScreenUtils::DpxRatio(), 1.0f);
    engine::Screen::SetResolution(1800, 1200);
    EXPECT_FLOAT_EQ(ScreenUtils::ScaleRatio(), 1.0f);
}

TEST_F(UtilsTest, ListAssetWithoutAListIgnoresAddsAndRefusesIndexes) {
    BaseListScriptable<int> list;
    list.Add(4);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], 4);
    EXPECT_THROW((void)list[1], std::out_of_range);

    // A new asset starts with a list, so it has to be dropped by hand. After that Add(5) is
    // silently lost, the count is 0, and index 0 throws just as an index past the end does.
    list.m_Details.reset();
    list.Add(5);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW((void)list[0], std::out_of_range);
}

} // namespace
