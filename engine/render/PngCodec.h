#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// RGBA images in and out of PNG, through libpng. Rows are bottom-up, as textures keep them.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

class PngCodec {
public:
    [[nodiscard]] static std::optional<PngImage> Decode(std::span<const std::uint8_t> data);
    [[nodiscard]] static std::vector<std::uint8_t> Encode(const PngImage& image);
    // Writes the file; false (and nothing left behind) when it cannot be written.
    static bool WriteFile(const std::filesystem::path& path, const PngImage& image);
};

} // namespace engine
