#pragma once

#include "engine/serial/JsonValue.h"

#include <stdexcept>
#include <string_view>

namespace engine {

// A text that does not parse. The message is "No input" for an empty text, otherwise it
// begins with "Error while parsing: " and ends with up to 50 characters of the text around
// the failure point.
class JsonParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lenient reader of the dialect: comments and any Unicode white space between tokens,
// trailing commas, elements separated by white space alone, NaN and the infinities; the first
// value is read and the rest of the text ignored. Keys repeated in one object are an error.
// A lone escape \udc80 to \udcff stands for the byte 0x80 to 0xFF, as the printer writes a
// byte that is not valid UTF-8.
class JsonParser {
public:
    // Deeper nesting is refused with a parse error instead of risking the stack.
    static constexpr int MaxDepth = 512;

    // Throws JsonParseError.
    [[nodiscard]] static JsonValue Parse(std::string_view text);
};

} // namespace engine
