/*
 * Converts integers and enumeration values between numbers and text, and measures value trees by
 * recursion. The functions keep no state between calls, and the parsers report bad text by
 * returning false. EnumText falls back on decimal digits when names do not suffice, and
 * ParseEnumText accepts them through ParseInteger.
 */
#include "engine/serial/ObjectLayout.h"

#include "engine/core/TextCompare.h"

#include <algorithm>
#include <charconv>

namespace engine {

namespace {

const std::string_view MetadataKeys[] = {"$type", "$ref", "$id", "$version", "$content"};

} // namespace

std::size_t ObjectLayout::NodeCount(const JsonValue& node) {
    // Keys are not counted: [1, {"a": 2}] gives 4, for the array, the 1, the object and the 2.
    std::size_t count = 1;
    if (node.IsArray()) {
        for (const JsonValue& item : node.AsArray()) {
            count += NodeCount(item);
        }
    } else if (node.IsObject()) {
        for (const auto& [key, item] : node.AsObject()) {
            count += NodeCount(item);
        }
    }
    return count;
}

bool ObjectLayout::IsMetadataKey(std::string_view key) {
    for (std::string_view metadata : MetadataKeys) {
        if (key == metadata) {
            return true;
        }
    }
    return false;
}

int ObjectLayout::TextDepth(const JsonValue& node) {
    int deepest = 0;
    if (node.IsArray()) {
        for (const JsonValue& item : node.AsArray()) {
            deepest = std::max(deepest, TextDepth(item));
        }
        // An empty container still counts as one level, a scalar as none: [] gives 1 and [[5]]
        // gives 2.
        return deepest + 1;
    }
    if (node.IsObject()) {
        for (const auto& [key, item] : node.AsObject()) {
            deepest = std::max(deepest, TextDepth(item));
        }
        return deepest + 1;
    }
    return 0;
}

bool ObjectLayout::ParseInteger(std::string_view text, std::int64_t& value) {
    // std::from_chars accepts a minus sign but no plus sign, so the plus is taken off first.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text such as "12x" returns false although value already holds 12, so callers must not use
    // value after a failure.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::string ObjectLayout::EnumText(const TypeInfo& type, std::int64_t value) {
    if (const EnumMember* exact = type.FindMember(value); exact != nullptr && !type.IsFlags()) {
        return exact->name;
    }
    if (type.IsFlags()) {
        if (value == 0) {
            const EnumMember* none = type.FindMember(value);
            return none != nullptr ? none->name : "0";
        }
        std::string names;
        std::int64_t covered = 0;
        for (const EnumMember& member : type.Members()) {
            if ((member.value & value) != 0) {
                if (!names.empty()) {
                    names.push_back(',');
                }
                names.append(member.name);
                covered |= member.value;
            }
        }
        // With members 1 and 2, the value 5 is covered only in bit 1, so the names are given up
        // and "5" is returned.
        if ((covered & value) == value) {
            return names;
        }
    }
    return std::to_string(value);
}

bool ObjectLayout::ParseEnumText(const TypeInfo& type, std::string_view text, std::int64_t& value) {
    value = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        // On the last part comma is npos, and substr then takes the rest of the text.
        const std::string_view part = Trim(text.substr(0, comma));
        std::int64_t partValue = 0;
        if (const EnumMember* member = type.FindMember(part)) {
            partValue = member->value;
        } else if (!ParseInteger(part, partValue)) {
            return false;
        }
        value |= partValue;
        if (comma == std::string_view::npos) {
            return true;
        }
        text.remove_prefix(comma + 1);
    }
}

} // namespace engine
