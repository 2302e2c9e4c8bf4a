// Pool take / return against creating and destroying the same 10-object template, in
// alternating blocks of one run. "ratio" is Instantiate+Destroy time over pool time per pair.
#include "bench/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "game/core/IInitable.h"
#include "game/core/PoolManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kBlocks = 20;
constexpr int kPoolPairsPerBlock = 50'000;
// Destruction waits for the end of the frame; frames run this often while copies die.
constexpr int kPairsPerFrame = 256;
constexpr int kCopyPairsPerBlock = kPairsPerFrame * 10;

class BenchBody : public engine::Component, public IInitable {
public:
    void Init() override { ++uses; }
    void DeInit() override {}
    int uses = 0;
};

class BenchPart : public engine::Component {};

engine::GameObject* BuildTemplate(engine::World& world) {
    engine::GameObject* root = world.CreateTemplate("BenchCrate");
    root->AddComponent<BenchBody>();
    engine::Transform* parent = root->transform();
    for (int i = 1; i < 10; ++i) {
        engine::GameObject* part =
            engine::GameObject::Create("Part" + std::to_string(i), *root->scene());
        part->AddComponent<BenchPart>();
        part->transform()->SetParent(i % 3 == 0 ? root->transform() : parent, false);
        parent = part->transform();
    }
    return root;
}

void BM_PoolVersusInstantiate(benchmark::State& state) {
    engine::World world;
    engine::GameObject* crate = BuildTemplate(world);
    auto* pool = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    pool->InitPoolingPrefab(crate, 2);
    auto poolPairs = [&](int pairs) {
        for (int i = 0; i < pairs; ++i) {
            engine::GameObject* taken = pool->GetFromPool(crate);
            benchmark::DoNotOptimize(taken);
            pool->ReturnToPool(taken);
        }
    };
    auto copyPairs = [&](int pairs) {
        for (int i = 0; i < pairs; ++i) {
            engine::GameObject* copy = engine::Instantiate(crate);
            benchmark::DoNotOptimize(copy);
            engine::Object::Destroy(copy);
            if (i % kPairsPerFrame == kPairsPerFrame - 1) {
                world.Step();
            }
        }
    };
    poolPairs(1000);
    copyPairs(kPairsPerFrame);
    for (auto _ : state) {
        // Per pair: B is the copy side, A the pool; the ratio is copy over pool.
        bench::Paired paired;
        for (int b = 0; b < kBlocks; ++b) {
            paired.B([&] { poolPairs(kPoolPairsPerBlock); });
            paired.A([&] { copyPairs(kCopyPairsPerBlock); });
        }
        const double poolNs = paired.bSeconds() * 1e9 / (kBlocks * kPoolPairsPerBlock);
        const double copyNs = paired.aSeconds() * 1e9 / (kBlocks * kCopyPairsPerBlock);
        state.counters["pool_ns_per_pair"] = poolNs;
        state.counters["instantiate_ns_per_pair"] = copyNs;
        // Blocks differ in length; each block ratio is scaled to pairs.
        const double scale = static_cast<double>(kPoolPairsPerBlock) / kCopyPairsPerBlock;
        state.counters["ratio"] = paired.MedianRatio() * scale;
        state.counters["ratio_total"] = copyNs / poolNs;
        state.counters["pool_allocs_per_pair"] =
            bench::AllocationsPer(10'000, [&] { poolPairs(10'000); });
    }
}

BENCHMARK(BM_PoolVersusInstantiate)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
