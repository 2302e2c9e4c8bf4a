#include "game/core/SlowUpdateProc.h"

#include "engine/time/Time.h"

#include <utility>

SlowUpdateProc::SlowUpdateProc(SlowUpdateDelegate slowUpdate, float updateTime)
    : slowUpdate(std::move(slowUpdate)), updateTime(updateTime) {}

void SlowUpdateProc::ProceedOnFixedUpdate() {
    if (updateCurrentTime <= 0.0f) {
        // A callback that throws leaves the countdown as it was, so it runs again at the
        // next step; the owner's hook logs the exception.
        if (slowUpdate) {
            slowUpdate();
        }
        updateCurrentTime += updateTime;
    }
    updateCurrentTime -= engine::Time::deltaTime();
}
