/*
 * Renders strings with SDL_ttf into GL textures and caches them, along with the fonts they need.
 * Get builds a key from the text and its settings, and on a miss picks a font, renders a white
 * surface, flips it and uploads it. Failures are cached as well, marked by a width of -1. EndFrame
 * advances the counter that Get stamps on entries and drops those left unused, so ages are counted
 * in EndFrame calls.
 */
#include "engine/window/TextCache.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Indexed by style: bit 0 is bold and bit 1 is oblique, so 3 is both.
constexpr const char* kFaces[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                  "DejaVuSans-BoldOblique.ttf"};
// Tried for a text with characters DejaVu Sans lacks (the game's Chinese texts), when it is
// installed (fonts-wqy-microhei); it has Latin letters too.
constexpr const char* kFallbackFace = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr std::int64_t kKeepFrames = 120;

// Whether the font has every character of the UTF-8 text.
bool Covers(TTF_Font* font, const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, and the mask keeps its payload bits: 0xE4 starts 3 bytes
        // and leaves 0x04. Each following byte adds 6 bits, so E4 BD A0 becomes U+4F60.
        int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        Uint32 code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        i += static_cast<std::size_t>(length);
        // Control characters such as line breaks need no glyph and do not count as missing.
        if (code >= 0x20 && TTF_GlyphIsProvided32(font, code) == 0) {
            return false;
        }
    }
    return true;
}
constexpr int kMaxPixelSize = 256;

} // namespace

std::filesystem::path TextCache::FontFolder() {
    return "/usr/share/fonts/truetype/dejavu";
}

std::unique_ptr<TextCache> TextCache::Open(std::string& error) {
    const std::filesystem::path regular = FontFolder() / kFaces[0];
    TTF_Font* probe = TTF_OpenFont(regular.string().c_str(), 16);
    if (probe == nullptr) {
        error = "the font " + regular.string() +
                " does not open (install fonts-dejavu-core): " + TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<TextCache> cache(new TextCache());
    // Stored under the key FontFor computes for size 16, style 0 (128 + 0 + 1 = 129), so it is
    // reused and closed with the others.
    cache->fonts_[16 * 8 + 1] = probe;
    return cache;
}

TextCache::~TextCache() {
    for (auto& [key, slot] : entries_) {
        glDeleteTextures(1, &slot.entry.texture);
    }
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(static_cast<TTF_Font*>(font));
    }
}

// Opens a font once per size and style; a null from a failed open is stored too and not retried.
// Style plus 1 runs from 0 to 4, so multiplying the size by 8 keeps the keys apart.
void* TextCache::FontFor(int pixelSize, int style) {
    style = std::clamp(style, -1, 3);
    const int key = pixelSize * 8 + style + 1;
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    if (style < 0) {
        TTF_Font* fallback = TTF_OpenFont(kFallbackFace, pixelSize);
        fonts_[key] = fallback;
        return fallback;
    }
    TTF_Font* font = TTF_OpenFont((FontFolder() / kFaces[style]).string().c_str(), pixelSize);
    if (font == nullptr && style != 0) {
        // A missing sister face draws in the regular one.
        font = TTF_OpenFont((FontFolder() / kFaces[0]).string().c_str(), pixelSize);
    }
    fonts_[key] = font;
    return font;
}

// The reference stays valid while other texts are added, since unordered_map does not move its
// elements, but not past the EndFrame that drops the entry.
const TextCache::Entry& TextCache::Get(const std::string& text, int pixelSize, int style,
                                       int wrapWidth, Align align) {
    static const Entry none;
    if (text.empty()) {
        return none;
    }
    // Clamped before it enters the key, so sizes 300 and 400 share the entry for 256.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelSize) + ',' + std::to_string(style) + ',' +
           std::to_string(wrapWidth) + ',' + std::to_string(static_cast<int>(align));
    Slot& slot = entries_[key];
    slot.lastUsed = frame_;
    // A texture or a negative width means this key was settled earlier; a new slot has 0 for both.
    if (slot.entry.texture != 0 || slot.entry.width < 0) {
        return slot.entry.width < 0 ? none : slot.entry;
    }
    auto* font = static_cast<TTF_Font*>(FontFor(pixelSize, style));
    if (font != nullptr && !Covers(font, text)) {
        if (auto* fallback = static_cast<TTF_Font*>(FontFor(pixelSize, -1))) {
            // Set on every use, because bold and regular requests of one size share the same
            // fallback font.
            TTF_SetFontStyle(fallback, style & 1 ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
            font = fallback;
        }
    }
    if (font == nullptr) {
        slot.entry.width = -1;
        return none;
    }
    TTF_SetFontWrappedAlign(font, align == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
    if (rendered == nullptr) {
        slot.entry.width = -1;
        return none;
    }
    // On a little-endian machine ABGR8888 lies in memory as R, G, B, A, the byte order the upload
    // below expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        slot.entry.width = -1;
        return none;
    }
    // Surfaces run top-down, textures bottom-up.
    const int width = rgba->w;
    const int height = rgba->h;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < height; ++y) {
        // Source rows can be padded, so they step by pitch and the target by width * 4. With
        // height 3, row 0 lands in row 2.
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + width * 4,
                  pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    glGenTextures(1, &slot.entry.texture);
    glBindTexture(GL_TEXTURE_2D, slot.entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    slot.entry.width = width;
    slot.entry.height = height;
    return slot.entry;
}

void TextCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](auto& item) {
        // An entry last used in frame 10 survives through frame 130 and goes at 131. Failed
        // entries age the same way, and GL ignores their texture name 0.
        if (frame_ - item.second.lastUsed <= kKeepFrames) {
            return false;
        }
        glDeleteTextures(1, &item.second.entry.texture);
        return true;
    });
}

} // namespace engine
