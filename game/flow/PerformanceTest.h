#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

// One measurement of the device test: started by Init, it runs for DetectingTime seconds and
// reports a score where about 100 means fast enough.
class PerformanceTest : public engine::Component {
public:
    using CalcOfResults = engine::Delegate<void(float result, PerformanceTest* test)>;

    virtual void Init() = 0;
    [[nodiscard]] virtual float GetResult() { return Result; }
    virtual void EndTesting() = 0;

    // Marks the test ended and reports its score.
    void CallEndTestingEvent(float result, PerformanceTest* test);

    bool IsEnd = false;
    // The group waits for it, but its score is not counted.
    bool IsNotReturnResults = false;
    float DetectingTime = 3.0f;
    float Result = 0.0f;
    CalcOfResults EndTestingEvent;
};
