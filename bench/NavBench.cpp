// Navigation in a 1 km x 1 km block city of 100 buildings: the bake, and 200 walkers for 600
// fixed steps, the navigation step timed against the physics step of the same scene. Each
// walker is a capsule body. With /kinematic:0 the body moves itself along its agent's desired
// velocity (the agents only plan, as the game's characters use them); with /kinematic:1 the
// agents move kinematic bodies, the lightest physics scene.

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kBlock = 100.0f;   // street pitch
constexpr float kBuilding = 60.0f; // footprint edge
constexpr int kBlocks = 10;        // per side: 100 buildings
constexpr int kAgents = 200;
constexpr int kSteps = 600;
constexpr float kStep = 0.02f;

void BoxObject(const Vector3& position, const Vector3& size) {
    GameObject* object = GameObject::Create("Box");
    object->transform()->SetPosition(position);
    object->AddComponent<engine::BoxCollider>()->SetSize(size);
}

// Ground and buildings of 10 to 49 m, centred in their blocks.
void BuildCity() {
    BoxObject({0, -0.5f, 0}, {kBlock * kBlocks, 1, kBlock * kBlocks});
    for (int i = 0; i < kBlocks; ++i) {
        for (int j = 0; j < kBlocks; ++j) {
            const float height = 10.0f + static_cast<float>((i * 7 + j * 13) % 40);
            BoxObject({(static_cast<float>(i) - 4.5f) * kBlock, height * 0.5f,
                       (static_cast<float>(j) - 4.5f) * kBlock},
                      {kBuilding, height, kBuilding});
        }
    }
}

// A point on a street: on the lines halfway between building rows.
Vector3 StreetPoint(engine::RandomGenerator& random) {
    const float half = kBlock * kBlocks * 0.5f - 5.0f;
    const float along = random.Range(-half, half);
    const float line = (static_cast<float>(random.Range(0, kBlocks - 1)) - 4.0f) * kBlock;
    return random.Range(0, 2) == 0 ? Vector3{along, 0, line} : Vector3{line, 0, along};
}

std::vector<engine::NavMeshBuildSource> CitySources() {
    std::vector<engine::NavMeshBuildSource> sources;
    engine::NavMeshBuilder::CollectSources(-1, 0, sources);
    return sources;
}

void BM_BakeCity(benchmark::State& state) {
    engine::World world;
    BuildCity();
    const auto sources = CitySources();
    std::size_t layers = 0;
    for (auto _ : state) {
        auto data = engine::NavMeshBuilder::BuildNavMeshData({}, sources);
        layers = data ? data->tileLayers().size() : 0;
        benchmark::DoNotOptimize(data);
    }
    state.counters["tileLayers"] = static_cast<double>(layers);
}
BENCHMARK(BM_BakeCity)->Unit(benchmark::kMillisecond)->Iterations(3);

// One iteration is one fixed step: the navigation step, then the physics step.
void BM_AgentsAgainstPhysics(benchmark::State& state) {
    const bool kinematic = state.range(0) != 0;
    engine::World world;
    engine::Physics::SetAutoSimulation(false);
    BuildCity();
    GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();
    engine::NavMeshWorld& nav = engine::NavMeshWorld::Of(world);
    nav.Flush();

    engine::RandomGenerator random(7);
    std::vector<engine::NavMeshAgent*> agents;
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < kAgents; ++i) {
        GameObject* body = GameObject::Create("Walker");
        body->transform()->SetPosition(StreetPoint(random));
        body->AddComponent<engine::CapsuleCollider>()->SetCenter({0, 1, 0});
        auto* rigidbody = body->AddComponent<engine::Rigidbody>();
        rigidbody->SetFreezeRotation(true);
        rigidbody->SetIsKinematic(kinematic);
        auto* agent = body->AddComponent<engine::NavMeshAgent>();
        agent->SetUpdatePosition(kinematic);
        agent->SetUpdateRotation(kinematic);
        agent->SetDestination(StreetPoint(random));
        agents.push_back(agent);
        bodies.push_back(rigidbody);
    }
    engine::Physics::Simulate(kStep);

    double navSeconds = 0.0;
    double physicsSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        nav.Step(kStep);
        const auto middle = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < agents.size() && !kinematic; ++i) {
            const Vector3 desired = agents[i]->desiredVelocity();
            bodies[i]->SetVelocity({desired.x, bodies[i]->velocity().y, desired.z});
        }
        const auto physicsStart = std::chrono::steady_clock::now();
        engine::Physics::Simulate(kStep);
        const auto end = std::chrono::steady_clock::now();
        navSeconds += std::chrono::duration<double>(middle - start).count();
        physicsSeconds += std::chrono::duration<double>(end - physicsStart).count();
        // Arrived agents set off again, as pedestrians do.
        for (engine::NavMeshAgent* agent : agents) {
            if (!agent->pathPending() &&
                Vector3::Distance(agent->nextPosition(), agent->destination()) < 1.0f) {
                agent->SetDestination(StreetPoint(random));
            }
        }
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["nav_us"] = navSeconds / steps * 1e6;
    state.counters["physics_us"] = physicsSeconds / steps * 1e6;
    state.counters["nav_per_physics"] = physicsSeconds > 0.0 ? navSeconds / physicsSeconds : 0.0;
}
BENCHMARK(BM_AgentsAgainstPhysics)
    ->ArgName("kinematic")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kSteps);

} // namespace

BENCHMARK_MAIN();
