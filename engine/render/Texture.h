#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

// Base of the image assets: size and sampling settings.
class Texture : public Object {
public:
    Texture() = default;
    Texture(int width, int height) : width_(width), height_(height) {}

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] Vector2 texelSize() const {
        return {width_ > 0 ? 1.0f / width_ : 0.0f, height_ > 0 ? 1.0f / height_ : 0.0f};
    }
    [[nodiscard]] FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    [[nodiscard]] TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
    [[nodiscard]] int anisoLevel() const { return anisoLevel_; }
    void SetAnisoLevel(int level) { anisoLevel_ = level; }

protected:
    int width_ = 0;
    int height_ = 0;

private:
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    int anisoLevel_ = 1;
};

// An image with its pixels kept in memory, rows from the bottom up.
class Texture2D : public Texture {
public:
    // Pixels start transparent black until they are set or an image is loaded.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = true);

    [[nodiscard]] TextureFormat format() const { return format_; }
    [[nodiscard]] bool isReadable() const { return true; }
    [[nodiscard]] int mipmapCount() const { return mipChain_ ? MipCount() : 1; }

    // Outside the image, coordinates follow the wrap mode.
    [[nodiscard]] Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    [[nodiscard]] Color GetPixelBilinear(float u, float v) const;
    [[nodiscard]] std::vector<Color> GetPixels() const;
    void SetPixels(std::span<const Color> colors);
    [[nodiscard]] const std::vector<Color32>& GetPixels32() const { return pixels_; }
    void SetPixels32(std::span<const Color32> colors);
    // Uploads to the GPU in the engine; here it only counts, so callers can be checked.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    [[nodiscard]] int applyCount() const { return applyCount_; }
    bool Reinitialize(int width, int height);

    // Replaces size and pixels by a PNG image; false (texture unchanged) when it does not
    // decode.
    bool LoadImage(std::span<const std::uint8_t> data);
    [[nodiscard]] std::vector<std::uint8_t> EncodeToPNG() const;
    // A texture read from a PNG file, named after the file; null (and an error logged) when
    // the file is missing or not an image.
    [[nodiscard]] static std::shared_ptr<Texture2D> LoadFromFile(const std::filesystem::path& path);

    [[nodiscard]] static const std::shared_ptr<Texture2D>& whiteTexture();
    [[nodiscard]] static const std::shared_ptr<Texture2D>& blackTexture();

private:
    [[nodiscard]] int MipCount() const;
    [[nodiscard]] int Wrap(int coordinate, int size) const;

    TextureFormat format_;
    bool mipChain_;
    std::vector<Color32> pixels_;
    int applyCount_ = 0;
};

} // namespace engine
