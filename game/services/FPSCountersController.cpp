/*
 * Samples frame times for a fixed span and sorts each one against a running mean that already
 * includes it. StartCount feeds AddFrame at each frame's end, and the getters read the totals so
 * far.
 */
#include "game/services/FPSCountersController.h"

#include "engine/time/Time.h"

engine::Routine FPSCountersController::StartCount(std::function<void()> callback) {
    const float start = engine::Time::timeSinceLevelLoad();
    while (engine::Time::timeSinceLevelLoad() - start <= MeasureSeconds) {
        co_await engine::WaitForEndOfFrame{};
        AddFrame(engine::Time::deltaTime());
    }
    if (callback) {
        callback();
    }
}

void FPSCountersController::AddFrame(float dt) {
    ++frameCount;
    // Updates the mean without keeping a sum: 0.02 followed by 0.04 gives 0.02 + 0.02 / 2 = 0.03.
    movingAverageSec += (dt - movingAverageSec) / static_cast<float>(frameCount);
    upperBound = 1.4f * movingAverageSec;
    lowerBound = 0.6f * movingAverageSec;
    if (dt > upperBound) {
        SpikeFPS.Count(dt);
    } else if (dt >= lowerBound) {
        // A frame below the lower bound enters neither counter, though it has already moved the
        // mean and frameCount.
        NormalFPS.Count(dt);
    }
}

int FPSCountersController::GetMovingAverageFPS() const {
    return movingAverageSec > 0.0f ? static_cast<int>(1.0f / movingAverageSec) : 0;
}

int FPSCountersController::GetPercentageFPSAtUpperBound() const {
    // No spike (always so at a fixed frame time) would be 0 / 0.
    if (SpikeFPS.HitsCount == 0 || upperBound <= 0.0f) {
        return 0;
    }
    // Uses the latest bound, not the one each spike was judged by, so the result can be negative.
    // A mean spike of 0.75 over a bound of 0.5 gives 50.
    return static_cast<int>(SpikeFPS.GetAverageOfSeconds() * 100.0f / upperBound) - 100;
}
