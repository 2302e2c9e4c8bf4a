// Engine physics against raw Bullet: 500 dynamic boxes falling on 200 static boxes, stepped
// 1 000 times, and ray casts into the settled world. The ratio counters are engine / raw time
// measured in the same run; the goals are 1.3 for stepping and 1.2 for ray casts.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kDynamic = 500;
constexpr int kStatic = 200;
constexpr int kSteps = 1000;
constexpr int kRays = 1000;
constexpr float kStep = 0.02f;

using Clock = std::chrono::steady_clock;

// The same layout for both worlds: static boxes on a 20 x 10 grid of platforms, dynamic
// boxes in a 10 x 10 x 5 block above them.
engine::Vector3 StaticPosition(int i) {
    return {static_cast<float>(i % 20) * 2.0f - 19.0f, 0.0f,
            static_cast<float>(i / 20) * 2.0f - 9.0f};
}
engine::Vector3 StaticSize() {
    return {2.0f, 1.0f, 2.0f};
}
engine::Vector3 DynamicPosition(int i) {
    int layer = i / 100;
    int cell = i % 100;
    return {static_cast<float>(cell % 10) * 1.5f - 7.0f, 2.0f + static_cast<float>(layer) * 1.5f,
            static_cast<float>(cell / 10) * 1.5f - 7.0f};
}
engine::Vector3 RayOrigin(int i) {
    return {static_cast<float>(i % 40) - 19.5f, 20.0f, static_cast<float>(i / 40) * 0.8f - 9.5f};
}

class EngineScene {
public:
    EngineScene() : world_(std::make_unique<engine::World>()) {
        engine::Physics::SetAutoSimulation(false);
        for (int i = 0; i < kStatic; ++i) {
            engine::GameObject* object = engine::GameObject::Create("Static");
            object->transform()->SetPosition(StaticPosition(i));
            object->AddComponent<engine::BoxCollider>()->SetSize(StaticSize());
        }
        for (int i = 0; i < kDynamic; ++i) {
            engine::GameObject* object = engine::GameObject::Create("Dynamic");
            object->transform()->SetPosition(DynamicPosition(i));
            object->AddComponent<engine::BoxCollider>();
            object->AddComponent<engine::Rigidbody>();
        }
        engine::Physics::SyncTransforms();
    }

    void Step(int steps) {
        for (int i = 0; i < steps; ++i) {
            engine::Physics::Simulate(kStep);
        }
    }

    int Awake() {
        int awake = 0;
        for (auto* body : world_->FindObjectsOfType<engine::Rigidbody>()) {
            awake += body->IsSleeping() ? 0 : 1;
        }
        return awake;
    }

    int Rays() {
        int hits = 0;
        engine::RaycastHit hit;
        for (int i = 0; i < kRays; ++i) {
            hits +=
                engine::Physics::Raycast(RayOrigin(i), engine::Vector3::down, hit, 100.0f) ? 1 : 0;
        }
        return hits;
    }

private:
    std::unique_ptr<engine::World> world_;
};

// The same world made directly in Bullet, with the engine's solver settings.
class RawScene {
public:
    RawScene()
        : dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          staticShape_(half(StaticSize())), dynamicShape_(btVector3(0.5f, 0.5f, 0.5f)) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.getSolverInfo().m_numIterations = 10;
        world_.getSolverInfo().m_restitutionVelocityThreshold = 2.0f;
        staticShape_.setMargin(0.04f);
        dynamicShape_.setMargin(0.04f);
        for (int i = 0; i < kStatic; ++i) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(&staticShape_);
            object->setWorldTransform(Pose(StaticPosition(i)));
            object->setFriction(0.775f); // combined by product: 0.6, as the engine's average
            world_.addCollisionObject(object.get());
            statics_.push_back(std::move(object));
        }
        btVector3 inertia;
        dynamicShape_.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < kDynamic; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &dynamicShape_, inertia);
            info.m_startWorldTransform = Pose(DynamicPosition(i));
            info.m_friction = 0.775f;
            info.m_linearSleepingThreshold = 0.1f;
            info.m_angularSleepingThreshold = 0.1f;
            auto body = std::make_unique<btRigidBody>(info);
            world_.addRigidBody(body.get());
            bodies_.push_back(std::move(body));
        }
    }

    ~RawScene() {
        for (auto& body : bodies_) {
            world_.removeRigidBody(body.get());
        }
        for (auto& object : statics_) {
            world_.removeCollisionObject(object.get());
        }
    }

    RawScene(const RawScene&) = delete;
    RawScene& operator=(const RawScene&) = delete;

    void Step(int steps) {
        for (int i = 0; i < steps; ++i) {
            world_.stepSimulation(kStep, 0, kStep);
        }
    }

    int Awake() {
        int awake = 0;
        for (auto& body : bodies_) {
            awake += body->isActive() ? 1 : 0;
        }
        return awake;
    }

    int Rays() {
        int hits = 0;
        for (int i = 0; i < kRays; ++i) {
            engine::Vector3 o = RayOrigin(i);
            btVector3 from(o.x, o.y, o.z);
            btVector3 to(o.x, o.y - 100.0f, o.z);
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            world_.rayTest(from, to, callback);
            hits += callback.hasHit() ? 1 : 0;
        }
        return hits;
    }

private:
    static btVector3 half(const engine::Vector3& size) {
        return btVector3(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f);
    }
    static btTransform Pose(const engine::Vector3& p) {
        return btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape staticShape_;
    btBoxShape dynamicShape_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void BM_StepEngine(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<EngineScene>();
        state.ResumeTiming();
        scene->Step(kSteps);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StepEngine)->Unit(benchmark::kMillisecond);

void BM_StepRawBullet(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<RawScene>();
        state.ResumeTiming();
        scene->Step(kSteps);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StepRawBullet)->Unit(benchmark::kMillisecond);

// Both worlds in one iteration, so the ratio compares runs on the same machine state.
void BM_StepRatio(benchmark::State& state) {
    double engineTime = 0.0;
    double rawTime = 0.0;
    int engineAwake = 0;
    int rawAwake = 0;
    for (auto _ : state) {
        {
            EngineScene scene;
            auto start = Clock::now();
            scene.Step(kSteps);
            engineTime += Seconds(start, Clock::now());
            engineAwake = scene.Awake();
        }
        {
            RawScene scene;
            auto start = Clock::now();
            scene.Step(kSteps);
            rawTime += Seconds(start, Clock::now());
            rawAwake = scene.Awake();
        }
    }
    state.counters["engine_awake"] = engineAwake;
    state.counters["raw_awake"] = rawAwake;
    state.counters["engine_ms"] = 1000.0 * engineTime / static_cast<double>(state.iterations());
    state.counters["raw_ms"] = 1000.0 * rawTime / static_cast<double>(state.iterations());
    state.counters["ratio"] = engineTime / rawTime;
}
BENCHMARK(BM_StepRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RaycastRatio(benchmark::State& state) {
    EngineScene engineScene;
    RawScene rawScene;
    engineScene.Step(200);
    rawScene.Step(200);
    double engineTime = 0.0;
    double rawTime = 0.0;
    int engineHits = 0;
    int rawHits = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        engineHits = engineScene.Rays();
        auto middle = Clock::now();
        rawHits = rawScene.Rays();
        auto end = Clock::now();
        engineTime += Seconds(start, middle);
        rawTime += Seconds(middle, end);
    }
    double iterations = static_cast<double>(state.iterations());
    state.counters["engine_rays_per_s"] = kRays * iterations / engineTime;
    state.counters["raw_rays_per_s"] = kRays * iterations / rawTime;
    state.counters["ratio"] = engineTime / rawTime;
    state.counters["engine_hits"] = engineHits;
    state.counters["raw_hits"] = rawHits;
}
BENCHMARK(BM_RaycastRatio)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
