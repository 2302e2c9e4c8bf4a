/*
 * Holds the reported display values in one state object and reads or writes them through static
 * calls. Each call looks the state up afresh, so a change of current world switches every value at
 * once. Sizes and dpi are clamped when stored, which lets readers use them unchecked.
 */
#include "engine/render/Screen.h"

#include "engine/scene/World.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    bool fullScreen = true;
    float dpi = Screen::DefaultDpi;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int sleepTimeout = SleepTimeout::SystemSetting;
    std::optional<Rect> safeArea;
};

// Without a world (start-up code, plain unit tests) the values live here.
ScreenState& State() {
    if (World* world = World::TryCurrent()) {
        return world->Service<ScreenState>();
    }
    // Shared by all calls made while no world is current, so values set then persist until Reset
    // or another setter.
    static ScreenState fallback;
    return fallback;
}

} // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    ScreenState& state = State();
    // A zero-sized screen would divide by zero in every aspect computation.
    state.width = std::max(1, width);
    state.height = std::max(1, height);
    state.fullScreen = fullScreen;
}

Resolution Screen::currentResolution() {
    const ScreenState& state = State();
    // The refresh rate is fixed at 60; only the size comes from the state.
    return {state.width, state.height, 60};
}

bool Screen::fullScreen() {
    return State().fullScreen;
}
void Screen::SetFullScreen(bool fullScreen) {
    State().fullScreen = fullScreen;
}
float Screen::dpi() {
    return State().dpi;
}
void Screen::SetDpi(float dpi) {
    // Negative values become 0, the value for an unknown density.
    State().dpi = std::max(0.0f, dpi);
}
ScreenOrientation Screen::orientation() {
    return State().orientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
    State().orientation = orientation;
}
int Screen::sleepTimeout() {
    return State().sleepTimeout;
}
void Screen::SetSleepTimeout(int seconds) {
    State().sleepTimeout = seconds;
}

Rect Screen::safeArea() {
    const ScreenState& state = State();
    // Built on each read, so an unset area follows SetResolution; once set, it stays as given
    // through later resizes.
    return state.safeArea.value_or(
        Rect(0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height)));
}

void Screen::SetSafeArea(const Rect& area) {
    State().safeArea = area;
}

void Screen::Reset() {
    // Replaces the whole state, which also drops a set safe area.
    State() = ScreenState{};
}

} // namespace engine
