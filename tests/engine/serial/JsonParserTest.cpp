/*
 * Pins down what the JSON parser accepts beyond strict JSON, what it refuses and how it words its
 * errors. Accepted text is compared as parsed trees or values, and refused text goes through a
 * helper that turns the exception into its message. The last test joins parser and printer by
 * expecting printed output to equal the text that was parsed.
 */
#include "engine/serial/JsonParser.h"

#include "engine/serial/JsonPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

// Returns an empty string when parsing succeeds, so checks on the message also fail for text that
// was wrongly accepted. Other exception types are not caught and reach GoogleTest as failures.
std::string ParseError(std::string_view text) {
    try {
        (void)JsonParser::Parse(text);
    } catch (const JsonParseError& error) {
        return error.what();
    }
    return "";
}

struct SameAsClean {
    const char* lenient;
    const char* clean;
};

TEST(JsonParserTest, LenientTextReadsLikeTheCleanText) {
    // The cases allow a comma before a closing bracket, comments, text after the first complete
    // value, missing commas between elements, and the Unicode spaces U+00A0, U+3000 and U+2028.
    const SameAsClean cases[] = {
        {"{\"a\":1,\"b\":[1,2,],}", "{\"a\":1,\"b\":[1,2]}"},
        {"// head\n{\"a\" /* inline */ : 1 // tail\n}", "{\"a\":1}"},
        {"{\"a\":1} trailing text, even {broken", "{\"a\":1}"},
        {"[1 2\t3\n4]", "[1,2,3,4]"},
        {"\xC2\xA0[\xE3\x80\x80 1,\xE2\x80\xA8 2 ]", "[1,2]"},
        {"  \r\n\"x\"", "\"x\""},
        {"[true,false,null]xyz", "[true,false,null]"},
    };
    for (const SameAsClean& c : cases) {
        EXPECT_EQ(JsonParser::Parse(c.lenient), JsonParser::Parse(c.clean)) << c.lenient;
    }
}

struct NumberCase {
    const char* text;
    JsonKind kind;
    double value;
};

TEST(JsonParserTest, NumbersTakeIntegerOrFloatByTheirToken) {
    // A point, an exponent or a named value makes a Float, so 1.0 and 1E+20 stay floats although
    // they are whole. A leading plus is accepted, and leading zeros do not mean octal: 007 is 7.
    const NumberCase cases[] = {
        {"5", JsonKind::Integer, 5},
        {"-5", JsonKind::Integer, -5},
        {"+5", JsonKind::Integer, 5},
        {"007", JsonKind::Integer, 7},
        {"1.0", JsonKind::Float, 1.0},
        {"1E+20", JsonKind::Float, 1e20},
        {"1.5e-05", JsonKind::Float, 1.5e-5},
        {".5", JsonKind::Float, 0.5},
        {"-.5", JsonKind::Float, -0.5},
        {"Infinity", JsonKind::Float, INFINITY},
        {"-Infinity", JsonKind::Float, -INFINITY},
    };
    for (const NumberCase& c : cases) {
        const JsonValue value = JsonParser::Parse(c.text);
        EXPECT_EQ(value.Kind(), c.kind) << c.text;
        EXPECT_EQ(value.AsNumber(), c.value) << c.text;
    }
    // NaN is unequal to itself, so it cannot go through the comparison in the table.
    EXPECT_TRUE(std::isnan(JsonParser::Parse("NaN").AsFloat()));
    // The digits without the sign are one more than INT64_MAX, so the sign has to count in the
    // range check. The same digits without a minus are refused in the next test.
    EXPECT_EQ(JsonParser::Parse("-9223372036854775808").AsInteger(), INT64_MIN);
}

TEST(JsonParserTest, BadNumbersFail) {
    // Out-of-range numbers are errors: a large integer does not become a float, nor 1e999
    // infinity. Text after a value is otherwise ignored, but it may not touch a number, as in
    // 12abc, and even a comment directly after the digits is refused.
    for (const char* text : {"9223372036854775808", "-", "+-5", "12abc", "1e", "1e999", "Nope",
                             "inf", "[1//c\n]", "5/"}) {
        EXPECT_TRUE(ParseError(text).starts_with("Error while parsing: ")) << text;
    }
}

struct StringCase {
    const char* text;
    // Held as std::string because one case contains a NUL character; its length of 7 is given
    // explicitly, as a plain C string would end at the first byte.
    std::string value;
};

TEST(JsonParserTest, StringEscapes) {
    // Two escapes that form a surrogate pair become one character: d83d and de00 give U+1F600,
    // four bytes in UTF-8.
    const StringCase cases[] = {
        {R"("a\"b\\c\/d")", "a\"b\\c/d"},
        {R"("\0\a\b\f\n\r\t")", std::string("\0\a\b\f\n\r\t", 7)},
        {R"("\u00e9\u00E9")", "\xC3\xA9\xC3\xA9"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {R"("\ud83d")", "\xED\xA0\xBD"}, // a lone surrogate keeps its 3-byte form
        {"\"raw\x01\ttab\n\xC3\xA9\"", "raw\x01\ttab\n\xC3\xA9"},
        {"\"bad\xC0 \xE1\"", "bad\xEF\xBF\xBD \xEF\xBF\xBD"}, // invalid UTF-8 reads as U+FFFD
    };
    for (const StringCase& c : cases) {
        EXPECT_EQ(JsonParser::Parse(c.text).AsString(), c.value) << c.text;
    }
    // In order: an unknown escape, too few hex digits, digits that are not hex, no closing quote,
    // and a backslash as the last character.
    for (const char* text : {R"("\q")", R"("\u12")", R"("\u12zz")", "\"open", "\"end\\"}) {
        EXPECT_TRUE(ParseError(text).starts_with("Error while parsing: ")) << text;
    }
}

TEST(JsonParserTest, FailuresHaveTheirMessages) {
    // Only empty input has this message without the usual prefix; text of blanks alone is an
    // ordinary parse error, as the list below shows.
    EXPECT_EQ(ParseError(""), "No input");
    for (const char* text : {"{\"a\":1,\"a\":2}", "{\"a\" 1}", "{a:1}", "[1,2", "{\"a\":1", "[,]",
                             "tru", "/* open", "  ", "@"}) {
        EXPECT_TRUE(ParseError(text).starts_with("Error while parsing: ")) << text;
    }
    // A repeated key is refused even when both values are equal, and the message names the key.
    EXPECT_NE(ParseError("{\"k\":1,\"k\":1}").find("\"k\""), std::string::npos);
    // Both invalid bytes read as U+FFFD, so two keys that differ in the source collide after
    // decoding.
    EXPECT_FALSE(ParseError("{\"\xC0\":1,\"\xE1\":2}").empty());
}

TEST(JsonParserTest, RepeatedKeyIsFoundInLargeObjects) {
    std::string text = "{";
    for (int i = 0; i < 40; ++i) {
        // The comma after the last member lets the same text be closed directly or continued with
        // one more key.
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    }
    EXPECT_EQ(JsonParser::Parse(text + "}").AsObject().Size(), 40u);
    EXPECT_FALSE(ParseError(text + "\"k3\":0}").empty());
    EXPECT_FALSE(ParseError(text + "\"k39\":0}").empty());
}

TEST(JsonParserTest, ContextIsTwentyCharactersBeforeAndFiftyInAll) {
    // The failure is at the '@', index 34.
    const std::string text = "[\"" + std::string(30, 'a') + "\",@" + std::string(60, 'x');
    // The context starts at 34 - 20 = 14 and runs for 50 characters, to index 63, well inside the
    // 95 of the text.
    const std::string message = ParseError(text);
    EXPECT_EQ(message,
              "Error while parsing: unexpected character, a value was expected; context: " +
                  text.substr(14, 50));

    // Near the start the context begins with the text; a multi-byte character counts as one.
    const std::string shortText = "[\"\xC3\xA9\", @]";
    EXPECT_TRUE(ParseError(shortText).ends_with("; context: " + shortText));
}

TEST(JsonParserTest, NestingIsLimited) {
    // Gives depth opening brackets followed by as many closing ones, so the result is valid JSON
    // apart from the limit.
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    EXPECT_NO_THROW((void)JsonParser::Parse(nested(JsonParser::MaxDepth)));
    const std::string message = ParseError(nested(JsonParser::MaxDepth + 1));
    EXPECT_NE(message.find("nesting is deeper than 512 levels"), std::string::npos) << message;
    // The brackets are never closed, yet the error is about nesting: the limit is reached long
    // before the end of the input.
    EXPECT_NE(ParseError(std::string(100000, '[')).find("nesting"), std::string::npos);
}

TEST(JsonParserTest, PrintedTextParsesToTheSameTree) {
    // Written exactly as the printer would write it, with no spaces, an escaped é and 1E+20, since
    // the comparison is on the text itself.
    const char* text = R"({"a":[1,2.5,-3.0,"s\u00e9",true,null,{}],"b":{"c":[]},"d":1E+20})";
    const JsonValue value = JsonParser::Parse(text);
    EXPECT_EQ(JsonPrinter::Print(value), text);
}

} // namespace
} // namespace engine
