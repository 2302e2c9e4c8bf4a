// Feeds arbitrary bytes to the preference file's decoder: as they are, with a valid end line
// put after them (so the checksum does not stop every input at the last step), and read as
// a map to encode. Any crash, sanitizer report or broken invariant (abort) is a finding.

#include "engine/prefs/PrefsFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using engine::PreferenceMap;
using engine::PrefsFile;

// Bitwise for floats: NaN payloads and -0 come back as they went in.
bool Same(const PreferenceMap& a, const PreferenceMap& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
        if (left->first != right->first || left->second.index() != right->second.index()) {
            return false;
        }
        if (const auto* number = std::get_if<float>(&left->second)) {
            if (std::bit_cast<std::uint32_t>(*number) !=
                std::bit_cast<std::uint32_t>(std::get<float>(right->second))) {
                return false;
            }
        } else if (left->second != right->second) {
            return false;
        }
    }
    return true;
}

// What the writer produces reads back as the same map, and writing that again gives the
// same text.
void CheckRoundTrip(const PreferenceMap& values) {
    const std::string text = PrefsFile::Encode(values);
    const PrefsFile::DecodeResult decoded = PrefsFile::Decode(text);
    if (!decoded.ok || !Same(decoded.values, values) || PrefsFile::Encode(decoded.values) != text) {
        std::abort();
    }
}

void CheckDecode(std::string_view text) {
    const PrefsFile::DecodeResult decoded = PrefsFile::Decode(text);
    if (!decoded.ok) {
        if (decoded.error.empty() || !decoded.values.empty()) {
            std::abort(); // a refusal always says why and hands out nothing
        }
        return;
    }
    CheckRoundTrip(decoded.values);
}

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The input up to its last line break, closed by the end line a writer would put there.
std::string WithEndLine(std::string_view text) {
    const std::size_t last = text.rfind('\n');
    if (last == std::string_view::npos) {
        return {};
    }
    std::string body(text.substr(0, last + 1));
    std::size_t lines = 0;
    for (std::size_t i = body.find('\n') + 1; i < body.size(); ++i) {
        lines += body[i] == '\n' ? 1 : 0;
    }
    static constexpr char Digits[] = "0123456789abcdef";
    std::string checksum;
    const std::uint64_t hash = Fnv1a(body);
    for (int shift = 60; shift >= 0; shift -= 4) {
        checksum += Digits[(hash >> shift) & 0xf];
    }
    return body + "end\t" + std::to_string(lines) + "\t" + checksum + "\n";
}

PreferenceMap MapFrom(FuzzedDataProvider& data) {
    PreferenceMap values;
    while (data.remaining_bytes() > 0 && values.size() < 64) {
        const int kind = data.ConsumeIntegralInRange(0, 2);
        std::string key = data.ConsumeRandomLengthString(64);
        if (kind == 0) {
            values.insert_or_assign(std::move(key), data.ConsumeRandomLengthString(256));
        } else if (kind == 1) {
            values.insert_or_assign(std::move(key), data.ConsumeIntegral<std::int32_t>());
        } else {
            values.insert_or_assign(std::move(key),
                                    std::bit_cast<float>(data.ConsumeIntegral<std::uint32_t>()));
        }
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckDecode(text);
    if (const std::string closed = WithEndLine(text); !closed.empty()) {
        CheckDecode(closed);
    }
    FuzzedDataProvider provider(data, size);
    CheckRoundTrip(MapFrom(provider));
    return 0;
}
