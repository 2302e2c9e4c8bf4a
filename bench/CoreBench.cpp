// Frame dispatch, Instantiate, routines and audio of the engine core. Comparisons run both
// sides in alternating blocks in one run; "ratio" is the median block ratio.

#include "bench/BenchSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/IBodyMover.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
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
constexpr int kBlocks = 40;
constexpr int kFramesPerBlock = 25;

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

// The floor: a plain loop of virtual calls. Out of line and aligned like the engine's dispatch
// loop, so that neither side gains or loses by where the linker puts it (a short loop that
// straddles two 64-byte fetch lines ran up to 25 % slower).
[[gnu::noinline, gnu::aligned(64)]] void CallUpdates(const std::vector<engine::Component*>& items) {
    for (engine::Component* item : items) {
        item->Update();
    }
}

// A whole frame of the loop with 10 000 updating components on 1 000 objects, against the
// floor: the same components' Update called through a plain loop of virtual calls. The frame
// calls each hook through the component's type rather than its vtable, so it can come in under
// the floor: the vtable load is a cache miss per component here, as on any large scene.
void BM_FrameDispatch(benchmark::State& state) {
    engine::World world;
    std::vector<engine::Component*> items;
    for (Spinner* spinner : MakeSpinners()) {
        items.push_back(spinner);
    }
    world.Step();
    double allocations = 0.0;
    for (auto _ : state) {
        bench::Paired paired;
        for (int b = 0; b < kBlocks; ++b) {
            paired.A([&] {
                for (int f = 0; f < kFramesPerBlock; ++f) {
                    world.Step();
                }
            });
            paired.B([&] {
                for (int f = 0; f < kFramesPerBlock; ++f) {
                    CallUpdates(items);
                    benchmark::ClobberMemory();
                }
            });
        }
        paired.Report(state, "ratio", "frame", "plain", kBlocks * kFramesPerBlock, 1e6, "us");
        allocations = bench::AllocationsPer(100, [&] { world.StepFrames(100); });
    }
    state.counters["allocs_per_frame"] = allocations;
}
BENCHMARK(BM_FrameDispatch)->Unit(benchmark::kMillisecond)->Iterations(1);

// A steady frame of a small game: updating components, routines waiting a frame or a time,
// a repeated delayed call, and sounds playing. Reports the heap allocations per frame.
class Repeater : public engine::Component {
public:
    static void RegisterMethods(engine::MethodTable& t) { t.Add("Tick", &Repeater::Tick); }
    void Start() override { InvokeRepeating("Tick", 0.1f, 0.1f); }
    void Tick() { ++ticks; }
    engine::Routine Wait() {
        for (;;) {
            co_await engine::WaitForSeconds(0.25f);
            ++ticks;
        }
    }
    int ticks = 0;
};

void BM_SteadyFrame(benchmark::State& state) {
    engine::World world;
    MakeSpinners();
    for (int i = 0; i < 100; ++i) {
        auto* ticker = engine::GameObject::Create("Ticker")->AddComponent<Ticker>();
        ticker->StartRoutine(ticker->Loop());
        auto* repeater = engine::GameObject::Create("Repeater")->AddComponent<Repeater>();
        repeater->StartRoutine(repeater->Wait());
    }
    engine::GameObject::Create("Listener")->AddComponent<engine::AudioListener>();
    auto clip = engine::AudioClip::Create("Loop", 44100, 1, 44100);
    for (int i = 0; i < 32; ++i) {
        auto* source = engine::GameObject::Create("Sound")->AddComponent<engine::AudioSource>();
        source->SetClip(clip);
        source->SetLoop(true);
        source->Play();
    }
    world.StepFrames(10);
    double allocations = 0.0;
    for (auto _ : state) {
        allocations = bench::AllocationsPer(kFramesPerBlock, [&] {
            for (int f = 0; f < kFramesPerBlock; ++f) {
                world.Step();
            }
        });
    }
    state.counters["allocs_per_frame"] = allocations;
    state.counters["audio_allocs_per_step"] = bench::AllocationsPer(100, [] {
        for (int i = 0; i < 100; ++i) {
            engine::AudioSystem::Get().Step(1.0f / 30.0f);
        }
    });
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

// An idle frame with the default input settings: "poll_share" is the input poll's time over
// the whole frame's, both timed in alternating blocks.
void BM_IdleFrame(benchmark::State& state) {
    engine::World world;
    engine::InputSystem& input = engine::InputSystem::Of(world);
    world.StepFrames(10);
    for (auto _ : state) {
        bench::Paired paired;
        for (int b = 0; b < kBlocks; ++b) {
            paired.A([&] {
                for (int f = 0; f < 1000; ++f) {
                    input.Poll(1.0f / 60.0f, 1.0);
                    benchmark::ClobberMemory();
                }
            });
            paired.B([&] {
                for (int f = 0; f < 1000; ++f) {
                    world.Step();
                }
            });
        }
        paired.Report(state, "poll_share", "poll", "frame", kBlocks * 1000);
    }
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        engine::GameObject* copy = engine::Instantiate(root);
        engine::Object::DestroyImmediate(copy);
    }
    state.counters["allocs_per_copy"] = static_cast<double>(bench::AllocationCount() - before) /
                                        static_cast<double>(state.iterations());
}
BENCHMARK(BM_Instantiate20)->Unit(benchmark::kMicrosecond);

// Component lookups on an object of six components: the last one, one through a base class,
// one that is not there, an interface none has, and all of a kind into a kept buffer.
class PartA : public engine::Component {};
class PartB : public engine::Component {};
class PartC : public engine::Component {};
class Base : public engine::Component {};
class Derived : public Base {};
class Missing : public engine::Component {};

void BM_GetComponent(benchmark::State& state) {
    engine::World world;
    engine::GameObject* object = engine::GameObject::Create("Six");
    object->AddComponent<PartA>();
    object->AddComponent<PartB>();
    object->AddComponent<PartC>();
    object->AddComponent<Spinner>();
    object->AddComponent<Derived>();
    std::vector<Base*> buffer;
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(object->GetComponent<Derived>());
        benchmark::DoNotOptimize(object->GetComponent<Base>());
        benchmark::DoNotOptimize(object->GetComponent<Missing>());
        benchmark::DoNotOptimize(object->GetComponent<engine::IBodyMover>());
        object->GetComponents<Base>(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["allocs_per_iteration"] =
        static_cast<double>(bench::AllocationCount() - before) /
        static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_GetComponent);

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
