/*
 * Bakes navigation meshes from small sets of shapes and checks which places end up walkable. Tests
 * either bake through the fixture or call the builder directly, and then add the resulting data to
 * the mesh by hand. The outcome is read through queries: sampling finds the nearest walkable point
 * within a radius, and paths show whether regions are connected. The radii are chosen so that a
 * query cannot reach another surface and pass for the wrong reason.
 */
#include "engine/nav/NavMeshBuilder.h"

#include "engine/nav/NavMeshData.h"
#include "tests/engine/nav/NavTestScene.h"

#include <cmath>

namespace {

using engine::NavMesh;
using engine::NavMeshBuilder;
using engine::NavMeshBuildSettings;
using engine::NavMeshBuildSource;
using engine::NavMeshBuildSourceShape;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;
using navtest::Box;
using navtest::Floor;

class NavMeshBuilderTest : public navtest::NavFixture {};

// Each row spoils one setting of an otherwise default set. The source is an ordinary floor, so a
// null result can be put down to the settings.
TEST_F(NavMeshBuilderTest, UnusableSettingsAreRefused) {
    struct Case {
        const char* name;
        void (*change)(NavMeshBuildSettings&);
    };
    const Case cases[] = {
        {"radius", [](NavMeshBuildSettings& s) { s.agentRadius = 0.0f; }},
        {"height", [](NavMeshBuildSettings& s) { s.agentHeight = -1.0f; }},
        {"slope", [](NavMeshBuildSettings& s) { s.agentSlope = 95.0f; }},
        {"voxel",
         [](NavMeshBuildSettings& s) {
             s.overrideVoxelSize = true;
             // NaN makes ordinary comparisons false, so a check written as "not above zero"
             // catches it while one written as "below or equal to zero" lets it through.
             s.voxelSize = std::nanf("");
         }},
    };
    const std::vector<NavMeshBuildSource> sources{Floor()};
    for (const Case& c : cases) {
        NavMeshBuildSettings settings;
        c.change(settings);
        EXPECT_EQ(NavMeshBuilder::BuildNavMeshData(settings, sources), nullptr) << c.name;
    }
    // One error for each refused bake, so adding a row means raising this count.
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 4);
}

// Having nothing to bake is not an error, unlike bad settings: the data is valid but has no
// layers, and it can be added and queried like any other.
TEST_F(NavMeshBuilderTest, NoSourcesGiveAnEmptyMesh) {
    auto data = NavMeshBuilder::BuildNavMeshData({}, {});
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->tileLayers().empty());
    NavMesh::AddNavMeshData(data);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10.0f, NavMesh::AllAreas));
}

TEST_F(NavMeshBuilderTest, BakesInTilesThatJoinUp) {
    // 60 m at a sixth of a metre per voxel and 128 voxels per tile: 3 x 3 tiles.
    auto data = NavMeshBuilder::BuildNavMeshData({}, std::vector{Floor(60.0f)});
    ASSERT_NE(data, nullptr);
    // 60 m at 6 voxels a metre is 360 voxels a side; 360 / 128 is about 2.8, rounded up to 3
    // tiles.
    EXPECT_EQ(data->tilesX(), 3);
    EXPECT_EQ(data->tilesZ(), 3);
    EXPECT_EQ(data->tileLayers().size(), 9u);
    NavMesh::AddNavMeshData(data);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-28, 0, -28}, {28, 0, 28}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // The straight diagonal is 56 * sqrt(2), about 79.2 m. A path that close to it crosses the
    // tile borders without a detour, which shows that the tiles are linked.
    EXPECT_NEAR(navtest::PathLength(path.corners()), std::sqrt(2.0f) * 56.0f, 0.3f);
}

// The box is given by centre and size, so it covers 0 to 20 in x and z. The second point lies on
// the floor but outside the box, so nothing is baked there.
TEST_F(NavMeshBuilderTest, BoundsLimitTheBake) {
    auto data = NavMeshBuilder::BuildNavMeshData({}, std::vector{Floor()},
                                                 engine::Bounds({10, 0, 10}, {20, 4, 20}));
    ASSERT_NE(data, nullptr);
    NavMesh::AddNavMeshData(data);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({10, 0, 10}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({-10, 0, -10}, hit, 0.5f, NavMesh::AllAreas));
}

// A ramp angle and the steepest slope allowed, both in degrees, with the expected answer.
struct SlopeCase {
    const char* name;
    float rampAngle;
    float maxSlope;
    bool walkable;
};

class SlopeTest : public navtest::NavFixture, public testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, RampsSteeperThanTheSlopeAreNotWalked) {
    const SlopeCase& c = GetParam();
    NavMeshBuildSettings settings;
    settings.agentSlope = c.maxSlope;
    // A free-standing ramp plate, tilted about x, its middle 3 m above the floor.
    NavMeshBuildSource ramp;
    ramp.transform = engine::Matrix4x4::TRS({0, 3, 0}, engine::Quaternion::Euler(c.rampAngle, 0, 0),
                                            Vector3::one);
    ramp.size = {4, 0.2f, 8};
    Bake({Floor(), ramp}, settings);
    NavMeshHit hit;
    // A radius of 0.6 from y = 3.2 reaches down to 2.6, so the floor at 0 cannot be found in place
    // of the ramp.
    const bool found = NavMesh::SamplePosition({0, 3.2f, 0}, hit, 0.6f, NavMesh::AllAreas);
    EXPECT_EQ(found, c.walkable);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlopeTest,
                         testing::Values(SlopeCase{"Gentle", 20.0f, 45.0f, true},
                                         SlopeCase{"TooSteep", 30.0f, 20.0f, false},
                                         SlopeCase{"Flat", 0.0f, 5.0f, true}),
                         [](const testing::TestParamInfo<SlopeCase>& info) {
                             return info.param.name;
                         });

// The height of a step and the path status expected across it.
struct StepCase {
    const char* name;
    float stepHeight;
    NavMeshPathStatus status;
};

class StepTest : public navtest::NavFixture, public testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, StepsUpToTheClimbHeightAreWalked) {
    const StepCase& c = GetParam();
    // A raised platform over the east half of the floor.
    Bake({Floor(), Box({10, c.stepHeight * 0.5f, 0}, {20, c.stepHeight, 40})});
    NavMeshPath path;
    // The call succeeds even if the platform cannot be reached; the path then leads as near as it
    // can and is marked partial. That is why the status is checked separately.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, c.stepHeight, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), c.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, StepTest,
                         testing::Values(StepCase{"Curb", 0.3f, NavMeshPathStatus::PathComplete},
                                         StepCase{"Ledge", 1.2f, NavMeshPathStatus::PathPartial}),
                         [](const testing::TestParamInfo<StepCase>& info) {
                             return info.param.name;
                         });

TEST_F(NavMeshBuilderTest, PrimitivesAndMeshesBlockTheFloor) {
    NavMeshBuildSource sphere;
    sphere.shape = NavMeshBuildSourceShape::Sphere;
    sphere.transform = engine::Matrix4x4::Translate({-8, 1, 0});
    // A diameter of 2 with its centre at height 1, so the sphere just touches the floor.
    sphere.size = Vector3::one * 2.0f;
    NavMeshBuildSource capsule;
    capsule.shape = NavMeshBuildSourceShape::Capsule;
    capsule.transform = engine::Matrix4x4::Translate({0, 1.5f, 0});
    capsule.size = {2, 3, 2};
    // A 4 x 4 m, 3 m high block as a mesh (top face only: the walkable part), wound
    // clockwise seen from above, mirrored by its transform to check the winding fix-up.
    auto block = std::make_shared<engine::NavMeshBuildMesh>();
    block->vertices = {{-2, 3, -2}, {2, 3, -2}, {-2, 3, 2}, {2, 3, 2}};
    block->triangles = {0, 3, 1, 0, 2, 3};
    NavMeshBuildSource mesh;
    mesh.shape = NavMeshBuildSourceShape::Mesh;
    // The scale of -1 in x turns the triangles' winding round. Unless the builder allows for that,
    // the top would count as facing down and not be walkable.
    mesh.transform = engine::Matrix4x4::TRS({10, 0, 10}, engine::Quaternion::identity, {-1, 1, 1});
    mesh.sourceObject = block;
    Bake({Floor(), sphere, capsule, mesh});
    for (const float x : {-8.0f, 0.0f}) {
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition({x, 0, 0}, hit, 3.0f, NavMesh::AllAreas)) << x;
        // Using the hit's own height makes this a horizontal distance. The obstacles have a radius
        // of 1 m, and the mesh must keep back further still to leave room for the agent's body.
        EXPECT_GT(Vector3::Distance(hit.position, {x, hit.position.y, 0}), 1.3f) << x;
    }
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({10, 3, 10}, hit, 0.3f, NavMesh::AllAreas));
}

TEST_F(NavMeshBuilderTest, SolidsHaveNoWalkableInside) {
    // A building 10 x 10 m and 6 m high: room enough inside for an agent, were it hollow.
    Bake({Floor(), Box({0, 3, 0}, {10, 6, 10})});
    NavMeshHit hit;
    // The walls are 5 m from the centre and the roof 6 m up, so a hit within 2 m could only be
    // floor inside the building.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 2.0f, NavMesh::AllAreas));
    // The roof is a walkable surface of its own, although no route leads up to it.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 6, 0}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 6.0f, 0.2f);
}

TEST_F(NavMeshBuilderTest, SmallIslandsAreDropped) {
    // A 1 x 1 m table top (0.25 m2 walkable after erosion at best) well above the floor.
    Bake({Floor(), Box({5, 3, 5}, {1.2f, 0.2f, 1.2f})});
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({5, 3.1f, 5}, hit, 0.5f, NavMesh::AllAreas));
    // The floor beneath stays walkable, since the underside of the top is 2.9 m up. The search of
    // 0.5 m above stays clear of it, and this one of the table.
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 5}, hit, 0.5f, NavMesh::AllAreas));
}

// Equal input must give an equal hash, and a change to a setting, a position or an area must
// change it. Each variant alters one thing in a fresh copy, so a failure points at the input that
// was left out of the hash.
TEST_F(NavMeshBuilderTest, HashFollowsSettingsAndSources) {
    const std::vector<NavMeshBuildSource> sources{Floor(), navtest::Wall()};
    const NavMeshBuildSettings settings;
    const auto hash = NavMeshBuilder::Hash(settings, sources);
    EXPECT_EQ(NavMeshBuilder::Hash(settings, sources), hash);
    NavMeshBuildSettings other;
    other.agentRadius = 0.4f;
    EXPECT_NE(NavMeshBuilder::Hash(other, sources), hash);
    auto moved = sources;
    moved[1].transform = engine::Matrix4x4::Translate({1, 1.5f, 0});
    EXPECT_NE(NavMeshBuilder::Hash(settings, moved), hash);
    auto repainted = sources;
    repainted[1].area = 2;
    EXPECT_NE(NavMeshBuilder::Hash(settings, repainted), hash);
}

} // namespace
