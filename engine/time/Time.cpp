/*
 * Serves the current world's clock to game code through one static pointer set by Bind; with none
 * bound, every accessor and setter that reaches the clock throws. While inFixedTimeStep is set,
 * the general time and delta readings switch to the fixed step's values, so the same code works in
 * both kinds of hook.
 */
#include "engine/time/Time.h"

#include <stdexcept>

namespace engine {

TimeState* Time::state_ = nullptr;

TimeState& Time::State() {
    if (state_ == nullptr) {
        throw std::runtime_error("Time is read with no world running");
    }
    return *state_;
}

float Time::deltaTime() {
    const TimeState& s = State();
    return s.inFixedTimeStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() {
    const TimeState& s = State();
    if (s.inFixedTimeStep) {
        // Undoes the scale: a 0.02 step at scale 0.5 lasts 0.04 unscaled. Scale 0 gives 0 instead
        // of dividing by zero.
        return s.timeScale > 0.0f ? s.fixedDeltaTime / s.timeScale : 0.0f;
    }
    return s.unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero or a negative step is ignored and the old value stays, whereas a negative time scale
    // throws.
    if (seconds > 0.0f) {
        State().fixedDeltaTime = seconds;
    }
}
float Time::fixedUnscaledDeltaTime() {
    const TimeState& s = State();
    return s.timeScale > 0.0f ? s.fixedDeltaTime / s.timeScale : 0.0f;
}
float Time::maximumDeltaTime() {
    return State().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    State().maximumDeltaTime = seconds;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    if (scale < 0.0f) {
        throw std::runtime_error("Time scale can't be negative");
    }
    State().timeScale = scale;
}
float Time::time() {
    // Float loses precision as time grows: past 131072 seconds neighbouring values are 1/64 second
    // apart.
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    const TimeState& s = State();
    return s.inFixedTimeStep ? s.fixedTime : s.time;
}
float Time::fixedTime() {
    return static_cast<float>(State().fixedTime);
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return State().unscaledTime;
}
float Time::timeSinceLevelLoad() {
    // Subtracted as doubles before narrowing, so a short span stays precise late in a long
    // session.
    return static_cast<float>(timeAsDouble() - State().sceneLoadTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().realtimeSinceStartup);
}
double Time::realtimeSinceStartupAsDouble() {
    return State().realtimeSinceStartup;
}
int Time::frameCount() {
    return static_cast<int>(State().frameCount);
}
bool Time::inFixedTimeStep() {
    return State().inFixedTimeStep;
}

} // namespace engine
