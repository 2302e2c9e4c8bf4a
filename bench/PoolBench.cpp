// Pool take / return against creating and destroying the same 10-object template.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "game/core/IInitable.h"
#include "game/core/PoolManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr int kPairs = 1'000'000;
// Destruction waits for the end of the frame; frames run this often while copies die.
constexpr int kPairsPerFrame = 256;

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

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_PoolVersusInstantiate(benchmark::State& state) {
    for (auto _ : state) {
        engine::World world;
        engine::GameObject* crate = BuildTemplate(world);
        auto* pool = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        pool->InitPoolingPrefab(crate, 2);

        const auto poolStart = std::chrono::steady_clock::now();
        for (int i = 0; i < kPairs; ++i) {
            engine::GameObject* taken = pool->GetFromPool(crate);
            benchmark::DoNotOptimize(taken);
            pool->ReturnToPool(taken);
        }
        const double poolSeconds = Seconds(std::chrono::steady_clock::now() - poolStart);

        const auto copyStart = std::chrono::steady_clock::now();
        for (int i = 0; i < kPairs; ++i) {
            engine::GameObject* copy = engine::Instantiate(crate);
            benchmark::DoNotOptimize(copy);
            engine::Object::Destroy(copy);
            if (i % kPairsPerFrame == kPairsPerFrame - 1) {
                world.Step();
            }
        }
        world.Step();
        const double copySeconds = Seconds(std::chrono::steady_clock::now() - copyStart);

        state.counters["pool_ns_per_pair"] = poolSeconds * 1e9 / kPairs;
        state.counters["instantiate_ns_per_pair"] = copySeconds * 1e9 / kPairs;
        state.counters["ratio"] = copySeconds / poolSeconds;
    }
}

BENCHMARK(BM_PoolVersusInstantiate)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
