#include "engine/serial/JsonPrinter.h"

#include "engine/serial/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

void AppendUnit(std::string& out, unsigned unit) {
    const char escape[6] = {'\\',
                            'u',
                            HexDigits[(unit >> 12) & 0xF],
                            HexDigits[(unit >> 8) & 0xF],
                            HexDigits[(unit >> 4) & 0xF],
                            HexDigits[unit & 0xF]};
    out.append(escape, 6);
}

// A byte that is not part of valid UTF-8 prints as the lone low surrogate 0xDC00 + byte
// (0xDC80 to 0xDCFF), which the reader turns back into that byte: every text, valid UTF-8
// or not, reads back as the same bytes, so two different dictionary keys never print alike.
constexpr unsigned ByteEscapeBase = 0xDC00;

// Utf8::Decode also yields the replacement character for a valid U+FFFD, in three bytes.
bool IsInvalidAt(std::string_view text, std::size_t at, std::size_t next) {
    return next == at + 1 && static_cast<unsigned char>(text[at]) >= 0x80;
}

// A lone surrogate kept in its three-byte form prints as its bytes where its own escape
// would read back as something else: a low one that looks like an escaped byte, or a high
// one followed by anything whose text begins with a low surrogate (they would pair).
bool PrintsAsBytes(std::string_view text, char32_t codePoint, std::size_t next) {
    if (codePoint >= 0xDC80 && codePoint <= 0xDCFF) {
        return true;
    }
    if (codePoint < 0xD800 || codePoint > 0xDBFF || next >= text.size() ||
        static_cast<unsigned char>(text[next]) < 0x80) {
        return false;
    }
    std::size_t after = next;
    const char32_t following = Utf8::Decode(text, after);
    return IsInvalidAt(text, next, after) || (following >= 0xD800 && following <= 0xDFFF);
}

bool NeedsEscape(unsigned char c) {
    return c == '"' || c == '\\' || c == 0 || c == '\a' || c == '\b' || c == '\t' || c == '\n' ||
           c == '\f' || c == '\r' || c >= 0x80;
}

void PrintNode(const JsonValue& value, std::string& out) {
    switch (value.Kind()) {
    case JsonKind::Null:
        out.append("null");
        break;
    case JsonKind::Bool:
        out.append(value.AsBool() ? "true" : "false");
        break;
    case JsonKind::Integer: {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.AsInteger());
        out.append(buffer, result.ptr);
        break;
    }
    case JsonKind::Float:
        JsonPrinter::AppendDouble(out, value.AsFloat());
        break;
    case JsonKind::String:
        JsonPrinter::AppendString(out, value.AsString());
        break;
    case JsonKind::Array: {
        out.push_back('[');
        bool first = true;
        for (const JsonValue& item : value.AsArray()) {
            if (!first) {
                out.push_back(',');
            }
            first = false;
            PrintNode(item, out);
        }
        out.push_back(']');
        break;
    }
    case JsonKind::Object: {
        out.push_back('{');
        bool first = true;
        for (const auto& [key, item] : value.AsObject()) {
            if (!first) {
                out.push_back(',');
            }
            first = false;
            // Escaped like strings: a key holding a quote must not break the text.
            JsonPrinter::AppendString(out, key);
            out.push_back(':');
            PrintNode(item, out);
        }
        out.push_back('}');
        break;
    }
    }
}

} // namespace

std::string JsonPrinter::Print(const JsonValue& value) {
    std::string out;
    Print(value, out);
    return out;
}

void JsonPrinter::Print(const JsonValue& value, std::string& out) {
    PrintNode(value, out);
}

void JsonPrinter::AppendString(std::string& out, std::string_view text) {
    out.push_back('"');
    std::size_t clean = 0;
    while (clean < text.size() && !NeedsEscape(static_cast<unsigned char>(text[clean]))) {
        ++clean;
    }
    out.append(text.data(), clean);
    std::size_t i = clean;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case 0:
                out.append("\\0");
                break;
            case '\a':
                out.append("\\a");
                break;
            case '\b':
                out.append("\\b");
                break;
            case '\t':
                out.append("\\t");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\f':
                out.append("\\f");
                break;
            case '\r':
                out.append("\\r");
                break;
            default:
                out.push_back(static_cast<char>(c));
                break;
            }
            continue;
        }
        const std::size_t at = i;
        const char32_t codePoint = Utf8::Decode(text, i);
        if (codePoint >= 0x10000) {
            const char32_t v = codePoint - 0x10000;
            AppendUnit(out, 0xD800 + (v >> 10));
            AppendUnit(out, 0xDC00 + (v & 0x3FF));
        } else if (IsInvalidAt(text, at, i) || PrintsAsBytes(text, codePoint, i)) {
            for (std::size_t b = at; b < i; ++b) {
                AppendUnit(out, ByteEscapeBase + static_cast<unsigned char>(text[b]));
            }
        } else {
            AppendUnit(out, codePoint);
        }
    }
    out.push_back('"');
}

void JsonPrinter::AppendDouble(std::string& out, double value) {
    if (std::isnan(value)) {
        out.append("NaN");
        return;
    }
    if (std::isinf(value)) {
        out.append(value > 0 ? "Infinity" : "-Infinity");
        return;
    }
    if (value == 0) {
        out.append(std::signbit(value) ? "-0.0" : "0.0");
        return;
    }
    // 15 significant digits, correctly rounded, unless that text reads back as another
    // double (or overflows, as the largest doubles do): then the shortest digits that do.
    char buffer[40];
    if (std::fabs(value) >= std::numeric_limits<double>::min()) {
        // For a normal double that is simply the shortest digits that read back: it lies
        // closer to them than the 15-digit grid's spacing, so when they number 15 or fewer
        // they are the 15-digit rounding (zeros trimmed), and when they need more the
        // 15-digit rounding does not read back.
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
        AppendScientific(out,
                         std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
        return;
    }
    const std::size_t start = out.size();
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    AppendScientific(out, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    double back = 0;
    const auto [end, error] = std::from_chars(out.data() + start, out.data() + out.size(), back);
    if (error == std::errc() && end == out.data() + out.size() && back == value) {
        return;
    }
    out.resize(start);
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    AppendScientific(out, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

void JsonPrinter::AppendScientific(std::string& out, std::string_view scientific) {
    // d[.ddd]e±XX
    const char* p = scientific.data();
    const char* const last = p + scientific.size();
    const bool negative = *p == '-';
    if (negative) {
        ++p;
    }
    char digits[24];
    int count = 0;
    digits[count++] = *p++;
    if (*p == '.') {
        ++p;
    }
    while (*p != 'e') {
        digits[count++] = *p++;
    }
    ++p; // 'e'
    int exponent = 0;
    std::from_chars(*p == '+' ? p + 1 : p, last, exponent);
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }

    // Digits alone (a whole number) get ".0", so the text reads back as a float.
    bool whole = false;
    if (negative) {
        out.push_back('-');
    }
    if (exponent > -5 && exponent < 15) {
        if (exponent < 0) {
            out.append("0.");
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out.append(digits, static_cast<std::size_t>(count));
        } else {
            const int integral = exponent + 1;
            if (count <= integral) {
                out.append(digits, static_cast<std::size_t>(count));
                out.append(static_cast<std::size_t>(integral - count), '0');
                whole = true;
            } else {
                out.append(digits, static_cast<std::size_t>(integral));
                out.push_back('.');
                out.append(digits + integral, static_cast<std::size_t>(count - integral));
            }
        }
    } else {
        out.push_back(digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(digits + 1, static_cast<std::size_t>(count - 1));
        }
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) {
            out.push_back('0');
        }
        char exponentDigits[8];
        const auto written =
            std::to_chars(exponentDigits, exponentDigits + sizeof exponentDigits, magnitude);
        out.append(exponentDigits, written.ptr);
    }
    if (whole) {
        out.append(".0");
    }
}

std::string JsonPrinter::FormatDouble(double value) {
    std::string out;
    AppendDouble(out, value);
    return out;
}

double JsonPrinter::WidenFloat(float value) {
    if (std::isnan(value) || std::isinf(value)) {
        return value;
    }
    // 7 significant digits when they narrow back to the same float, else 15 (which always
    // do): either way a double whose 15-digit text is the whole story.
    for (const int digits : {7, 15}) {
        char buffer[32];
        const auto written =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                          std::chars_format::scientific, digits - 1);
        double rounded = 0;
        std::from_chars(buffer, written.ptr, rounded);
        if (static_cast<float>(rounded) == value) {
            return rounded;
        }
    }
    return value;
}

} // namespace engine
