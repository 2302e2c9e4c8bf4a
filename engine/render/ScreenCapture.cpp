#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kMaxSide = 16384;

bool CaptureSize(int superSize, int& width, int& height) {
    const long long factor = std::max(1, superSize);
    const long long w = Screen::width() * factor;
    const long long h = Screen::height() * factor;
    if (w > kMaxSide || h > kMaxSide) {
        Log::Error("Screenshot size " + std::to_string(w) + "x" + std::to_string(h) +
                   " is too large");
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& path, int superSize) {
    int width = 0;
    int height = 0;
    if (!CaptureSize(superSize, width, height)) {
        return false;
    }
    PngImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * height, Color32(0, 0, 0, 255));
    if (!PngCodec::WriteFile(path, image)) {
        Log::Error("Failed to store screen shot (" + path.filename().string() + ")");
        return false;
    }
    return true;
}

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture(int superSize) {
    int width = 0;
    int height = 0;
    if (!CaptureSize(superSize, width, height)) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32, false);
    const std::vector<Color32> black(static_cast<std::size_t>(width) * height,
                                     Color32(0, 0, 0, 255));
    texture->SetPixels32(black);
    return texture;
}

} // namespace engine
