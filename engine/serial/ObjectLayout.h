#pragma once

#include "engine/core/Reflection.h"
#include "engine/serial/JsonParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// What the object writer and reader agree on: the metadata keys and the text of
// enumeration values and of integers inside strings (object numbers, dictionary keys).
class ObjectLayout {
public:
    // Object graphs this deep or deeper are neither written nor read. A value level prints
    // as at most two text levels (a container and the "$content" object around it), so what
    // is read can be written again and what is written parses again.
    static constexpr int MaxDepth = JsonParser::MaxDepth / 2;

    // "$type", "$ref", "$id", "$version" or "$content".
    [[nodiscard]] static bool IsMetadataKey(std::string_view key);

    // The member name of `value`; for a bit-flag set the names of every member sharing a bit
    // with it, joined by ","; the decimal value when no names cover it.
    [[nodiscard]] static std::string EnumText(const TypeInfo& type, std::int64_t value);
    // Member names separated by "," (or integers), or-ed together; false for an unknown name.
    [[nodiscard]] static bool ParseEnumText(const TypeInfo& type, std::string_view text,
                                            std::int64_t& value);
    // The nodes of a tree, itself included: the weight of a shared value.
    [[nodiscard]] static std::size_t NodeCount(const JsonValue& node);
    // The containers around the deepest node of a tree, as the parser counts them.
    [[nodiscard]] static int TextDepth(const JsonValue& node);
    // A decimal integer with an optional "+"; the whole text must be the number.
    [[nodiscard]] static bool ParseInteger(std::string_view text, std::int64_t& value);
};

} // namespace engine
