#pragma once

#include "engine/core/Reflection.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// What the object writer and reader agree on: the metadata keys and the text of
// enumeration values and of integers inside strings (object numbers, dictionary keys).
class ObjectLayout {
public:
    // Object graphs deeper than this are neither written nor read.
    static constexpr int MaxDepth = 256;

    // "$type", "$ref", "$id", "$version" or "$content".
    [[nodiscard]] static bool IsMetadataKey(std::string_view key);

    // The member name of `value`; for a bit-flag set the names of every member sharing a bit
    // with it, joined by ","; the decimal value when no names cover it.
    [[nodiscard]] static std::string EnumText(const TypeInfo& type, std::int64_t value);
    // Member names separated by "," (or integers), or-ed together; false for an unknown name.
    [[nodiscard]] static bool ParseEnumText(const TypeInfo& type, std::string_view text,
                                            std::int64_t& value);
    // A decimal integer with an optional "+"; the whole text must be the number.
    [[nodiscard]] static bool ParseInteger(std::string_view text, std::int64_t& value);
};

} // namespace engine
