/*
 * Checks the pause, resume and screenshot helpers through the global state they change: time
 * scale, game sound, the garbage collection count, the data folder and the log. One fixture
 * records every game sound volume announced while a test runs. The other pins the screen size, the
 * clock and the output folder so that a screenshot's file name can be predicted exactly.
 */
#include "game/core/GameplayUtils.h"

#include "engine/render/Screen.h"
#include "engine/scene/Application.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "game/core/SoundManager.h"
#include "tests/support/SceneFixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Time;

class GameplayUtilsTest : public testing_support::SceneFixture {
protected:
    GameplayUtilsTest() {
        token = SoundManager::instance().GameSoundChanged.Add(
            [this](float volume) { heard.push_back(volume); });
    }
    // The sound manager is reached through a global instance, while the handler captures this
    // fixture. It has to be removed here, or a later announcement would write into a destroyed
    // list.
    ~GameplayUtilsTest() override { SoundManager::instance().GameSoundChanged.Remove(token); }

    engine::DelegateToken token;
    std::vector<float> heard;
};

TEST_F(GameplayUtilsTest, PauseStopsTimeMutesGameSoundAndResumeRestoresBoth) {
    Time::SetTimeScale(0.5f);
    // The count is compared with its value before the pause, because earlier code may already have
    // raised it.
    const int collections = engine::Application::garbageCollections();

    GameplayUtils::PauseGame();
    EXPECT_TRUE(GameplayUtils::OnPause());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(SoundManager::GameSoundMuted());
    EXPECT_EQ(engine::Application::garbageCollections(), collections + 1);

    GameplayUtils::ResumeGame();
    EXPECT_FALSE(GameplayUtils::OnPause());
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FALSE(SoundManager::GameSoundMuted());
    // Exactly two announcements are expected: 0 for the pause, then the current sound value for
    // the resume.
    EXPECT_EQ(heard, (std::vector<float>{0.0f, SoundManager::instance().GetSoundValue()}));
}

TEST_F(GameplayUtilsTest, TwoPausesThenOneResumeRestoreTheScaleBeforeTheFirst) {
    Time::SetTimeScale(0.75f);
    GameplayUtils::PauseGame();
    // The time scale is already 0 here. If this second pause saved it again, the resume would
    // restore 0 instead of 0.75.
    GameplayUtils::PauseGame();
    GameplayUtils::ResumeGame();
    EXPECT_EQ(Time::timeScale(), 0.75f);
}

TEST_F(GameplayUtilsTest, ResumeWithoutAPauseRunsAtNormalSpeed) {
    Time::SetTimeScale(0.0f);
    // With no pause to undo, the result is 1, not the 0 that was set just before.
    GameplayUtils::ResumeGame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Screenshots go to a fresh data folder, removed afterwards.
class ScreenshotTest : public testing_support::SceneFixture {
protected:
    ScreenshotTest() : previous(engine::Application::persistentDataPath()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "screenshot-test-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so the buffer must be writable and
        // the folder can be read from it only afterwards. A throw here leaves the data path
        // unchanged, which matters because the destructor does not run after a failed constructor.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        folder = pattern;
        engine::Application::SetPersistentDataPath(folder);
        engine::Screen::SetResolution(640, 360);
        // 13:05:09 local: a 12-hour name would read 010509 and clash with 01:05:09.
        using namespace std::chrono;
        engine::WallClock::SetUtcOffset(hours(2));
        // 11:05:09 UTC plus the two-hour offset gives 13:05:09 local time.
        engine::WallClock::Set(sys_days(year(2026) / June / 15) + hours(11) + minutes(5) +
                               seconds(9));
    }
    ~ScreenshotTest() override {
        engine::Application::SetPersistentDataPath(previous);
        std::error_code ignored;
        // The overload with an error code is used so that a failed cleanup does not throw out of
        // the destructor.
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path previous;
    std::filesystem::path folder;
};

TEST_F(ScreenshotTest, NameCarriesTheCaptureSizeAndA24HourStamp) {
    struct Case {
        int superSize;
        const char* file;
    };
    // A factor of 0 keeps the 640x360 screen size, while 2 doubles both sides to 1280x720. The
    // stamp is two digits each of year, month and day, then the time.
    const Case cases[] = {{0, "screen-640x360-260615-130509.png"},
                          {2, "screen-1280x720-260615-130509.png"}};
    for (const Case& c : cases) {
        GameplayUtils::PerformScreenshot(c.superSize);
        const std::string path = folder.string() + "/" + c.file;
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_TRUE(
            log().Contains(engine::LogLevel::Info, "Screenshot saved to location: " + path));
    }
}

} // namespace
