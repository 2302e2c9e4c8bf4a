/*
 * Fills in the wait record in a suspended routine's promise, from which the scheduler decides when
 * to resume it.
 */
#include "engine/time/Routine.h"

#include "engine/time/Time.h"

namespace engine {

namespace detail {

// Overwrites every field, so no condition or child from an earlier wait lingers.
void BeginWait(WaitSpec& wait, WaitKind kind) {
    const TimeState& time = Time::State();
    wait.kind = kind;
    wait.frame = time.frameCount;
    wait.fixedStep = time.fixedStepCount;
    wait.until = 0.0;
    wait.ready = nullptr;
    wait.child = {};
}

} // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) noexcept {
    detail::BeginWait(h.promise().wait, detail::WaitKind::Seconds);
    // Set after BeginWait, which resets until to 0.
    h.promise().wait.until = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) noexcept {
    detail::BeginWait(h.promise().wait, detail::WaitKind::RealSeconds);
    h.promise().wait.until = Time::unscaledTimeAsDouble() + seconds;
}

} // namespace engine
