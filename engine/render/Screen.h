#pragma once

#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
    Landscape = LandscapeLeft,
};

// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
};

// The display the game draws to. Headless there is no device, so the executable (or a test)
// sets what a device would report; the values live with the current world, so each test
// starts from the defaults.
class Screen {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;
    static constexpr float DefaultDpi = 96.0f;

    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    // Sets both sides, like a window resize or a device rotation would.
    static void SetResolution(int width, int height, bool fullScreen = true);
    [[nodiscard]] static Resolution currentResolution();
    [[nodiscard]] static bool fullScreen();
    static void SetFullScreen(bool fullScreen);
    // 0 when the device does not know.
    [[nodiscard]] static float dpi();
    static void SetDpi(float dpi);
    [[nodiscard]] static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
    // Seconds of inactivity before the screen dims, or a SleepTimeout value.
    [[nodiscard]] static int sleepTimeout();
    static void SetSleepTimeout(int seconds);
    // The area not covered by notches and rounded corners; the whole screen unless set.
    [[nodiscard]] static Rect safeArea();
    static void SetSafeArea(const Rect& area);

    // Back to the defaults (the world's teardown does this implicitly).
    static void Reset();
};

} // namespace engine
