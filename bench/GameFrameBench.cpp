// The frame of the real "Game" scene as content builds it (the player standing in the city
// with its traffic, pedestrians, HUD, camera rig and managers), and of the "CameraDemo" horde
// (20 enemies on the navigation mesh). Each scene settles for 5 s of game time, and on until
// its pools have made no copy for 30 s (about 130 s in the city); then 1 000 steady frames
// are timed. Counters: the frame's cost, game seconds run per wall second, the share of the
// frame spent inside Bullet's step and Detour's crowd update (those library calls alone), the
// cost outside them over the cost inside, the settling time, and per frame the heap
// allocations, the rectangles worked out again, the elements the rectangle sweeps looked at
// and the name-keyed look-ups.

#include "bench/BenchSupport.h"
#include "content/Content.h"
#include "content/scenes/Scenes.h"
#include "engine/core/EngineStats.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/time/WallClock.h"
#include "game/camerademo/ZombieSpawner.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/core/TimeManager.h"
#include "game/missions/DailyBonusesManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace {

constexpr float kSettleSeconds = 5.0f;
constexpr int kFrames = 1000;
constexpr float kLongestFill = 600.0f;
constexpr float kQuietPools = 30.0f;

struct Tallies {
    std::uint64_t allocations = 0;
    std::uint64_t rects = 0;
    std::uint64_t syncs = 0;
    std::uint64_t names = 0;
    double physics = 0.0;
    double crowd = 0.0;

    static Tallies Now() {
        return {bench::AllocationCount(),
                engine::EngineStats::rectRecomputes,
                engine::EngineStats::rectSyncs,
                engine::EngineStats::nameLookups,
                engine::EngineStats::physicsLibrarySeconds,
                engine::EngineStats::crowdLibrarySeconds};
    }
};

// A world with the game's content, the saved state cleared and the wall clock fixed, so that
// every run starts alike.
class GameWorld {
public:
    GameWorld() {
        engine::WallClock::Set(
            std::chrono::system_clock::time_point(std::chrono::seconds(1781524800)));
        engine::WallClock::SetUtcOffset(std::chrono::minutes(0));
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        // A player who took today's gift and switched the hints off: the game runs.
        BaseProfile::StoreValue<std::int64_t>(TimeManager::TodayMidnight(),
                                              DailyBonusesManager::bonusReceivingTimeKey);
        BaseProfile::SetSkipTraining(true);
        world_ = std::make_unique<engine::World>();
        content::RegisterContent(*world_);
    }
    ~GameWorld() {
        world_.reset();
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
        engine::WallClock::UseSystem();
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    engine::World& world() { return *world_; }

private:
    engine::LogCapture log_; // the scenes' start-up lines stay out of the report
    std::unique_ptr<engine::World> world_;
};

// Out of line, so that a profiler can be pointed at the timed frames alone:
//   valgrind --tool=callgrind --toggle-collect='*StepTimedFrames*' build/bench/GameFrameBench
[[gnu::noinline]] void StepTimedFrames(engine::World& world) {
    world.StepFrames(kFrames);
}

// Runs the settling time, then on until the pools have made no copy for a while: a pool that
// runs empty grows by a few copies, one a slow update, and the city's demand keeps rising for
// a while after the first fill.
float Settle(engine::World& world) {
    world.RunFor(kSettleSeconds);
    float settled = kSettleSeconds;
    if (!PoolManager::Exists()) {
        return settled;
    }
    const PoolManager& pools = PoolManager::Instance();
    float quiet = 0.0f;
    while (quiet < kQuietPools && settled < kLongestFill) {
        const int copies = pools.TotalItemsCount;
        world.RunFor(1.0f);
        settled += 1.0f;
        quiet = pools.TotalItemsCount == copies && pools.fillRequests.empty() ? quiet + 1.0f : 0.0f;
    }
    return settled;
}

void TimeSteadyFrames(benchmark::State& state, engine::World& world) {
    const float settled = Settle(world);
    const float frameTime = world.settings().frameTime;
    engine::EngineStats::timeLibraries = true;
    double seconds = 0.0;
    Tallies before;
    Tallies after;
    for (auto _ : state) {
        before = Tallies::Now();
        seconds = bench::Paired::Time([&] { StepTimedFrames(world); });
        after = Tallies::Now();
    }
    engine::EngineStats::timeLibraries = false;
    const double frames = kFrames;
    const double inside = (after.physics - before.physics) + (after.crowd - before.crowd);
    state.counters["settled_s"] = settled;
    state.counters["us_per_frame"] = seconds * 1e6 / frames;
    state.counters["game_s_per_wall_s"] = frames * frameTime / seconds;
    state.counters["bullet_share"] = (after.physics - before.physics) / seconds;
    state.counters["detour_share"] = (after.crowd - before.crowd) / seconds;
    state.counters["outside_over_inside"] = inside > 0.0 ? (seconds - inside) / inside : 0.0;
    state.counters["allocations_per_frame"] =
        static_cast<double>(after.allocations - before.allocations) / frames;
    state.counters["rect_recomputes_per_frame"] =
        static_cast<double>(after.rects - before.rects) / frames;
    state.counters["rect_syncs_per_frame"] =
        static_cast<double>(after.syncs - before.syncs) / frames;
    state.counters["name_lookups_per_frame"] =
        static_cast<double>(after.names - before.names) / frames;
}

void BM_GameFrame(benchmark::State& state) {
    GameWorld game;
    game.world().LoadScene("Game");
    game.world().StepFrames(1);
    TimeSteadyFrames(state, game.world());
}

void BM_HordeFrame(benchmark::State& state) {
    GameWorld game;
    game.world().LoadSceneNow(content::scenes::CameraDemo);
    game.world().StepFrames(1);
    if (ZombieSpawner* spawner = ZombieSpawner::Instance()) {
        spawner->SpawnHellOnce();
    } else {
        state.SkipWithError("the demo has no spawner");
        return;
    }
    TimeSteadyFrames(state, game.world());
}

BENCHMARK(BM_GameFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HordeFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
