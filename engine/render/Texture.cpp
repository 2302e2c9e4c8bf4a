/*
 * Keeps an image in main memory as one row-major array and reads, writes, decodes and encodes it.
 * Reads go through Wrap, which folds outside coordinates back by the wrap mode, and bilinear reads
 * are built from four such reads. Writes do not wrap. The code relies on pixels_ holding exactly
 * width_ * height_ entries, so whatever changes the size replaces the pixels with it.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/PngCodec.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {

// Negative sizes become 0, which gives an empty pixel array. The base sets width_ and height_
// first, and the cast makes the product a size_t one, so large sizes do not overflow int.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(std::max(0, width), std::max(0, height)), format_(format), mipChain_(mipChain),
      pixels_(static_cast<std::size_t>(width_) * height_) {}

// Counts halvings of the longer side down to 1, plus the full image: 256 x 64 gives 9 levels.
int Texture2D::MipCount() const {
    int side = std::max(width_, height_);
    int count = 1;
    while (side > 1) {
        side /= 2;
        ++count;
    }
    return count;
}

int Texture2D::Wrap(int coordinate, int size) const {
    if (size <= 0) {
        return 0;
    }
    switch (wrapMode()) {
    case TextureWrapMode::Clamp:
        return std::clamp(coordinate, 0, size - 1);
    case TextureWrapMode::Mirror:
    case TextureWrapMode::MirrorOnce: {
        // One period is the image followed by its mirror image. With size 4, coordinate 4 maps to
        // 3, and -1 becomes 7 and then 0.
        const int period = size * 2;
        int c = ((coordinate % period) + period) % period;
        return c < size ? c : period - 1 - c;
    }
    case TextureWrapMode::Repeat:
        break;
    }
    // % keeps the sign of the dividend in C++, so size is added before the second %: -1 with size
    // 4 gives 3.
    return ((coordinate % size) + size) % size;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (pixels_.empty()) {
        return Color(0.0f, 0.0f, 0.0f, 0.0f);
    }
    return pixels_[static_cast<std::size_t>(Wrap(y, height_)) * width_ + Wrap(x, width_)];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    // Unlike reads, writes outside the image are dropped. The test also covers an empty texture.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y) * width_ + x] = static_cast<Color32>(color);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Texel centres lie at half steps. With width 4, u = 0.5 gives x = 1.5, an equal mix of texels
    // 1 and 2.
    const float x = u * width_ - 0.5f;
    const float y = v * height_ - 0.5f;
    // A plain cast would round -0.5 to 0 and make the weight negative; floor gives -1 and a weight
    // of 0.5.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0;
    const float fy = y - y0;
    const Color bottom = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), fx);
    const Color top = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), fx);
    return Color::Lerp(bottom, top, fy);
}

std::vector<Color> Texture2D::GetPixels() const {
    return std::vector<Color>(pixels_.begin(), pixels_.end());
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    // A different length is refused whole, so the array never gets out of step with the size.
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture2D.SetPixels: size of data to be filled was larger than the size of "
                   "data available in the source array.");
        return;
    }
    std::transform(colors.begin(), colors.end(), pixels_.begin(),
                   [](const Color& c) { return static_cast<Color32>(c); });
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture2D.SetPixels32: size of data to be filled was larger than the size "
                   "of data available in the source array.");
        return;
    }
    std::copy(colors.begin(), colors.end(), pixels_.begin());
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    (void)updateMipmaps;
    (void)makeNoLongerReadable;
    ++applyCount_;
}

bool Texture2D::Reinitialize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * height, Color32{});
    return true;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> data) {
    // Decoded into a separate image first, so a failure leaves this texture as it was.
    std::optional<PngImage> image = PngCodec::Decode(data);
    if (!image) {
        return false;
    }
    width_ = image->width;
    height_ = image->height;
    pixels_ = std::move(image->pixels);
    format_ = TextureFormat::RGBA32;
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    return PngCodec::Encode({width_, height_, pixels_});
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Could not open texture file " + path.filename().string());
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // The 2 x 2 size is only a placeholder that LoadImage replaces.
    auto texture = std::make_shared<Texture2D>(2, 2);
    if (!texture->LoadImage(bytes)) {
        Log::Error("Texture file " + path.filename().string() + " is not a PNG image");
        return nullptr;
    }
    texture->SetName(path.stem().string());
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    // Built on the first call and shared by all callers, so a change to its pixels shows
    // everywhere.
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(4, 4);
        // 16 must stay 4 * 4, or SetPixels32 refuses the data.
        const std::vector<Color32> pixels(16, Color32(255, 255, 255, 255));
        t->SetPixels32(pixels);
        return t;
    }();
    return white;
}

const std::shared_ptr<Texture2D>& Texture2D::blackTexture() {
    static const std::shared_ptr<Texture2D> black = [] {
        auto t = std::make_shared<Texture2D>(4, 4);
        const std::vector<Color32> pixels(16, Color32(0, 0, 0, 255));
        t->SetPixels32(pixels);
        return t;
    }();
    return black;
}

} // namespace engine
