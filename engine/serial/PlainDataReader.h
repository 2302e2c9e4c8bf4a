#pragma once

#include "engine/serial/JsonValue.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads a text of the dialect as plain data: objects with their members in text order,
// arrays, numbers, booleans, texts and null, with the metadata resolved ("$content"
// unwrapped, "$ref" copied from its "$id"). Only plain kinds are built: a value whose
// "$type" names anything other than a number, boolean, text, untyped object, array or list
// of plain values, or dictionary from text to plain values, is left out (and noted in
// Warnings()), so a document cannot make this read build objects of the program's types.
// One instance serves one read.
class PlainDataReader {
public:
    // Copies made for "$ref" may add at most this many nodes.
    static constexpr std::size_t CopyBudget = 1'000'000;
    static constexpr int MaxDepth = 512;

    // The plain value of `node`; null when the value itself is left out.
    [[nodiscard]] JsonValue Read(const JsonValue& node);
    // Parses and reads; a text that does not parse throws JsonParseError.
    [[nodiscard]] static JsonValue Parse(std::string_view text);

    // Whether a "$type" name is one of the plain kinds.
    [[nodiscard]] static bool IsPlainType(std::string_view typeName);

    [[nodiscard]] const std::vector<std::string>& Warnings() const { return warnings_; }

private:
    // False when the value is left out.
    bool ReadValue(const JsonValue& node, JsonValue& out, int depth);
    bool Fail(std::string message);

    struct Registered {
        JsonValue value;
        bool open = true;
    };
    std::map<std::int64_t, Registered> registered_;
    std::size_t copiedNodes_ = 0;
    std::vector<std::string> warnings_;
};

} // namespace engine
