#pragma once

#include "engine/time/Routine.h"
#include "game/services/FPSCounter.h"

#include <functional>

// Sorts frame times against their running mean: within 0.6 to 1.4 times it a frame is
// normal, above it a spike.
class FPSCountersController {
public:
    static constexpr float MeasureSeconds = 40.0f;

    // Counts each frame at its end for 40 s of scene time, then runs the callback; started on
    // the owner's component.
    [[nodiscard]] engine::Routine StartCount(std::function<void()> callback);
    void AddFrame(float dt);
    // 0 without a frame.
    [[nodiscard]] int GetMovingAverageFPS() const;
    // How far the mean spike lies above the upper bound, in percent; 0 without a spike.
    [[nodiscard]] int GetPercentageFPSAtUpperBound() const;

    Common::Analytics::FPSCounter NormalFPS;
    Common::Analytics::FPSCounter SpikeFPS;
    int frameCount = 0;
    float movingAverageSec = 0.0f;
    float upperBound = 0.0f;
    float lowerBound = 0.0f;
};
