// Switching colliders off and on costs the same in a large world as in a small one: 300 of
// the static boxes are disabled and enabled again, each switch followed by a ray cast (the
// world is read between switches, which takes each change in), in a world of 20 000 boxes
// (A) and of 2 000 (B). Only one world runs at a time, so each block builds its world afresh
// (outside the timing) and the sides alternate. "ratio" is the median of the block ratios
// A / B.

#include "bench/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kLarge = 20000;
constexpr int kSmall = 2000;
constexpr int kSwitched = 300;
constexpr int kTogglesPerBlock = 10;
constexpr int kBlocks = 8;

class SwitchWorld {
public:
    explicit SwitchWorld(int boxes) {
        engine::Physics::SetAutoSimulation(false);
        colliders_.reserve(static_cast<std::size_t>(boxes));
        for (int i = 0; i < boxes; ++i) {
            engine::GameObject* object = engine::GameObject::Create("Box");
            object->transform()->SetPosition(
                {static_cast<float>(i % 200) * 2.0f, 0.0f, static_cast<float>(i / 200) * 2.0f});
            colliders_.push_back(object->AddComponent<engine::BoxCollider>());
        }
        engine::Physics::SyncTransforms();
    }

    // Boxes spread over those both worlds have, each switch read by a query.
    void Toggle() {
        for (int round = 0; round < kTogglesPerBlock; ++round) {
            for (int i = 0; i < kSwitched; ++i) {
                colliders_[static_cast<std::size_t>(i * (kSmall / kSwitched))]->SetEnabled(false);
                Settle();
            }
            for (int i = 0; i < kSwitched; ++i) {
                colliders_[static_cast<std::size_t>(i * (kSmall / kSwitched))]->SetEnabled(true);
                Settle();
            }
        }
    }

    // A query takes the pending changes in.
    static bool Settle() {
        return engine::Physics::Raycast({1.0f, 10.0f, 1.0f}, engine::Vector3::down, 20.0f);
    }

private:
    engine::World world_;
    std::vector<engine::BoxCollider*> colliders_;
};

void BM_SwitchColliders(benchmark::State& state) {
    bench::Paired paired;
    for (auto _ : state) {
        for (int block = 0; block < kBlocks; ++block) {
            {
                SwitchWorld large(kLarge);
                paired.A([&] { large.Toggle(); });
            }
            {
                SwitchWorld small(kSmall);
                paired.B([&] { small.Toggle(); });
            }
        }
    }
    paired.Report(state, "ratio", "large", "small",
                  static_cast<double>(state.iterations()) * kBlocks * kTogglesPerBlock * kSwitched,
                  1e9, "ns_per_switch");
}
BENCHMARK(BM_SwitchColliders)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
