// 200 animators, each with two layers (a 2D blend tree of five clips below, an upper-body layer
// above), transitions on a trigger, a bool and exit time, and curves that pose two child
// bones and drive a float parameter. Reports the cost per animator of a frame and the heap
// allocations per frame.

#include "bench/BenchSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// With 30 frames a block, one benchmark iteration covers 200 * 30 = 6000 animator updates, the
// figure that the time per animator is divided by.
constexpr int kAnimators = 200;
constexpr int kFramesPerBlock = 30;

// Builds the JSON of a looping one-second clip: the hips go from height 1 to bob at half a second
// and back, and Speed stays flat because both its keys hold the same value. Only bob and speed
// differ between clips, so blending them changes the pose and the parameter but not the timing.
std::string Clip(const std::string& name, float bob, float speed) {
    const std::string b = std::to_string(bob);
    const std::string s = std::to_string(speed);
    return R"({"name": ")" + name + R"(", "length": 1, "loop": true, "curves": [
        {"path": "Hips", "property": "localPosition.y", "keys": [[0, 1], [0.5, )" +
           b + R"(], [1, 1]]},
        {"path": "", "property": "Speed", "keys": [[0, )" +
           s + R"(], [1, )" + s + R"(]]}]})";
}

// The clip paths "Hips" and "Hips/Spine" must match the child objects that BM_Animators creates.
// The base layer's clips move the hips and the upper layer's turn the spine, so the two layers
// pose different bones. Clip names, state names and parameters are tied together by text, so a
// rename has to be made in each place.
std::string ControllerText() {
    return R"({"name": "Walker",
  "parameters": [{"name": "X", "type": "Float"}, {"name": "Y", "type": "Float"},
                 {"name": "Speed", "type": "Float"}, {"name": "Aim", "type": "Bool"},
                 {"name": "Jump", "type": "Trigger"}],
  "clips": [)" +
           Clip("Idle", 1.0f, 0.0f) + "," + Clip("Forward", 1.1f, 2.0f) + "," +
           Clip("Back", 0.9f, 1.0f) + "," + Clip("Left", 1.05f, 1.5f) + "," +
           Clip("Right", 0.95f, 1.5f) + R"(,
    {"name": "Leap", "length": 0.8, "curves": [
        {"path": "Hips", "property": "localPosition.y", "keys": [[0, 1], [0.4, 1.6], [0.8, 1]]}]},
    {"name": "Relax", "length": 2, "loop": true, "curves": [
        {"path": "Hips/Spine", "property": "localEulerAngles.x", "keys": [[0, 0], [1, 4], [2, 0]]}]},
    {"name": "Aiming", "length": 1, "loop": true, "curves": [
        {"path": "Hips/Spine", "property": "localEulerAngles.x", "keys": [[0, 20], [1, 22]]}]}],
  "layers": [
    {"name": "Base Layer", "stateMachine": {"defaultState": "Move", "states": [
      {"name": "Move", "motion": {"blend": "Cartesian", "parameter": "X", "parameterY": "Y",
         "children": [{"motion": "Idle", "position": [0, 0]},
                      {"motion": "Forward", "position": [0, 1]},
                      {"motion": "Back", "position": [0, -1]},
                      {"motion": "Left", "position": [-1, 0]},
                      {"motion": "Right", "position": [1, 0]}]},
       "transitions": [{"to": "Jump", "duration": 0.1,
                        "conditions": [{"parameter": "Jump", "mode": "If"}]}]},
      {"name": "Jump", "motion": "Leap",
       "transitions": [{"to": "Move", "hasExitTime": true, "exitTime": 0.9, "duration": 0.1}]}]}},
    {"name": "Upper Body", "weight": 1, "stateMachine": {"defaultState": "Rest", "states": [
      {"name": "Rest", "motion": "Relax",
       "transitions": [{"to": "Aim", "duration": 0.2,
                        "conditions": [{"parameter": "Aim", "mode": "If"}]}]},
      {"name": "Aim", "motion": "Aiming",
       "transitions": [{"to": "Rest", "duration": 0.2,
                        "conditions": [{"parameter": "Aim", "mode": "IfNot"}]}]}]}}]})";
}

void BM_Animators(benchmark::State& state) {
    engine::World world;
    auto controller = engine::AnimatorControllerLoader::FromJson(ControllerText());
    if (!controller) {
        state.SkipWithError("the controller did not load");
        return;
    }
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < kAnimators; ++i) {
        engine::GameObject* body = engine::GameObject::Create("Walker");
        engine::GameObject* hips = engine::GameObject::Create("Hips");
        hips->transform()->SetParent(body->transform(), false);
        engine::GameObject* spine = engine::GameObject::Create("Spine");
        spine->transform()->SetParent(hips->transform(), false);
        auto* animator = body->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        animators.push_back(animator);
    }
    // Hashed once here so that the frame loop sets parameters by number and spends no time on
    // names.
    const int x = engine::Animator::StringToHash("X");
    const int y = engine::Animator::StringToHash("Y");
    const int aim = engine::Animator::StringToHash("Aim");
    const int jump = engine::Animator::StringToHash("Jump");
    long frame = 0;
    // Parameters change every frame as a game's characters would set them.
    auto frames = [&](int count) {
        for (int f = 0; f < count; ++f, ++frame) {
            for (int i = 0; i < kAnimators; ++i) {
                engine::Animator* a = animators[static_cast<std::size_t>(i)];
                // Each animator runs 7 frames ahead of the one before it, 0.35 in phase, so the
                // blend positions differ across the crowd within one frame.
                const float phase = static_cast<float>(frame + i * 7) * 0.05f;
                a->SetFloat(x, std::sin(phase));
                a->SetFloat(y, std::cos(phase * 0.7f));
                // On for 45 frames and off for 45. Animator 0 switches off at frame 45 and
                // animator 10 already at frame 35, which spreads the transitions out.
                a->SetBool(aim, (frame + i) % 90 < 45);
                // Each animator jumps once in 120 frames. On frame 0 these are animators 0, 40,
                // 80, 120 and 160; five more follow on every third frame, and none on the frames
                // between.
                if ((frame + i * 3) % 120 == 0) {
                    a->SetTrigger(jump);
                }
            }
            world.Step();
        }
    };
    // Warm-up outside the timing, so that the costs of the first frames are not counted. The frame
    // number carries on from 60 into the measured blocks.
    frames(60);
    double allocations = 0.0;
    double seconds = 0.0;
    for (auto _ : state) {
        seconds += bench::Paired::Time([&] {
            // The timer encloses the counting, which adds just two reads of the counter to a
            // block. Time is summed over the iterations, whereas the allocation figure is
            // overwritten and ends up as that of the last block.
            allocations = bench::AllocationsPer(kFramesPerBlock, [&] { frames(kFramesPerBlock); });
        });
    }
    state.counters["allocs_per_frame"] = allocations;
    // Microseconds for one animator in one frame: 0.06 s over a single iteration gives 60000 /
    // 6000 = 10.
    state.counters["us_per_animator"] =
        seconds * 1e6 / (static_cast<double>(state.iterations()) * kFramesPerBlock * kAnimators);
    // Nothing here sets Speed, so this value shows what the clips' curves wrote into the
    // parameter.
    state.counters["speed_parameter"] = animators[0]->GetFloat("Speed");
}
BENCHMARK(BM_Animators)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
