#include "engine/serial/JsonPrinter.h"

#include "engine/serial/Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

// The longest number WriteScientific writes: a sign, 17 digits, "0." and four zeros, or a
// point and an exponent of three digits with its sign and "E".
constexpr std::size_t MaxNumberLength = 32;

char* WriteScientific(char* out, std::string_view scientific);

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

// Bytes a string cannot print as they are: the quote, the backslash, the control characters
// with a short escape and everything above 0x7F.
constexpr std::array<bool, 256> NeedsEscape = [] {
    std::array<bool, 256> needs{};
    for (const char c : {'"', '\\', '\0', '\a', '\b', '\t', '\n', '\f', '\r'}) {
        needs[static_cast<unsigned char>(c)] = true;
    }
    for (std::size_t c = 0x80; c < 0x100; ++c) {
        needs[c] = true;
    }
    return needs;
}();

// Appends to a string through a raw cursor into its storage: the string is grown ahead in
// large steps and cut to the written length at the end, so each byte costs a store instead
// of a push_back's size check and possible reallocation.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out), start_(out.size()) {}
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() { out_.resize(Used()); }

    // Room for `count` more bytes at the cursor.
    char* Room(std::size_t count) {
        if (static_cast<std::size_t>(end_ - p_) < count) {
            Grow(count);
        }
        return p_;
    }
    void Advance(char* to) { p_ = to; }

    void Put(char c) {
        *Room(1) = c;
        ++p_;
    }
    void Put(std::string_view text) {
        char* at = Room(text.size());
        std::memcpy(at, text.data(), text.size());
        p_ = at + text.size();
    }

    void Unit(unsigned unit) {
        char* at = Room(6);
        at[0] = '\\';
        at[1] = 'u';
        at[2] = HexDigits[(unit >> 12) & 0xF];
        at[3] = HexDigits[(unit >> 8) & 0xF];
        at[4] = HexDigits[(unit >> 4) & 0xF];
        at[5] = HexDigits[unit & 0xF];
        p_ = at + 6;
    }

    void String(std::string_view text);
    void Escape(std::string_view text, std::size_t& i);
    void Double(double value);
    void Node(const JsonValue& value);

private:
    [[nodiscard]] std::size_t Used() const {
        return p_ == nullptr ? start_ : static_cast<std::size_t>(p_ - out_.data());
    }
    // Grows by at least what this writer wrote so far, so the zero-filled room costs no more
    // than the writing, even for many short appends to one long string.
    void Grow(std::size_t count);

    std::string& out_;
    std::size_t start_;
    char* p_ = nullptr;
    char* end_ = nullptr;
};

void Writer::Grow(std::size_t count) {
    const std::size_t used = Used();
    out_.resize(used + std::max({count, used - start_, std::size_t{64}}));
    p_ = out_.data() + used;
    end_ = out_.data() + out_.size();
}

void Writer::Node(const JsonValue& value) {
    switch (value.Kind()) {
    case JsonKind::Null:
        Put("null");
        break;
    case JsonKind::Bool:
        Put(value.AsBool() ? std::string_view("true") : std::string_view("false"));
        break;
    case JsonKind::Integer: {
        char* at = Room(20);
        p_ = std::to_chars(at, at + 20, value.AsInteger()).ptr;
        break;
    }
    case JsonKind::Float:
        Double(value.AsFloat());
        break;
    case JsonKind::String:
        String(value.AsString());
        break;
    case JsonKind::Array: {
        Put('[');
        bool first = true;
        for (const JsonValue& item : value.AsArray()) {
            if (!first) {
                Put(',');
            }
            first = false;
            Node(item);
        }
        Put(']');
        break;
    }
    case JsonKind::Object: {
        Put('{');
        bool first = true;
        for (const auto& [key, item] : value.AsObject()) {
            if (!first) {
                Put(',');
            }
            first = false;
            // Escaped like strings: a key holding a quote must not break the text.
            String(key);
            Put(':');
            Node(item);
        }
        Put('}');
        break;
    }
    }
}

void Writer::String(std::string_view text) {
    // Room for the quotes and the text as it is; an escape asks for more as it comes. Bytes
    // that print as they are are copied while they are checked, in the one pass.
    char* out = Room(text.size() + 2);
    *out++ = '"';
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !NeedsEscape[static_cast<unsigned char>(text[i])]) {
            *out++ = text[i++];
        }
        if (i == text.size()) {
            break;
        }
        p_ = out;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            switch (c) {
            case '"':
                Put("\\\"");
                break;
            case '\\':
                Put("\\\\");
                break;
            case 0:
                Put("\\0");
                break;
            case '\a':
                Put("\\a");
                break;
            case '\b':
                Put("\\b");
                break;
            case '\t':
                Put("\\t");
                break;
            case '\n':
                Put("\\n");
                break;
            case '\f':
                Put("\\f");
                break;
            default: // '\r'
                Put("\\r");
                break;
            }
        } else {
            Escape(text, i);
        }
        out = Room(text.size() - i + 1);
    }
    *out++ = '"';
    p_ = out;
}

// The character at text[i], above 0x7F, as UTF-16 escapes; i moves past it.
void Writer::Escape(std::string_view text, std::size_t& i) {
    const std::size_t at = i;
    const char32_t codePoint = Utf8::Decode(text, i);
    if (codePoint >= 0x10000) {
        const char32_t v = codePoint - 0x10000;
        Unit(0xD800 + (v >> 10));
        Unit(0xDC00 + (v & 0x3FF));
    } else if (IsInvalidAt(text, at, i) || PrintsAsBytes(text, codePoint, i)) {
        for (std::size_t b = at; b < i; ++b) {
            Unit(ByteEscapeBase + static_cast<unsigned char>(text[b]));
        }
    } else {
        Unit(codePoint);
    }
}

// Writes a number given as to_chars' scientific text in the general layout: fixed notation
// for decimal exponents from -5 to 14, else "E" with a sign and two digits; ".0" on whole
// numbers. At most MaxNumberLength bytes; returns the end.
char* WriteScientific(char* out, std::string_view scientific) {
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
        *out++ = '-';
    }
    if (exponent > -5 && exponent < 15) {
        if (exponent < 0) {
            *out++ = '0';
            *out++ = '.';
            out = std::fill_n(out, -exponent - 1, '0');
            out = std::copy_n(digits, count, out);
        } else {
            const int integral = exponent + 1;
            if (count <= integral) {
                out = std::copy_n(digits, count, out);
                out = std::fill_n(out, integral - count, '0');
                whole = true;
            } else {
                out = std::copy_n(digits, integral, out);
                *out++ = '.';
                out = std::copy_n(digits + integral, count - integral, out);
            }
        }
    } else {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            out = std::copy_n(digits + 1, count - 1, out);
        }
        *out++ = 'E';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) {
            *out++ = '0';
        }
        out = std::to_chars(out, out + 3, magnitude).ptr;
    }
    if (whole) {
        *out++ = '.';
        *out++ = '0';
    }
    return out;
}

void Writer::Double(double value) {
    if (std::isnan(value)) {
        Put("NaN");
        return;
    }
    if (std::isinf(value)) {
        Put(value > 0 ? std::string_view("Infinity") : std::string_view("-Infinity"));
        return;
    }
    if (value == 0) {
        Put(std::signbit(value) ? std::string_view("-0.0") : std::string_view("0.0"));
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
        p_ = WriteScientific(
            Room(MaxNumberLength),
            std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
        return;
    }
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    char text[MaxNumberLength];
    const char* textEnd = WriteScientific(
        text, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    double back = 0;
    const auto [end, error] = std::from_chars(text, textEnd, back);
    if (error != std::errc() || end != textEnd || back != value) {
        result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
        textEnd = WriteScientific(
            text, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    }
    Put(std::string_view(text, static_cast<std::size_t>(textEnd - text)));
}

} // namespace

std::string JsonPrinter::Print(const JsonValue& value) {
    std::string out;
    Print(value, out);
    return out;
}

void JsonPrinter::Print(const JsonValue& value, std::string& out) {
    Writer(out).Node(value);
}

void JsonPrinter::AppendString(std::string& out, std::string_view text) {
    Writer(out).String(text);
}

void JsonPrinter::AppendDouble(std::string& out, double value) {
    Writer(out).Double(value);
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
