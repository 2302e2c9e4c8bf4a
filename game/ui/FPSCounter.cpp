/*
 * Counts Update calls and, once Period seconds of real time have passed, writes the rate in place
 * of the format's first {0} and starts a new count.
 */
#include "game/ui/FPSCounter.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

#include <string>

void FPSCounter::Start() {
    if (!Text) {
        Text = GetComponent<engine::ui::Text>();
    }
    periodStart = engine::Time::realtimeSinceStartup();
}

void FPSCounter::Update() {
    ++frames;
    const float now = engine::Time::realtimeSinceStartup();
    // 30 frames counted by the end of a period show as 30 / 0.5 = 60.
    if (now - periodStart < Period) {
        return;
    }
    // A whole number of frames per half second: twice it is the rate.
    const std::string rate = std::to_string(static_cast<int>(static_cast<float>(frames) / Period));
    std::string shown = Format;
    if (const auto at = shown.find("{0}"); at != std::string::npos) {
        shown.replace(at, 3, rate);
    }
    if (Text) {
        Text->SetText(shown);
    }
    frames = 0;
    periodStart = now;
}
