/*
 * Checks analytics, address opening and device information, the services between the game and the
 * machine it runs on. The fixture points the application's data path at a folder of the test's own
 * and restores the old path afterwards, because that path and the analytics switch are global
 * state. Analytics results are judged twice: by the returned code and by reading back the lines
 * that reached the file.
 */
#include "engine/platform/Platform.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/Application.h"
#include "engine/serial/JsonParser.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Analytics;
using engine::AnalyticsResult;

class PlatformTest : public testing_support::SceneFixture {
protected:
    PlatformTest() {
        // The test's name is part of the folder name, which keeps the tests of this suite out of
        // each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("robotcity-platform-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same name can come up again in a later run, so leftovers of a run that was cut off
        // are cleared first.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        previous = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(folder);
    }
    ~PlatformTest() override {
        // The path is put back before the folder goes, so the application never points at a
        // removed folder.
        engine::Application::SetPersistentDataPath(previous);
        std::filesystem::remove_all(folder);
        // A test may end while analytics is switched off; this keeps that from leaking into the
        // next one.
        Analytics::SetEnabled(true);
    }

    // Parses each line as a JSON document of its own. If the file was never created, the first
    // getline fails and the result is empty, which the refusal test relies on.
    std::vector<engine::JsonValue> Lines() const {
        std::vector<engine::JsonValue> lines;
        std::ifstream file(folder / Analytics::FileName);
        std::string line;
        while (std::getline(file, line)) {
            lines.push_back(engine::JsonParser::Parse(line));
        }
        return lines;
    }

    std::filesystem::path folder;
    std::filesystem::path previous;
};

TEST_F(PlatformTest, AnalyticsWritesOneJsonLinePerEvent) {
    EXPECT_EQ(Analytics::CustomEvent("T_Session_start"), AnalyticsResult::Ok);
    // Covers text, integer, fraction and boolean in one event. The quotes inside the item must be
    // escaped in the file and come back unchanged from the parser.
    EXPECT_EQ(Analytics::CustomEvent("shop", {{"item", std::string("rocket \"x\"")},
                                              {"price", 150LL},
                                              {"share", 0.5},
                                              {"first", true}}),
              AnalyticsResult::Ok);
    const auto lines = Lines();
    // An assertion rather than an expectation, because the lines below index into the vector.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Find("event")->AsString(), "T_Session_start");
    // An exact time can be expected only because the clock under test does not follow the real
    // one.
    EXPECT_EQ(lines[0].Find("time")->AsString(), "2026-06-15T12:00:00Z");
    const engine::JsonValue* parameters = lines[1].Find("parameters");
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->Find("item")->AsString(), "rocket \"x\"");
    EXPECT_EQ(parameters->Find("price")->AsInteger(), 150);
    EXPECT_EQ(parameters->Find("share")->AsNumber(), 0.5);
    EXPECT_TRUE(parameters->Find("first")->AsBool());
}

TEST_F(PlatformTest, AnalyticsRefusesWhatItCannotSend) {
    EXPECT_EQ(Analytics::CustomEvent(""), AnalyticsResult::InvalidData);
    EXPECT_EQ(Analytics::CustomEvent(std::string(101, 'x')), AnalyticsResult::InvalidData);
    engine::AnalyticsParameters many;
    // Builds p0 to p10, eleven different keys with tiny values, so it is the count and not a
    // duplicate or the size that gets the event refused.
    for (int i = 0; i < 11; ++i) {
        // Appended rather than prefixed: g++ 12 reports a false overlap for "p" + string.
        std::string key(1, 'p');
        key += std::to_string(i);
        many.emplace_back(std::move(key), static_cast<long long>(i));
    }
    EXPECT_EQ(Analytics::CustomEvent("many", many), AnalyticsResult::TooManyItems);
    // The opposite case: a single parameter, but 5000 characters of text.
    EXPECT_EQ(Analytics::CustomEvent("big", {{"text", std::string(5000, 'y')}}),
              AnalyticsResult::SizeLimitReached);
    Analytics::SetEnabled(false);
    EXPECT_EQ(Analytics::CustomEvent("off"), AnalyticsResult::AnalyticsDisabled);
    Analytics::SetEnabled(true);
    // Analytics is on again here, so the empty data path alone explains the refusal.
    engine::Application::SetPersistentDataPath({});
    EXPECT_EQ(Analytics::CustomEvent("nowhere"), AnalyticsResult::NotInitialized);
    engine::Application::SetPersistentDataPath(folder);
    // None of the refused events may leave a line behind, not even a partial one.
    EXPECT_TRUE(Lines().empty());
}

TEST_F(PlatformTest, OpenUrlTakesOnlyWebAddressesAndLogsHeadless) {
    // Stops the test if not headless, since the next call could then open a real browser.
    ASSERT_TRUE(engine::Platform::isHeadless());
    EXPECT_TRUE(engine::Platform::OpenURL("https://example.com/privacy"));
    EXPECT_TRUE(log().Contains("OpenURL: opening a web address"));
    EXPECT_FALSE(engine::Platform::OpenURL("file:///etc/passwd"));
    // Begins like a proper web address, but the space and the shell text after it must get the
    // whole string refused.
    EXPECT_FALSE(engine::Platform::OpenURL("https://example.com/ a; rm -rf ~"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "OpenURL refused"));
    // Holds for the accepted address and for the refused one: the log tells what happened, not
    // where the user was going.
    EXPECT_FALSE(log().Contains("example.com")) << "no host in the log";
}

TEST_F(PlatformTest, DeviceCanBeSetAndReset) {
    const engine::DeviceInfo machine = engine::SystemInfo::ReadMachine();
    // Real values differ from machine to machine, so only lower bounds are checked; the memory
    // size is kept for comparison after the reset.
    EXPECT_GE(machine.processorCount, 1);
    EXPECT_GT(machine.systemMemorySize, 0);
    EXPECT_TRUE(engine::SystemInfo::supportsImageEffects());
    engine::DeviceInfo phone;
    phone.deviceModel = "Phone";
    phone.systemMemorySize = 512;
    phone.supportsImageEffects = false;
    engine::SystemInfo::SetDevice(phone);
    EXPECT_EQ(engine::SystemInfo::deviceModel(), "Phone");
    EXPECT_EQ(engine::SystemInfo::systemMemorySize(), 512);
    EXPECT_FALSE(engine::SystemInfo::supportsImageEffects());
    engine::SystemInfo::ResetDevice();
    // Back to the machine's own value, not to 512 or to a default.
    EXPECT_EQ(engine::SystemInfo::systemMemorySize(), machine.systemMemorySize);
    EXPECT_TRUE(engine::SystemInfo::supportsImageEffects());
}

} // namespace
