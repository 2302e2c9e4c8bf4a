#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PreferenceValue = std::variant<std::string, std::int32_t, float>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// The preference file's text format. One entry a line, fields split by tabs:
//
//   robotcity-prefs 1
//   s <key> <value>        string; key and value escaped
//   i <key> <decimal>      32-bit integer
//   f <key> <8 hex digits> float by its bits, so every value (NaN payloads, -0) comes back
//   end <count> <16 hex digits>
//
// Escaping turns '\' into "\\" and control bytes (tab and newline among them) into "\xHH";
// other bytes, UTF-8 included, stay as they are. The end line holds the entry count and a
// 64-bit FNV-1a checksum of every byte before it, so a cut or altered file is caught.
class PrefsFile {
public:
    static constexpr int Version = 1;

    struct DecodeResult {
        bool ok = false;
        std::string error; // why the text was rejected, when !ok
        PreferenceMap values;
    };

    [[nodiscard]] static std::string Encode(const PreferenceMap& values);
    [[nodiscard]] static DecodeResult Decode(std::string_view text);
};

} // namespace engine
