/*
 * Reads a JSON-like text into a JsonValue by recursive descent over a single cursor, p_, that
 * moves from begin_ towards end_. ParseValue picks a method from the first byte of a value, and
 * arrays and objects call it again for what they hold, passing the depth along. Two quick paths,
 * PlainString and ParsePlainInteger, either take the whole token or return nothing with p_
 * unmoved, so the general path can start over at the same byte. Errors leave by exception through
 * Fail, with p_ or a saved start marking the spot shown in the message.
 */
#include "engine/serial/JsonParser.h"

#include "engine/serial/Utf8.h"

#include <array>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_set>

namespace engine {

namespace {

// Both limits count characters. The length is measured from the start of the context, so with a
// full 20 characters before the failure point, 30 remain for the text from that point on.
constexpr std::size_t ContextBefore = 20;
constexpr std::size_t ContextLength = 50;
// Objects with more keys than this check repeats through a hash set instead of a scan.
constexpr std::size_t ScanLimit = 16;

// SkipSpace consults CharClasses before this test is ever reached, so the two sets must agree: a
// space added only here would not be skipped when it comes first after a token.
bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\v' || c == '\f';
}

// What a byte can start, looked up once instead of compared against each case.
enum CharClass : std::uint8_t {
    // White space, a comment's '/' or a byte of a multi-byte character: SkipSpace must look.
    MaySkip = 1,
    // Ends the plain run of a string: the quote, an escape or a multi-byte character.
    EndsRun = 2,
    // Ends a number's token (a multi-byte character may be Unicode white space).
    EndsToken = 4,
};

constexpr std::array<std::uint8_t, 256> CharClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (const char c : {' ', '\n', '\r', '\t', '\v', '\f'}) {
        classes[static_cast<unsigned char>(c)] |= MaySkip | EndsToken;
    }
    classes['/'] |= MaySkip;
    classes['"'] |= EndsRun;
    classes['\\'] |= EndsRun;
    for (const char c : {',', '}', ']'}) {
        classes[static_cast<unsigned char>(c)] |= EndsToken;
    }
    // One byte of a multi-byte character cannot tell whether it is white space or valid, so all of
    // them stop the quick loops and leave the decision to code that decodes.
    for (std::size_t c = 0x80; c < 0x100; ++c) {
        classes[c] |= MaySkip | EndsRun | EndsToken;
    }
    return classes;
}();

// The cast matters where char is signed: a byte such as 0xC3 would otherwise become a negative
// index.
bool Is(char c, CharClass charClass) {
    return (CharClasses[static_cast<unsigned char>(c)] & charClass) != 0;
}

// Gives 0 to 15, or -1 for anything else, so the result must be tested before it goes into
// unsigned arithmetic.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The keys of the members gathered so far, by index, and the key being read as Pending: the
// set of seen indexes looks a new key up before it is a member.
constexpr std::size_t Pending = static_cast<std::size_t>(-1);

// Holds pointers, not copies, so a lookup sees the members and the pending key as they are at that
// moment, even after the vector has reallocated. Both targets must outlive the set that uses this.
struct MemberKeys {
    const std::vector<JsonMember>* members;
    const std::string_view* pending;
    [[nodiscard]] std::string_view operator[](std::size_t index) const {
        return index == Pending ? *pending : std::string_view((*members)[index].first);
    }
};

// Hashes the text behind an index, not the index itself. That is what lets Pending find a stored
// index whose key has the same characters.
struct MemberKeyHash {
    MemberKeys keys;
    std::size_t operator()(std::size_t index) const {
        return std::hash<std::string_view>{}(keys[index]);
    }
};

struct MemberKeyEqual {
    MemberKeys keys;
    bool operator()(std::size_t a, std::size_t b) const { return keys[a] == keys[b]; }
};

// Borrows the text without copying it, so the text must outlive the reader. No terminating zero is
// expected, which is why the cursor is compared with end_ before a byte is read.
class Reader {
public:
    explicit Reader(std::string_view text)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    // Reads one value and leaves p_ right after it, without looking at what follows. The depth is
    // the number of containers already open around the value, so a container starting here gets
    // depth + 1.
    JsonValue ParseValue(int depth) {
        SkipSpace();
        if (p_ == end_) {
            Fail(p_, "unexpected end of text, a value was expected");
        }
        switch (*p_) {
        case '{':
            return ParseObject(depth + 1);
        case '[':
            return ParseArray(depth + 1);
        case '"':
            if (const auto plain = PlainString()) {
                // The usual string: built at its size straight from the text.
                return JsonValue(*plain);
            }
            return JsonValue(ParseString());
        case 't':
            return ParseLiteral("true", JsonValue(true));
        case 'f':
            return ParseLiteral("false", JsonValue(false));
        case 'n':
            return ParseLiteral("null", JsonValue());
        case '+':
        case '-':
        case '.':
        case 'I':
        case 'N':
            return ParseNumber();
        default:
            if (*p_ >= '0' && *p_ <= '9') {
                return ParseNumber();
            }
            Fail(p_, "unexpected character, a value was expected");
        }
    }

private:
    [[noreturn]] void Fail(const char* at, std::string_view reason) const {
        // Context counts characters, not bytes, so a multi-byte character is never cut.
        const char* from = at;
        // Steps back byte by byte but counts only bytes that begin a character. In ASCII text, a
        // failure at offset 100 starts the context at offset 80 and the loop below ends it at 130,
        // if the text is that long.
        for (std::size_t n = 0; n < ContextBefore && from > begin_;) {
            --from;
            if (!Utf8::IsContinuation(*from)) {
                ++n;
            }
        }
        const char* to = from;
        for (std::size_t n = 0; n < ContextLength && to < end_; ++n) {
            ++to;
            // Takes the rest of the current character before the next count, so the end of the
            // context also falls between characters.
            while (to < end_ && Utf8::IsContinuation(*to)) {
                ++to;
            }
        }
        std::string message = "Error while parsing: ";
        message.append(reason);
        message.append("; context: ");
        message.append(from, to);
        throw JsonParseError(message);
    }

    void SkipSpace() {
        // Most tokens follow each other directly.
        if (p_ < end_ && !Is(*p_, MaySkip)) {
            return;
        }
        SkipSpaceSlow();
    }

    // Loops until a byte is neither white space nor the start of a comment, so mixed runs of both
    // go in one call. A lone '/' stays at p_ for the caller to judge.
    void SkipSpaceSlow() {
        while (p_ < end_) {
            const char c = *p_;
            if (IsAsciiSpace(c)) {
                ++p_;
            } else if (c == '/' && p_ + 1 < end_ && p_[1] == '/') {
                p_ += 2;
                // The newline is left for the next turn, which skips it as white space. A line
                // comment may also end with the text.
                while (p_ < end_ && *p_ != '\n') {
                    ++p_;
                }
            } else if (c == '/' && p_ + 1 < end_ && p_[1] == '*') {
                const char* start = p_;
                p_ += 2;
                while (p_ + 1 < end_ && !(p_[0] == '*' && p_[1] == '/')) {
                    ++p_;
                }
                // The search stops here only when fewer than two bytes remain, which means no
                // close was found. The error points at the opening, since the end of the text
                // would say little.
                if (p_ + 1 >= end_) {
                    Fail(start, "comment is not closed by */");
                }
                p_ += 2;
            } else if (static_cast<unsigned char>(c) >= 0x80) {
                const std::size_t length = Utf8::SpaceLength(p_, end_);
                if (length == 0) {
                    return;
                }
                p_ += length;
            } else {
                return;
            }
        }
    }

    JsonValue ParseLiteral(std::string_view word, JsonValue value) {
        // The length is compared first so that memcmp never reads beyond end_. On success p_ lands
        // right after the word.
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::memcmp(p_, word.data(), word.size()) != 0) {
            Fail(p_, "unexpected character, a value was expected");
        }
        p_ += word.size();
        return value;
    }

    void CheckDepth(int depth) const {
        // The outermost container has depth 1, so 512 nested containers pass and the next one
        // fails. Running before Scratch, this also bounds the number of buffers. The message
        // spells the limit out and must change along with MaxDepth.
        if (depth > JsonParser::MaxDepth) {
            Fail(p_, "nesting is deeper than 512 levels");
        }
    }

    // Items and members are gathered in a buffer kept per nesting level, then moved into a
    // container of the exact size: one allocation per container, none wasted.
    template <class T>
    std::vector<T>& Scratch(std::vector<std::unique_ptr<std::vector<T>>>& levels, int depth) {
        // Callers further up still hold references to their own buffers while this list grows.
        // They stay valid because growth moves the unique_ptrs and not the vectors they own.
        const auto level = static_cast<std::size_t>(depth);
        while (levels.size() <= level) {
            levels.push_back(std::make_unique<std::vector<T>>());
        }
        std::vector<T>& scratch = *levels[level];
        // Clearing keeps the capacity, so later containers at the same depth reuse the memory.
        scratch.clear();
        return scratch;
    }

    JsonValue ParseArray(int depth) {
        CheckDepth(depth);
        const char* start = p_;
        ++p_;
        std::vector<JsonValue>& items = Scratch(itemLevels_, depth);
        for (;;) {
            SkipSpace();
            if (p_ == end_) {
                Fail(start, "array is not closed by ]");
            }
            // Tested before a value is read, which accepts both "[]" and the trailing comma in
            // "[1,]".
            if (*p_ == ']') {
                ++p_;
                break;
            }
            // Nested containers use the buffer of the next depth, so the items gathered here are
            // not disturbed by the call.
            items.push_back(ParseValue(depth));
            SkipSpace();
            // The comma is optional, so "[1 2]" gives two items. At most one is taken per item: in
            // "[1,,2]" the second comma is met by ParseValue, which fails.
            if (p_ < end_ && *p_ == ',') {
                ++p_;
            }
        }
        JsonArray array(std::make_move_iterator(items.begin()),
                        std::make_move_iterator(items.end()));
        // Destroys the moved-from items now and keeps the buffer for the next array at this depth.
        items.clear();
        return JsonValue(std::move(array));
    }

    JsonValue ParseObject(int depth) {
        CheckDepth(depth);
        const char* start = p_;
        ++p_;
        std::vector<JsonMember>& members = Scratch(memberLevels_, depth);
        // The set reads this view through its address whenever it meets Pending, so it has to be
        // declared before the set and be assigned before each lookup.
        std::string_view keyText;
        const MemberKeys keys{&members, &keyText};
        std::unordered_set<std::size_t, MemberKeyHash, MemberKeyEqual> seen(0, MemberKeyHash{keys},
                                                                            MemberKeyEqual{keys});
        for (;;) {
            SkipSpace();
            if (p_ == end_) {
                Fail(start, "object is not closed by }");
            }
            if (*p_ == '}') {
                ++p_;
                break;
            }
            if (*p_ != '"') {
                Fail(p_, "a key string was expected");
            }
            const char* keyAt = p_;
            // A plain key (no escape, ASCII) is compared in the text and built in place.
            const std::optional<std::string_view> plain = PlainString();
            // Owns the text of a key that needed decoding, with keyText viewing it. A plain key
            // stays a view into the input.
            std::string key = plain ? std::string() : ParseString();
            keyText = plain ? *plain : std::string_view(key);
            bool repeated = false;
            // Keys 1 to 16 are compared one by one; from the 17th on, when 16 members exist, the
            // set answers instead.
            if (members.size() < ScanLimit) {
                for (const JsonMember& member : members) {
                    repeated = repeated || member.first == keyText;
                }
            } else {
                repeated = seen.contains(Pending);
            }
            // Refused before the value is read, with the error placed at the second occurrence of
            // the key.
            if (repeated) {
                Fail(keyAt, "key \"" + std::string(keyText) + "\" occurs twice in one object");
            }
            SkipSpace();
            if (p_ == end_ || *p_ != ':') {
                Fail(p_, "':' was expected after a key");
            }
            ++p_;
            JsonValue value = ParseValue(depth);
            if (plain) {
                members.emplace_back(std::piecewise_construct, std::forward_as_tuple(keyText),
                                     std::forward_as_tuple(std::move(value)));
            } else {
                // Moving the key may leave keyText without valid text. The inserts below look up
                // members by index and never Pending, so the view is not read again until the next
                // key sets it.
                members.emplace_back(std::piecewise_construct,
                                     std::forward_as_tuple(std::move(key)),
                                     std::forward_as_tuple(std::move(value)));
            }
            // Reaching the limit enters indexes 0 to 15 at once, and each later member adds only
            // its own. Skipping one would let a repeat of that key through.
            if (members.size() == ScanLimit) {
                for (std::size_t i = 0; i < members.size(); ++i) {
                    seen.insert(i);
                }
            } else if (members.size() > ScanLimit) {
                seen.insert(members.size() - 1);
            }
            SkipSpace();
            if (p_ < end_ && *p_ == ',') {
                ++p_;
            }
        }
        // The members keep the order of the text, and repeats have been ruled out above.
        JsonObject object;
        object.Members().assign(std::make_move_iterator(members.begin()),
                                std::make_move_iterator(members.end()));
        members.clear();
        return JsonValue(std::move(object));
    }

    // Expects p_ just past the 'u' and moves it only when all four digits are valid. "00e9" runs
    // through 0, 0, 14 and 14 * 16 + 9 = 233, which is 0xE9.
    unsigned ParseHex4(const char* escapeAt) {
        if (end_ - p_ < 4) {
            Fail(escapeAt, "\\u needs four hexadecimal digits");
        }
        unsigned unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigit(p_[i]);
            if (digit < 0) {
                Fail(escapeAt, "\\u needs four hexadecimal digits");
            }
            unit = unit * 16 + static_cast<unsigned>(digit);
        }
        p_ += 4;
        return unit;
    }

    void SkipRun() { p_ = RunEnd(p_); }

    // The end of the plain run of string bytes from q.
    const char* RunEnd(const char* q) const {
        // Gives end_ when nothing stops the run, so the result must be compared with end_ before
        // it is read.
        while (q < end_ && !Is(*q, EndsRun)) {
            ++q;
        }
        return q;
    }

    // The text of the string at p_ when it is plain ASCII without escapes, p_ then past its
    // closing quote; else nothing, p_ unmoved.
    std::optional<std::string_view> PlainString() {
        // An unclosed string also yields nothing here, leaving the error to ParseString. An empty
        // string yields an empty view, which still counts as found. The view points into the input
        // text.
        const char* run = p_ + 1;
        const char* q = RunEnd(run);
        if (q == end_ || *q != '"') {
            return std::nullopt;
        }
        p_ = q + 1;
        return std::string_view(run, static_cast<std::size_t>(q - run));
    }

    // A string with escapes or multi-byte characters; the plain ones are taken by
    // PlainString first.
    std::string ParseString() {
        const char* start = p_;
        ++p_;
        // Marks the first byte not yet copied to out. Each special byte is handled after the run
        // before it has been appended, and run must then be moved past it, or those bytes would be
        // copied twice.
        const char* run = p_;
        std::string out;
        for (;;) {
            SkipRun();
            if (p_ == end_) {
                Fail(start, "string is not closed by \"");
            }
            out.append(run, p_);
            if (*p_ == '"') {
                ++p_;
                return out;
            }
            if (static_cast<unsigned char>(*p_) >= 0x80) {
                // Invalid UTF-8 becomes U+FFFD here, as a text decoder would make it, so two
                // keys can never print alike without having parsed alike.
                std::size_t index = static_cast<std::size_t>(p_ - begin_);
                const std::size_t from = index;
                const std::string_view all(begin_, static_cast<std::size_t>(end_ - begin_));
                // A valid U+FFFD in the text takes this branch too and comes out as the same
                // character.
                if (Utf8::Decode(all, index) == Utf8::Replacement) {
                    Utf8::Append(out, Utf8::Replacement);
                } else {
                    out.append(begin_ + from, begin_ + index);
                }
                p_ = begin_ + index;
                run = p_;
                continue;
            }
            // Kept so that an error in the escape shows the backslash, although p_ has moved on by
            // then.
            const char* escapeAt = p_;
            ++p_;
            if (p_ == end_) {
                Fail(start, "string is not closed by \"");
            }
            switch (*p_++) {
            case '"':
                out.push_back('"');
                break;
            case '\\':
                out.push_back('\\');
                break;
            case '/':
                out.push_back('/');
                break;
            case '0':
                out.push_back('\0');
                break;
            case 'a':
                out.push_back('\a');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                char32_t unit = ParseHex4(escapeAt);
                // A high surrogate followed by an escaped low one is one character.
                if (unit >= 0xD800 && unit <= 0xDBFF && end_ - p_ >= 6 && p_[0] == '\\' &&
                    p_[1] == 'u') {
                    const char* save = p_;
                    p_ += 2;
                    const char32_t low = ParseHex4(save);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    } else {
                        // The second escape was not a low surrogate, so it is given back and read
                        // on its own in the next turn, while the high one is kept alone.
                        p_ = save;
                    }
                }
                if (unit >= 0xDC80 && unit <= 0xDCFF) {
                    // A lone low surrogate in this range is how the writer spells a byte
                    // that is not valid UTF-8.
                    out.push_back(static_cast<char>(unit - 0xDC00));
                } else {
                    Utf8::Append(out, unit);
                }
                break;
            }
            default:
                Fail(escapeAt, "unknown escape sequence");
            }
            run = p_;
        }
    }

    JsonValue ParseNumber() {
        const char* start = p_;
        if (const auto integer = ParsePlainInteger()) {
            return JsonValue(*integer);
        }
        bool pointOrExponent = false;
        while (p_ < end_) {
            const char c = *p_;
            // A multi-byte character ends the token only if it is white space. Any other stays in
            // the token and makes the conversion below fail.
            if (Is(c, EndsToken) &&
                (static_cast<unsigned char>(c) < 0x80 || Utf8::SpaceLength(p_, end_) != 0)) {
                break;
            }
            pointOrExponent = pointOrExponent || c == '.' || c == 'e' || c == 'E';
            ++p_;
        }
        std::string_view token(start, static_cast<std::size_t>(p_ - start));
        // The spelling decides the kind: 1.0 and 1e3 become floating values, while 1 stays an
        // integer.
        const bool isFloat =
            pointOrExponent || token == "Infinity" || token == "-Infinity" || token == "NaN";
        std::string_view digits = token;
        // from_chars does not accept a leading '+', so it is removed here. Once it is gone, "+-5"
        // would read as -5, hence the check for a second sign.
        if (!digits.empty() && digits.front() == '+') {
            digits.remove_prefix(1);
            if (!digits.empty() && digits.front() == '-') {
                Fail(start, "not a number");
            }
        }
        if (isFloat) {
            if (token == "Infinity") {
                return JsonValue(std::numeric_limits<double>::infinity());
            }
            if (token == "-Infinity") {
                return JsonValue(-std::numeric_limits<double>::infinity());
            }
            if (token == "NaN") {
                return JsonValue(std::numeric_limits<double>::quiet_NaN());
            }
            double value = 0;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (error == std::errc::result_out_of_range) {
                Fail(start, "number is out of the 64-bit floating range");
            }
            // from_chars stops at the first character it cannot use and still reports success, so
            // without the end test "1.2.3" would pass as 1.2.
            if (error != std::errc() || end != digits.data() + digits.size()) {
                Fail(start, "not a number");
            }
            return JsonValue(value);
        }
        std::int64_t value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // 9223372036854775807 still fits, and one more is refused instead of being turned into a
        // floating value.
        if (error == std::errc::result_out_of_range) {
            Fail(start, "integer is out of the 64-bit range");
        }
        if (error != std::errc() || end != digits.data() + digits.size()) {
            Fail(start, "not a number");
        }
        return JsonValue(value);
    }

    // The common number, an optional '-' and up to 18 digits ending the token, read in one
    // pass; anything else (a point, an exponent, a sign '+', more digits, a multi-byte
    // character after it) leaves p_ alone for the general path.
    std::optional<std::int64_t> ParsePlainInteger() {
        const char* q = p_;
        const bool negative = q < end_ && *q == '-';
        if (negative) {
            ++q;
        }
        const char* const digits = q;
        std::uint64_t magnitude = 0;
        // Eighteen digits reach at most 999999999999999999, well inside the signed 64-bit range,
        // so neither the sum nor the negation can overflow. With a 19th digit the loop stops on a
        // digit, which does not end a token, and the general path takes over.
        while (q < end_ && *q >= '0' && *q <= '9' && q - digits < 18) {
            magnitude = magnitude * 10 + static_cast<unsigned>(*q - '0');
            ++q;
        }
        // No digits at all covers a lone '-', ".5" and the words. The end of the text counts as
        // the end of the token.
        if (q == digits ||
            (q < end_ && (!Is(*q, EndsToken) || static_cast<unsigned char>(*q) >= 0x80))) {
            return std::nullopt;
        }
        p_ = q;
        const auto value = static_cast<std::int64_t>(magnitude);
        return negative ? -value : value;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    // Indexed by nesting depth and kept for the life of the reader. Entry 0 stays unused, as
    // containers begin at depth 1.
    std::vector<std::unique_ptr<std::vector<JsonValue>>> itemLevels_;
    std::vector<std::unique_ptr<std::vector<JsonMember>>> memberLevels_;
};

} // namespace

JsonValue JsonParser::Parse(std::string_view text) {
    // Only a text of no bytes ends here. One with nothing but white space or comments reaches
    // ParseValue and fails there with a different message.
    if (text.empty()) {
        throw JsonParseError("No input");
    }
    return Reader(text).ParseValue(0);
}

} // namespace engine
