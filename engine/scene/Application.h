#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Process-wide facts and requests of the running application.
class Application {
public:
    // Asks the frame loop to stop after this frame; quit hooks run at once.
    static void Quit();
    [[nodiscard]] static bool isPlaying();

    // Folder of the preference file and other saved data; set by the executable.
    [[nodiscard]] static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    // Folder of development data whose files override built-in data (camera configurations);
    // set by the executable. Empty by default, and then no override is read.
    [[nodiscard]] static const std::filesystem::path& dataPath();
    static void SetDataPath(std::filesystem::path path);

    [[nodiscard]] static const std::string& version();
    static void SetVersion(std::string version);

    // Whether this is a development build (developer tools show themselves); off unless the
    // executable or a test switches it on.
    [[nodiscard]] static bool isDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);

    // A request to stop in the debugger: in a development build it logs a warning and traps
    // when a debugger is attached; in a release build it only logs. Requests are counted.
    static void RequestDebuggerBreak();
    [[nodiscard]] static int debuggerBreakRequests();

    static int targetFrameRate;
    static bool runInBackground;

    // A forced garbage collection: nothing to collect here, but callers' requests are counted.
    static void CollectGarbage();
    [[nodiscard]] static int garbageCollections();
};

} // namespace engine
