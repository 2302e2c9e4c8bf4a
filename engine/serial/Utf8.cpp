/*
 * Converts between code points and UTF-8 bytes one sequence at a time, and measures white space
 * outside ASCII. Nothing is kept between calls: the caller owns the string and the index, and a
 * loop over Decode ends because each call moves the index forward by at least one byte. Surrogate
 * code points pass through Append and Decode as ordinary three-byte sequences.
 */
#include "engine/serial/Utf8.h"

namespace engine {

void Utf8::Append(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        // U+00E9 gives 0xC3 (0xC0 with the top bits, 3) and then 0xA9 (0x80 with the low six bits,
        // 0x29).
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// The index must be below text.size() on entry, since the lead byte is read before any length
// check.
char32_t Utf8::Decode(std::string_view text, std::size_t& index) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    // Smallest code point that needs this length. It rejects overlong forms: C0 80 decodes to 0,
    // which is below 0x80.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++index;
        return Replacement;
    }
    if (index + length > text.size()) {
        ++index;
        return Replacement;
    }
    for (std::size_t i = 1; i < length; ++i) {
        // A broken sequence consumes its lead byte alone, so the byte that broke it is decoded
        // afresh: E2 41 yields Replacement and then 'A'.
        if (!IsContinuation(text[index + i])) {
            ++index;
            return Replacement;
        }
        codePoint = (codePoint << 6) | (byte(index + i) & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF) {
        ++index;
        return Replacement;
    }
    index += length;
    return codePoint;
}

std::size_t Utf8::SpaceLength(const char* at, const char* end) {
    const auto left = static_cast<std::size_t>(end - at);
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(at[i]); };
    // U+0085 and U+00A0 take two bytes, so they are tested before the three-byte minimum below;
    // otherwise one at the very end of the text would be missed.
    if (left >= 2 && b(0) == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) {
        return 2;
    }
    if (left < 3) {
        return 0;
    }
    if (b(0) == 0xE1 && b(1) == 0x9A && b(2) == 0x80) { // U+1680
        return 3;
    }
    // The lower bound on the third byte keeps a plain ASCII byte, which is also below 0x8A, from
    // matching.
    if (b(0) == 0xE2 && b(1) == 0x80 &&
        (b(2) <= 0x8A || b(2) == 0xA8 || b(2) == 0xA9 || b(2) == 0xAF) && b(2) >= 0x80) {
        return 3; // U+2000..U+200A, U+2028, U+2029, U+202F
    }
    if (b(0) == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) { // U+205F
        return 3;
    }
    if (b(0) == 0xE3 && b(1) == 0x80 && b(2) == 0x80) { // U+3000
        return 3;
    }
    return 0;
}

} // namespace engine
