/*
 * Checks how obstacles change the navigation mesh and the steering of agents. The fixture bakes a
 * floor with a walled corridor, Obstacle() adds an object that can plug it, and the tests read the
 * effect through path and sample queries on the static NavMesh. A longer path or a failed sample
 * stands for a carved hole. Changed settings are expected to show in the next query without a
 * Step(), while an obstacle that moves after it was carved is given steps first, since the
 * stationary rule depends on time at rest.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/World.h"
#include "tests/engine/nav/NavTestScene.h"

#include <cmath>

namespace {

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshHit;
using engine::NavMeshObstacle;
using engine::NavMeshObstacleShape;
using engine::NavMeshPath;
using engine::Vector3;
using navtest::Box;

// A corridor 4 m wide along x (z from -2 to 2) between two walls, with a long way round
// the ends of the shorter south wall.
class NavMeshObstacleTest : public navtest::NavFixture {
protected:
    // The inner faces of the walls lie at z = -2 and z = 2. The north wall spans the full 40 m of
    // the floor, so a detour has to go round the south wall, which ends at x = -16 and x = 16.
    void SetUp() override {
        Bake({navtest::Floor(), Box({0, 1.5f, 2.5f}, {40, 3, 1}),
              Box({0, 1.5f, -2.5f}, {32, 3, 1})});
    }

    // The status is checked as well as the length, because a partial path also has a length and a
    // short one could pass for an open corridor. The ends are fixed 10 m apart, so results from
    // before and after a change can be compared.
    float CorridorPath() {
        NavMeshPath path;
        EXPECT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status(), engine::NavMeshPathStatus::PathComplete);
        return navtest::PathLength(path.corners());
    }

    // Sets the measures of both shapes, so the shape alone decides which of them count: a box 4 m
    // deep in z or a capsule of radius 2, either of which fills the corridor from wall to wall.
    // With its centre at y = 1 and a height of 2 it stands on the floor. Carving is on at return,
    // so tests of steering have to switch it off.
    NavMeshObstacle* Obstacle(const Vector3& position, NavMeshObstacleShape shape) {
        auto* obstacle = At(position, "Obstacle")->AddComponent<NavMeshObstacle>();
        obstacle->SetShape(shape);
        obstacle->SetSize({1, 2, 4});
        obstacle->SetRadius(2.0f);
        obstacle->SetHeight(2.0f);
        obstacle->SetCarving(true);
        return obstacle;
    }
};

class CarvingShapeTest : public NavMeshObstacleTest,
                         public testing::WithParamInterface<NavMeshObstacleShape> {};

TEST_P(CarvingShapeTest, CarvedCorridorSendsThePathRoundUntilRemoved) {
    const float open = CorridorPath();
    EXPECT_NEAR(open, 10.0f, 0.2f);

    NavMeshObstacle* obstacle = Obstacle({0, 1, 0}, GetParam());
    // The path query brings the carving up to date, so isCarved() is read after it. The way round
    // leads out to x = -16, behind the south wall and back in at x = 16, far more than 10 m extra.
    EXPECT_GT(CorridorPath(), open + 10.0f);
    EXPECT_TRUE(obstacle->isCarved());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.3f, NavMesh::AllAreas));

    // No Step() follows the destruction: the hole has to be closed by the time of the next query.
    engine::Object::DestroyImmediate(obstacle->gameObject());
    EXPECT_NEAR(CorridorPath(), open, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CarvingShapeTest,
                         testing::Values(NavMeshObstacleShape::Box, NavMeshObstacleShape::Capsule),
                         [](const testing::TestParamInfo<NavMeshObstacleShape>& info) {
                             return info.param == NavMeshObstacleShape::Box ? "Box" : "Capsule";
                         });

TEST_F(NavMeshObstacleTest, CarvedBoxFollowsItsYaw) {
    // A 1 x 6 m box turned 90 degrees lies along x.
    NavMeshObstacle* obstacle = Obstacle({0, 1, 8}, NavMeshObstacleShape::Box);
    obstacle->SetSize({1, 2, 6});
    // Lets the later turn carve again without a rest in between.
    obstacle->SetCarveOnlyStationary(false);
    obstacle->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    NavMeshHit hit;
    // Turned, the box covers x from -3 to 3 and z from 7.5 to 8.5. Unturned it would reach z = 11
    // and swallow the second point at z = 10.5.
    EXPECT_FALSE(NavMesh::SamplePosition({2.5f, 0, 8}, hit, 0.2f, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 10.5f}, hit, 0.2f, NavMesh::AllAreas));
    // A turn of 30 degrees: the far end sits at (3 sin 30, 3 cos 30) from the centre.
    obstacle->transform()->SetRotation(engine::Quaternion::Euler(0, 30, 0));
    Step();
    // From the centre, (1.3, 2.5) lies 1.3 * 0.5 + 2.5 * 0.87 = 2.8 m along the box, within its
    // half length of 3. The mirrored point is 2.4 m off the long axis, so a turn in the wrong
    // direction fails both checks.
    EXPECT_FALSE(NavMesh::SamplePosition({1.3f, 0, 8 + 2.5f}, hit, 0.2f, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition({-1.3f, 0, 8 + 2.5f}, hit, 0.2f, NavMesh::AllAreas));
}

TEST_F(NavMeshObstacleTest, CarvingSettingsAreAppliedBeforeTheNextQuery) {
    NavMeshObstacle* obstacle = Obstacle({0, 1, 0}, NavMeshObstacleShape::Box);
    obstacle->SetCarving(false);
    EXPECT_NEAR(CorridorPath(), 10.0f, 0.2f);
    EXPECT_FALSE(obstacle->isCarved());
    obstacle->SetCarving(true);
    EXPECT_GT(CorridorPath(), 20.0f);
    // Carving is still switched on here, so disabling the component has to reopen the corridor by
    // itself.
    obstacle->SetEnabled(false);
    EXPECT_NEAR(CorridorPath(), 10.0f, 0.2f);
}

TEST_F(NavMeshObstacleTest, CarveOnlyStationaryUncarvesWhileMoving) {
    NavMeshObstacle* obstacle = Obstacle({0, 1, 10}, NavMeshObstacleShape::Box);
    obstacle->SetSize({2, 2, 2});
    NavMeshHit hit;
    ASSERT_FALSE(NavMesh::SamplePosition({0, 0, 10}, hit, 0.3f, NavMesh::AllAreas));
    // Moving along x: not carved while it moves.
    for (int i = 0; i < 10; ++i) {
        // The last round, i = 9, leaves the obstacle at x = 1.8, which is where the later samples
        // look for it.
        obstacle->transform()->SetPosition({0.2f * static_cast<float>(i), 1, 10});
        Step();
    }
    EXPECT_FALSE(obstacle->isCarved());
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 10}, hit, 0.3f, NavMesh::AllAreas));
    // Half a second at rest carves it where it stands.
    RunFor(0.6f);
    EXPECT_TRUE(obstacle->isCarved());
    EXPECT_FALSE(NavMesh::SamplePosition({1.8f, 0, 10}, hit, 0.3f, NavMesh::AllAreas));

    // Without the restriction it is carved again as it moves past the threshold.
    obstacle->SetCarveOnlyStationary(false);
    // A jump of 7.8 m: one step has to carve the new place and give the old one back.
    obstacle->transform()->SetPosition({-6, 1, 10});
    Step();
    EXPECT_TRUE(obstacle->isCarved());
    EXPECT_FALSE(NavMesh::SamplePosition({-6, 0, 10}, hit, 0.3f, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition({1.8f, 0, 10}, hit, 0.3f, NavMesh::AllAreas));
}

TEST_F(NavMeshObstacleTest, AgentsSteerRoundObstaclesThatDoNotCarve) {
    NavMeshObstacle* obstacle = Obstacle({0, 1, 12}, NavMeshObstacleShape::Capsule);
    obstacle->SetCarving(false);
    obstacle->SetRadius(0.8f);
    auto* agent = At({-6, 0, 12}, "Agent")->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({6, 0, 12}));
    // Starts above the 6 m that separate the agent from the obstacle at first, so the first step
    // replaces it.
    float closest = 100.0f;
    for (int i = 0; i < 200; ++i) {
        Step();
        const Vector3 p = agent->nextPosition();
        closest = std::min(closest, std::hypot(p.x, p.z - 12.0f));
    }
    // The straight line runs through the capsule's centre, so without steering this distance would
    // drop to about 0. The bound is 1.1 m: 0.8 for the capsule and 0.5 for the agent, less 0.2 of
    // slack.
    EXPECT_GT(closest, 0.8f + 0.5f - 0.2f);
    // An agent stuck in front of the capsule would keep its distance too, so it must also have got
    // past.
    EXPECT_GT(agent->nextPosition().x, 5.0f);
}

TEST_F(NavMeshObstacleTest, CrowdGrowsForManyObstacles) {
    // More steering obstacles than the crowd first holds, in rows north of the corridor.
    for (int i = 0; i < 150; ++i) {
        // The remainder picks one of 15 columns, x from -15 to 13, and the integer division one of
        // 10 rows, z from 6 to 18.6.
        auto* obstacle = Obstacle({-15.0f + static_cast<float>(i % 15) * 2.0f, 1,
                                   6.0f + static_cast<float>(i / 15) * 1.4f},
                                  NavMeshObstacleShape::Capsule);
        obstacle->SetCarving(false);
        obstacle->SetRadius(0.2f);
    }
    // The north wall separates the agent from the rows, so they do not stand in its way. What is
    // tested is that it still gets moved with so many obstacles registered.
    auto* agent = At({-5, 0, 0}, "Agent")->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    RunFor(5.0f);
    EXPECT_LT(Vector3::Distance(agent->nextPosition(), {5, 0, 0}), 0.2f);
}

TEST_F(NavMeshObstacleTest, CopiesKeepTheSettingsAndCarveOnTheirOwn) {
    NavMeshObstacle* obstacle = Obstacle({0, 1, 0}, NavMeshObstacleShape::Box);
    // The copy stands 10 m north of the original, so each hole can be sampled without touching the
    // other.
    auto* copy =
        world()
            .Instantiate(*obstacle->gameObject(), Vector3{0, 1, 10}, engine::Quaternion::identity)
            ->GetComponent<NavMeshObstacle>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->carving());
    EXPECT_EQ(copy->size(), Vector3(1, 2, 4));
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 10}, hit, 0.3f, NavMesh::AllAreas));
    // Removing the original must close its own hole and leave the copy's open, which fails if the
    // two share one carving.
    engine::Object::DestroyImmediate(obstacle->gameObject());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 10}, hit, 0.3f, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.3f, NavMesh::AllAreas));
}

} // namespace
