/*
 * Describes a few small types to the reflection layer and checks what can be asked about them
 * afterwards. The types declared here hand their name, base and fields or enum values to a
 * TypeBuilder, and Reflection::Of returns the resulting TypeInfo, whose address serves as the
 * type's identity. The tests then use that description from names to types and back, up the base
 * chain, and into live objects by field or enum value.
 */
#include "engine/core/Reflection.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace ReflectionTestTypes {

struct Base {
    virtual ~Base() = default;
    int level = 1;
    static void Reflect(engine::TypeBuilder<Base>& type) {
        type.Name("Game.Base").Field("level", &Base::level);
    }
};

struct Outer {
    struct Inner : Base {
        std::string label;
        static void Reflect(engine::TypeBuilder<Inner>& type) {
            // Only label is listed; level is reached through the base link, so Fields() of Inner
            // has a single entry.
            type.Name("Game.Outer+Inner").Base<Base>().Field("label", &Inner::label);
        }
    };
};

// Refers to itself through a list of pointers: described without recursing forever.
struct TreeNode {
    std::vector<std::shared_ptr<TreeNode>> children;
    static void Reflect(engine::TypeBuilder<TreeNode>& type) {
        type.Name("Game.TreeNode").Sealed().Field("children", &TreeNode::children);
    }
};

enum class Side : std::uint8_t { Left = 1, Right = 2 };
// An enum cannot hold a static member function, so its description is a free function in the
// enum's namespace.
void Reflect(engine::TypeBuilder<Side>& type) {
    type.Name("Game.Side").Value("Left", Side::Left).Value("Right", Side::Right);
}

} // namespace ReflectionTestTypes

namespace engine {
namespace {

using namespace ReflectionTestTypes;

struct NameCase {
    const TypeInfo& type;
    const char* name;
};

TEST(ReflectionTest, TypesAreKnownByTheirFullNames) {
    const NameCase cases[] = {
        {Reflection::Of<int>(), "System.Int32"},
        {Reflection::Of<long long>(), "System.Int64"},
        {Reflection::Of<std::uint8_t>(), "System.Byte"},
        {Reflection::Of<float>(), "System.Single"},
        {Reflection::Of<std::string>(), "System.String"},
        {Reflection::Of<Boxed>(), "System.Object"},
        {Reflection::Of<Outer::Inner>(), "Game.Outer+Inner"},
        {Reflection::Of<Side>(), "Game.Side"},
        {Reflection::Of<std::vector<std::shared_ptr<TreeNode>>>(),
         "System.Collections.Generic.List`1[[Game.TreeNode, Assembly-CSharp]]"},
        {Reflection::Of<std::map<int, std::string>>(),
         "System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib],"
         "[System.String, mscorlib]]"},
        {Reflection::Of<std::optional<double>>(), "System.Nullable`1[[System.Double, mscorlib]]"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(c.type.Name(), c.name);
    }
    // Compared by address: looking up a name must lead to the same TypeInfo that Of returns, not
    // to an equal one.
    EXPECT_EQ(Reflection::Find("Game.Outer+Inner"), &Reflection::Of<Outer::Inner>());
    EXPECT_EQ(Reflection::Find("System.Collections.Generic.List`1[[Game.TreeNode, "
                               "Assembly-CSharp]]"),
              &Reflection::Of<std::vector<std::shared_ptr<TreeNode>>>());
    EXPECT_EQ(Reflection::Find("Game.Nothing"), nullptr);
    // Pointers and optionals are not types of their own in a text.
    EXPECT_EQ(Reflection::Find(Reflection::Of<std::optional<double>>().Name()), nullptr);
}

TEST(ReflectionTest, AssignabilityFollowsTheBaseChain) {
    const TypeInfo& base = Reflection::Of<Base>();
    const TypeInfo& inner = Reflection::Of<Outer::Inner>();
    EXPECT_TRUE(inner.IsAssignableTo(base));
    EXPECT_FALSE(base.IsAssignableTo(inner));
    EXPECT_TRUE(inner.IsAssignableTo(Reflection::Of<Boxed>()));
    EXPECT_FALSE(Reflection::Of<TreeNode>().IsAssignableTo(base));
    EXPECT_TRUE(base.AdmitsSubtypes());
    EXPECT_FALSE(Reflection::Of<TreeNode>().AdmitsSubtypes());

    // Base counts as assignable to itself, so Base and Inner make two. Another reflected class
    // derived from Base would raise the number.
    const std::vector<const TypeInfo*> allowed = Reflection::AssignableTo(base);
    EXPECT_EQ(allowed.size(), 2u);

    // A boxed subtype is seen through its base, and a pointer loads its dynamic type.
    const Boxed boxed = Boxed::From(std::shared_ptr<Base>(std::make_shared<Outer::Inner>()));
    EXPECT_EQ(boxed.Type(), &inner);
    EXPECT_NE(boxed.As<Base>(), nullptr);
    EXPECT_EQ(boxed.As<TreeNode>(), nullptr);
}

TEST(ReflectionTest, FieldsAndEnumerations) {
    const TypeInfo& inner = Reflection::Of<Outer::Inner>();
    ASSERT_EQ(inner.Fields().size(), 1u);
    ASSERT_EQ(inner.Base()->Fields().size(), 1u);
    Outer::Inner value;
    inner.Fields()[0].Set<std::string>(&value, "x");
    EXPECT_EQ(value.label, "x");
    // Base's field expects the address of the Base part, so the Inner pointer goes through Upcast
    // first; level still has its initial 1.
    EXPECT_EQ(inner.Base()->Fields()[0].Get<int>(inner.Upcast(&value, *inner.Base())), 1);
    // The type given to Set must be the field's own: label is a string, so an int is refused with
    // bad_cast.
    EXPECT_THROW(inner.Fields()[0].Set<int>(&value, 3), std::bad_cast);

    EXPECT_EQ(EnumName(Side::Right), "Right");
    // 9 is no listed value of Side, which gives an empty name, while an unknown name gives nullopt
    // when parsed.
    EXPECT_EQ(EnumName(static_cast<Side>(9)), "");
    EXPECT_EQ(EnumParse<Side>("Left"), Side::Left);
    EXPECT_EQ(EnumParse<Side>("Up"), std::nullopt);
    Side side = Side::Left;
    // Cut down to eight bits, 300 would become 44; the call has to refuse it and leave side as it
    // was.
    EXPECT_FALSE(Reflection::Of<Side>().SetEnumValue(&side, 300)); // beyond std::uint8_t
    EXPECT_EQ(side, Side::Left);
}

} // namespace
} // namespace engine
