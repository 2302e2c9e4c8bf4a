#include "engine/serial/JsonPrinter.h"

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
        {123456789012345.6, "123456789012346.0"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},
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
    const FloatCase cases[] = {
        {0.1f, "0.1"},
        {0.5f, "0.5"},
        {1.0f / 3.0f, "0.3333333"},
        {16777217.0f, "16777220.0"},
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
        {"bad\xFF", R"("bad\ufffd")"},
    };
    for (const StringCase& c : cases) {
        std::string out;
        JsonPrinter::AppendString(out, c.value);
        EXPECT_EQ(out, c.text) << c.text;
    }
}

TEST(JsonPrinterTest, CompactTextInInsertionOrder) {
    JsonObject object;
    object.Add("z", JsonValue(1));
    object.Add("a", JsonValue(JsonArray{JsonValue(true), JsonValue(), JsonValue("s")}));
    object.Add("m", JsonValue(JsonObject()));
    EXPECT_EQ(JsonPrinter::Print(JsonValue(std::move(object))),
              R"({"z":1,"a":[true,null,"s"],"m":{}})");
}

TEST(JsonPrinterTest, KeysAreEscapedSoTheTextStaysReadable) {
    JsonObject object;
    object.Add("say \"hi\"\\", JsonValue(1));
    EXPECT_EQ(JsonPrinter::Print(JsonValue(std::move(object))), R"({"say \"hi\"\\":1})");
}

} // namespace
} // namespace engine
