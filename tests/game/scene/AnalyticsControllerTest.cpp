// When the game reports: the start events at 20 s, the thresholds every 300 s, the frame-rate
// ranges measured once, and the play time counted by the minute.

#include "game/scene/AnalyticsController.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Application.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/core/BaseProfile.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/VessardAnalyticsAdapter.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

// Each test gets its own empty folder as the persistent data path and reads the events back from
// the file written there, so the checks rest on what was really sent. Preferences are cleared
// before and after, because both BaseProfile values and play time would otherwise leak into the
// next test.
class AnalyticsControllerTest : public testing_support::SceneFixture {
protected:
    AnalyticsControllerTest() {
        engine::PlayerPrefs::Reset();
        // The test's name is part of the folder, so tests of this fixture don't read each other's
        // event file.
        folder = std::filesystem::temp_directory_path() /
                 ("robotcity-analytics-controller-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        previous = engine::Application::persistentDataPath();
        // The path has to point at the folder before the analytics components are added, or their
        // file could land in the real data folder.
        engine::Application::SetPersistentDataPath(folder);
        engine::GameObject* hub = Create("AnalyticsManager");
        hub->AddComponent<AnalyticsManager>();
        hub->AddComponent<VessardAnalyticsAdapter>();
        Create("PlayerInfo")->AddComponent<PlayerInfoManager>();
    }
    ~AnalyticsControllerTest() override {
        // The old path comes back before the folder is deleted, so the global setting never names
        // a folder that is gone.
        engine::Application::SetPersistentDataPath(previous);
        std::filesystem::remove_all(folder);
        engine::PlayerPrefs::Reset();
    }

    // Tests that need stored values must set them before calling this and running the scene. The
    // time thresholds are in minutes, so 60 is reported as T_TInGame_60M and 120 as T_TInGame_2H.
    AnalyticsController* Controller() {
        auto* controller = Create("Managers")->AddComponent<AnalyticsController>();
        controller->ReceivedMoneyEventsValues = {100, 1000};
        controller->SpentMoneyEventsValues = {1000, 10000};
        controller->TimeInGameEventsValues = {30, 60, 120};
        controller->NormalFPSRanges = {0, 10, 20, 30, 45, 60};
        controller->SpikeFPSRanges = {0, 5, 10};
        controller->SpikePercentageRanges = {0, 10, 25};
        return controller;
    }

    // Returns the event names in file order, taking the first match on a line and skipping lines
    // without one. A file that doesn't exist yet gives an empty list, since the first getline
    // fails.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        std::ifstream file(folder / engine::Analytics::FileName);
        const std::regex name(R"re("event"\s*:\s*"([^"]*)")re");
        for (std::string line; std::getline(file, line);) {
            if (std::smatch match; std::regex_search(line, match, name)) {
                events.push_back(match[1]);
            }
        }
        return events;
    }
    int Sent(const std::string& event) const {
        const auto events = Events();
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    std::filesystem::path folder;
    std::filesystem::path previous;
};

// 1500 received passes 100 and 1000, 1200 spent passes 1000 but not 10000, and 90 minutes passes
// 30 and 60 but not 120. The stored -5 fits no pair of the percentage ranges, hence
// P_FPercent_25+.
TEST_F(AnalyticsControllerTest, StartEventsAt20SecondsThenTheThresholdsEveryPeriod) {
    BaseProfile::StoreValue(45, "normalFPS");
    BaseProfile::StoreValue(3, "spikeFPS");
    BaseProfile::StoreValue(-5, "spikePercent");
    PlayerInfoManager::SetTotalReceivedMoney(1500);
    PlayerInfoManager::SetTotalSpentMoney(1200);
    PlayerInfoManager::SetTotalTimeInGame(90);
    Controller();

    RunFor(19.5f);
    EXPECT_EQ(Events(), std::vector<std::string>{"T_Session_start"});
    RunFor(1.0f);
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "T_Session_start", "T_TInGame_20sec", "M_MReceived_100",
                            "M_MReceived_1k", "M_MSpent_1k", "T_TInGame_30M", "T_TInGame_60M",
                            "P_FNormal_30-45", "P_FSpike_0-5", "P_FPercent_25+"}))
        << "the stored measurement is reused";

    // 180 minutes now passes the 120 threshold, so the second period adds T_TInGame_2H. The clock
    // goes from 20.5 s to 320.5 s and crosses five full minutes, which turns 180 into 185.
    PlayerInfoManager::SetTotalTimeInGame(180);
    RunFor(300.0f);
    EXPECT_EQ(Sent("M_MReceived_1k"), 2) << "each period repeats the thresholds reached";
    EXPECT_EQ(Sent("T_TInGame_2H"), 1);
    EXPECT_EQ(Sent("P_FNormal_30-45"), 1);
    EXPECT_EQ(BaseProfile::ResolveValue<int>("normalFPS", 0), 45);
    // Five minutes of scene time passed over the 320 s.
    EXPECT_EQ(PlayerInfoManager::TotalTimeInGame(), 185);
}

// At exactly 60 s the minute isn't counted yet; the next tenth of a second brings it in.
TEST_F(AnalyticsControllerTest, PlayTimeGrowsByAMinuteJustAfterEachMinute) {
    Controller();
    RunFor(60.0f);
    EXPECT_EQ(PlayerInfoManager::TotalTimeInGame(), 0);
    RunFor(0.1f);
    EXPECT_EQ(PlayerInfoManager::TotalTimeInGame(), 1);
}

TEST_F(AnalyticsControllerTest, TheFrameRateIsMeasuredOnceAndStored) {
    Controller();
    // The measurement starts from nothing stored here, so the run goes 41 s past the start events
    // to let it finish.
    RunFor(20.5f + 41.0f);
    // The default of -1 tells a value that was never stored from a measured 0.
    const int normal = BaseProfile::ResolveValue<int>("normalFPS", -1);
    EXPECT_GT(normal, 0);
    EXPECT_EQ(BaseProfile::ResolveValue<int>("spikeFPS", -1), 0) << "a fixed frame time";
    EXPECT_EQ(BaseProfile::ResolveValue<int>("spikePercent", -1), 0) << "not 0 / 0";
    // The expected name is built from the measured value, so the test doesn't depend on the
    // fixture's frame rate. The list must match NormalFPSRanges in Controller().
    EXPECT_EQ(Sent("P_FNormal_" + AnalyticsController::GetRange(normal, {0, 10, 20, 30, 45, 60})),
              1);
    EXPECT_EQ(Sent("P_FSpike_0-5"), 1);
    EXPECT_EQ(Sent("P_FPercent_0-10"), 1);
}

// Both ends of a pair count as inside: 30 fits 0-30 and 30-60, and the first one wins. A value
// that fits no pair gets the last entry with a plus, and an empty list gives an empty name.
TEST(AnalyticsRangeTest, RangesNameTheFirstPairHoldingTheValue) {
    const std::vector<int> ranges{0, 30, 60};
    EXPECT_EQ(AnalyticsController::GetRange(45, ranges), "30-60");
    EXPECT_EQ(AnalyticsController::GetRange(30, ranges), "0-30");
    EXPECT_EQ(AnalyticsController::GetRange(75, ranges), "60+");
    EXPECT_EQ(AnalyticsController::GetRange(-5, ranges), "60+") << "below the first entry too";
    EXPECT_EQ(AnalyticsController::GetRange(45, {}), "");
}

} // namespace
