/*
 * Connects a world to the SDK thread and the Android bridge, opens web addresses, and tracks
 * whether the game is in the background. Attach installs one frame-start system per world that
 * first steps the SDK thread and then delivers bridge messages. Its bookkeeping and the background
 * flag live in a service of the world, while the headless flag is shared by the process.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"
#include "engine/net/Endpoints.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/SdkThread.h"
#include "engine/scene/Application.h"
#include "engine/scene/World.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

// POSIX leaves this declaration to the program; passing it on gives the opener the game's own
// environment.
extern char** environ;

namespace engine {

namespace {

struct PlatformFrame {
    bool installed = false;
    // Starts at -1 so that frame 0 is not mistaken for one already handled.
    std::int64_t frame = -1;
    bool background = false;
};

// Headless is the default, so no opener is started until SetHeadless(false) is called.
std::atomic<bool> headless{true};

// Starts the desktop's opener without a shell, so the address is one argument and nothing
// in it is interpreted; the child is reaped off the main thread.
void Spawn(const std::string& url) {
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns an error number directly, with 0 for success.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("OpenURL: no desktop opener available");
        return;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

} // namespace

// Safe to repeat: the installed flag keeps a world from getting a second step, which matters
// because each bridge call and scheduled answer attaches again.
void Platform::Attach(World& world) {
    PlatformFrame& frame = world.Service<PlatformFrame>();
    if (frame.installed) {
        return;
    }
    frame.installed = true;
    World* owner = &world;
    world.AddSystem(FramePhase::FrameStart, FrameOrder, [&frame, owner] {
        const TimeState& time = owner->time();
        // Guards against the system running more than once for the same frame count.
        if (frame.frame == time.frameCount) {
            return;
        }
        frame.frame = time.frameCount;
        // The SDK thread goes first, so messages its jobs have queued by the time it returns are
        // delivered in this same frame. Unscaled time keeps the delays independent of the game's
        // time scale.
        SdkThread::Instance().FrameStart(time.unscaledTime);
        AndroidBridge::Deliver();
    });
}

void Platform::AttachCurrent() {
    if (World* world = World::TryCurrent()) {
        Attach(*world);
    }
}

bool Platform::OpenURL(std::string_view url) {
    if (!Endpoints::IsAllowedUrl(url)) {
        Log::Warning("OpenURL refused: only http and https addresses are opened");
        return false;
    }
    // Not the address itself: no host reaches the log.
    Log::Info("OpenURL: opening a web address");
    // True means the address was accepted: headless runs return it without starting anything, and
    // a failed opener is only logged.
    if (!headless) {
        Spawn(std::string(url));
    }
    return true;
}

bool Platform::isHeadless() {
    return headless;
}
void Platform::SetHeadless(bool value) {
    headless = value;
}

void Platform::Quit() {
    Application::Quit();
}

void Platform::MoveToBackground() {
    World* world = World::TryCurrent();
    if (world == nullptr) {
        return;
    }
    PlatformFrame& frame = world->Service<PlatformFrame>();
    if (frame.background) {
        return;
    }
    // Set before the notifications, so a handler that calls MoveToBackground again returns early
    // instead of sending them twice.
    frame.background = true;
    Log::Info("Moved to the background");
    // Focus is lost before the pause, and ReturnToForeground undoes the two in reverse order.
    world->SendApplicationFocus(false);
    world->SendApplicationPause(true);
}

void Platform::ReturnToForeground() {
    World* world = World::TryCurrent();
    if (world == nullptr) {
        return;
    }
    PlatformFrame& frame = world->Service<PlatformFrame>();
    if (!frame.background) {
        return;
    }
    frame.background = false;
    world->SendApplicationPause(false);
    world->SendApplicationFocus(true);
}

bool Platform::isInBackground() {
    const World* world = World::TryCurrent();
    // Looks the service up without requiring it; having no world or no service counts as being in
    // the foreground.
    const PlatformFrame* frame = world != nullptr ? world->FindService<PlatformFrame>() : nullptr;
    return frame != nullptr && frame->background;
}

} // namespace engine
