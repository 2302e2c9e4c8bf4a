/*
 * Produces a screenshot as a PNG file or a texture. Both paths first work out and check the size,
 * then ask for a frame of that size, and differ only in where the pixels go. The frame comes from
 * the installed reader when it delivers a consistent one, and is otherwise filled with black.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

namespace {

// Limit for each side in pixels. At 1280x720 a factor of 12 gives 15360x8640 and passes; 13 gives
// a width of 16640 and is refused.
constexpr int kMaxSide = 16384;

// One reader for the whole process, empty until SetFrameReader stores one.
ScreenCapture::FrameReader& Reader() {
    static ScreenCapture::FrameReader reader;
    return reader;
}

// The frame at width x height: the drawn one (each pixel repeated for a larger capture), else
// opaque black.
std::vector<Color32> Frame(int width, int height) {
    const std::size_t count = static_cast<std::size_t>(width) * height;
    int drawnWidth = 0;
    int drawnHeight = 0;
    std::vector<Color32> drawn;
    // The pixel count must match the reported size, because the scaling loop indexes by that size.
    // Any failed check falls through to the black frame.
    if (Reader() && Reader()(drawnWidth, drawnHeight, drawn) && drawnWidth > 0 && drawnHeight > 0 &&
        drawn.size() == static_cast<std::size_t>(drawnWidth) * drawnHeight) {
        if (drawnWidth == width && drawnHeight == height) {
            return drawn;
        }
        std::vector<Color32> out(count);
        for (int y = 0; y < height; ++y) {
            // Nearest lower source row, and likewise for columns: a drawn width of 2 scaled to 4
            // reads columns 0, 0, 1, 1. As y stays below height, sy stays below drawnHeight.
            const int sy = static_cast<int>(static_cast<long long>(y) * drawnHeight / height);
            for (int x = 0; x < width; ++x) {
                const int sx = static_cast<int>(static_cast<long long>(x) * drawnWidth / width);
                out[static_cast<std::size_t>(y) * width + x] =
                    drawn[static_cast<std::size_t>(sy) * drawnWidth + sx];
            }
        }
        return out;
    }
    return std::vector<Color32>(count, Color32(0, 0, 0, 255));
}

bool CaptureSize(int superSize, int& width, int& height) {
    // Computed in 64 bits, so a huge factor is caught by the limit instead of overflowing int. The
    // outputs are written only on success.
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

void ScreenCapture::SetFrameReader(FrameReader reader) {
    Reader() = std::move(reader);
}

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& path, int superSize) {
    int width = 0;
    int height = 0;
    if (!CaptureSize(superSize, width, height)) {
        return false;
    }
    PngImage image;
    image.width = width;
    image.height = height;
    image.pixels = Frame(width, height);
    // A failed write is logged with the file name only, not its folder.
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
    texture->SetPixels32(Frame(width, height));
    return texture;
}

} // namespace engine
