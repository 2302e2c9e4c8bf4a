#pragma once

// Pausing by the engine's time scale, and screenshots.
class GameplayUtils {
public:
    // True exactly while the time scale is 0.
    [[nodiscard]] static bool OnPause();
    // Remembers a running time scale, stops time, mutes game sound, collects garbage.
    static void PauseGame();
    // Unmutes game sound and restores the remembered time scale (1 when never paused).
    static void ResumeGame();
    // Captures the screen at superSize times its size (below 2 counts as 1) to a PNG file in
    // the persistent data folder and logs the path.
    static void PerformScreenshot(int superSize = 1);

private:
    // The time scale to restore; 1 at the start of each run (each world).
    [[nodiscard]] static float& _currentTimeScale();
};
