/*
 * Runs the static NavMesh queries against small hand-made scenes and compares the answers with
 * distances worked out from the box sizes. The first fixture bakes a floor with a wall across x =
 * 0, and its tests cover paths, samples, rays, edges and dumps. The area fixture bakes nothing in
 * SetUp(), so its tests call Bake() with their own sources before they query. The walkable mesh
 * ends about 0.5 m short of walls and floor edges, which is why positions near x = -1 and 19.5 are
 * expected rather than -0.5 and 20.
 */
#include "engine/nav/NavMesh.h"

#include "tests/engine/nav/NavTestScene.h"

#include <cmath>

namespace {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;
using navtest::Box;
using navtest::Floor;
using navtest::Wall;

class NavMeshQueryTest : public navtest::NavFixture {
protected:
    void SetUp() override { Bake({Floor(), Wall()}); }
};

TEST_F(NavMeshQueryTest, PathAroundWallIsLongerThanStraightLineAndAvoidsIt) {
    NavMeshPath path;
    const Vector3 from{-5.0f, 0.0f, 0.0f};
    const Vector3 to{5.0f, 0.0f, 0.0f};
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // A start, an end and at least one turn at the end of the wall. The shortest conceivable
    // detour, to z = 10 and back, is 2 * sqrt(125) = 22.4 m, and the length check below allows 0.5
    // m less.
    ASSERT_GE(path.corners().size(), 3u);
    EXPECT_NEAR(path.corners().front().x, from.x, 0.2f);
    EXPECT_NEAR(path.corners().back().x, to.x, 0.2f);
    // Round the end of the wall: at least the detour to z = +-10.
    EXPECT_GT(navtest::PathLength(path.corners()), 2.0f * std::sqrt(25.0f + 100.0f) - 0.5f);
    // Never through the wall, kept off it by most of the agent radius.
    EXPECT_FALSE(navtest::Crosses(path.corners(), -0.8f, 0.8f, -10.3f, 10.3f));
}

TEST_F(NavMeshQueryTest, OpenPathIsStraight) {
    NavMeshPath path;
    // At z = 12 the line passes beyond the end of the wall at z = 10, so no turn is needed and the
    // path is just its two ends.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 12}, {5, 0, 12}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners().size(), 2u);
    EXPECT_NEAR(navtest::PathLength(path.corners()), 10.0f, 0.2f);
}

// One row of the sample table. The expected position is compared when found is true, so rows that
// miss leave it empty.
struct SampleCase {
    const char* name;
    Vector3 source;
    float maxDistance;
    bool found;
    Vector3 expected;
};

class SamplePositionTest : public NavMeshQueryTest,
                           public testing::WithParamInterface<SampleCase> {};

TEST_P(SamplePositionTest, SnapsToTheMeshWithinItsDistance) {
    const SampleCase& c = GetParam();
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, NavMesh::AllAreas), c.found);
    // The flag in the hit has to agree with the return value, also on a miss.
    EXPECT_EQ(hit.hit, c.found);
    if (c.found) {
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.2f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.2f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.2f);
        // The distance is measured in space from the source, height included: from (5, 1, 5) down
        // to the floor it is about 1.
        EXPECT_NEAR(hit.distance, Vector3::Distance(c.source, hit.position), 1e-3f);
        EXPECT_LE(hit.distance, c.maxDistance);
        // The mask holds one bit for the area that was hit, and area 0 gives 1 << 0 = 1.
        EXPECT_EQ(hit.mask, 1);
    }
}

// The rows lie on both sides of the reach. From x = 25 the mesh edge at 19.5 is 5.5 m away and out
// of reach, from x = 21 it is 1.5 m and found. A source 3 m up misses with a reach of 2, and a
// reach of 0 finds nothing even for a point on the floor.
INSTANTIATE_TEST_SUITE_P(
    Cases, SamplePositionTest,
    testing::Values(SampleCase{"AboveFloor", {5, 1, 5}, 2.0f, true, {5, 0, 5}},
                    SampleCase{"OnFloor", {-3, 0, 4}, 0.5f, true, {-3, 0, 4}},
                    SampleCase{"TooHigh", {5, 3, 5}, 2.0f, false, {}},
                    SampleCase{"BesideTheMesh", {25, 0, 0}, 2.0f, false, {}},
                    SampleCase{"BesideTheMeshInReach", {21, 0, 0}, 2.0f, true, {19.5f, 0, 0}},
                    // The wall top is too narrow to stand on: the nearest floor is beside it.
                    SampleCase{"InsideTheWall", {0.2f, 0, 0}, 2.0f, true, {1.0f, 0, 0}},
                    SampleCase{"ZeroDistance", {5, 0, 5}, 0.0f, false, {}}),
    [](const testing::TestParamInfo<SampleCase>& info) { return info.param.name; });

// Either end off the mesh makes the call fail. The path is then marked invalid and has no corners,
// so a caller cannot walk a leftover route.
TEST_F(NavMeshQueryTest, EndsOffTheMeshGiveAnInvalidPath) {
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({50, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners().empty());
    EXPECT_FALSE(NavMesh::CalculatePath({5, 0, 0}, {5, 0, 50}, NavMesh::AllAreas, path));
}

TEST_F(NavMeshQueryTest, RaycastStopsAtTheWall) {
    NavMeshHit hit;
    // True means the ray was blocked, not that the way is free. It stops at the mesh edge near x =
    // -1, so 4 of the 10 m are covered, and the normal points back towards the start.
    EXPECT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -1.0f, 0.25f);
    EXPECT_NEAR(hit.distance, 4.0f, 0.25f);
    EXPECT_LT(hit.normal.x, -0.9f);

    // An unblocked ray returns false and still fills the hit, with the end point as its position.
    // Reusing the same hit shows that the earlier flag is reset.
    EXPECT_FALSE(NavMesh::Raycast({-5, 0, 12}, {5, 0, 12}, hit, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_NEAR(hit.position.x, 5.0f, 1e-3f);
    // Off the mesh the ray counts as blocked where it starts.
    EXPECT_TRUE(NavMesh::Raycast({60, 0, 0}, {5, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_EQ(hit.distance, 0.0f);
}

TEST_F(NavMeshQueryTest, FindClosestEdgeFindsTheWallSide) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::FindClosestEdge({-3, 0, 0}, hit, NavMesh::AllAreas));
    // The wall side is 2 m from x = -3, while the outer edge of the floor is more than 16 m away.
    // The normal points from the edge towards the source.
    EXPECT_NEAR(hit.position.x, -1.0f, 0.25f);
    EXPECT_NEAR(hit.distance, 2.0f, 0.25f);
    EXPECT_LT(hit.normal.x, -0.9f);
    EXPECT_FALSE(NavMesh::FindClosestEdge({60, 0, 0}, hit, NavMesh::AllAreas));
}

TEST_F(NavMeshQueryTest, DumpShowsFloorPolygonsButNoneOnTheWall) {
    const auto polygons = NavMesh::DumpPolygons();
    ASSERT_FALSE(polygons.empty());
    for (const auto& polygon : polygons) {
        EXPECT_EQ(polygon.area, 0);
        ASSERT_GE(polygon.vertices.size(), 3u);
        for (const Vector3& v : polygon.vertices) {
            // A height near 0 rules out polygons on top of the wall, which is 3 m up.
            EXPECT_NEAR(v.y, 0.0f, 0.3f);
            // Slightly smaller than the real gap of about 1.0 by 10.5 m, so rounding of the mesh
            // border does not fail the test.
            EXPECT_FALSE(std::fabs(v.x) < 0.9f && std::fabs(v.z) < 10.4f);
        }
    }
    const auto triangulation = NavMesh::CalculateTriangulation();
    // There is one area per triangle, and a triangle takes three indices.
    EXPECT_EQ(triangulation.indices.size(), triangulation.areas.size() * 3);
}

TEST_F(NavMeshQueryTest, WithoutMeshDataQueriesFail) {
    // Uses the id that Bake() stored. With the mesh gone, the same points that succeed in the
    // tests above have to fail.
    NavMesh::RemoveNavMeshData(dataId_);
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, hit, 2.0f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 12}, {5, 0, 12}, NavMesh::AllAreas, path));
    EXPECT_TRUE(NavMesh::DumpPolygons().empty());
}

// ---------------------------------------------------------------- areas

class NavMeshAreaTest : public navtest::NavFixture {
protected:
    // Area names belong to the static NavMesh and not to the fixture, so TearDown() resets them to
    // keep "Water" out of other tests.
    void SetUp() override { engine::NavMesh::SetAreaName(3, "Water"); }
    void TearDown() override { engine::NavMesh::ResetAreaNames(); }
};

TEST_F(NavMeshAreaTest, NamesOfTheAreas) {
    struct Case {
        const char* name;
        int area;
    };
    // A name that is not registered gives -1, which is no valid area index.
    for (const Case& c : {Case{"Walkable", 0}, Case{"Not Walkable", 1}, Case{"Jump", 2},
                          Case{"Water", 3}, Case{"Lava", -1}, Case{"", -1}}) {
        EXPECT_EQ(NavMesh::GetAreaFromName(c.name), c.area) << c.name;
    }
}

// A 2 m wide strip of water across x = 0 from the south edge of the floor up to z = zEnd.
engine::NavMeshBuildSource Water(float zEnd) {
    engine::NavMeshBuildSource water;
    water.shape = navtest::NavMeshBuildSourceShape::ModifierBox;
    // Centre and length are chosen so that the strip runs from z = -21 to zEnd. For zEnd = 8 the
    // centre is -6.5 and the length 29, which gives -21 to 8. Starting 1 m beyond the floor leaves
    // no dry rim in the south.
    water.transform = engine::Matrix4x4::Translate({0, 0, (zEnd - 21.0f) * 0.5f});
    water.size = {2, 2, zEnd + 21.0f};
    water.area = 3;
    return water;
}

TEST_F(NavMeshAreaTest, MaskedOutAreaCannotBeEntered) {
    // Reaching from -21 to 21, the strip cuts the floor into two halves with no way round.
    Bake({Floor(), Water(21.0f)});
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << 3);
    // Without the water bit the nearest allowed floor is about 1 m away at the side of the strip,
    // beyond the reach of 0.5.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, ~(1 << 3)));

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // A partial path still counts as success, so callers have to look at the status to learn
    // whether the target is reached. The last corner stays on the near bank, at about x = -1.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, ~(1 << 3), path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners().back().x, -0.9f);
}

TEST_F(NavMeshAreaTest, CostlyAreaIsWalkedRound) {
    Bake({Floor(), Water(8.0f)});
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    // Until a cost is set, the straight line through the water is the cheapest.
    EXPECT_EQ(path.corners().size(), 2u);

    // Straight through now costs about 8 + 2 * 20 = 48. Round the north end at z = 8 it is 2 *
    // sqrt(16 + 64) + 2 = 19.9, so the first turn has to lie near z = 8.
    NavMesh::SetAreaCost(3, 20.0f);
    EXPECT_EQ(NavMesh::GetAreaCost(3), 20.0f);
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    ASSERT_GT(path.corners().size(), 2u);
    EXPECT_GT(path.corners()[1].z, 7.5f);
}

TEST_F(NavMeshAreaTest, CostsBelowOneAreRaised) {
    Bake({Floor()});
    NavMesh::SetAreaCost(0, 0.5f);
    // The value is clamped and a warning logged instead of the call being ignored. The cost of
    // another area, here 2, stays as it was.
    EXPECT_EQ(NavMesh::GetAreaCost(0), 1.0f);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "raised to 1"));
    EXPECT_EQ(NavMesh::GetAreaCost(2), 2.0f);
}

TEST_F(NavMeshAreaTest, NotWalkableSourceBlocksButIsNotStoodOn) {
    // A low, wide box of the "Not Walkable" area in the middle of the floor.
    Bake({Floor(), Box({0, 0.25f, 0}, {6, 0.5f, 6}, 1)});
    NavMeshHit hit;
    // Asked from the top of the box with a reach of 5, the sample has to skip that top and find
    // the floor outside the 6 x 6 m footprint, so at least one coordinate exceeds 3.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0.5f, 0}, hit, 5.0f, NavMesh::AllAreas));
    EXPECT_GT(std::max(std::fabs(hit.position.x), std::fabs(hit.position.z)), 3.0f);
}

} // namespace
