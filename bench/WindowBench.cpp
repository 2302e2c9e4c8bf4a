// The cost of drawing: a frame of the "Game" scene stepped and drawn in a window (A) against
// the same frame stepped headless (B), in alternating blocks over one world. "ratio" is the
// median of the block ratios A / B. Needs a display (under Xvfb the drawing is llvmpipe's);
// without one the benchmark reports the error and measures nothing.

#include "bench/BenchSupport.h"
#include "content/Content.h"
#include "engine/scene/World.h"
#include "engine/window/Window.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kBlockFrames = 10;
constexpr int kBlocks = 10;

void BM_DrawnFrameAgainstHeadless(benchmark::State& state) {
    std::string error;
    auto window = engine::Window::Open({1280, 720, "WindowBench", true}, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        for (auto _ : state) {
        }
        return;
    }
    bench::Paired paired;
    for (auto _ : state) {
        engine::World world;
        content::RegisterContent(world);
        world.LoadSceneNow("Game");
        window->PumpEvents(world);
        world.StepFrames(30);
        for (int block = 0; block < kBlocks; ++block) {
            paired.A([&] {
                for (int i = 0; i < kBlockFrames; ++i) {
                    window->PumpEvents(world);
                    world.Step();
                    window->DrawFrame();
                }
                window->Finish();
            });
            paired.B([&] { world.StepFrames(kBlockFrames); });
        }
    }
    paired.Report(state, "ratio", "drawn", "headless",
                  static_cast<double>(state.iterations()) * kBlocks * kBlockFrames, 1e3, "ms");
}
BENCHMARK(BM_DrawnFrameAgainstHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
