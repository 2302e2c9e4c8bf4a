// The analytics hub, its adapters and the frame-time sorting of the measurement.

#include "game/services/AnalyticsManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/scene/Application.h"
#include "engine/ui/PointerEventData.h"
#include "game/services/AnalyticsEventHelper.h"
#include "game/services/AnalyticsEventPerformer.h"
#include "game/services/FPSCountersController.h"
#include "game/services/FirebaseAnalyticsAdapter.h"
#include "game/services/VessardAnalyticsAdapter.h"
#include "tests/support/SceneFixture.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

// Events are checked through the file that the analytics write, so each test gets its own data
// folder and the application's path is put back afterwards.
class AnalyticsManagerTest : public testing_support::SceneFixture {
protected:
    AnalyticsManagerTest() {
        // The running test's name is part of the folder, so tests running side by side do not read
        // each other's events.
        folder = std::filesystem::temp_directory_path() /
                 ("robotcity-analytics-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short leaves its folder behind; its old lines would otherwise show up
        // in Events().
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        previous = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(folder);
    }
    ~AnalyticsManagerTest() override {
        // The path is restored before the folder goes, so the application does not keep pointing
        // at a deleted place.
        engine::Application::SetPersistentDataPath(previous);
        std::filesystem::remove_all(folder);
    }

    // Returns the event names in the order written, at most one per line. Lines without an event
    // field are skipped, and a file that does not exist yet gives an empty list.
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

    engine::GameObject* Hub() {
        engine::GameObject* hub = Create("AnalyticsManager");
        hub->AddComponent<AnalyticsManager>();
        hub->AddComponent<VessardAnalyticsAdapter>();
        hub->AddComponent<FirebaseAnalyticsAdapter>();
        return hub;
    }

    std::filesystem::path folder;
    std::filesystem::path previous;
};

TEST_F(AnalyticsManagerTest, TheFirstHubReportsTheSessionAndPassesEventsToEveryAdapter) {
    engine::GameObject* hub = Hub();
    Step();
    // The second hub is complete with its adapters, and the handle shows whether it went. It must
    // not report a session either: the list below holds a single T_Session_start.
    const engine::Ptr<engine::GameObject> second(Hub());
    Step();
    EXPECT_FALSE(static_cast<bool>(second)) << "a later hub goes";
    ASSERT_EQ(BaseAnalyticsManager::Instance(), hub->GetComponent<AnalyticsManager>());

    // The three-part form joins action type, name and value with underscores, giving
    // M_MSpent_1500. The plain form below is sent as it stands.
    BaseAnalyticsManager::Instance()->SendEvent(AnalyticEventActionType::M, "MSpent", 1500);
    BaseAnalyticsManager::Instance()->SendEvent("Shop");
    EXPECT_EQ(Events(), (std::vector<std::string>{"T_Session_start", "M_MSpent_1500", "Shop"}));
    EXPECT_EQ(log().Count(engine::LogLevel::Warning), 3)
        << "the hosted service is not started: each event only warns";
    EXPECT_TRUE(log().Contains(
        "Tried to send event to FirebaseAnalytics, but firebase did not initialized"));
}

TEST_F(AnalyticsManagerTest, FramesAreSortedAgainstTheirRunningMean) {
    FPSCountersController counters;
    // No bound exists yet, so the percentage has to come back as 0 instead of dividing by it.
    EXPECT_EQ(counters.GetPercentageFPSAtUpperBound(), 0) << "no frame";
    for (int i = 0; i < 9; ++i) {
        // Nine equal frames keep the mean at 0.02, and a frame equal to the mean counts as normal.
        counters.AddFrame(0.02f);
    }
    EXPECT_EQ(counters.SpikeFPS.GetFPS(), 0) << "a steady frame time has no spike";
    EXPECT_EQ(counters.GetPercentageFPSAtUpperBound(), 0);
    counters.AddFrame(0.05f);  // mean 0.023, upper bound 0.0322
    counters.AddFrame(0.001f); // below the lower bound: counted nowhere
    EXPECT_EQ(counters.NormalFPS.HitsCount, 9);
    // The rates are the inverse of the mean frame time in each group: 1 / 0.02 is 50, and 1 / 0.05
    // is 20.
    EXPECT_EQ(counters.NormalFPS.GetFPS(), 50);
    EXPECT_EQ(counters.SpikeFPS.GetFPS(), 20);
    // With a bound of 0.0322 this would be 155 - 100 = 55. Reading the bound from the counters
    // keeps the check right whether or not the last short frame moved it.
    EXPECT_EQ(counters.GetPercentageFPSAtUpperBound(),
              static_cast<int>(0.05f * 100.0f / counters.upperBound) - 100);
    EXPECT_GT(counters.GetPercentageFPSAtUpperBound(), 50);
}

TEST_F(AnalyticsManagerTest, APerformerSendsItsLabelsEventOnClickOrWhenShown) {
    engine::GameObject* hub = Hub();
    // Switched off while the helper is added, so its rows are filled in before it wakes.
    hub->SetActive(false);
    auto* helper = hub->AddComponent<AnalyticsEventHelper>();
    helper->Events = {
        {"Settings", AnalyticEventActionType::UN, EventsLabels::Settings, "Menu", "Settings"},
        {"Shop", AnalyticEventActionType::AM, EventsLabels::Shop, "Game", "Shop"},
    };
    hub->SetActive(true);
    Step();

    engine::GameObject* button = Create("SettingsButton");
    // Created hidden, so that the label and the flag are set by the time enabling sends the first
    // event.
    button->SetActive(false);
    auto* performer = button->AddComponent<AnalyticsEventPerformer>();
    performer->Label = EventsLabels::Settings;
    performer->SendEventOnEnable = true;
    button->SetActive(true); // shown
    engine::PointerEventData click;
    performer->OnPointerClick(click);
    // The Shop row says AM while the performer says AS. The event comes out as AS_Game_Shop, so
    // the performer's type wins over the row's.
    performer->ActionType = AnalyticEventActionType::AS;
    performer->Label = EventsLabels::Shop;
    performer->OnPointerClick(click);
    // With the click switch off this click sends nothing, although the label still has a row.
    performer->SendEventOnClick = false;
    performer->OnPointerClick(click);

    // Nothing for Disabled; a label without a row is logged, not thrown.
    performer->SendEventOnClick = true;
    performer->Label = EventsLabels::Disabled;
    performer->OnPointerClick(click);
    performer->Label = EventsLabels::Weapon;
    EXPECT_NO_THROW(performer->OnPointerClick(click));
    EXPECT_TRUE(log().Contains("AnalyticsEventHelper: no event for the label Weapon"));

    // Four entries account for the session, the showing and the first two clicks; the three later
    // clicks added none.
    EXPECT_EQ(Events(), (std::vector<std::string>{"T_Session_start", "UN_Menu_Settings",
                                                  "UN_Menu_Settings", "AS_Game_Shop"}))
        << "the performer's action type, the row's value name and value";
}

} // namespace
