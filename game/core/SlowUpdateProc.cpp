#include "game/core/SlowUpdateProc.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <exception>
#include <string>
#include <utility>

SlowUpdateProc::SlowUpdateProc(SlowUpdateDelegate slowUpdate, float updateTime)
    : slowUpdate(std::move(slowUpdate)), updateTime(updateTime) {}

void SlowUpdateProc::ProceedOnFixedUpdate() {
    if (updateCurrentTime <= 0.0f) {
        // A failing callback is logged and waits its normal interval: retrying it at every
        // step would flood the log and stall the rest of the owner's step each time.
        try {
            if (slowUpdate) {
                slowUpdate();
            }
        } catch (const std::exception& e) {
            engine::Log::Exception(std::string("SlowUpdateProc: ") + e.what());
        } catch (...) {
            engine::Log::Exception("SlowUpdateProc: unknown exception");
        }
        updateCurrentTime += updateTime;
    }
    updateCurrentTime -= engine::Time::deltaTime();
}
