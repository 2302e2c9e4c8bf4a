/*
 * Measures text from fixed per-character metrics to answer layout queries about width, line count
 * and height. The instance getters take the parsed text first and pass it with the font size to
 * the static functions, which split it at newlines and add up advances. Height is the line count
 * times the line height, so with wrapping on it depends on the rectangle's width. No measurement
 * is cached; a getter works from the fields as they are when it is called.
 */
#include "engine/ui/Text.h"

#include "engine/serial/Utf8.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

namespace {

// Both ends of each range are included. A character in them takes a full font size and lets
// CountLines break on either side of it. The range from 0xFF00 stops at 0xFF60, so halfwidth
// katakana, which follow it, count as narrow.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// The returned views point into the caller's text, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Going one past the last character closes the final line, so the result has at least one
    // entry: "" gives one empty line and "a\n" gives "a" and "".
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

float LineWidth(std::string_view line, int fontSize) {
    float width = 0.0f;
    // Decode moves i past the character it reads, so the loop has no step of its own.
    for (std::size_t i = 0; i < line.size();) {
        width += Text::Advance(Utf8::Decode(line, i), fontSize);
    }
    return width;
}

} // namespace

float Text::Advance(char32_t character, int fontSize) {
    // With no width for a carriage return, "\r\n" text measures the same as "\n" text.
    if (character == '\r') {
        return 0.0f;
    }
    // At font size 20 a Latin letter advances 11 and a CJK character 20.
    return static_cast<float>(fontSize) * (IsWide(character) ? 1.0f : 0.55f);
}

float Text::LineHeight(int fontSize, float lineSpacing) {
    return static_cast<float>(fontSize) * 1.15f * lineSpacing;
}

float Text::MeasureWidth(std::string_view text, int fontSize) {
    float widest = 0.0f;
    for (std::string_view line : SplitLines(text)) {
        widest = std::max(widest, LineWidth(line, fontSize));
    }
    return widest;
}

// Fills lines greedily, token by token. At size 10 and width 20, "ab cd" puts "ab" at 11 and the
// space at 16.5; "cd" would reach 27.5, so it opens a second line.
int Text::CountLines(std::string_view text, int fontSize, float width) {
    int lines = 0;
    for (std::string_view line : SplitLines(text)) {
        ++lines;
        float x = 0.0f;
        std::size_t i = 0;
        while (i < line.size()) {
            // A token is a space, a wide character (both may break a line) or a word.
            std::size_t next = i;
            const char32_t first = Utf8::Decode(line, next);
            std::vector<float> advances{Advance(first, fontSize)};
            if (first != ' ' && !IsWide(first)) {
                while (next < line.size()) {
                    // Decoding through a copy looks ahead without consuming, so the space or wide
                    // character that ends a word is left to start the next token.
                    std::size_t peek = next;
                    const char32_t c = Utf8::Decode(line, peek);
                    if (c == ' ' || IsWide(c)) {
                        break;
                    }
                    advances.push_back(Advance(c, fontSize));
                    next = peek;
                }
            }
            i = next;
            float tokenWidth = 0.0f;
            for (float advance : advances) {
                tokenWidth += advance;
            }
            if (first == ' ') {
                // Trailing spaces add no line, but the next word is tested against the widened x.
                x += tokenWidth; // spaces hang past the edge
                continue;
            }
            // The x > 0 test keeps a token that already starts a line from opening another, which
            // would count an empty line before an overlong word.
            if (x > 0.0f && x + tokenWidth > width) {
                ++lines;
                x = 0.0f;
            }
            if (tokenWidth <= width) {
                x += tokenWidth;
                continue;
            }
            // A word longer than the line breaks between characters.
            for (float advance : advances) {
                // Each line takes at least one character, even when the width is smaller than
                // that. Five Latin letters at size 10 in a width of 12 fit two to a line and give
                // three lines.
                if (x > 0.0f && x + advance > width) {
                    ++lines;
                    x = 0.0f;
                }
                x += advance;
            }
        }
    }
    return std::max(lines, 1);
}

// Only the tag's name is checked, case-sensitively, and tags need not be paired: "<b>Hi</b>" gives
// "Hi", while "<x>" and a '<' with no '>' after it stay in the text.
std::string Text::StripRichText(std::string_view text) {
    static constexpr std::array<std::string_view, 6> tags = {"b",     "i",        "size",
                                                             "color", "material", "quad"};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                if (!tag.empty() && tag.front() == '/') {
                    tag.remove_prefix(1);
                }
                // Cuts a value off the name, so "color=red" gives "color". Without '=' the search
                // gives npos and the whole tag is the name.
                const std::string_view name = tag.substr(0, tag.find('='));
                if (std::find(tags.begin(), tags.end(), name) != tags.end()) {
                    // Stops on the '>' itself; the loop's own step then moves past it.
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

std::string Text::GetParsedText() const {
    return supportRichText ? StripRichText(text_) : text_;
}

float Text::preferredWidth() const {
    return MeasureWidth(GetParsedText(), fontSize);
}

int Text::lineCount() const {
    const std::string shown = GetParsedText();
    // Without wrapping, or without a rectangle to give a width, only the newlines make lines.
    if (horizontalOverflow == HorizontalWrapMode::Overflow || rectTransform() == nullptr) {
        return static_cast<int>(SplitLines(shown).size());
    }
    return CountLines(shown, fontSize, rectTransform()->rect().width);
}

// A field that the preferred sizes read has to be added here too, or changing it would leave the
// hash as it was.
bool Text::AddLayoutInputs(LayoutHash& hash) const {
    // The sizes follow from these and the rectangle's width (wrapping).
    hash.Add(static_cast<std::uint64_t>(std::hash<std::string>{}(text_)));
    hash.Add(supportRichText);
    hash.Add(fontSize);
    hash.Add(lineSpacing);
    hash.Add(static_cast<int>(horizontalOverflow));
    return true;
}

float Text::preferredHeight() const {
    return static_cast<float>(lineCount()) * LineHeight(fontSize, lineSpacing);
}

} // namespace engine::ui
