#pragma once

#include "game/flow/PerformanceTest.h"

// Frames drawn per second over the test, against MaxFps.
class FpsTest : public PerformanceTest {
public:
    void Init() override;
    void EndTesting() override;
    void Update() override;

    float MaxFps = 58.0f;
    float timer = 0.0f;
    float sumFps = 0.0f;
    int fpsCounter = 0;
    float fps = 0.0f;
    float absFps = 0.0f;
    bool isInit = false;
};
