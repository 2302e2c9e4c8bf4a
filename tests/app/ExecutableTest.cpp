// Runs the built game the way a player starts it and reads what it prints.

#include "engine/prefs/PrefsFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Starts the built game as a child process and checks its exit code, its printed lines and its
// data folder. A run that ends by itself goes through ExecutableTest::Start, which blocks and
// returns a GameRun; one that must stay alive beside another is a RunningGame, read line by line
// through a pipe. The fixture gives a test its own temporary data folder, and the runs inside that
// test share it, so what one run saves is there for the next. The order of runs within a test
// therefore matters.
extern char** environ;

namespace {

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sorted because a directory is listed in no fixed order; two snapshots can then be compared with
// ==. Subfolders are not entered.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The game running in the background, its output read as it comes; killed when dropped.
class RunningGame {
public:
    // If the pipe or the spawn fails, nothing is thrown: pid_ stays or becomes -1 and WaitForLine
    // returns false.
    explicit RunningGame(std::vector<std::string> args) {
        args.insert(args.begin(), ROBOTCITY_EXE);
        // These pointers lead into the strings of args, so they are taken only after the insert
        // above, which may move the strings. The list ends with a null pointer, as exec requires.
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        int fds[2];
        // O_CLOEXEC keeps the pipe's own descriptors out of the started game. The copies made by
        // dup2 below do not carry the flag, so its stdout and stderr stay open.
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        if (posix_spawn(&pid_, ROBOTCITY_EXE, &actions, nullptr, argv.data(), environ) != 0) {
            // After a failed spawn the value of pid_ is unspecified; -1 keeps Kill from signalling
            // some other process.
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // The parent's write end is closed by now. Were it still open, read would not report the
        // end of the output after the game died, and WaitForLine would hang.
        output_ = fds[0];
    }
    // A test's locals are destroyed before its fixture, so the game is gone before the data folder
    // is removed.
    ~RunningGame() {
        Kill();
        if (output_ >= 0) {
            ::close(output_);
        }
    }
    // A copy would kill the same process and close the same descriptor a second time.
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Reads until a line that starts with `prefix`; false when the output ends first.
    bool WaitForLine(std::string_view prefix) {
        while (true) {
            // Complete lines are used up before more is read. With "a\nsce" pending, "a" is
            // dropped and "sce" waits for the read that brings its rest. Text after a matching
            // line stays for the next call.
            for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
                const std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                if (line.starts_with(prefix)) {
                    return true;
                }
            }
            char buffer[4096];
            // Blocks without a time limit while the game is alive and silent. Zero means the
            // output ended and a negative value an error; both give false, and an unfinished last
            // line is not tested.
            const ssize_t got = output_ >= 0 ? ::read(output_, buffer, sizeof buffer) : -1;
            if (got <= 0) {
                return false;
            }
            pending_.append(buffer, static_cast<std::size_t>(got));
        }
    }

    // Waiting after the signal reaps the child, so on return the process has really ended and its
    // locks are released. A second call does nothing, which lets the destructor follow an explicit
    // Kill.
    void Kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

private:
    // Above 0 only while there is a child to reap. Kill tests for that because kill with -1 would
    // signal all processes it may reach.
    pid_t pid_ = -1;
    int output_ = -1;
    std::string pending_;
};

struct GameRun {
    // Stays -1 when the command could not be started.
    int exitCode = -1;
    std::string output;

    // The scene names in the order the game loaded them.
    [[nodiscard]] std::vector<std::string> Scenes() const {
        std::vector<std::string> scenes;
        std::istringstream lines(output);
        const std::string prefix = "scene loaded: ";
        for (std::string line; std::getline(lines, line);) {
            // Searching backwards from position 0 can match only at the start of the line, so the
            // words in the middle of another message do not count.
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
        // mkdtemp replaces the X's in place, so pattern then holds the real name. On failure
        // dataDir stays empty, which tests that rely on the folder assert against first.
        if (mkdtemp(pattern.data()) != nullptr) {
            dataDir = pattern;
        }
    }
    ~ExecutableTest() override {
        // The error code overload keeps a failed clean-up from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // The options go to the shell unquoted, so it splits them into words and turns '' into an
    // empty argument. They come last, after a valid --seconds and --data-dir. Blocks until the
    // game ends.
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
        // A line longer than the buffer arrives in pieces, which the appending joins again.
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
            run.output += buffer.data();
        }
        const int status = pclose(pipe);
        // pclose returns a wait status that holds the exit code only after a normal exit; anything
        // else becomes -1, which matches no expected code.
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
    // What a later start loads: no device test and no second visit to the menu.
    const Scenes flow{"Consent", "PrivacyPolicy", "Menu", "Game", "ShopRoom"};
    const GameRun first = Start("--accept-consent");
    EXPECT_EQ(first.exitCode, 0) << first.output;
    // The first run tests the device once, then goes back to the menu; the shop's preview room
    // loads beside the game.
    EXPECT_EQ(first.Scenes(), (Scenes{"Consent", "PrivacyPolicy", "Menu", "PerformanceDetecting",
                                      "Menu", "Game", "ShopRoom"}))
        << first.output;
    // The daily gift of a first start holds the game for the one frame the player takes to
    // take it.
    EXPECT_NE(first.output.find("player: takes the daily gift"), std::string::npos) << first.output;
    // 900 frames for 30 s make 1/30 s each; with one frame held, 899 / 30 = 29.97 s.
    EXPECT_NE(first.output.find("ran 29.97 s of game time in 900 frames"), std::string::npos)
        << first.output;
    // The game scene, camera rig included, runs its 27 s without an error.
    EXPECT_EQ(first.output.find("[Error]"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("[Exception]"), std::string::npos) << first.output;
    // The robot stands where it was placed, unhurt.
    EXPECT_NE(
        first.output.find("player: at (0.00, 0.00, 0.00), on the ground, health 100 of 100\n"),
        std::string::npos)
        << first.output;
    EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.txt"));

    // Consent is not passed this time, so getting past the consent screen proves that the first
    // run's answer was read back from the folder.
    const GameRun second = Start("--verbose");
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.Scenes(), flow) << second.output;
}

struct BadOption {
    const char* options;
    const char* message;
};

TEST_F(ExecutableTest, BadOptionsAreUsageErrorsThatNameTheAllowedValues) {
    const char* const seconds = "--seconds needs a number of seconds from 0 to 86400";
    const char* const frameTime = "--frame-time needs a number of seconds from 0.001 to 1";
    const char* const seed = "--seed needs a whole number from 0 to 4294967295";
    // Several values sit just outside a range: 86401 is one above the largest --seconds,
    // 4294967296 one above the largest 32-bit seed. Others are not finite, have trailing text, or
    // lack their value.
    const BadOption cases[] = {
        {"--no-such-option", "unknown option --no-such-option"},
        {"--frame-time nan", frameTime},
        {"--frame-time 1e-7", frameTime},
        {"--frame-time 1e-40", frameTime},
        {"--frame-time 0", frameTime},
        {"--frame-time 2", frameTime},
        {"--frame-time inf", frameTime},
        {"--frame-time", frameTime},
        {"--seconds nan", seconds},
        {"--seconds inf", seconds},
        {"--seconds 1e30", seconds},
        {"--seconds -1", seconds},
        {"--seconds 86401", seconds},
        {"--seconds 10s", seconds},
        {"--seed -1", seed},
        {"--seed 4294967296", seed},
        {"--seed 1.5", seed},
        {"--data-dir ''", "--data-dir needs a folder"},
        {"--data-dir", "--data-dir needs a folder"},
        {"--dev-data-dir", "--dev-data-dir needs a folder"},
        {"--dev-data-dir ''", "--dev-data-dir needs a folder"},
    };
    for (const BadOption& bad : cases) {
        const GameRun run = Start(bad.options);
        EXPECT_EQ(run.exitCode, 1) << bad.options << "\n" << run.output;
        EXPECT_NE(run.output.find(bad.message), std::string::npos) << bad.options << "\n"
                                                                   << run.output;
        // No scene line means that the option was refused before the game started to play.
        EXPECT_TRUE(run.Scenes().empty()) << bad.options;
    }
    const GameRun help = Start("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("0 to 86400"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("0.001 to 1"), std::string::npos) << help.output;
}

TEST_F(ExecutableTest, ASecondInstanceOnTheSameDataFolderStopsAndTouchesNothing) {
    ASSERT_FALSE(dataDir.empty());
    const std::string saved = engine::PrefsFile::Encode({{"coins", 250}});
    std::ofstream(dataDir / "prefs.txt", std::ios::binary) << saved;

    // Without consent the first instance waits at the consent screen for a day of game time
    // and writes nothing; its first scene line means it holds the folder.
    RunningGame first(
        {"--seconds", "86400", "--frame-time", "0.01", "--data-dir", dataDir.string()});
    // Starting the second instance before this line could let it take the folder first.
    ASSERT_TRUE(first.WaitForLine("scene loaded: Consent"));
    // Taken while the first instance runs, so files it has made itself are included and a later
    // difference points to the second.
    const std::vector<std::string> names = Names(dataDir);

    // With consent accepted, a run that got in would load scenes and write its prefs, so a missing
    // lock would show below.
    const GameRun second = Start("--accept-consent");
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(second.output.find("is in use by another instance of the game"), std::string::npos)
        << second.output;
    EXPECT_TRUE(second.Scenes().empty()) << second.output;
    EXPECT_EQ(ReadBytes(dataDir / "prefs.txt"), saved);
    EXPECT_EQ(Names(dataDir), names);

    // The lock goes with the process, however it ends.
    first.Kill();
    // Again without consent, so this run stops at the consent screen and the stored bytes must
    // still be unchanged.
    const GameRun third = Start("");
    EXPECT_EQ(third.exitCode, 0) << third.output;
    EXPECT_EQ(ReadBytes(dataDir / "prefs.txt"), saved);
}

} // namespace
