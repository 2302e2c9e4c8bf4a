#pragma once

#include "engine/math/Color.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Texture2D;

// Screenshots. Headless the frame is blank (opaque black) of the screen's size; with a window
// the frame is the last one it drew. The file, its size and its name are real.
class ScreenCapture {
public:
    // Reads the last drawn frame: its size and pixels, rows from the bottom up; false when
    // there is none.
    using FrameReader = std::function<bool(int& width, int& height, std::vector<Color32>& pixels)>;
    // Set by a window while it is open; an empty reader returns to the blank frame.
    static void SetFrameReader(FrameReader reader);

    // Writes a PNG of the screen size times superSize (below 1 counts as 1) to path. Errors
    // (a folder that does not exist, a size beyond the limit) are logged; false then.
    static bool CaptureScreenshot(const std::filesystem::path& path, int superSize = 1);
    [[nodiscard]] static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture(int superSize = 1);
};

} // namespace engine
