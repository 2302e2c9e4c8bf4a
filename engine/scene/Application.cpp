/*
 * Keeps process-wide settings and request counters behind static functions, and passes quit
 * requests to the running world. The path and version getters return references to the stored
 * value, so a later setter changes what a held reference shows.
 */
#include "engine/scene/Application.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <csignal>
#include <cstdlib>
#include <fstream>

namespace engine {

namespace {
// A function-local static is built on first use, so it is ready even for calls made while other
// files' globals are being initialised.
std::filesystem::path& DataPath() {
    static std::filesystem::path path;
    return path;
}
std::filesystem::path& DevelopmentDataPath() {
    static std::filesystem::path path;
    return path;
}
std::string& VersionText() {
    static std::string version = "1.0";
    return version;
}
int collections = 0;
int breakRequests = 0;
bool developmentBuild = false;

// A tracer is attached when the kernel names one for this process.
bool DebuggerAttached() {
    // If the file cannot be opened, the loop reads nothing and the answer is false.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) {
            // 10 is the length of "TracerPid:"; strtol skips the blank after it. An id of 0 means
            // no tracer.
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
        }
    }
    return false;
}
} // namespace

int Application::targetFrameRate = -1;
bool Application::runInBackground = false;

void Application::Quit() {
    // Without a world the request is simply dropped.
    if (World* world = World::TryCurrent()) {
        world->RequestQuit();
    }
}

bool Application::isPlaying() {
    // Stays true after Quit, for as long as the world exists.
    return World::TryCurrent() != nullptr;
}

const std::filesystem::path& Application::persistentDataPath() {
    return DataPath();
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
    DataPath() = std::move(path);
}

const std::filesystem::path& Application::dataPath() {
    return DevelopmentDataPath();
}

void Application::SetDataPath(std::filesystem::path path) {
    DevelopmentDataPath() = std::move(path);
}

const std::string& Application::version() {
    return VersionText();
}

void Application::SetVersion(std::string version) {
    VersionText() = std::move(version);
}

bool Application::isDevelopmentBuild() {
    return developmentBuild;
}

void Application::SetDevelopmentBuild(bool development) {
    developmentBuild = development;
}

void Application::CollectGarbage() {
    ++collections;
}

int Application::garbageCollections() {
    return collections;
}

void Application::RequestDebuggerBreak() {
    ++breakRequests;
    if (!developmentBuild) {
        Log::Info("Debugger break requested (ignored outside a development build)");
        return;
    }
    Log::Warning("Debugger break requested");
    // Unhandled, SIGTRAP ends the process, so it is raised only when a tracer can catch it.
    if (DebuggerAttached()) {
        std::raise(SIGTRAP);
    }
}

int Application::debuggerBreakRequests() {
    return breakRequests;
}

} // namespace engine
