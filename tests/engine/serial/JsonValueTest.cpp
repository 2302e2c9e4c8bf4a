/*
 * Puts a JSON node of each kind through copy, move and assignment, then through typed access and
 * equality. Sample builds the node for a kind and the Kinds table drives nested loops over it, so
 * the first test covers all 49 source and target pairs. The later tests use hand-built values for
 * cases that table does not reach, such as assigning a node from a part of itself.
 */
#include "engine/serial/JsonValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <variant>

namespace engine {
namespace {

// One node of each kind, the containers holding something to lose.
JsonValue Sample(JsonKind kind) {
    switch (kind) {
    case JsonKind::Null:
        return JsonValue();
    case JsonKind::Bool:
        return JsonValue(true);
    case JsonKind::Integer:
        return JsonValue(-7);
    case JsonKind::Float:
        return JsonValue(2.5);
    case JsonKind::String:
        return JsonValue(std::string(40, 's')); // longer than a string keeps inline
    case JsonKind::Array:
        return JsonValue(JsonArray{JsonValue("item"), JsonValue(1)});
    case JsonKind::Object: {
        JsonObject object;
        object.Add("key", JsonValue(JsonArray{JsonValue(3)}));
        return JsonValue(std::move(object));
    }
    }
    // A kind outside the cases above gives a null node, so that each path returns a value.
    return JsonValue();
}

constexpr JsonKind Kinds[] = {JsonKind::Null,   JsonKind::Bool,  JsonKind::Integer, JsonKind::Float,
                              JsonKind::String, JsonKind::Array, JsonKind::Object};

TEST(JsonValueTest, CopiesMovesAndAssignsEveryKindIntoEveryKind) {
    for (const JsonKind from : Kinds) {
        const JsonValue original = Sample(from);
        JsonValue copy(original);
        EXPECT_EQ(copy, original);
        JsonValue moved(std::move(copy));
        EXPECT_EQ(moved, original);
        for (const JsonKind to : Kinds) {
            JsonValue target = Sample(to);
            target = original;
            EXPECT_EQ(target, original);
            JsonValue other = Sample(to);
            // The comparison is with the const original, since a moved-from target is no longer a
            // reliable reference.
            other = std::move(target);
            EXPECT_EQ(other, original);
        }
        JsonValue self = Sample(from);
        const JsonValue& alias = self;
        self = alias;
        EXPECT_EQ(self, original);
    }
}

TEST(JsonValueTest, TakesItsOwnMemberOrItemInPlaceOfItself) {
    // The save store lifts a subtree into the node that holds it.
    JsonValue array(JsonArray{JsonValue(JsonArray{JsonValue("inner"), JsonValue(2)})});
    // The source sits inside the storage being replaced: [["inner",2]] must become ["inner",2]. An
    // assignment that released its old contents first would read a freed node.
    array = std::move(array.AsArray()[0]);
    EXPECT_EQ(array, JsonValue(JsonArray{JsonValue("inner"), JsonValue(2)}));

    JsonValue object = Sample(JsonKind::Object);
    object = object.AsObject().Members()[0].second;
    EXPECT_EQ(object, JsonValue(JsonArray{JsonValue(3)}));

    JsonValue nested = Sample(JsonKind::Object);
    nested = std::move(nested.AsObject().Members()[0].second.AsArray()[0]);
    EXPECT_EQ(nested, JsonValue(3));
}

TEST(JsonValueTest, TypedAccessToAnotherKindThrows) {
    const JsonValue number(1.5);
    EXPECT_THROW((void)number.AsInteger(), std::bad_variant_access);
    EXPECT_THROW((void)number.AsString(), std::bad_variant_access);
    EXPECT_THROW((void)JsonValue().AsObject(), std::bad_variant_access);
    // AsNumber accepts both numeric kinds, so the integer 4 gives 4.0, while AsInteger above does
    // not convert 1.5.
    EXPECT_EQ(number.AsNumber(), 1.5);
    EXPECT_EQ(JsonValue(4).AsNumber(), 4.0);
}

TEST(JsonValueTest, EqualityComparesKindThenValue) {
    EXPECT_NE(JsonValue(1), JsonValue(1.0));
    EXPECT_NE(JsonValue(), JsonValue(false));
    EXPECT_NE(JsonValue(""), JsonValue(JsonArray{}));
    EXPECT_EQ(JsonValue(JsonObject{}), JsonValue(JsonObject{}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN differs from itself under IEEE rules, and the node keeps that, so two nodes of the same
    // kind and content still compare unequal.
    EXPECT_NE(JsonValue(nan), JsonValue(nan));
}

} // namespace
} // namespace engine
