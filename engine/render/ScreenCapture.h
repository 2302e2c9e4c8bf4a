#pragma once

#include <filesystem>
#include <memory>

namespace engine {

class Texture2D;

// Screenshots. Headless the frame is blank (opaque black) until a window renderer draws one;
// the file, its size and its name are real.
class ScreenCapture {
public:
    // Writes a PNG of the screen size times superSize (below 1 counts as 1) to path. Errors
    // (a folder that does not exist, a size beyond the limit) are logged; false then.
    static bool CaptureScreenshot(const std::filesystem::path& path, int superSize = 1);
    [[nodiscard]] static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture(int superSize = 1);
};

} // namespace engine
