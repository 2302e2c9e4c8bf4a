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
        const char32_t codePoint = Utf8::Decode(text, i);
        if (codePoint >= 0x10000) {
            const char32_t v = codePoint - 0x10000;
            AppendUnit(out, 0xD800 + (v >> 10));
            AppendUnit(out, 0xDC00 + (v & 0x3FF));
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
    // 15 significant digits, correctly rounded: d.dddddddddddddde±XX
    char buffer[40];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const char* p = buffer;
    const bool negative = *p == '-';
    if (negative) {
        ++p;
    }
    char digits[16];
    int count = 0;
    digits[count++] = *p++;
    ++p; // '.'
    while (*p != 'e') {
        digits[count++] = *p++;
    }
    ++p; // 'e'
    int exponent = 0;
    std::from_chars(*p == '+' ? p + 1 : p, result.ptr, exponent);
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }

    const std::size_t start = out.size();
    if (negative) {
        out.push_back('-');
    }
    if (exponent > -5 && exponent < 15) {
        if (exponent < 0) {
            out.append("0.");
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out.append(digits, static_cast<std::size_t>(count));
        } else {
            const int whole = exponent + 1;
            if (count <= whole) {
                out.append(digits, static_cast<std::size_t>(count));
                out.append(static_cast<std::size_t>(whole - count), '0');
            } else {
                out.append(digits, static_cast<std::size_t>(whole));
                out.push_back('.');
                out.append(digits + whole, static_cast<std::size_t>(count - whole));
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
    if (out.find_first_of(".eE", start) == std::string::npos) {
        out.append(".0");
    }
}

std::string JsonPrinter::FormatDouble(double value) {
    std::string out;
    AppendDouble(out, value);
    return out;
}

double JsonPrinter::WidenFloat(float value) {
    constexpr float largest = std::numeric_limits<float>::max();
    if (std::isnan(value) || std::isinf(value) || value == largest || value == -largest) {
        return value;
    }
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                       std::chars_format::scientific, 6);
    double rounded = 0;
    std::from_chars(buffer, written.ptr, rounded);
    return rounded;
}

} // namespace engine
