/*
 * Fixes the exact text the JSON printer produces and proves that the parser can read it back
 * without loss. Numbers and strings are first compared with expected text in tables, then sent
 * through printer and parser and compared with the original value or bytes. Floats take an extra
 * step: they are widened to a double, and that double is printed.
 */
#include "engine/serial/JsonPrinter.h"

#include "engine/serial/JsonParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

struct DoubleCase {
    double value;
    const char* text;
};

TEST(JsonPrinterTest, DoublesPrintWithFifteenDigitsAndPointZero) {
    // Plain notation covers 0.0001 up to 1e14; 1e15 and 1.5e-5 already take an exponent, with a
    // sign and at least two digits. Whole numbers in plain notation get ".0", so they read back as
    // floats. 0.1 + 0.2 would be 0.3 at 15 digits, which is a different double, so it gets 17.
    const DoubleCase cases[] = {
        {1.0, "1.0"},
        {5.0, "5.0"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1e20, "1E+20"},
        {1.5e-5, "1.5E-05"},
        {0.0001, "0.0001"},
        {1e15, "1E+15"},
        {1e14, "100000000000000.0"},
        {0.30000000000000000, "0.3"},
        {123456789012346.0, "123456789012346.0"},
        // Where 15 digits would read back as another double: the shortest digits that do.
        {123456789012345.6, "123456789012345.6"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {-std::numeric_limits<double>::max(), "-1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {-0.0, "-0.0"},
        {-1.25e-100, "-1.25E-100"},
        {6.02214076e23, "6.02214076E+23"},
        {0.0, "0.0"},
        {NAN, "NaN"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(JsonPrinter::FormatDouble(c.value), c.text) << c.text;
    }
}

struct FloatCase {
    float value;
    const char* text;
};

TEST(JsonPrinterTest, FloatsAreRoundedToSevenDigitsFirst) {
    // Widened directly, 0.1f would print as 0.100000001490116; rounding to seven digits first
    // gives 0.1. For 16777216 seven digits would give 16777220, another float, so the rounding is
    // not used there.
    const FloatCase cases[] = {
        {0.1f, "0.1"},
        {0.5f, "0.5"},
        {0.7f, "0.7"},
        // Where 7 digits would read back as another float: 15.
        {1.0f / 3.0f, "0.333333343267441"},
        {16777216.0f, "16777216.0"},
        {1e20f, "1E+20"},
        {std::numeric_limits<float>::max(), "3.40282346638529E+38"},
        {-std::numeric_limits<float>::max(), "-3.40282346638529E+38"},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(JsonPrinter::FormatDouble(JsonPrinter::WidenFloat(c.value)), c.text) << c.text;
    }
}

struct StringCase {
    std::string value;
    const char* text;
};

TEST(JsonPrinterTest, StringsEscapeTheTableAndEverythingAboveAscii) {
    const StringCase cases[] = {
        {"plain text", R"("plain text")"},
        {"a\"b\\c\xC3\xA9", R"("a\"b\\c\u00e9")"},
        {std::string("\0\a\b\t\n\f\r", 7), R"("\0\a\b\t\n\f\r")"},
        {"\x01\x0B/", "\"\x01\x0B/\""},
        {"\xE4\xB8\xAD", R"("\u4e2d")"},
        {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
        {"\xED\xA0\xBD", R"("\ud83d")"},
        {"bad\xFF", R"("bad\udcff")"},
        {"\xEF\xBF\xBD", R"("\ufffd")"},
    };
    for (const StringCase& c : cases) {
        std::string out;
        JsonPrinter::AppendString(out, c.value);
        EXPECT_EQ(out, c.text) << c.text;
    }
}

TEST(JsonPrinterTest, EveryDoubleAndFloatReadsBackAsItself) {
    using D = std::numeric_limits<double>;
    using F = std::numeric_limits<float>;
    const double doubles[] = {D::max(),         -D::max(),     D::min(),   D::denorm_min(),
                              -D::denorm_min(), D::epsilon(),  -0.0,       0.1 + 0.2,
                              1.0 / 3.0,        2.0 / 3.0,     1e15 + 0.3, 9007199254740993.0,
                              D::infinity(),    -D::infinity()};
    for (const double value : doubles) {
        const JsonValue back = JsonParser::Parse(JsonPrinter::FormatDouble(value));
        // The text must keep a point, an exponent or a float name, or a whole value would come
        // back as an integer.
        ASSERT_TRUE(back.IsFloat()) << value;
        EXPECT_EQ(back.AsFloat(), value) << JsonPrinter::FormatDouble(value);
        // -0.0 equals 0.0 in a comparison, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(back.AsFloat()), std::signbit(value)) << value;
    }
    // Tested by itself, as NaN never compares equal, even to another NaN.
    EXPECT_TRUE(std::isnan(JsonParser::Parse(JsonPrinter::FormatDouble(D::quiet_NaN())).AsFloat()));

    const float floats[] = {F::max(),    -F::max(),   F::min(), F::denorm_min(), 1.0f / 3.0f,
                            16777216.0f, 0.1f + 0.2f, -0.0f,    F::infinity(),   -F::infinity()};
    for (const float value : floats) {
        const std::string text = JsonPrinter::FormatDouble(JsonPrinter::WidenFloat(value));
        // The parser returns a double. Narrowing it must land on the starting float, even where
        // the printed text was rounded to seven digits.
        const auto back = static_cast<float>(JsonParser::Parse(text).AsFloat());
        EXPECT_EQ(back, value) << text;
        EXPECT_EQ(std::signbit(back), std::signbit(value)) << text;
    }
}

TEST(JsonPrinterTest, EveryTextReadsBackAsTheSameBytes) {
    // The surrogate cases are those where simple escapes would be ambiguous. Bytes for D83D then
    // DE00, written as two plain escapes, would read back as one four-byte character, and DC80
    // would look like the escape for a bad byte 0x80. Each therefore has to be written so that it
    // stays distinct.
    const std::string texts[] = {
        "plain",
        "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", // valid UTF-8 of 2, 3 and 4 bytes
        "a\xFF\xFE",                            // bytes that are not UTF-8
        "\xC3",                                 // a cut sequence
        "\xC0\xAF",                             // overlong
        "\xED\xA0\xBD",                         // lone high surrogate
        "\xED\xB2\x80",                         // lone low surrogate that looks like a byte
        "\xED\xA0\xBD\xED\xB8\x80",             // high then low: not one character
        "\xED\xA0\xBD\xFF",                     // high then a bad byte
        "\xED\xA0\xBD\xED\xA0\xBD\xED\xB8\x80", // two highs then a low
        "\xED\xA0\xBD\xF0\x9F\x98\x80",         // high then a pair
        std::string(100000, 'x') + "\xE2\x82\xAC",
    };
    for (const std::string& text : texts) {
        std::string out;
        JsonPrinter::AppendString(out, text);
        // Only the first 80 characters are shown on failure, because one of the texts is over
        // 100,000 long.
        EXPECT_EQ(JsonParser::Parse(out).AsString(), text) << out.substr(0, 80);
    }
}

TEST(JsonPrinterTest, CompactTextInInsertionOrder) {
    JsonObject object;
    // The keys are added out of alphabetical order, so sorted output would fail. A JsonValue made
    // without an argument prints as null.
    object.Add("z", JsonValue(1));
    object.Add("a", JsonValue(JsonArray{JsonValue(true), JsonValue(), JsonValue("s")}));
    object.Add("m", JsonValue(JsonObject()));
    EXPECT_EQ(JsonPrinter::Print(JsonValue(std::move(object))),
              R"({"z":1,"a":[true,null,"s"],"m":{}})");
}

TEST(JsonPrinterTest, KeysAreEscapedSoTheTextStaysReadable) {
    JsonObject object;
    // The key ends in a backslash after a quoted word. Unescaped, its first quote would end the
    // key early and the text could not be parsed.
    object.Add("say \"hi\"\\", JsonValue(1));
    EXPECT_EQ(JsonPrinter::Print(JsonValue(std::move(object))), R"({"say \"hi\"\\":1})");
}

} // namespace
} // namespace engine
