#pragma once

#include <string_view>

namespace engine {

class World;

// Requests the game makes of the device: open a web address, quit, go to the background.
// Also installs the platform's frame step (SDK answers and Android messages) in a world.
// Main thread only.
class Platform {
public:
    // In the frame-start phase, after network results and before input.
    static constexpr int FrameOrder = -1500;

    // Installs the frame step in a world; further calls do nothing.
    static void Attach(World& world);
    // The same for the current world, if there is one.
    static void AttachCurrent();

    // Asks the desktop to open an http or https address; headless nothing is started. The
    // log says that an address was opened, never which. False for any other address, which
    // is refused and logged.
    static bool OpenURL(std::string_view url);
    // Headless (the default) nothing is started on the machine.
    [[nodiscard]] static bool isHeadless();
    static void SetHeadless(bool headless);

    static void Quit();
    // Sends the game to the background as the device's home button would: the world gets
    // focus lost and pause; ReturnToForeground reverses it.
    static void MoveToBackground();
    static void ReturnToForeground();
    [[nodiscard]] static bool isInBackground();
};

} // namespace engine
