/*
 * Pins down the JSON layout of the engine's value types and checks that reading it restores them.
 * Text writes a value through ObjectSerializer, and ReadBack parses and reads it into a fresh
 * object, failing the test on an error or warning. The types are tried alone, as members of one
 * class, and inside a Boxed, where the text also has to carry the type name. The last test covers
 * incomplete and unfitting input.
 */
#include "engine/serial/ValueTypes.h"

#include "engine/serial/JsonParser.h"
#include "engine/serial/JsonPrinter.h"
#include "engine/serial/ObjectSerializer.h"

#include <gtest/gtest.h>

namespace ValueTypesTest {

// A saved class holding every engine value type.
struct Holder {
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Vector4 v4;
    engine::Quaternion q;
    engine::Color color;
    engine::Rect rect;
    engine::Bounds bounds;
    engine::LayerMask mask;
    engine::AnimationCurve curve;
    engine::Gradient gradient;
    static void Reflect(engine::TypeBuilder<Holder>& type) {
        type.Name("Game.ValueHolder")
            .Field("v2", &Holder::v2)
            .Field("v3", &Holder::v3)
            .Field("v4", &Holder::v4)
            .Field("q", &Holder::q)
            .Field("color", &Holder::color)
            .Field("rect", &Holder::rect)
            .Field("bounds", &Holder::bounds)
            .Field("mask", &Holder::mask)
            .Field("curve", &Holder::curve)
            .Field("gradient", &Holder::gradient);
    }
};

template <class T> std::string Text(const T& value) {
    return engine::ObjectSerializer::ToText(value);
}

template <class T> T ReadBack(const std::string& text) {
    T value{};
    engine::ObjectSerializer serializer;
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot be used in
    // a function that returns T.
    EXPECT_TRUE(serializer.Read(engine::JsonParser::Parse(text), value)) << text;
    EXPECT_TRUE(serializer.Warnings().empty()) << text;
    return value;
}

TEST(ValueTypesTest, WritesTheLayoutOfEachType) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The arguments are time, value, inTangent and outTangent. tangentMode and preWrapMode are
    // left alone and appear in the text as 0 and Clamp.
    engine::AnimationCurve curve({engine::Keyframe(0.0f, 1.0f, 0.5f, -0.5f)});
    curve.postWrapMode = engine::WrapMode::Loop;
    engine::Gradient gradient;
    // Colour keys come first in this call but second in the text. The alpha key takes its alpha,
    // 0.5, before its time, 1.0.
    gradient.SetKeys({{engine::Color(1.0f, 0.0f, 0.0f, 1.0f), 0.0f}}, {{0.5f, 1.0f}});
    // Rect is built from position and size but written as corners: x 1 with width 3 gives xMax 4,
    // y 2 with height 4 gives yMax 6.
    const Case cases[] = {
        {Text(engine::Vector2(1.0f, 2.0f)), R"({"x":1.0,"y":2.0})"},
        {Text(engine::Vector3(1.0f, 2.0f, 3.0f)), R"({"x":1.0,"y":2.0,"z":3.0})"},
        {Text(engine::Vector4(1.0f, 2.0f, 3.0f, 4.0f)), R"({"x":1.0,"y":2.0,"z":3.0,"w":4.0})"},
        {Text(engine::Quaternion::identity), R"({"x":0.0,"y":0.0,"z":0.0,"w":1.0})"},
        {Text(engine::Color(0.1f, 0.2f, 0.3f, 1.0f)), R"({"r":0.1,"g":0.2,"b":0.3,"a":1.0})"},
        {Text(engine::Rect(1.0f, 2.0f, 3.0f, 4.0f)),
         R"({"xMin":1.0,"yMin":2.0,"xMax":4.0,"yMax":6.0})"},
        {Text(engine::Bounds(engine::Vector3(1.0f, 2.0f, 3.0f), engine::Vector3(2.0f, 4.0f, 6.0f))),
         R"({"center":{"x":1.0,"y":2.0,"z":3.0},"size":{"x":2.0,"y":4.0,"z":6.0}})"},
        {Text(engine::LayerMask(5)), R"({"value":5})"},
        {Text(curve), R"({"keys":[{"time":0.0,"value":1.0,"tangentMode":0,"inTangent":0.5,)"
                      R"("outTangent":-0.5}],"preWrapMode":"Clamp","postWrapMode":"Loop"})"},
        {Text(gradient), R"({"alphaKeys":[{"alpha":0.5,"time":1.0}],"colorKeys":[{"color":)"
                         R"({"r":1.0,"g":0.0,"b":0.0,"a":1.0},"time":0.0}]})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(ValueTypesTest, EveryTypeRoundTripsAsAMember) {
    Holder holder;
    holder.v2 = {1.5f, -2.0f};
    holder.v3 = {1.0f, 2.0f, 3.0f};
    holder.v4 = {4.0f, 3.0f, 2.0f, 1.0f};
    holder.q = engine::Quaternion::Euler(10.0f, 20.0f, 30.0f);
    holder.color = {0.25f, 0.5f, 0.75f, 0.5f};
    holder.rect = {10.0f, 20.0f, 30.0f, 40.0f};
    holder.bounds = engine::Bounds({1.0f, 1.0f, 1.0f}, {4.0f, 2.0f, 8.0f});
    // Bits 8 and 12 give 256 + 4096 = 4352, so more than one layer bit has to survive the round
    // trip.
    holder.mask = engine::LayerMask(1 << 8 | 1 << 12);
    holder.curve = engine::AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 2.0f, 0.0f, 0.0f}});
    holder.curve.preWrapMode = engine::WrapMode::PingPong;
    holder.gradient.SetKeys({{engine::Color(0.0f, 1.0f, 0.0f, 1.0f), 0.25f},
                             {engine::Color(0.0f, 0.0f, 1.0f, 1.0f), 0.75f}},
                            {{1.0f, 0.0f}, {0.0f, 1.0f}});
    // Kept for the end of the test, where the copy is written again and must give this very text.
    const std::string text = Text(holder);
    const Holder back = ReadBack<Holder>(text);
    EXPECT_EQ(back.v2, holder.v2);
    EXPECT_EQ(back.v3, holder.v3);
    EXPECT_EQ(back.v4, holder.v4);
    // Floats are written with 7 significant digits.
    EXPECT_FLOAT_EQ(back.q.x, holder.q.x);
    EXPECT_FLOAT_EQ(back.q.w, holder.q.w);
    EXPECT_EQ(back.color, holder.color);
    EXPECT_EQ(back.rect.x, 10.0f);
    // The text holds yMin 20 and yMax 60, so the height of 40 is worked out again on reading.
    EXPECT_EQ(back.rect.height, 40.0f);
    EXPECT_EQ(back.bounds.center, holder.bounds.center);
    EXPECT_EQ(back.bounds.extents, holder.bounds.extents);
    EXPECT_EQ(back.mask.value, holder.mask.value);
    ASSERT_EQ(back.curve.length(), 2);
    EXPECT_EQ(back.curve[1].value, 2.0f);
    EXPECT_EQ(back.curve[0].outTangent, 1.0f);
    EXPECT_EQ(back.curve.preWrapMode, engine::WrapMode::PingPong);
    ASSERT_EQ(back.gradient.colorKeys().size(), 2u);
    EXPECT_EQ(back.gradient.colorKeys()[1].time, 0.75f);
    EXPECT_EQ(back.gradient.alphaKeys()[1].alpha, 0.0f);
    // Written again, the text is the same.
    EXPECT_EQ(Text(back), text);
}

TEST(ValueTypesTest, BoxedValueCarriesItsTypeName) {
    // A boxed value is identified in the text only by its type name, so the value types are
    // registered before one is written or read.
    engine::RegisterValueTypes();
    const engine::Boxed boxed = engine::Boxed::From(engine::Vector3(1.0f, 2.0f, 3.0f));
    const std::string text = engine::ObjectSerializer::ToText(boxed);
    EXPECT_EQ(text, R"({"x":1.0,"y":2.0,"z":3.0,"$type":"UnityEngine.Vector3"})");
    const engine::Boxed back = ReadBack<engine::Boxed>(text);
    ASSERT_NE(back.As<engine::Vector3>(), nullptr);
    EXPECT_EQ(*back.As<engine::Vector3>(), engine::Vector3(1.0f, 2.0f, 3.0f));
}

TEST(ValueTypesTest, MissingKeysKeepTheCurrentValue) {
    // The width is 3 - 1 = 2. With neither y key present the height stays 0, and ReadBack also
    // checks that missing keys raise no warning.
    engine::Rect rect = ReadBack<engine::Rect>(R"({"xMin":1.0,"xMax":3.0})");
    EXPECT_EQ(rect.x, 1.0f);
    EXPECT_EQ(rect.width, 2.0f);
    EXPECT_EQ(rect.height, 0.0f);
    // A node of the wrong kind is an error of that value, not of the whole read.
    engine::ObjectSerializer serializer;
    engine::Vector3 v(7.0f, 7.0f, 7.0f);
    // An array does not fit a Vector3 even with three numbers in it; Read returns false and v
    // keeps all its sevens.
    EXPECT_FALSE(serializer.Read(engine::JsonParser::Parse("[1,2,3]"), v));
    EXPECT_EQ(v, engine::Vector3(7.0f, 7.0f, 7.0f));
}

} // namespace ValueTypesTest
