/*
 * Runs tagged JSON texts through PlainDataReader and prints the result back to JSON, so that
 * values, member order and number form are compared in one string. The tags are the $type,
 * $content, $id and $ref members, none of which may reach the output. Refused values have to
 * disappear without upsetting their neighbours, while a text that is not JSON has to throw.
 */
#include "engine/serial/PlainDataReader.h"

#include "engine/serial/JsonParser.h"
#include "engine/serial/JsonPrinter.h"

#include <gtest/gtest.h>

namespace {

std::string Plain(std::string_view text) {
    return engine::JsonPrinter::Print(engine::PlainDataReader::Parse(text));
}

constexpr const char* ObjectDictionary = "System.Collections.Generic.Dictionary`2[[System.String, "
                                         "mscorlib],[System.Object, mscorlib]]";

TEST(PlainDataReaderTest, KeepsMembersInTextOrderAndUnwrapsValues) {
    const std::string text =
        std::string(R"({"Zeta":{"$content":5,"$type":"System.Int32"},"Alpha":)") +
        R"({"$content":["Range",{"$content":40.0,"$type":"System.Single"},true],)" +
        R"("$type":"System.Object[]"},"Mid":{"k":"v","$type":")" + ObjectDictionary + R"("}})";
    EXPECT_EQ(Plain(text), R"({"Zeta":5,"Alpha":["Range",40.0,true],"Mid":{"k":"v"}})");
}

TEST(PlainDataReaderTest, LeavesOutValuesOfOtherTypes) {
    // Parsing and reading are separate here because the static Parse gives back only the value,
    // and this test also needs the reader's warnings.
    engine::PlainDataReader reader;
    const engine::JsonValue value = reader.Read(engine::JsonParser::Parse(
        R"({"keep":[1,{"x":1.0,"$type":"UnityEngine.Vector3"},2],"drop":{"$type":"Game.Shop.Loadout"},"after":true})"));
    EXPECT_EQ(engine::JsonPrinter::Print(value), R"({"keep":[1,2],"after":true})");
    // One warning for the Vector3 inside the array and one for the Loadout. The array closes up,
    // so the 2 moves from index 2 to index 1.
    EXPECT_EQ(reader.Warnings().size(), 2u);
    // Refused at the top: nothing is built.
    EXPECT_TRUE(engine::PlainDataReader::Parse(R"({"a":1,"$type":"Game.Anything"})").IsNull());
}

TEST(PlainDataReaderTest, PlainTypeNames) {
    // The list of Loadout fails through its argument, the dictionary with Int32 keys through its
    // key type, and the last name because one closing bracket is missing.
    const std::pair<std::string, bool> cases[] = {
        {"System.Single", true},
        {"System.String", true},
        {"System.Object[]", true},
        {"System.Collections.Generic.List`1[[System.Object, mscorlib]]", true},
        {ObjectDictionary, true},
        {"System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[System.Collections."
         "Generic.List`1[[System.Single, mscorlib]], mscorlib]]",
         true},
        {"System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib],[System.Object, "
         "mscorlib]]",
         false},
        {"System.Collections.Generic.List`1[[Game.Shop.Loadout, Assembly-CSharp]]", false},
        {"UnityEngine.Vector3", false},
        {"System.Collections.Generic.List`1[[System.Object, mscorlib]", false},
    };
    for (const auto& [name, plain] : cases) {
        EXPECT_EQ(engine::PlainDataReader::IsPlainType(name), plain) << name;
    }
}

TEST(PlainDataReaderTest, ReferencesAreCopiesAndTypesMustMatch) {
    EXPECT_EQ(Plain(R"({"a":{"$content":[1,2],"$id":"1"},"b":{"$ref":"1"}})"),
              R"({"a":[1,2],"b":[1,2]})");
    // A reference to an object still being read, or to a number never met, is left out.
    EXPECT_EQ(Plain(R"({"a":{"self":{"$ref":"0"},"$id":"0"},"b":{"$ref":"7"}})"), R"({"a":{}})");
    // A value whose text does not fit the type it names is left out.
    EXPECT_EQ(Plain(R"([{"$content":"5","$type":"System.Int32"},3])"), "[3]");
    EXPECT_THROW((void)engine::PlainDataReader::Parse("{"), engine::JsonParseError);
}

} // namespace
