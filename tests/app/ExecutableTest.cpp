// Runs the built game the way a player starts it and reads what it prints.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct GameRun {
    int exitCode = -1;
    std::string output;

    // The scene names in the order the game loaded them.
    [[nodiscard]] std::vector<std::string> Scenes() const {
        std::vector<std::string> scenes;
        std::istringstream lines(output);
        const std::string prefix = "scene loaded: ";
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(prefix, 0) == 0) {
                scenes.push_back(line.substr(prefix.size()));
            }
        }
        return scenes;
    }
};

class ExecutableTest : public testing::Test {
protected:
    ExecutableTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "robotcity-run-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            dataDir = pattern;
        }
    }
    ~ExecutableTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    [[nodiscard]] GameRun Start(const std::string& options) const {
        const std::string command = std::string("'") + ROBOTCITY_EXE +
                                    "' --seconds 30 --data-dir '" + dataDir.string() + "' " +
                                    options + " 2>&1";
        GameRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return run;
        }
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
            run.output += buffer.data();
        }
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    std::filesystem::path dataDir;
};

using Scenes = std::vector<std::string>;

TEST_F(ExecutableTest, AFirstRunWaitsAtTheConsentScreen) {
    ASSERT_FALSE(dataDir.empty());
    const GameRun run = Start("");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.Scenes(), (Scenes{"Consent"})) << run.output;
    EXPECT_NE(run.output.find("ran 30.00 s of game time"), std::string::npos) << run.output;
}

TEST_F(ExecutableTest, AcceptedConsentLeadsThroughTheMenuIntoTheGameAndIsRemembered) {
    ASSERT_FALSE(dataDir.empty());
    const Scenes flow{"Consent", "PrivacyPolicy", "Menu", "Game"};
    const GameRun first = Start("--accept-consent");
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.Scenes(), flow) << first.output;
    EXPECT_NE(first.output.find("ran 30.00 s of game time"), std::string::npos) << first.output;
    // The game scene, camera rig included, runs its 27 s without an error.
    EXPECT_EQ(first.output.find("[Error]"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("[Exception]"), std::string::npos) << first.output;
    EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.txt"));

    const GameRun second = Start("--verbose");
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.Scenes(), flow) << second.output;
}

TEST_F(ExecutableTest, AnUnknownOptionIsAUsageError) {
    const GameRun run = Start("--no-such-option");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("unknown option --no-such-option"), std::string::npos);
}

} // namespace
