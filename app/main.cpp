// The game's executable: runs the game headless with a fixed frame time, or in a window.

#include "app/HeadlessPlayer.h"
#include "app/VerboseAudioBackend.h"
#include "content/Content.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/window/Window.h"
#include "game/characters/AnimationController.h"
#include "game/characters/CharacterStat.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

// What the command line asks for, starting from the defaults; ParseOptions overwrites a field when
// its option is given. The defaults are also quoted in the help text, so the two have to change
// together.
struct Options {
    float seconds = 10.0f;
    // Tells an explicit --seconds 10 from the default 10, since a window without the option runs
    // up to MaxSeconds instead.
    bool secondsGiven = false;
    float frameTime = 1.0f / 30.0f;
    unsigned seed = 12345;
    // Empty means not given; main then fills in DefaultDataDir.
    std::filesystem::path dataDir;
    std::filesystem::path devDataDir;
    bool verbose = false;
    bool acceptConsent = false;
    bool window = false;
    int width = 1280;
    int height = 720;
    std::filesystem::path screenshot;
};

// Finite ranges keep a run bounded: a tiny or NaN frame never advances the clock.
constexpr double MinSeconds = 0.0;
// One day, which is also how long a window may stay open when --seconds is absent.
constexpr double MaxSeconds = 86400.0;
constexpr double MinFrameTime = 0.001;
constexpr double MaxFrameTime = 1.0;

void PrintHelp() {
    std::puts("Usage: robotcity [options]\n"
              "Runs the game headless with a fixed frame time, or in a window.\n\n"
              "  --seconds N      game time to run before exiting, 0 to 86400 (default 10;\n"
              "                   with --window, until the window is closed)\n"
              "  --frame-time S   length of one frame in seconds, 0.001 to 1 (default 1/30)\n"
              "  --seed N         seed of the random generator, 0 to 4294967295 (default 12345)\n"
              "  --data-dir DIR   folder of saved progress (default ~/.local/share/robotcity)\n"
              "  --dev-data-dir DIR  development data whose camera configurations override the\n"
              "                   built-in ones (default: none)\n"
              "  --accept-consent answer the consent dialog by accepting it, as a player would\n"
              "                   (and start the game from the menu)\n"
              "  --window         draw the game in a window and play it with the mouse and\n"
              "                   keyboard, paced by the real clock (left button: a finger,\n"
              "                   Left Alt: a second finger held where the pointer is)\n"
              "  --size WxH       the window's size in pixels (default 1280x720)\n"
              "  --screenshot FILE  with --window, write the last frame as a PNG on exit\n"
              "  --verbose        print more of what happens, and every sound that plays\n"
              "  --help           show this text");
}

// Tries XDG_DATA_HOME, then HOME, then the current folder. A variable that is set but empty counts
// as unset, because it would otherwise give a path relative to wherever the game was started.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "robotcity";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "robotcity";
    }
    return std::filesystem::current_path() / "robotcity-data";
}

// A finite decimal number within [min, max]; NaN, the infinities and out-of-range values fail.
bool ParseNumber(std::string_view text, double min, double max, float& out) {
    double value = 0.0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the end of the text, so "10s" fails although 10 was read from it.
    // The finite test is needed besides the range, since from_chars accepts "nan" and both
    // comparisons are false for NaN.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value) || value < min || value > max) {
        return false;
    }
    // Written after all the checks, so a rejected text leaves the caller's value alone. The range
    // is tested on the double, before narrowing to float.
    out = static_cast<float>(value);
    return true;
}

// "WxH" with each side from 1 to 16384.
bool ParseSize(std::string_view text, int& width, int& height) {
    // Splits at the first x: "1280x720" gives "1280" and "720". With "1280x720x2" the second part
    // is "720x2", whose number stops before its end, so the size is refused.
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    const std::string_view w = text.substr(0, x);
    const std::string_view h = text.substr(x + 1);
    int pw = 0;
    int ph = 0;
    const auto rw = std::from_chars(w.data(), w.data() + w.size(), pw);
    const auto rh = std::from_chars(h.data(), h.data() + h.size(), ph);
    // An empty side, as in "x720", fails here as well, because from_chars finds no digits in it.
    // Width and height are assigned together after this test, so a bad text changes neither.
    if (rw.ec != std::errc() || rw.ptr != w.data() + w.size() || rh.ec != std::errc() ||
        rh.ptr != h.data() + h.size() || pw < 1 || ph < 1 || pw > 16384 || ph > 16384) {
        return false;
    }
    width = pw;
    height = ph;
    return true;
}

// A whole number that fills the entire text. For an unsigned target from_chars takes no minus
// sign, so "-1" fails, and a number too large for the type is reported as an error. On "12x" the
// 12 is already stored when false is returned, so callers must not use the value after a failure.
bool ParseUnsigned(std::string_view text, unsigned& out) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Returns 0 to run, 1 on a usage error, 2 after --help.
int ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // A missing value is reported by the option's own message.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                return false;
            }
            // Moves the loop's own index onto the value, so the next pass starts after it. The
            // value is taken as it stands, even if it begins with dashes: "--seconds --verbose"
            // fails as a bad number.
            out = argv[++i];
            return true;
        };
        std::string_view text;
        // Ends the parsing at once: arguments after --help are not looked at, while a wrong one
        // before it has already returned 1.
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 2;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--accept-consent") {
            options.acceptConsent = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--size") {
            if (!value(text) || !ParseSize(text, options.width, options.height)) {
                std::fprintf(stderr, "robotcity: --size needs a size like 1280x720\n");
                return 1;
            }
        } else if (arg == "--screenshot") {
            if (!value(text) || text.empty()) {
                std::fprintf(stderr, "robotcity: --screenshot needs a file\n");
                return 1;
            }
            options.screenshot = std::filesystem::path(text);
        } else if (arg == "--seconds") {
            options.secondsGiven = true;
            if (!value(text) || !ParseNumber(text, MinSeconds, MaxSeconds, options.seconds)) {
                std::fprintf(stderr, "robotcity: --seconds needs a number of seconds from 0 to "
                                     "86400\n");
                return 1;
            }
        } else if (arg == "--frame-time") {
            if (!value(text) || !ParseNumber(text, MinFrameTime, MaxFrameTime, options.frameTime)) {
                std::fprintf(stderr, "robotcity: --frame-time needs a number of seconds from "
                                     "0.001 to 1\n");
                return 1;
            }
        } else if (arg == "--seed") {
            if (!value(text) || !ParseUnsigned(text, options.seed)) {
                std::fprintf(stderr,
                             "robotcity: --seed needs a whole number from 0 to 4294967295\n");
                return 1;
            }
        } else if (arg == "--data-dir") {
            if (!value(text) || text.empty()) {
                std::fprintf(stderr, "robotcity: --data-dir needs a folder\n");
                return 1;
            }
            options.dataDir = std::filesystem::path(text);
        } else if (arg == "--dev-data-dir") {
            if (!value(text) || text.empty()) {
                std::fprintf(stderr, "robotcity: --dev-data-dir needs a folder\n");
                return 1;
            }
            options.devDataDir = std::filesystem::path(text);
        } else {
            std::fprintf(stderr, "robotcity: unknown option %s (see --help)\n", argv[i]);
            return 1;
        }
    }
    // Checked after the loop so that --screenshot may come before --window on the command line.
    if (!options.screenshot.empty() && !options.window) {
        std::fprintf(stderr, "robotcity: --screenshot needs --window\n");
        return 1;
    }
    return 0;
}

// Where the run left the player's body, once the game scene holds one.
void ReportPlayer() {
    const PlayerManager* manager = PlayerManager::Instance();
    // Stays null when there is no manager yet or it holds no player, for example in a run that
    // ends in the menu; nothing is printed then.
    const auto* body = manager != nullptr ? manager->Player.get() : nullptr;
    if (body == nullptr) {
        return;
    }
    // Within the printed precision of 0, so that a body at rest reads 0.00 rather than -0.00.
    const auto tidy = [](float value) { return std::abs(value) < 0.005f ? 0.0f : value; };
    const engine::Vector3 position = body->transform()->position();
    const auto* animation = body->animController.get();
    // A body without an animation controller is reported as off the ground.
    const bool onGround = animation != nullptr && animation->AnimOnGround;
    std::printf("player: at (%.2f, %.2f, %.2f), %s, health %.0f of %.0f%s\n", tidy(position.x),
                tidy(position.y), tidy(position.z), onGround ? "on the ground" : "off the ground",
                body->Health->Current, body->Health->Max, body->Dead ? ", dead" : "");
}

} // namespace

// Sets up the data folder, window, preferences and world in that order, runs the game, then
// reports and saves. Failures during setup return 1 straight away; later ones are noted in
// exitCode so that the remaining steps still happen.
int main(int argc, char** argv) {
    Options options;
    if (int parsed = ParseOptions(argc, argv, options); parsed != 0) {
        // Asking for help is a success to the shell, so 2 becomes 0, while a usage error stays 1.
        return parsed == 2 ? 0 : 1;
    }
    if (options.dataDir.empty()) {
        options.dataDir = DefaultDataDir();
    }
    std::error_code error;
    // The error_code form reports a failure without throwing, and a folder that already exists is
    // not an error. The folder must be there before the preference store is opened inside it.
    std::filesystem::create_directories(options.dataDir, error);
    if (error) {
        std::fprintf(stderr, "robotcity: cannot create the data folder %s: %s\n",
                     options.dataDir.string().c_str(), error.message().c_str());
        return 1;
    }
    engine::Log::SetDebugEnabled(options.verbose);
    // Before anything is stored, so that a missing display leaves the data folder as it was.
    std::unique_ptr<engine::Window> window;
    if (options.window) {
        std::string problem;
        window =
            engine::Window::Open({options.width, options.height, "Robot City", false}, problem);
        if (!window) {
            std::fprintf(stderr, "robotcity: cannot open a window: %s\n", problem.c_str());
            return 1;
        }
    }
    // First, so that a second instance leaves the folder exactly as it found it.
    std::unique_ptr<engine::PreferenceStore> prefs;
    try {
        prefs = engine::PreferenceStore::Open(options.dataDir / "prefs.txt");
    } catch (const engine::PreferenceFolderInUse&) {
        std::fprintf(stderr,
                     "robotcity: the data folder %s is in use by another instance of the game; "
                     "close it or choose another folder with --data-dir\n",
                     options.dataDir.string().c_str());
        return 1;
    }
    // Hands over the store before the world exists, so game code run by the world finds the
    // preferences and paths in place.
    engine::PlayerPrefs::Use(std::move(prefs));
    engine::Application::SetPersistentDataPath(options.dataDir);
    // Empty unless --dev-data-dir was given.
    engine::Application::SetDataPath(options.devDataDir);

    engine::WorldSettings settings;
    settings.frameTime = options.frameTime;
    settings.seed = options.seed;
    int exitCode = 0;
    {
        // The inner block ends the world before the preferences are saved, so values stored while
        // the world is torn down are still written. The window is declared outside and so outlives
        // the world.
        engine::World world(settings);
        engine::Platform::Attach(world);
        if (options.verbose) {
            // Writes to the same stream as the messages below, so sounds and scene loads appear in
            // the order they happened.
            engine::AudioSettings::SetBackend(std::make_unique<VerboseAudioBackend>(stdout));
        }
        // Added before LoadScene so that the first scene is reported too. The flush makes the line
        // show up at once when the output goes to a pipe or file.
        world.sceneLoaded.Add([](engine::Scene* scene, engine::LoadSceneMode) {
            std::printf("scene loaded: %s\n", scene->name().c_str());
            std::fflush(stdout);
        });
        // In a window the person at it plays, unless the run is scripted by --accept-consent.
        std::unique_ptr<HeadlessPlayer> player;
        if (!window || options.acceptConsent) {
            // Sets the consent flag and leaves menuWait at its default of 1 second. Being declared
            // after the world, the player is destroyed before it, which its destructor needs in
            // order to remove its system.
            player = std::make_unique<HeadlessPlayer>(
                world, HeadlessPlayer::Settings{options.acceptConsent});
        }
        content::RegisterContent(world);
        world.LoadScene(0);
        if (window) {
            // A played window runs until it is closed (within the longest run allowed).
            const float seconds =
                options.secondsGiven ? options.seconds : static_cast<float>(MaxSeconds);
            // A failed screenshot does not end the program here: the summary is still printed and
            // the preferences are still saved, and the exit code alone carries the failure.
            if (!window->Run(world, {seconds, options.screenshot, true})) {
                std::fprintf(stderr, "robotcity: the screenshot could not be written to %s\n",
                             options.screenshot.string().c_str());
                exitCode = 1;
            }
        } else {
            world.RunFor(options.seconds);
        }
        // Time and player are read inside the block, while the world they describe still exists.
        // Dividing the two numbers gives the average frame length.
        std::printf("ran %.2f s of game time in %d frames\n", engine::Time::timeAsDouble(),
                    engine::Time::frameCount());
        ReportPlayer();
    }
    // Losing the progress counts as a failed run, even when the game itself ran to its end.
    if (!engine::PlayerPrefs::Save()) {
        std::fprintf(stderr, "robotcity: the preferences could not be saved in %s\n",
                     options.dataDir.string().c_str());
        exitCode = 1;
    }
    return exitCode;
}
