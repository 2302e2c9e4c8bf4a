/*
 * Turns a preference map into checksummed text and back. Encode writes a header and one line per
 * entry, then closes with the entry count and a hash of all the text before that closing line.
 * Decode walks the same lines in order and hands back entries only once the closing line agrees
 * with what was read. Failures come back in the result with a reason, and no state is kept between
 * calls.
 */
#include "engine/prefs/PrefsFile.h"

#include <bit>
#include <charconv>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

constexpr std::string_view Magic = "robotcity-prefs";
constexpr char HexDigits[] = "0123456789abcdef";

// The cast to unsigned char matters: where char is signed, a byte above 0x7f would sign-extend and
// flip the upper hash bits, so the same file would hash differently across platforms. Overflow in
// the multiplication wraps by design.
std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Writes the highest digit first at a fixed width, keeping leading zeros: value 10 with 2 digits
// uses shifts 4 and 0 and gives "0a". Bits above the requested width are dropped.
void AppendHex(std::string& out, std::uint64_t value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += HexDigits[(value >> shift) & 0xf];
    }
}

void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A literal backslash is doubled so it cannot be mistaken for the start of a "\x" escape
        // when read back.
        if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            // A tab becomes "\x09" and a newline "\x0a". Decode depends on this, because it splits
            // lines and fields before it unescapes anything.
            out += "\\x";
            AppendHex(out, byte, 2);
        } else {
            out += c;
        }
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    // Uppercase digits are rejected too, since AppendHex never writes them.
    return -1;
}

// Exactly `digits` lowercase hex digits, as the writer produces.
bool ParseHex(std::string_view text, std::size_t digits, std::uint64_t& value) {
    if (text.size() != digits) {
        return false;
    }
    // On a bad digit, value keeps the part read so far, so callers use it only after a true
    // result. The widths in use go up to 16 digits, which exactly fill 64 bits.
    value = 0;
    for (const char c : text) {
        const int v = HexValue(c);
        if (v < 0) {
            return false;
        }
        value = (value << 4) | static_cast<std::uint64_t>(v);
    }
    return true;
}

bool Unescape(std::string_view text, std::string& out) {
    // Replaces the old contents, which lets Decode reuse one buffer for all lines. After a failure
    // it holds a partial result.
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            return false; // the writer never leaves a raw control byte
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            i += 1;
            continue;
        }
        std::uint64_t value = 0;
        // The escape takes four characters, so the last one, at i + 3, must exist. A cut "\x0"
        // fails here and is rejected below.
        if (i + 3 < text.size() && text[i + 1] == 'x' &&
            ParseHex(text.substr(i + 2, 2), 2, value)) {
            out += static_cast<char>(value);
            i += 3;
            continue;
        }
        return false;
    }
    return true;
}

template <typename T> bool ParseDecimal(std::string_view text, T& value) {
    if (text.empty()) {
        return false;
    }
    // from_chars ignores the locale and reports out-of-range numbers, so 2147483648 fails for a
    // 32-bit integer. Comparing end with the end of the text rejects trailing characters such as
    // "12abc".
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits "a\tb\tc" into exactly three fields.
bool SplitThree(std::string_view line, std::string_view (&fields)[3]) {
    const std::size_t first = line.find('\t');
    if (first == std::string_view::npos) {
        return false;
    }
    const std::size_t second = line.find('\t', first + 1);
    if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos) {
        return false;
    }
    // For "i\tlives\t3" the tabs are at 1 and 7, so the middle field starts at 2 and is 5 long.
    // Fields may be empty, which is how an empty string value is stored.
    fields[0] = line.substr(0, first);
    fields[1] = line.substr(first + 1, second - first - 1);
    fields[2] = line.substr(second + 1);
    return true;
}

// The result is built afresh, so entries parsed before the error are not passed on.
PrefsFile::DecodeResult Fail(std::string error) {
    PrefsFile::DecodeResult result;
    result.error = std::move(error);
    return result;
}

std::string LineError(std::size_t lineNumber, std::string_view what) {
    return "line " + std::to_string(lineNumber) + ": " + std::string(what);
}

} // namespace

std::string PrefsFile::Encode(const PreferenceMap& values) {
    std::string out;
    out.reserve(64 + values.size() * 32);
    out += Magic;
    out += ' ';
    out += std::to_string(Version);
    out += '\n';
    // The map iterates in key order, so equal maps give identical text.
    for (const auto& [key, value] : values) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            out += "s\t";
            AppendEscaped(out, key);
            out += '\t';
            AppendEscaped(out, *text);
        } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
            out += "i\t";
            AppendEscaped(out, key);
            out += '\t';
            out += std::to_string(*number);
        } else {
            out += "f\t";
            AppendEscaped(out, key);
            out += '\t';
            // 1.0f is written as "3f800000". Any alternative added to PreferenceValue needs its
            // own branch, because std::get<float> throws on another type.
            AppendHex(out, std::bit_cast<std::uint32_t>(std::get<float>(value)), 8);
        }
        out += '\n';
    }
    // Must be taken before the end line is appended: it covers the header and entries up to the
    // last newline, the same bytes Decode hashes.
    const std::uint64_t checksum = Fnv1a(out);
    out += "end\t";
    out += std::to_string(values.size());
    out += '\t';
    AppendHex(out, checksum, 16);
    out += '\n';
    return out;
}

PrefsFile::DecodeResult PrefsFile::Decode(std::string_view text) {
    if (text.empty()) {
        return Fail("the file is empty");
    }
    const std::size_t headerEnd = text.find('\n');
    if (headerEnd == std::string_view::npos) {
        return Fail("not a preferences file");
    }
    const std::string_view header = text.substr(0, headerEnd);
    const std::string expected = std::string(Magic) + ' ' + std::to_string(Version);
    if (header != expected) {
        // Only the error text depends on this: a header with another number is reported as an
        // unsupported version, anything else as a foreign file.
        int version = 0;
        if (header.starts_with(std::string(Magic) + ' ') &&
            ParseDecimal(header.substr(Magic.size() + 1), version)) {
            return Fail("format version " + std::to_string(version) + " is not supported");
        }
        return Fail("not a preferences file");
    }

    DecodeResult result;
    std::size_t position = headerEnd + 1;
    std::size_t lineNumber = 1;
    std::string key;
    std::string value;
    while (true) {
        ++lineNumber;
        // Each line needs its newline, the end line included, so a file that lost just its final
        // byte is reported as cut short.
        const std::size_t lineEnd = text.find('\n', position);
        if (lineEnd == std::string_view::npos) {
            return Fail("the file is cut short (no end line)");
        }
        const std::string_view line = text.substr(position, lineEnd - position);
        std::string_view fields[3];
        if (!SplitThree(line, fields)) {
            return Fail(LineError(lineNumber, "malformed entry"));
        }

        // A key called "end" causes no confusion, since keys are in the second field.
        if (fields[0] == "end") {
            std::size_t count = 0;
            std::uint64_t checksum = 0;
            if (!ParseDecimal(fields[1], count) || !ParseHex(fields[2], 16, checksum)) {
                return Fail(LineError(lineNumber, "malformed end line"));
            }
            if (lineEnd + 1 != text.size()) {
                return Fail("unexpected bytes after the end line");
            }
            // The checksum does not cover the end line itself, so the count is checked against the
            // entries actually parsed.
            if (count != result.values.size()) {
                return Fail("entry count does not match");
            }
            // position still points at the start of the end line here, so the hash stops just
            // before it.
            if (checksum != Fnv1a(text.substr(0, position))) {
                return Fail("checksum does not match");
            }
            result.ok = true;
            return result;
        }

        if (!Unescape(fields[1], key)) {
            return Fail(LineError(lineNumber, "bad escape in key"));
        }
        PreferenceValue parsed;
        if (fields[0] == "s") {
            if (!Unescape(fields[2], value)) {
                return Fail(LineError(lineNumber, "bad escape in value"));
            }
            // Copied rather than moved, so the buffer keeps its storage for the next string.
            parsed = value;
        } else if (fields[0] == "i") {
            std::int32_t number = 0;
            if (!ParseDecimal(fields[2], number)) {
                return Fail(LineError(lineNumber, "bad integer"));
            }
            parsed = number;
        } else if (fields[0] == "f") {
            std::uint64_t bits = 0;
            if (!ParseHex(fields[2], 8, bits)) {
                return Fail(LineError(lineNumber, "bad float"));
            }
            parsed = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        } else {
            return Fail(LineError(lineNumber, "unknown entry type"));
        }
        // emplace leaves an existing entry alone and reports false. Keys are compared after
        // unescaping, so two spellings of one key also count as a repeat.
        if (!result.values.emplace(key, std::move(parsed)).second) {
            return Fail(LineError(lineNumber, "key repeated"));
        }
        position = lineEnd + 1;
    }
}

} // namespace engine
