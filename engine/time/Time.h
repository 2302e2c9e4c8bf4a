#pragma once

#include <cstdint>

namespace engine {

// The clock of one world. The frame loop advances it; `Time` reads it.
struct TimeState {
    float frameTime = 1.0f / 30.0f; // headless frame length (unscaled)
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;

    float deltaTime = 0.0f; // scaled frame time of the current frame
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;      // scaled time at the start of the frame
    double fixedTime = 0.0; // scaled time of the current fixed step
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double sceneLoadTime = 0.0; // `time` when the last single scene load completed
    double fixedAccumulator = 0.0;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedTimeStep = false;
};

// Static time accessors for game code, over the current world's clock.
class Time {
public:
    // Inside fixed hooks this is the fixed step.
    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float unscaledDeltaTime();
    [[nodiscard]] static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    [[nodiscard]] static float fixedUnscaledDeltaTime();
    [[nodiscard]] static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    [[nodiscard]] static float timeScale();
    static void SetTimeScale(float scale);
    // Scaled time since start; inside fixed hooks the time of the fixed step.
    [[nodiscard]] static float time();
    [[nodiscard]] static double timeAsDouble();
    [[nodiscard]] static float fixedTime();
    [[nodiscard]] static float unscaledTime();
    [[nodiscard]] static double unscaledTimeAsDouble();
    [[nodiscard]] static float timeSinceLevelLoad();
    [[nodiscard]] static float realtimeSinceStartup();
    [[nodiscard]] static double realtimeSinceStartupAsDouble();
    [[nodiscard]] static int frameCount();
    [[nodiscard]] static bool inFixedTimeStep();

    // The frame loop installs its world's clock here.
    static void Bind(TimeState* state) { state_ = state; }
    [[nodiscard]] static TimeState& State();

private:
    static TimeState* state_;
};

} // namespace engine
