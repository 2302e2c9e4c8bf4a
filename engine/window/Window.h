#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class World;

// A desktop window the game is drawn in and played through: SDL2 for the window and its
// events, an OpenGL 3.3 core context, SDL2_ttf for text. Only the executable opens one;
// the headless run, the tests and the benchmarks never need a display.
class Window {
public:
    struct Settings {
        int width = 1280;
        int height = 720;
        std::string title = "Robot City";
        // Shown at once for a scripted run (a screenshot) instead of waiting to be mapped.
        bool hidden = false;
    };

    struct RunSettings {
        // Game time to run; the window may be closed before.
        float seconds = 10.0f;
        // Written from the last frame drawn when the run ends (empty: none).
        std::filesystem::path screenshot;
        // Pace the frames by the real clock (off: as fast as they draw).
        bool realTime = true;
    };

    // Null, with `error` naming what is missing (a display, a GL 3.3 context, the font),
    // when the window cannot be opened.
    static std::unique_ptr<Window> Open(const Settings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Runs the world's frames until the time is up, the window is closed or the game quits.
    // Each frame: the window's events into the input feed, one step of the world, the frame
    // drawn and shown. Closing the window asks the world to quit, as any exit does; focus
    // changes reach OnApplicationFocus, minimising and restoring OnApplicationPause. False
    // when the screenshot could not be written.
    bool Run(World& world, const RunSettings& settings);

    // One frame without stepping the world: events in, the world's present state drawn and
    // shown (for tools and the benchmark).
    void DrawFrame();
    // Waits until the GPU has finished what was drawn (for timing).
    void Finish();
    // Pumps the window's events once; false once it was asked to close.
    bool PumpEvents(World& world);

    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

} // namespace engine
