#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// Text drawn into textures with SDL_ttf: every font name the game uses ("Arial" and the
// rest) is DejaVu Sans, bold and italic from its sister files; a text with characters it
// lacks (Chinese) is drawn in WenQuanYi Micro Hei when that is installed. A text is rendered once
// per size, style, wrap width and alignment and kept while it is drawn; entries not drawn for a
// while are dropped. Needs a current GL context and SDL_ttf initialised.
class TextCache {
public:
    enum class Align { Left, Center, Right };

    struct Entry {
        unsigned texture = 0;
        int width = 0;
        int height = 0;
    };

    // The folder the font files are looked for in.
    static std::filesystem::path FontFolder();
    // Null with `error` naming the missing font file when the regular face does not open.
    static std::unique_ptr<TextCache> Open(std::string& error);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // White text in `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line breaks); an
    // entry without texture for empty text or a failure.
    const Entry& Get(const std::string& text, int pixelSize, int style, int wrapWidth, Align align);
    // Ends a frame: drops what was not drawn for a while.
    void EndFrame();

private:
    struct Slot {
        Entry entry;
        std::int64_t lastUsed = 0;
    };

    TextCache() = default;
    void* FontFor(int pixelSize, int style);

    std::unordered_map<std::string, Slot> entries_;
    std::unordered_map<int, void*>
        fonts_; // size * 8 + style + 1 (style -1: the fallback) -> TTF_Font
    std::int64_t frame_ = 0;
};

} // namespace engine
