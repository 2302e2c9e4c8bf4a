/*
 * Checks the two ways of getting a typed value out of a Boxed. To converts between numbers, texts,
 * flags and enums and throws when it cannot: out_of_range for a number that does not fit,
 * invalid_argument for a source with no meaning in the target type. Unbox hands over only what the
 * box holds, if asked behind a pointer or optional, and reports a mismatch as nullopt.
 */
#include "engine/serial/ValueConverter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace ConvertTest {

enum class Kind { A = 0, B = 1 };
void Reflect(engine::TypeBuilder<Kind>& type) {
    type.Name("ConvertTest.Kind").Value("A", Kind::A).Value("B", Kind::B);
}

struct Box {
    int n = 0;
    static void Reflect(engine::TypeBuilder<Box>& type) {
        type.Name("ConvertTest.Box").Field("n", &Box::n);
    }
};

} // namespace ConvertTest

namespace engine {
namespace {

using ConvertTest::Box;
using ConvertTest::Kind;

TEST(ValueConverterTest, NumbersTextsFlagsAndEnumerations) {
    // Two halves are needed: truncation would give 2 and 3, rounding up 3 and 4, and only half to
    // even gives 2 and 4.
    EXPECT_EQ(ValueConverter::To<int>(Boxed::From(2.5)), 2); // half to even
    EXPECT_EQ(ValueConverter::To<int>(Boxed::From(3.5f)), 4);
    EXPECT_EQ(ValueConverter::To<int>(Boxed::From(std::string(" -12 "))), -12);
    EXPECT_EQ(ValueConverter::To<double>(Boxed::From(std::string("1.5E+3"))), 1500.0);
    EXPECT_TRUE(ValueConverter::To<bool>(Boxed::From(std::string("TRUE"))));
    EXPECT_EQ(ValueConverter::To<std::string>(Boxed::From(true)), "True");
    EXPECT_EQ(ValueConverter::To<std::string>(Boxed::From(Kind::B)), "B");
    EXPECT_EQ(ValueConverter::To<Kind>(Boxed::From(1)), Kind::B);
    // An empty Boxed is a valid nothing for an optional target, but an error for the plain int
    // below.
    EXPECT_EQ(ValueConverter::To<std::optional<int>>(Boxed()), std::nullopt);

    EXPECT_THROW((void)ValueConverter::To<int>(Boxed::From(std::int64_t{1} << 40)),
                 std::out_of_range);
    EXPECT_THROW((void)ValueConverter::To<std::uint8_t>(Boxed::From(-1)), std::out_of_range);
    EXPECT_THROW((void)ValueConverter::To<int>(Boxed::From(1e300)), std::out_of_range);
    EXPECT_THROW((void)ValueConverter::To<int>(Boxed::From(std::string("abc"))),
                 std::invalid_argument);
    EXPECT_THROW((void)ValueConverter::To<bool>(Boxed::From(Kind::A)), std::invalid_argument);
    EXPECT_THROW((void)ValueConverter::To<int>(Boxed()), std::invalid_argument);
}

TEST(ValueConverterTest, UnboxingTakesOnlyWhatTheValueIs) {
    const Boxed box = Boxed::From(Box{3});
    EXPECT_FALSE(ValueConverter::IsConvertible(box));
    EXPECT_TRUE(ValueConverter::IsConvertible(Boxed::From(Kind::A)));
    EXPECT_EQ(ValueConverter::Unbox<Box>(box)->n, 3);
    EXPECT_EQ((*ValueConverter::Unbox<std::shared_ptr<Box>>(box))->n, 3);
    // The outer optional says whether unboxing worked and the inner one is the requested type,
    // hence value() before the arrow.
    EXPECT_EQ(ValueConverter::Unbox<std::optional<Box>>(box).value()->n, 3);
    EXPECT_EQ(ValueConverter::Unbox<int>(box), std::nullopt);
    EXPECT_EQ(ValueConverter::Unbox<std::shared_ptr<Box>>(Boxed::From(5)), std::nullopt);
}

} // namespace
} // namespace engine
