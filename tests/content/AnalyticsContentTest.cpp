// Analytics in the real scenes: the menu's hub reports the session and stays into "Game",
// whose controller reports the start events 20 s in; the UI event table is the menu's.

#include "content/Content.h"
#include "content/scenes/Analytics.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/World.h"
#include "game/core/BaseProfile.h"
#include "game/scene/AnalyticsController.h"
#include "game/services/AnalyticsEventHelper.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FirebaseAnalyticsAdapter.h"
#include "game/services/VessardAnalyticsAdapter.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

// Points the persistent data path at a folder made for each test, so the event file the test reads
// holds only what that test's own scenes reported. The previous path is put back afterwards.
class AnalyticsContentTest : public testing_support::SceneFixture {
protected:
    AnalyticsContentTest() {
        // A folder of its own, so that runs side by side never share the event file.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "robotcity-analytics-XXXXXX").string();
        // mkdtemp creates the folder and writes the chosen name over the six X's in place, so it
        // needs the string's own writable buffer and the name is taken only on success.
        if (mkdtemp(pattern.data()) != nullptr) {
            folder = pattern;
        }
        // Saved before the override, since the destructor restores this value. The redirect itself
        // comes before any scene loads, so the hub's first write already lands in the new folder.
        previous = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(folder);
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
    }
    ~AnalyticsContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
        engine::Application::SetPersistentDataPath(previous);
        std::filesystem::remove_all(folder);
    }

    // Returns the event names in file order, reading the file afresh on each call. It takes at
    // most one name per line, the first "event" key found; a file not yet written gives an empty
    // list.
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

    std::filesystem::path folder;
    std::filesystem::path previous;
};

TEST_F(AnalyticsContentTest, TheMenusHubReportsTheSessionAndTheGameItsStartEvents) {
    world().LoadScene("Menu");
    Step();
    engine::GameObject* hub = engine::GameObject::Find(content::scenes::AnalyticsHubObject);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(BaseAnalyticsManager::Instance(), hub->GetComponent<AnalyticsManager>());
    // Stops the test here on a wrong size, because the next checks index both adapters.
    ASSERT_EQ(AnalyticsManager::adapters.size(), 2u) << "the engine's and the hosted one";
    EXPECT_NE(dynamic_cast<VessardAnalyticsAdapter*>(AnalyticsManager::adapters[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<FirebaseAnalyticsAdapter*>(AnalyticsManager::adapters[1].get()),
              nullptr);
    const auto& table = AnalyticsEventHelper::EventDictionary();
    ASSERT_EQ(table.size(), 7u);
    EXPECT_EQ(table.at(EventsLabels::Settings).ValueName, "Menu");
    EXPECT_EQ(Events(), std::vector<std::string>{"T_Session_start"});

    world().LoadScene("Game");
    RunFor(5.0f);
    EXPECT_EQ(engine::GameObject::Find(content::scenes::AnalyticsHubObject), hub) << "it stays";
    engine::GameObject* managers = engine::GameObject::Find("Managers");
    ASSERT_NE(managers, nullptr);
    auto* controller = managers->GetComponent<AnalyticsController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->TimeInGameEventsValues, (std::vector<int>{5, 15, 30, 60, 120, 300}));
    // Comparing the whole list also shows that loading the second scene added no second session
    // event.
    EXPECT_EQ(Events(), std::vector<std::string>{"T_Session_start"}) << "under 20 s";
    // 5 s + 16 s makes 21 s in "Game", just past the 20 s mark.
    RunFor(16.0f);
    const auto events = Events();
    // A lower bound, so further events after the second do not fail the test; only the order of
    // the first two and the session count are fixed.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[1], "T_TInGame_20sec");
    EXPECT_EQ(std::count(events.begin(), events.end(), "T_Session_start"), 1)
        << "one session, however many scenes";
}

} // namespace
