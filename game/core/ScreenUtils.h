#pragma once

// Screen size and density factors for canvas scaling.
class ScreenUtils {
public:
    // (screen width + screen height) / 3000, in pixels.
    [[nodiscard]] static float ScaleRatio();
    // Dots per inch / 160; 1 when the device reports no density.
    [[nodiscard]] static float DpxRatio();
};
