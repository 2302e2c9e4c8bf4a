// Engine physics against raw Bullet: 500 dynamic boxes falling on 200 static boxes, and ray
// casts into the settled world. Both sides run in alternating blocks of one run, over worlds
// built alike; each "ratio" counter is the median of the block ratios engine / raw.

#include "bench/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kDynamic = 500;
constexpr int kStatic = 200;
constexpr int kRays = 1000;
constexpr float kStep = 0.02f;
// The awake part: the first steps, every body falling or tumbling.
constexpr int kAwakeSteps = 50;
// The resting part: from here on most bodies have settled.
constexpr int kRestFrom = 600;
constexpr int kRestSteps = 400;
constexpr int kBlockSteps = 10;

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
            dynamics_.push_back(object);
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

    // The pose of dynamic box i, as the engine's step left it.
    [[nodiscard]] engine::Vector3 Position(int i) const {
        return dynamics_[static_cast<std::size_t>(i)]->transform()->position();
    }
    [[nodiscard]] engine::Quaternion Rotation(int i) const {
        return dynamics_[static_cast<std::size_t>(i)]->transform()->rotation();
    }

    int Rays(std::vector<float>* distances = nullptr) {
        int hits = 0;
        engine::RaycastHit hit;
        for (int i = 0; i < kRays; ++i) {
            const bool found =
                engine::Physics::Raycast(RayOrigin(i), engine::Vector3::down, hit, 100.0f);
            hits += found ? 1 : 0;
            if (distances != nullptr) {
                distances->push_back(found ? hit.distance : -1.0f);
            }
        }
        return hits;
    }

private:
    std::unique_ptr<engine::World> world_;
    std::vector<engine::GameObject*> dynamics_;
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

    // Puts every dynamic box where the engine's world has it, boxes in the broadphase too, so
    // that ray casts into both worlds meet the same boxes.
    void CopyPoses(const EngineScene& engine) {
        for (int i = 0; i < kDynamic; ++i) {
            const engine::Vector3 p = engine.Position(i);
            const engine::Quaternion q = engine.Rotation(i);
            bodies_[static_cast<std::size_t>(i)]->setWorldTransform(
                btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
        }
        world_.updateAabbs();
    }

    int Awake() {
        int awake = 0;
        for (auto& body : bodies_) {
            awake += body->isActive() ? 1 : 0;
        }
        return awake;
    }

    // Bullet's own ray test: convex casts, approximate by the shapes' margins.
    int Rays(std::vector<float>* distances = nullptr) {
        int hits = 0;
        for (int i = 0; i < kRays; ++i) {
            engine::Vector3 o = RayOrigin(i);
            btVector3 from(o.x, o.y, o.z);
            btVector3 to(o.x, o.y - 100.0f, o.z);
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            world_.rayTest(from, to, callback);
            hits += callback.hasHit() ? 1 : 0;
            if (distances != nullptr) {
                distances->push_back(callback.hasHit() ? callback.m_closestHitFraction * 100.0f
                                                       : -1.0f);
            }
        }
        return hits;
    }

    // The engine's algorithm written directly on Bullet: the broadphase walked along the
    // ray, each box tested exactly in its own frame, the nearest kept.
    class BoxWalker : public btBroadphaseRayCallback {
    public:
        BoxWalker(const btVector3& from, const btVector3& dir, float length)
            : from_(from), dir_(dir) {
            for (int i = 0; i < 3; ++i) {
                m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
                m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
            }
            m_lambda_max = length;
            best = length;
        }
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto* box = static_cast<const btBoxShape*>(object->getCollisionShape());
            const btTransform& pose = object->getWorldTransform();
            const btVector3 local = pose.invXform(from_);
            const btVector3 localDir = pose.getBasis().transpose() * dir_;
            const btVector3 half = box->getHalfExtentsWithMargin();
            float near = -BT_LARGE_FLOAT;
            float far = BT_LARGE_FLOAT;
            for (int i = 0; i < 3; ++i) {
                if (std::fabs(localDir[i]) < 1e-12f) {
                    if (local[i] < -half[i] || local[i] > half[i]) {
                        return true;
                    }
                    continue;
                }
                const float inverse = 1.0f / localDir[i];
                float t0 = (-half[i] - local[i]) * inverse;
                float t1 = (half[i] - local[i]) * inverse;
                if (t0 > t1) {
                    std::swap(t0, t1);
                }
                near = std::max(near, t0);
                far = std::min(far, t1);
                if (near > far) {
                    return true;
                }
            }
            if (near >= 0.0f && near < best) {
                best = near;
                found = true;
            }
            return true;
        }
        float best;
        bool found = false;

    private:
        btVector3 from_;
        btVector3 dir_;
    };

    int WalkRays(std::vector<float>* distances = nullptr) {
        int hits = 0;
        const btVector3 down(0, -1, 0);
        for (int i = 0; i < kRays; ++i) {
            engine::Vector3 o = RayOrigin(i);
            btVector3 from(o.x, o.y, o.z);
            btVector3 to(o.x, o.y - 100.0f, o.z);
            BoxWalker walker(from, down, 100.0f);
            broadphase_.rayTest(from, to, walker);
            hits += walker.found ? 1 : 0;
            if (distances != nullptr) {
                distances->push_back(walker.found ? walker.best : -1.0f);
            }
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

// The engine's heap allocations over `steps` steps, counted inside the timed block so the
// timer's own bookkeeping stays out of them.
std::uint64_t CountedSteps(EngineScene& scene, int steps) {
    const std::uint64_t before = bench::AllocationCount();
    scene.Step(steps);
    return bench::AllocationCount() - before;
}

// Steps both worlds in lockstep, alternating blocks, and reports the awake and the resting
// part separately, with the engine's heap allocations per step of each. The awake part is a
// fresh world's first steps, so its count is the contact buffers growing to their high-water
// mark as the bodies meet; the resting part is the steady step.
void BM_Step(benchmark::State& state) {
    bench::Paired awake;
    bench::Paired resting;
    std::uint64_t awakeAllocations = 0;
    std::uint64_t restingAllocations = 0;
    int engineAwake = 0;
    int rawAwake = 0;
    int rounds = 0;
    for (auto _ : state) {
        ++rounds;
        EngineScene engineScene;
        RawScene rawScene;
        for (int s = 0; s < kAwakeSteps; s += kBlockSteps) {
            awake.A([&] { awakeAllocations += CountedSteps(engineScene, kBlockSteps); });
            awake.B([&] { rawScene.Step(kBlockSteps); });
        }
        engineScene.Step(kRestFrom - kAwakeSteps);
        rawScene.Step(kRestFrom - kAwakeSteps);
        engineAwake = engineScene.Awake();
        rawAwake = rawScene.Awake();
        for (int s = 0; s < kRestSteps; s += kBlockSteps) {
            resting.A([&] { restingAllocations += CountedSteps(engineScene, kBlockSteps); });
            resting.B([&] { rawScene.Step(kBlockSteps); });
        }
    }
    awake.Report(state, "awake_ratio", "awake_engine", "awake_raw",
                 static_cast<double>(rounds) * kAwakeSteps, 1e3, "ms");
    resting.Report(state, "resting_ratio", "resting_engine", "resting_raw",
                   static_cast<double>(rounds) * kRestSteps, 1e3, "ms");
    state.counters["awake_allocs_per_step"] =
        static_cast<double>(awakeAllocations) / (rounds * kAwakeSteps);
    state.counters["resting_allocs_per_step"] =
        static_cast<double>(restingAllocations) / (rounds * kRestSteps);
    state.counters["engine_awake_at_rest"] = engineAwake;
    state.counters["raw_awake_at_rest"] = rawAwake;
}
BENCHMARK(BM_Step)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ray casts into the settled world: the engine against the same exact-shape broadphase walk
// written directly on Bullet ("ratio"), and against Bullet's rayTest ("ratio_vs_rayTest").
void BM_Raycast(benchmark::State& state) {
    EngineScene engineScene;
    RawScene rawScene;
    engineScene.Step(200);
    rawScene.Step(200);
    // The two worlds settle a little differently; rays are cast into the engine's poses on
    // both sides, so that each side meets the same boxes and finds the same hits.
    rawScene.CopyPoses(engineScene);
    bench::Paired walk;
    bench::Paired rayTest;
    int engineHits = 0;
    int walkHits = 0;
    int rayTestHits = 0;
    // Each timed pass finds its side's data as the other passes left it: the engine's last
    // touched two passes before, with one pass of the raw world between, and the same for the
    // walk (rayTest reads the same tree and objects as the walk, so the walk timed just after
    // it would find them warmer than the engine finds its own).
    for (auto _ : state) {
        const double engineSeconds = bench::Paired::Time([&] { engineHits = engineScene.Rays(); });
        const double walkSeconds = bench::Paired::Time([&] { walkHits = rawScene.WalkRays(); });
        const double engineAgainSeconds =
            bench::Paired::Time([&] { engineHits = engineScene.Rays(); });
        const double rayTestSeconds = bench::Paired::Time([&] { rayTestHits = rawScene.Rays(); });
        walk.Add(engineSeconds, walkSeconds);
        rayTest.Add(engineAgainSeconds, rayTestSeconds);
    }
    walk.Report(state, "ratio", "engine", "walk", static_cast<double>(state.iterations()) * kRays);
    state.counters["ratio_vs_rayTest"] = rayTest.MedianRatio();
    state.counters["rayTest_ns"] =
        rayTest.bSeconds() * 1e9 / (static_cast<double>(state.iterations()) * kRays);
    // Exactness: the largest distance difference from the exact walk, ours and rayTest's.
    std::vector<float> ours;
    std::vector<float> exact;
    std::vector<float> approximate;
    engineScene.Rays(&ours);
    rawScene.WalkRays(&exact);
    rawScene.Rays(&approximate);
    float oursError = 0.0f;
    float rayTestError = 0.0f;
    int rayTestOff = 0; // rays whose rayTest distance is more than 1 mm from the exact one
    for (int i = 0; i < kRays; ++i) {
        oursError = std::max(oursError, std::fabs(ours[i] - exact[i]));
        rayTestError = std::max(rayTestError, std::fabs(approximate[i] - exact[i]));
        rayTestOff += std::fabs(approximate[i] - exact[i]) > 1e-3f ? 1 : 0;
    }
    state.counters["rayTest_rays_off"] = rayTestOff;
    state.counters["engine_hits"] = engineHits;
    state.counters["walk_hits"] = walkHits;
    state.counters["rayTest_hits"] = rayTestHits;
    state.counters["engine_vs_walk_max_error"] = oursError;
    state.counters["rayTest_max_error"] = rayTestError;
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
