/*
 * Checks the application's data path, its development flag and its debugger break requests. All of
 * these are static and outlast a single test, so the tests put the path and the flag back, and
 * compare the request counter with an earlier reading.
 */
#include "engine/scene/Application.h"

#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Application;
using engine::LogLevel;

TEST(ApplicationTest, DevelopmentDataFolderIsEmptyUntilSet) {
    EXPECT_TRUE(engine::Application::dataPath().empty());
    engine::Application::SetDataPath("/tmp/robotcity-dev");
    EXPECT_EQ(engine::Application::dataPath(), "/tmp/robotcity-dev");
    engine::Application::SetDataPath({});
    EXPECT_TRUE(engine::Application::dataPath().empty());
}

// Stands in for a developer panel: shown only in a development build.
class CheatPanel : public engine::Component {
public:
    void Awake() override { gameObject()->SetActive(Application::isDevelopmentBuild()); }
};

class ApplicationBuildTest : public testing_support::SceneFixture {
protected:
    // Resetting in the destructor also covers a test that ends early on a failed assertion, so the
    // flag cannot carry over into the next test.
    ~ApplicationBuildTest() override { Application::SetDevelopmentBuild(false); }
};

TEST_F(ApplicationBuildTest, ADeveloperPanelShowsOnlyInADevelopmentBuild) {
    for (const bool development : {false, true}) {
        Application::SetDevelopmentBuild(development);
        engine::GameObject* panel = Create("CheatPanel");
        panel->AddComponent<CheatPanel>();
        Step();
        EXPECT_EQ(panel->activeSelf(), development) << development;
    }
}

TEST_F(ApplicationBuildTest, ADebuggerBreakOnlyLogsInARelease) {
    // No debugger is attached under the test runner, so neither build traps here.
    const int before = Application::debuggerBreakRequests();
    Application::RequestDebuggerBreak();
    EXPECT_TRUE(log().Contains(LogLevel::Info, "ignored outside a development build"));
    // Must be checked before the development request below, which logs this very warning.
    EXPECT_FALSE(log().Contains(LogLevel::Warning, "Debugger break"));
    Application::SetDevelopmentBuild(true);
    Application::RequestDebuggerBreak();
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "Debugger break requested"));
    // Both requests count, including the one that was ignored, hence + 2.
    EXPECT_EQ(Application::debuggerBreakRequests(), before + 2);
}

} // namespace
