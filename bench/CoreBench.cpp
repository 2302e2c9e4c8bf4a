// Frame dispatch, Instantiate and routine costs of the engine core.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { angle += 0.5f; }
    float angle = 0.0f;
};

class Ticker : public engine::Component {
public:
    engine::Routine Loop() {
        for (;;) {
            ++ticks;
            co_await engine::WaitForNextFrame{};
        }
    }
    long ticks = 0;
};

constexpr int kObjects = 1000;
constexpr int kComponentsPerObject = 10;

std::vector<Spinner*> MakeSpinners() {
    std::vector<Spinner*> spinners;
    for (int i = 0; i < kObjects; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Spinner");
        for (int c = 0; c < kComponentsPerObject; ++c) {
            spinners.push_back(object->AddComponent<Spinner>());
        }
    }
    return spinners;
}

// A whole frame of the loop with 10 000 updating components on 1 000 objects.
void BM_FrameDispatch(benchmark::State& state) {
    engine::World world;
    MakeSpinners();
    world.Step();
    for (auto _ : state) {
        world.Step();
    }
    state.SetItemsProcessed(state.iterations() * kObjects * kComponentsPerObject);
}
BENCHMARK(BM_FrameDispatch)->Unit(benchmark::kMicrosecond);

// The floor: the same components' Update called through a plain loop of virtual calls.
void BM_PlainVirtualLoop(benchmark::State& state) {
    engine::World world;
    std::vector<engine::Component*> items;
    for (Spinner* spinner : MakeSpinners()) {
        items.push_back(spinner);
    }
    for (auto _ : state) {
        for (engine::Component* item : items) {
            item->Update();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects * kComponentsPerObject);
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

void BM_Instantiate20(benchmark::State& state) {
    engine::World world;
    engine::GameObject* root = world.CreateTemplate("Twenty");
    engine::Transform* parent = root->transform();
    for (int i = 1; i < 20; ++i) {
        engine::GameObject* part = engine::GameObject::Create("Part", *root->scene());
        part->AddComponent<Spinner>();
        part->transform()->SetParent(i % 4 == 0 ? root->transform() : parent);
        parent = part->transform();
    }
    for (auto _ : state) {
        engine::GameObject* copy = engine::Instantiate(root);
        engine::Object::DestroyImmediate(copy);
    }
}
BENCHMARK(BM_Instantiate20)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
    engine::World world;
    constexpr int kRoutines = 1000;
    for (int i = 0; i < kRoutines; ++i) {
        auto* ticker = engine::GameObject::Create("Ticker")->AddComponent<Ticker>();
        ticker->StartRoutine(ticker->Loop());
    }
    for (auto _ : state) {
        world.Step();
    }
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
