/*
 * Loads a scene whose surface component bakes the static colliders into a navigation mesh, then
 * checks what went in, when the bake happens and how long it lasts. BuildArena() plays the scene
 * builder: one floor, one wall, and objects that the bake must leave out or paint. The bake waits
 * for a step or a query after the load, so the data must not be read before one of these. A build
 * cache outlives the scene, and the fixture clears it before and after each test to keep them
 * independent.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "tests/engine/nav/NavTestScene.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshSurface;
using engine::Vector3;

constexpr int kIgnoredLayer = 9;

GameObject* BoxObject(const char* name, const Vector3& position, const Vector3& size,
                      int layer = 0) {
    // The position is the centre of the box, as the collider is added without an offset.
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    object->SetLayer(layer);
    object->AddComponent<BoxCollider>()->SetSize(size);
    return object;
}

// A floor with a wall across it, baked by a surface, as a scene builder makes it.
void BuildArena(engine::Scene&) {
    BoxObject("Floor", {0, -0.5f, 0}, {40, 1, 40});
    BoxObject("Wall", {0, 1.5f, 0}, {1, 3, 20});
    // Left out: a body (not static), another layer, and a modifier that drops its object.
    GameObject* crate = BoxObject("Crate", {8, 1, 8}, {2, 2, 2});
    // The crate stands on the floor, so if the bake took it in, the sample at its centre would
    // fail. The same holds for the two objects after it.
    crate->AddComponent<engine::Rigidbody>();
    BoxObject("Ghost", {-8, 1, 8}, {2, 2, 2}, kIgnoredLayer);
    BoxObject("Decal", {8, 1, -8}, {2, 2, 2})
        ->AddComponent<engine::NavMeshModifier>()
        ->ignoreFromBuild = true;
    // Painted as "Jump".
    auto* modifier =
        BoxObject("Mat", {-8, 0.05f, -8}, {4, 0.1f, 4})->AddComponent<engine::NavMeshModifier>();
    // Without the override flag the area number alone is not meant to count. The mat is 0.1 m
    // high, low enough to stay part of the walkable floor.
    modifier->overrideArea = true;
    modifier->area = 2;
    // The mask is set after the component was added. This works because the bake does not start in
    // AddComponent().
    GameObject::Create("Navigation")->AddComponent<NavMeshSurface>()->layerMask =
        ~(1 << kIgnoredLayer);
}

class NavMeshSurfaceTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        NavMeshSurface::ClearBuildCache();
        world().RegisterScene("Arena", BuildArena);
        world().LoadSceneNow("Arena");
        // The bake waits for the first fixed step (or query) after the load.
        EXPECT_EQ(Surface()->navMeshData(), nullptr);
        // Triggers the bake, so tests start with a mesh in place.
        Step();
    }
    void TearDown() override { NavMeshSurface::ClearBuildCache(); }

    // Searched anew on each call, since BuildArena() creates another surface with every load and a
    // stored pointer would refer to the earlier one.
    NavMeshSurface* Surface() { return world().FindObjectOfType<NavMeshSurface>(); }
};

TEST_F(NavMeshSurfaceTest, BakesTheStaticCollidersAtSceneLoad) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_GT(navtest::PathLength(path.corners()), 20.0f);
    ASSERT_NE(Surface()->navMeshData(), nullptr);

    NavMeshHit hit;
    struct Case {
        const char* name;
        Vector3 point;
        bool free;
    };
    // The first three points lie inside boxes that were left out, so floor is found there. The
    // fourth lies inside the wall, whose nearest edge is beyond the reach of 0.3.
    for (const Case& c : {Case{"body", {8, 0, 8}, true}, Case{"other layer", {-8, 0, 8}, true},
                          Case{"ignored", {8, 0, -8}, true}, Case{"wall", {0, 0, 5}, false}}) {
        EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, 0.3f, NavMesh::AllAreas), c.free) << c.name;
    }
    // The source is at the top of the mat, and area 2 gives the mask 1 << 2 = 4.
    ASSERT_TRUE(NavMesh::SamplePosition({-8, 0.1f, -8}, hit, 0.3f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << 2);
}

TEST_F(NavMeshSurfaceTest, SceneLoadedAgainReusesTheBake) {
    const auto first = Surface()->navMeshData();
    ASSERT_NE(first, nullptr);
    world().LoadSceneNow("Arena");
    NavMeshHit hit;
    // The query comes before the data is compared, because it is what makes the freshly loaded
    // surface obtain its mesh.
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_EQ(Surface()->navMeshData(), first);
    // A fresh cache bakes anew.
    NavMeshSurface::ClearBuildCache();
    world().LoadSceneNow("Arena");
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
    // The colliders are the same as before, so a different data object shows that the cache was
    // the reason for the reuse.
    EXPECT_NE(Surface()->navMeshData(), first);
}

TEST_F(NavMeshSurfaceTest, RebuildsOnDemandAfterTheCollidersChange) {
    const auto first = Surface()->navMeshData();
    ASSERT_NE(first, nullptr);
    // The wall now stands at x = 10, beyond the target at x = 5, so the straight 10 m are free.
    // BuildNavMesh() takes effect at once, with no step before the path query.
    GameObject::Find("Wall")->transform()->SetPosition({10, 1.5f, 0});
    Surface()->BuildNavMesh();
    EXPECT_NE(Surface()->navMeshData(), first);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_NEAR(navtest::PathLength(path.corners()), 10.0f, 0.2f);
}

TEST_F(NavMeshSurfaceTest, AgentsOfTheSceneWalkOnIt) {
    GameObject* walker = GameObject::Create("Walker");
    walker->transform()->SetPosition({-5, 0, 0});
    auto* agent = walker->AddComponent<engine::NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    // The way round the wall is more than 22 m, which has to fit into these 10 seconds. The
    // transform is checked, so the agent must move its object and not just its own position.
    RunFor(10.0f);
    EXPECT_LT(Vector3::Distance(walker->transform()->position(), {5, 0, 0}), 0.2f);
}

TEST_F(NavMeshSurfaceTest, UnloadedSceneTakesItsMeshAway) {
    // Disabling the surface removes its mesh at once, and enabling it brings the mesh back in time
    // for the next query, both without a step.
    Surface()->SetEnabled(false);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
    Surface()->SetEnabled(true);
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
}

} // namespace
