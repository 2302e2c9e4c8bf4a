/*
 * Runs a crossing light as a pass up and down the phase list, placed by the global game time.
 * Awake checks and halves the phases, OnEnable works out where in the cycle the clock stands, and
 * FixedUpdate then steps on with NextSignal whenever the current phase has run out. ActivateColor
 * is the one place that swaps the lit objects and restarts the phase clock. Awake has to come
 * first, since the others rely on its valid flag and cycleTime.
 */
#include "game/city/TrafficLight.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game::Traffic {

void TrafficLight::Awake() {
    valid = !LightAndObjects.empty();
    for (std::size_t i = 0; i < LightAndObjects.size(); ++i) {
        if (static_cast<int>(LightAndObjects[i].TrafficLight) != static_cast<int>(i)) {
            valid = false;
        }
    }
    if (!valid) {
        // The next phase is found by the colour's value as an index, so a gap or a swap would
        // light nothing or the wrong lamps.
        engine::Log::Error(name() + ": TrafficLight phases must be red, yellow, green in order");
    } else {
        // The same element twice for a single phase: a quarter of its time.
        LightAndObjects.front().ActiveTime *= 0.5f;
        // Times of 10, 2 and 8 become 5, 2 and 4, a pass of 11 seconds. An end phase is played at
        // the close of one pass and again at the start of the next, so it still shows for its full
        // 10 or 8.
        LightAndObjects.back().ActiveTime *= 0.5f;
        cycleTime = 0.0f;
        for (const LightObjects& phase : LightAndObjects) {
            cycleTime += phase.ActiveTime;
        }
        // OnEnable divides by cycleTime, so zero must not get through; written this way the test
        // refuses NaN too.
        if (!(cycleTime > 0.0f)) {
            engine::Log::Error(name() + ": TrafficLight phases last no time");
            valid = false;
        }
    }
    for (const LightObjects& phase : LightAndObjects) {
        SetObjectsActive(phase, false);
    }
}

void TrafficLight::OnEnable() {
    if (!valid) {
        return;
    }
    const float now = engine::Time::time();
    const float phaseTime = std::fmod(now, cycleTime);
    // Passes alternate in direction. With the 11 second pass above, time 25 is 3 seconds into pass
    // 2, an even one: a RedFirst light runs upwards and has 2 of red's 5 seconds left, while its
    // opposite runs downwards and has 1 of green's 4 left.
    const bool evenCycle = static_cast<long long>(now / cycleTime) % 2 == 0;
    const bool forward = RedFirst == evenCycle;
    redPhase = forward;
    const int count = static_cast<int>(LightAndObjects.size());
    float sum = 0.0f;
    int current = forward ? count - 1 : 0;
    float remaining = 0.0f;
    for (int step = 0; step < count; ++step) {
        const int index = forward ? step : count - 1 - step;
        const float length = LightAndObjects[static_cast<std::size_t>(index)].ActiveTime;
        // The last step is taken even if rounding puts phaseTime at or past the sum, so a phase is
        // always found.
        if (sum + length > phaseTime || step == count - 1) {
            current = index;
            remaining = length - (phaseTime - sum);
            break;
        }
        sum += length;
    }
    ActivateColor(static_cast<TrafficLightColor>(current));
    // Must follow ActivateColor, which sets the whole phase length; here just the rest of it
    // applies.
    currentSignalLength = std::max(remaining, 0.0f);
}

void TrafficLight::FixedUpdate() {
    if (!valid || currentTrafficLight == TrafficLightColor::None) {
        return;
    }
    if (engine::Time::time() >= lastSignalChangeTime + currentSignalLength) {
        NextSignal();
    }
}

float TrafficLight::RemainingTime() const {
    return lastSignalChangeTime + currentSignalLength - engine::Time::time();
}

void TrafficLight::NextSignal() {
    // Steps up or down by the pass direction; leaving the list at either end means the pass is
    // over.
    const int next = static_cast<int>(currentTrafficLight) + (redPhase ? 1 : -1);
    if (next >= 0 && next < static_cast<int>(LightAndObjects.size())) {
        ActivateColor(static_cast<TrafficLightColor>(next));
        return;
    }
    // An end of the pass: the end phase stays for its whole (halved) time again. Holding the
    // rest of a phase the light was switched on in would put it out of step with the cycle.
    redPhase = !redPhase;
    lastSignalChangeTime = engine::Time::time();
    if (const LightObjects* phase = FirstOfColor(currentTrafficLight)) {
        currentSignalLength = phase->ActiveTime;
    }
}

void TrafficLight::ActivateColor(TrafficLightColor color) {
    if (currentTrafficLight != TrafficLightColor::None) {
        if (const LightObjects* on = FirstOfColor(currentTrafficLight)) {
            SetObjectsActive(*on, false);
        }
    }
    if (const LightObjects* phase = FirstOfColor(color)) {
        SetObjectsActive(*phase, true);
        currentSignalLength = phase->ActiveTime;
    }
    currentTrafficLight = color;
    lastSignalChangeTime = engine::Time::time();
}

const TrafficLight::LightObjects* TrafficLight::FirstOfColor(TrafficLightColor color) const {
    const auto found =
        std::find_if(LightAndObjects.begin(), LightAndObjects.end(),
                     [color](const LightObjects& phase) { return phase.TrafficLight == color; });
    return found != LightAndObjects.end() ? &*found : nullptr;
}

void TrafficLight::SetObjectsActive(const LightObjects& phase, bool active) {
    for (const engine::Ptr<engine::GameObject>& handle : phase.Objects) {
        if (engine::GameObject* object = handle.get()) {
            object->SetActive(active);
        }
    }
}

void TrafficLight::ClearEmptyLinks() {
    for (LightObjects& phase : LightAndObjects) {
        std::erase_if(phase.Objects, [](const auto& handle) { return !handle; });
    }
}

} // namespace Game::Traffic
