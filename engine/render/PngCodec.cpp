/*
 * Converts PNG bytes to bottom-up RGBA pixels and back through libpng's simplified png_image
 * calls. WriteFile builds on Encode, and both directions share one row flip. Failures come back as
 * values, an empty optional, an empty byte vector or false, so callers must test the result.
 */
#include "engine/render/PngCodec.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// Images beyond this are refused rather than risking a huge allocation from a bad header.
constexpr png_uint_32 kMaxSide = 16384;

// Row y lands in row height - 1 - y: with height 3, rows 0, 1, 2 go to 2, 1, 0. Flipping twice
// restores the image, which is why reading and writing can share it. Both sizes must be positive,
// rgba must hold width * height * 4 bytes, and the copy relies on Color32 being four bytes in RGBA
// order.
std::vector<Color32> FlipRows(const std::uint8_t* rgba, int width, int height) {
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * height);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(&pixels[static_cast<std::size_t>(height - 1 - y) * width],
                    rgba + static_cast<std::size_t>(y) * row, row);
    }
    return pixels;
}

} // namespace

std::optional<PngImage> PngCodec::Decode(std::span<const std::uint8_t> data) {
    if (data.empty()) {
        return std::nullopt;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        return std::nullopt;
    }
    // The sizes are checked before the pixel buffer is allocated. libpng holds read state from the
    // successful begin, so leaving here without finishing has to free it.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide ||
        image.height > kMaxSide) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Must be set before PNG_IMAGE_SIZE, which works out the byte count from it: a 2 by 3 RGBA
    // image needs 24.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> buffer(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    PngImage result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.pixels = FlipRows(buffer.data(), result.width, result.height);
    return result;
}

std::vector<std::uint8_t> PngCodec::Encode(const PngImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        return {};
    }
    // The same flip turns bottom-up rows into the top-down rows of the file.
    std::vector<Color32> topDown = FlipRows(
        reinterpret_cast<const std::uint8_t*>(image.pixels.data()), image.width, image.height);
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng just reports the size needed; the second call does the real write.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, topDown.data(), 0, nullptr)) {
        return {};
    }
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, topDown.data(), 0, nullptr)) {
        return {};
    }
    // The second call stores the number of bytes written in size, so the vector is cut to match.
    bytes.resize(size);
    return bytes;
}

bool PngCodec::WriteFile(const std::filesystem::path& path, const PngImage& image) {
    const std::vector<std::uint8_t> bytes = Encode(image);
    if (bytes.empty()) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so the test below also catches errors that show up only
    // then.
    out.close();
    if (!out) {
        // The error_code overload keeps a failed removal from throwing; the result is false either
        // way.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return false;
    }
    return true;
}

} // namespace engine
