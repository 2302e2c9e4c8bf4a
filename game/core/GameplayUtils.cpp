/*
 * Pauses and resumes the game through the engine's time scale and saves screenshots. PauseGame
 * stores the running scale in a per-world service, and ResumeGame reads it back; OnPause looks
 * only at the engine's scale, so it also reports a stop made elsewhere.
 */
#include "game/core/GameplayUtils.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Application.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/SoundManager.h"
#include "game/core/TimeManager.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {
// Held as a world service rather than a static, so a remembered scale does not carry over into
// another world.
struct PauseState {
    float currentTimeScale = 1.0f;
};
} // namespace

float& GameplayUtils::_currentTimeScale() {
    return engine::World::Current().Service<PauseState>().currentTimeScale;
}

bool GameplayUtils::OnPause() {
    return engine::Time::timeScale() == 0.0f;
}

void GameplayUtils::PauseGame() {
    // A second pause keeps the scale remembered by the first.
    if (engine::Time::timeScale() > 0.0f) {
        // Must run before the scale is set to 0. Pausing at 0.5 stores 0.5, and resuming brings
        // 0.5 back.
        _currentTimeScale() = engine::Time::timeScale();
    }
    engine::Time::SetTimeScale(0.0f);
    SoundManager::SetGameSoundMuted(true);
    engine::Application::CollectGarbage();
}

void GameplayUtils::ResumeGame() {
    SoundManager::SetGameSoundMuted(false);
    engine::Time::SetTimeScale(_currentTimeScale());
}

void GameplayUtils::PerformScreenshot(int superSize) {
    if (superSize < 2) {
        superSize = 1;
    }
    // A 24-hour clock: with a 12-hour one a shot at 13:05 would overwrite the one at 01:05.
    using namespace std::chrono;
    const local_seconds now = TimeManager::LocalNow();
    // Midnight of the local day; subtracting it from now leaves the time of day.
    const local_days today = floor<days>(now);
    const year_month_day date{today};
    const hh_mm_ss<seconds> clock{now - today};
    char stamp[32];
    // Each field is padded to two digits, so names of equal size sort by time within a century;
    // 13:05:09 becomes 130509.
    std::snprintf(stamp, sizeof(stamp), "%02d%02u%02u-%02d%02d%02d",
                  static_cast<int>(date.year()) % 100, static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    // The name carries the enlarged size: a 1920x1080 screen with superSize 2 gives 3840x2160.
    const std::string path = engine::Application::persistentDataPath().string() + "/screen-" +
                             std::to_string(engine::Screen::width() * superSize) + "x" +
                             std::to_string(engine::Screen::height() * superSize) + "-" + stamp +
                             ".png";
    // The capture logs its own failure; only a written file is reported as saved.
    if (engine::ScreenCapture::CaptureScreenshot(path, superSize)) {
        engine::Log::Info("Screenshot saved to location: " + path);
    }
}
