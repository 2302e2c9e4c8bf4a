/*
 * Counts frames for DetectingTime seconds after Init and reports their rate as a percentage of
 * MaxFps.
 */
#include "game/flow/FpsTest.h"

#include "engine/time/Time.h"

void FpsTest::Init() {
    isInit = true;
    IsEnd = false;
    timer = DetectingTime;
    sumFps = 0.0f;
    fpsCounter = 0;
}

void FpsTest::Update() {
    if (!isInit) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    timer -= dt;
    if (dt > 0.0f) {
        sumFps += 1.0f / dt;
        fps = 1.0f / dt;
    }
    ++fpsCounter;
    absFps = sumFps / static_cast<float>(fpsCounter);
    if (timer <= 0.0f) {
        isInit = false;
        // Replaces the running mean of per-frame rates: 290 frames in 10 s are 29 per second,
        // which scores 50 against 58.
        absFps = static_cast<float>(fpsCounter) / DetectingTime;
        EndTesting();
    }
}

void FpsTest::EndTesting() {
    Result = absFps * 100.0f / MaxFps;
    CallEndTestingEvent(Result, this);
}
