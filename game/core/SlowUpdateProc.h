#pragma once

#include <functional>

// Runs a callback every `UpdateTime` seconds from its owner's step hook: the first time at
// the first step, then whenever the countdown has run out. One call per step at most.
class SlowUpdateProc {
public:
    using SlowUpdateDelegate = std::function<void()>;

    SlowUpdateProc(SlowUpdateDelegate slowUpdate, float updateTime);

    // The owner calls this once per physics step (or once per frame from a per-frame hook).
    void ProceedOnFixedUpdate();

    // Inside the callback: the time since the previous call plus the previous overshoot.
    [[nodiscard]] float DeltaTime() const { return updateTime - updateCurrentTime; }
    [[nodiscard]] float UpdateTime() const { return updateTime; }
    // Governs the wait that follows, also when set from inside the callback.
    void SetUpdateTime(float value) { updateTime = value; }

private:
    SlowUpdateDelegate slowUpdate;
    float updateTime = 0.0f;
    float updateCurrentTime = 0.0f;
};
