#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 helpers of the JSON dialect. Strings are UTF-8 in the program while escapes in a
// text count UTF-16 units; a lone surrogate is kept as its 3-byte form so it survives a
// round trip.
class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    static void Append(std::string& out, char32_t codePoint);
    // Decodes the sequence at text[index], advancing index by its length; an invalid or
    // truncated sequence yields Replacement and advances by one byte.
    [[nodiscard]] static char32_t Decode(std::string_view text, std::size_t& index);
    // Length of the Unicode white space (other than ASCII) starting at `at`, or 0.
    [[nodiscard]] static std::size_t SpaceLength(const char* at, const char* end);
    [[nodiscard]] static bool IsContinuation(char c) {
        return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    }
};

} // namespace engine
