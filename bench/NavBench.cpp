// Navigation in a 1 km x 1 km block city of 100 buildings: the bake, and 200 walkers for 600
// fixed steps, the navigation step timed against the physics step of the same scene. Each
// walker is a capsule body. With /kinematic:0 the body moves itself along its agent's desired
// velocity (the agents only plan, as the game's characters use them); with /kinematic:1 the
// agents move kinematic bodies, the lightest physics scene. BM_CrowdAgainstDetour runs the
// same 200 agents against a raw Detour crowd on the same mesh, with the same update flags.

#include "bench/BenchSupport.h"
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
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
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

// The city with its navigation mesh baked, physics stepped by hand.
engine::NavMeshWorld& NavigableCity(engine::World& world) {
    engine::Physics::SetAutoSimulation(false);
    BuildCity();
    GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();
    engine::NavMeshWorld& nav = engine::NavMeshWorld::Of(world);
    nav.Flush();
    return nav;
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
    engine::NavMeshWorld& nav = NavigableCity(world);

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

    bench::Paired paired;
    double navSeconds = 0.0;
    double physicsSeconds = 0.0;
    std::uint64_t physicsAllocations = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        nav.Step(kStep);
        const auto middle = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < agents.size() && !kinematic; ++i) {
            const Vector3 desired = agents[i]->desiredVelocity();
            bodies[i]->SetVelocity({desired.x, bodies[i]->velocity().y, desired.z});
        }
        const std::uint64_t allocationsBefore = bench::AllocationCount();
        const auto physicsStart = std::chrono::steady_clock::now();
        engine::Physics::Simulate(kStep);
        const auto end = std::chrono::steady_clock::now();
        physicsAllocations += bench::AllocationCount() - allocationsBefore;
        const double nav = std::chrono::duration<double>(middle - start).count();
        const double physics = std::chrono::duration<double>(end - physicsStart).count();
        navSeconds += nav;
        physicsSeconds += physics;
        paired.Add(nav, physics);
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
    state.counters["nav_per_physics_total"] = paired.Ratio();
    // The median over steps of the navigation step over the physics step that follows it.
    state.counters["nav_per_physics"] = paired.MedianRatio();
    state.counters["physics_allocs_per_step"] = static_cast<double>(physicsAllocations) / steps;
}
BENCHMARK(BM_AgentsAgainstPhysics)
    ->ArgName("kinematic")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kSteps);

// The engine's crowd copied into a raw Detour crowd on the same mesh: the same agents at the
// same points with the same parameters and targets. Each step applies the engine's update
// flag rules (avoidance only with neighbours, shortcut search every fourth step in turns,
// braking at the end of the path) and writes an agent's parameters only when they change.
class RawCrowd {
public:
    explicit RawCrowd(dtCrowd& engine) : crowd_(dtAllocCrowd()) {
        auto* mesh = const_cast<dtNavMesh*>(engine.getNavMeshQuery()->getAttachedNavMesh());
        crowd_->init(engine.getAgentCount(), 2.0f, mesh);
        for (int i = 0; i < 4; ++i) {
            crowd_->setObstacleAvoidanceParams(i, engine.getObstacleAvoidanceParams(i));
        }
        *crowd_->getEditableFilter(0) = *engine.getFilter(0);
        for (int i = 0; i < engine.getAgentCount(); ++i) {
            const dtCrowdAgent* ag = engine.getAgent(i);
            if (!ag->active) {
                continue;
            }
            const int index = crowd_->addAgent(ag->npos, &ag->params);
            crowd_->requestMoveTarget(index, ag->targetRef, ag->targetPos);
            baseFlags_.push_back(ag->params.updateFlags);
            indexes_.push_back(index);
        }
    }
    ~RawCrowd() { dtFreeCrowd(crowd_); }
    RawCrowd(const RawCrowd&) = delete;
    RawCrowd& operator=(const RawCrowd&) = delete;

    void Step(float dt, float speed, float acceleration) {
        for (std::size_t i = 0; i < indexes_.size(); ++i) {
            const dtCrowdAgent* ag = crowd_->getAgent(indexes_[i]);
            unsigned char flags = baseFlags_[i];
            flags = ag->nneis > 0 ? flags | DT_CROWD_OBSTACLE_AVOIDANCE
                                  : flags & ~DT_CROWD_OBSTACLE_AVOIDANCE;
            flags = (step_ + i) % 4 == 0 ? flags | DT_CROWD_OPTIMIZE_VIS
                                         : flags & ~DT_CROWD_OPTIMIZE_VIS;
            float maxSpeed = speed;
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0 &&
                (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
                float distance = 0.0f;
                const float* from = ag->npos;
                for (int c = 0; c < ag->ncorners; ++c) {
                    distance += dtVdist(from, &ag->cornerVerts[c * 3]);
                    from = &ag->cornerVerts[c * 3];
                }
                maxSpeed = distance <= 0.0f
                               ? 0.0f
                               : std::min(maxSpeed, std::sqrt(2.0f * acceleration * distance));
            }
            if (flags != ag->params.updateFlags || maxSpeed != ag->params.maxSpeed) {
                dtCrowdAgentParams params = ag->params;
                params.updateFlags = flags;
                params.maxSpeed = maxSpeed;
                crowd_->updateAgentParameters(indexes_[i], &params);
            }
        }
        crowd_->update(dt, nullptr);
        ++step_;
    }

    // Sends agents that arrived to the engine agent's new target.
    void Retarget(std::size_t i, dtCrowd& engine, int engineIndex) {
        const dtCrowdAgent* ag = engine.getAgent(engineIndex);
        crowd_->requestMoveTarget(indexes_[i], ag->targetRef, ag->targetPos);
    }
    [[nodiscard]] Vector3 Position(std::size_t i) {
        const float* p = crowd_->getAgent(indexes_[i])->npos;
        return {p[0], p[1], p[2]};
    }

private:
    dtCrowd* crowd_;
    std::vector<unsigned char> baseFlags_;
    std::vector<int> indexes_;
    std::size_t step_ = 0;
};

void BM_CrowdAgainstDetour(benchmark::State& state) {
    engine::World world;
    engine::NavMeshWorld& nav = NavigableCity(world);
    engine::RandomGenerator random(7);
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        GameObject* walker = GameObject::Create("Walker");
        walker->transform()->SetPosition(StreetPoint(random));
        auto* agent = walker->AddComponent<engine::NavMeshAgent>();
        agent->SetDestination(StreetPoint(random));
        agents.push_back(agent);
    }
    // Copied before the first step, so that both crowds start from the same state and walk
    // the same paths (agents_apart counts those that end up elsewhere: 0 when both sides
    // did the same work).
    dtCrowd& engineCrowd = *nav.detourCrowd();
    RawCrowd raw(engineCrowd);
    constexpr int kBlockSteps = 10;
    bench::Paired paired;
    std::uint64_t allocations = 0;
    int steps = 0;
    for (auto _ : state) {
        for (int b = 0; b < kSteps / kBlockSteps; ++b) {
            const std::uint64_t before = bench::AllocationCount();
            paired.A([&] {
                for (int s = 0; s < kBlockSteps; ++s) {
                    nav.Step(kStep);
                }
            });
            allocations += bench::AllocationCount() - before;
            paired.B([&] {
                for (int s = 0; s < kBlockSteps; ++s) {
                    raw.Step(kStep, agents[0]->speed(), agents[0]->acceleration());
                }
            });
            steps += kBlockSteps;
            // Arrived agents set off again, both crowds to the same point.
            for (std::size_t i = 0; i < agents.size(); ++i) {
                engine::NavMeshAgent* agent = agents[i];
                if (!agent->pathPending() &&
                    Vector3::Distance(agent->nextPosition(), agent->destination()) < 1.0f) {
                    agent->SetDestination(StreetPoint(random));
                    raw.Retarget(i, engineCrowd, static_cast<int>(i));
                }
            }
        }
    }
    paired.Report(state, "ratio", "engine", "detour", steps, 1e6, "us");
    int apart = 0;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        apart += Vector3::Distance(agents[i]->nextPosition(), raw.Position(i)) > 0.001f ? 1 : 0;
    }
    state.counters["agents_apart"] = apart;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
}
BENCHMARK(BM_CrowdAgainstDetour)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
