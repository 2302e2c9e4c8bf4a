/*
 * Sends C++ values through JSON text and back, and pins both the exact output and what reading
 * makes of good, odd and refused input. The sample types describe their fields through Reflect.
 * Text writes a value as untyped, so its type name goes along, while ToText on a concrete type
 * writes none at the top; ReadText parses, reads into a default value and hands back the warnings.
 * Bad input mostly costs a field or an entry plus a warning, whereas a value that cannot be
 * written throws SerializeError. Tests that need Dog by name register it first.
 */
#include "engine/serial/ObjectSerializer.h"

#include "engine/serial/JsonParser.h"
#include "engine/serial/JsonPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

namespace SerialTest {

struct Sample {
    int n = 0;
    std::vector<std::string> m;
    static void Reflect(engine::TypeBuilder<Sample>& type) {
        type.Name("Game.Sample").Field("n", &Sample::n).Field("m", &Sample::m);
    }
};

// Two owners that may hold the same list or equal copies; the writer has to tell these apart by
// identity.
struct SharedLists {
    std::shared_ptr<std::vector<std::string>> first;
    std::shared_ptr<std::vector<std::string>> second;
    static void Reflect(engine::TypeBuilder<SharedLists>& type) {
        type.Name("Game.SharedLists")
            .Field("first", &SharedLists::first)
            .Field("second", &SharedLists::second);
    }
};

struct Animal {
    // Without a virtual function, typeid and dynamic_cast on an Animal pointer could not see the
    // Dog behind it.
    virtual ~Animal() = default;
    std::string name;
    static void Reflect(engine::TypeBuilder<Animal>& type) {
        type.Name("Game.Animal").Field("name", &Animal::name);
    }
};

struct Dog : Animal {
    int bark = 0;
    static void Reflect(engine::TypeBuilder<Dog>& type) {
        // The inherited fields come after the type's own although Base is called first: the
        // expected text further down has "bark" before "name".
        type.Name("Game.Dog").Base<Animal>().Field("bark", &Dog::bark);
    }
};

// Registered below, so its name resolves, but not derived from Animal, so a pen's animal pointer
// cannot hold one.
struct Unrelated {
    int x = 0;
    static void Reflect(engine::TypeBuilder<Unrelated>& type) {
        type.Name("Game.Unrelated").Field("x", &Unrelated::x);
    }
};

struct Pen {
    std::shared_ptr<Animal> animal;
    std::vector<std::shared_ptr<Animal>> all;
    engine::Boxed any;
    static void Reflect(engine::TypeBuilder<Pen>& type) {
        type.Name("Game.Pen")
            .Field("animal", &Pen::animal)
            .Field("all", &Pen::all)
            .Field("any", &Pen::any);
    }
};

enum class Color { Red, Green, Blue };
// An enumeration cannot have member functions, so its Reflect is a free function in the namespace
// of the type.
void Reflect(engine::TypeBuilder<Color>& type) {
    type.Name("Game.Color")
        .Value("Red", Color::Red)
        .Value("Green", Color::Green)
        .Value("Blue", Color::Blue);
}

enum class Mask { None = 0, A = 1, B = 2, C = 4 };
void Reflect(engine::TypeBuilder<Mask>& type) {
    // Flags lets one value combine several names: 5 is 1 + 4 and is written as "A,C". The zero
    // entry gives the empty set the name "None".
    type.Name("Game.Mask")
        .Flags()
        .Value("None", Mask::None)
        .Value("A", Mask::A)
        .Value("B", Mask::B)
        .Value("C", Mask::C);
}

// The initializers matter: a refused member leaves its field alone, so the cases for refused input
// expect exactly these defaults.
struct Numbers {
    std::uint8_t small = 0;
    int whole = 0;
    float single = 0;
    double precise = 0;
    bool flag = false;
    Color color = Color::Red;
    Mask mask = Mask::None;
    std::optional<int> maybe;
    std::uint64_t big = 0;
    static void Reflect(engine::TypeBuilder<Numbers>& type) {
        type.Name("Game.Numbers")
            .Field("small", &Numbers::small)
            .Field("whole", &Numbers::whole)
            .Field("single", &Numbers::single)
            .Field("precise", &Numbers::precise)
            .Field("flag", &Numbers::flag)
            .Field("color", &Numbers::color)
            .Field("mask", &Numbers::mask)
            .Field("maybe", &Numbers::maybe)
            .Field("big", &Numbers::big);
    }
};

struct Vec {
    float x = 0, y = 0, z = 0;
    static void Reflect(engine::TypeBuilder<Vec>& type) {
        type.Name("SerialTest.Vec")
            .ValueType()
            .Field("x", &Vec::x)
            .Field("y", &Vec::y)
            .Field("z", &Vec::z);
    }
};

struct Node {
    std::string name;
    Vec position;
    std::shared_ptr<Node> next;
    static void Reflect(engine::TypeBuilder<Node>& type) {
        type.Name("Game.Node")
            .Field("name", &Node::name)
            .Field("position", &Node::position)
            .Field("next", &Node::next);
    }
};

// Held by value: a reference to one of them is read as a copy.
struct Tree {
    int n = 0;
    // A vector may name its element type before that type is complete. The kids are held directly,
    // so there is no shared identity for a $ref to restore.
    std::vector<Tree> kids;
    static void Reflect(engine::TypeBuilder<Tree>& type) {
        type.Name("Game.Tree").Field("n", &Tree::n).Field("kids", &Tree::kids);
    }
};

} // namespace SerialTest

namespace engine {
namespace {

using namespace SerialTest;

// Passing a Boxed leaves the declared type open, which is what makes the writer add $type.
std::string Text(const Boxed& value) {
    return ObjectSerializer::ToText(value);
}

template <class T> T ReadText(std::string_view text, std::vector<std::string>* warnings = nullptr) {
    T value{};
    ObjectSerializer serializer;
    // The result is ignored, because refused input is judged by the value and the warnings. The
    // serializer is new for each call, so nothing carries over from an earlier text.
    serializer.Read(JsonParser::Parse(text), value);
    if (warnings != nullptr) {
        *warnings = serializer.Warnings();
    }
    return value;
}

bool Mentions(const std::vector<std::string>& warnings, std::string_view text) {
    for (const std::string& warning : warnings) {
        if (warning.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

struct UntypedCase {
    Boxed value;
    const char* text;
};

TEST(ObjectSerializerTest, UntypedValuesCarryTheirTypeAndReadBack) {
    // A scalar has no object to put $type in, so it is wrapped in $content; Sample is already an
    // object and takes $type after its fields. 0.1f must print as 0.1, not as the longer decimal
    // it becomes when widened to double.
    const UntypedCase cases[] = {
        {Boxed::From(5), R"({"$content":5,"$type":"System.Int32"})"},
        {Boxed::From(std::int64_t{7}), R"({"$content":7,"$type":"System.Int64"})"},
        {Boxed::From(std::string("abc")), R"({"$content":"abc","$type":"System.String"})"},
        {Boxed::From(1.0), R"({"$content":1.0,"$type":"System.Double"})"},
        {Boxed::From(0.1f), R"({"$content":0.1,"$type":"System.Single"})"},
        {Boxed::From(true), R"({"$content":true,"$type":"System.Boolean"})"},
        {Boxed::From(Color::Green), R"({"$content":"Green","$type":"Game.Color"})"},
        {Boxed::From(Sample{3, {"a", "b"}}), R"({"n":3,"m":["a","b"],"$type":"Game.Sample"})"},
        {Boxed(), "null"},
    };
    for (const UntypedCase& c : cases) {
        EXPECT_EQ(Text(c.value), c.text);
        const Boxed back = ReadText<Boxed>(c.text);
        EXPECT_EQ(back.Type(), c.value.Type()) << c.text;
        EXPECT_EQ(Text(back), c.text);
    }
    // The loop compares types and texts; this reads the stored number itself.
    EXPECT_EQ(*ReadText<Boxed>(R"({"$content":5,"$type":"System.Int32"})").As<int>(), 5);
}

TEST(ObjectSerializerTest, ValuesWrittenAgainstTheirOwnTypeCarryNoMetadata) {
    EXPECT_EQ(ObjectSerializer::ToText(Sample{3, {"a", "b"}}), R"({"n":3,"m":["a","b"]})");
    // Whole floats keep a fraction in the text, 1.0 and not 1, so they stay distinct from
    // integers.
    EXPECT_EQ(ObjectSerializer::ToText(Vec{1, 2, 3}), R"({"x":1.0,"y":2.0,"z":3.0})");
    EXPECT_EQ(ObjectSerializer::ToText(std::vector<int>{1, 2}), "[1,2]");
}

TEST(ObjectSerializerTest, DictionaryForms) {
    const std::map<std::string, bool> flags{{"a", true}, {"b", false}};
    const std::map<int, int> numbers{{1, 2}};
    EXPECT_EQ(ObjectSerializer::ToText(flags), R"({"a":true,"b":false})");
    // JSON member names are strings, so a map with integer keys becomes an array of Key and Value
    // pairs, while string and enumeration keys serve as names directly. An empty map is written as
    // {} in either case.
    EXPECT_EQ(ObjectSerializer::ToText(numbers), R"([{"Key":1,"Value":2}])");
    EXPECT_EQ(ObjectSerializer::ToText(std::map<std::string, bool>{}), "{}");
    EXPECT_EQ(ObjectSerializer::ToText(std::map<int, int>{}), "{}");
    EXPECT_EQ(ObjectSerializer::ToText(std::map<Color, int>{{Color::Blue, 1}}), R"({"Blue":1})");

    // Written untyped, the type follows the entries in the same object; reading back yields
    // only the entries.
    const std::string text = Text(Boxed::From(flags));
    EXPECT_EQ(text, R"({"a":true,"b":false,"$type":"System.Collections.Generic.Dictionary`2[)"
                    R"([System.String, mscorlib],[System.Boolean, mscorlib]]"})");
    const Boxed back = ReadText<Boxed>(text);
    // The extra parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    ASSERT_NE((back.As<std::map<std::string, bool>>()), nullptr);
    EXPECT_EQ((*back.As<std::map<std::string, bool>>()), flags);

    const std::string numbersText = Text(Boxed::From(numbers));
    EXPECT_EQ((*ReadText<Boxed>(numbersText).As<std::map<int, int>>()), numbers);

    // Both forms are read.
    EXPECT_EQ((ReadText<std::map<int, int>>(R"({"1":2,"3":4})")),
              (std::map<int, int>{{1, 2}, {3, 4}}));
    EXPECT_EQ((ReadText<std::map<int, int>>(R"([{"Key":1,"Value":2},{"Key":3,"Value":4}])")),
              (std::map<int, int>{{1, 2}, {3, 4}}));

    // A text key equal to a metadata key does not survive.
    const std::map<std::string, bool> tricky{{"$type", true}, {"x", true}};
    EXPECT_EQ((*ReadText<Boxed>(Text(Boxed::From(tricky))).As<std::map<std::string, bool>>()),
              (std::map<std::string, bool>{{"x", true}}));
}

TEST(ObjectSerializerTest, SharedListIsWrittenOnceAndReadBackShared) {
    SharedLists lists;
    lists.first = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a", "b"});
    lists.second = lists.first;
    const std::string text = ObjectSerializer::ToText(lists);
    // The second pointer becomes a $ref. The list needs the $content wrapper because an array has
    // no place for an $id.
    EXPECT_EQ(text, R"({"first":{"$content":["a","b"],"$id":"1"},"second":{"$ref":"1"}})");

    const SharedLists back = ReadText<SharedLists>(text);
    ASSERT_NE(back.first, nullptr);
    EXPECT_EQ(back.first, back.second);
    EXPECT_EQ(*back.first, (std::vector<std::string>{"a", "b"}));

    // A separate list with equal contents is not shared, so both are written out and no ids
    // appear.
    lists.second = std::make_shared<std::vector<std::string>>(*lists.first);
    EXPECT_EQ(ObjectSerializer::ToText(lists), R"({"first":["a","b"],"second":["a","b"]})");
}

TEST(ObjectSerializerTest, SubtypesAreNamedAndBuilt) {
    Reflection::Register<Dog>();
    Pen pen;
    auto dog = std::make_shared<Dog>();
    dog->name = "rex";
    dog->bark = 2;
    pen.animal = dog;
    pen.all = {dog, std::make_shared<Animal>()};
    const std::string text = ObjectSerializer::ToText(pen);
    // The dog is named because it differs from the declared Animal, and numbered because it is met
    // twice. The plain Animal in the list needs neither.
    EXPECT_EQ(text, R"({"animal":{"bark":2,"name":"rex","$type":"Game.Dog","$id":"1"},)"
                    R"("all":[{"$ref":"1"},{"name":""}],"any":null})");

    const Pen back = ReadText<Pen>(text);
    const auto* backDog = dynamic_cast<const Dog*>(back.animal.get());
    ASSERT_NE(backDog, nullptr);
    EXPECT_EQ(backDog->name, "rex");
    EXPECT_EQ(backDog->bark, 2);
    ASSERT_EQ(back.all.size(), 2u);
    EXPECT_EQ(back.all[0], back.animal);
    // typeid looks at the exact dynamic type, so a Dog built here by mistake would fail the check.
    EXPECT_EQ(typeid(*back.all[1]), typeid(Animal));
}

struct TypeNameCase {
    const char* text;
    // Null when the text must be read without a warning.
    const char* warning;
    bool built;       // "animal" was built
    bool dog;         // ... as a Dog
    const char* name; // ... with this name
};

TEST(ObjectSerializerTest, TypeNamesResolveOnlyAmongTypesTheDeclarationCanHold) {
    Reflection::Register<Dog, Unrelated>();
    // An unknown name, or one that is not a string, leaves the pointer null. A known type that
    // does not fit falls back to the declared Animal, so the name "c" is still read. The last text
    // uses Type and Data in place of $type and inline fields.
    const TypeNameCase cases[] = {
        {R"({"animal":{"$type":"Game.Dog","name":"a"}})", nullptr, true, true, "a"},
        {R"({"animal":{"$type":"Evil.Shell","name":"b"}})", "Unresolvable type", false, false, ""},
        {R"({"animal":{"$type":"Game.Unrelated","name":"c"}})", "cannot be held", true, false, "c"},
        {R"({"animal":{"$type":5,"name":"d"}})", "not a string", false, false, ""},
        {R"({"animal":{"Type":"Game.Dog","Data":{"name":"e"}}})", nullptr, true, true, "e"},
    };
    for (const TypeNameCase& c : cases) {
        std::vector<std::string> warnings;
        const Pen pen = ReadText<Pen>(c.text, &warnings);
        EXPECT_EQ(pen.animal != nullptr, c.built) << c.text;
        if (pen.animal != nullptr) {
            EXPECT_EQ(dynamic_cast<const Dog*>(pen.animal.get()) != nullptr, c.dog) << c.text;
            EXPECT_EQ(pen.animal->name, c.name) << c.text;
        }
        if (c.warning != nullptr) {
            EXPECT_TRUE(Mentions(warnings, c.warning)) << c.text;
        } else {
            EXPECT_TRUE(warnings.empty()) << c.text;
        }
    }
    // A Boxed has no declared type to fall back on, so an unknown name leaves it null.
    EXPECT_TRUE(ReadText<Boxed>(R"({"$type":"Game.NotRegistered","x":1})").IsNull());
}

TEST(ObjectSerializerTest, ReferencesAndOlderLayouts) {
    // SourceId with Data works like $id with the content beside it, and ReferenceId like $ref. The
    // number 5 must match the id "5".
    const Pen old = ReadText<Pen>(
        R"({"all":[{"SourceId":"5","Data":{"name":"a"}},{"ReferenceId":5},{"$ref":"5"}]})");
    ASSERT_EQ(old.all.size(), 3u);
    EXPECT_EQ(old.all[0], old.all[1]);
    EXPECT_EQ(old.all[0], old.all[2]);

    std::vector<std::string> warnings;
    const Pen unknown = ReadText<Pen>(R"({"all":[{"$ref":"9"},{"name":"kept"}]})", &warnings);
    // The entry that cannot be resolved is left out and not kept as null, so "kept" moves to index
    // 0.
    ASSERT_EQ(unknown.all.size(), 1u);
    EXPECT_EQ(unknown.all[0]->name, "kept");
    EXPECT_TRUE(Mentions(warnings, "not met before"));
}

TEST(ObjectSerializerTest, ReferencesToValuesAreCopiesButCopiesAreNotCopiedAgain) {
    std::vector<std::string> warnings;
    // Entry 1 is a copy of object 1, so its n is 7. Object 2 takes two such copies, and the last
    // entry refers to object 2 twice, where both references are dropped. If they were followed,
    // two references per level would double the copies each time: 20 levels would make 2^20, over
    // a million.
    const Tree tree = ReadText<Tree>(R"({"kids":[{"$id":"1","n":7},{"$ref":"1"},)"
                                     R"({"$id":"2","kids":[{"$ref":"1"},{"$ref":"1"}]},)"
                                     R"({"kids":[{"$ref":"2"},{"$ref":"2"}]}]})",
                                     &warnings);
    ASSERT_EQ(tree.kids.size(), 4u);
    EXPECT_EQ(tree.kids[1].n, 7);
    EXPECT_EQ(tree.kids[2].kids.size(), 2u);
    // Object 2 holds copies: copying it again could unfold a short text without bound.
    EXPECT_TRUE(tree.kids[3].kids.empty());
    EXPECT_TRUE(Mentions(warnings, "not copied again"));
}

TEST(ObjectSerializerTest, CyclesAreWrittenButNotRebuiltAsLeaks) {
    auto node = std::make_shared<Node>();
    node->name = "a";
    node->next = node;
    const std::string text = ObjectSerializer::ToText(node);
    // The text is taken first and then the loop is cut, as a node that owns itself would not be
    // freed.
    node->next.reset();
    // The $id follows the fields, so the reference to "0" stands in the text before the id it
    // names.
    EXPECT_EQ(text, R"({"name":"a","position":{"x":0.0,"y":0.0,"z":0.0},"next":{"$ref":"0"},)"
                    R"("$id":"0"})");

    std::vector<std::string> warnings;
    const auto back = ReadText<std::shared_ptr<Node>>(text, &warnings);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name, "a");
    EXPECT_EQ(back->next, nullptr);
    EXPECT_TRUE(Mentions(warnings, "from inside itself"));
}

struct NumberCase {
    const char* text;
    Numbers expected;
    // Whether any warning is expected; its words are not checked.
    bool warns;
};

TEST(ObjectSerializerTest, NumbersFlagsAndEnumerationsRead) {
    // Changes only the named fields of a default Numbers, so the comparison below also catches a
    // field that was touched by mistake.
    const auto with = [](auto set) {
        Numbers n;
        set(n);
        return n;
    };
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Numbers
    // outside the field's range, such as 1E+20 for an int or 300 and -1 for the 8-bit field, are
    // refused with a warning and not clamped. A string is not taken for a number, nor 1 for a
    // bool, but an enumeration reads from a name or a number. An unknown member passes without a
    // warning.
    const NumberCase cases[] = {
        {R"({"whole":2.5})", with([](Numbers& n) { n.whole = 2; }), false},
        {R"({"whole":3.5})", with([](Numbers& n) { n.whole = 4; }), false},
        {R"({"whole":-2.5})", with([](Numbers& n) { n.whole = -2; }), false},
        {R"({"whole":1E+20})", Numbers{}, true},
        {R"({"whole":"5"})", Numbers{}, true},
        {R"({"small":255,"big":9223372036854775807})", with([](Numbers& n) {
             n.small = 255;
             // This is 2^63 - 1, the largest signed 64-bit value.
             n.big = 9223372036854775807ull;
         }),
         false},
        {R"({"small":300})", Numbers{}, true},
        {R"({"small":-1})", Numbers{}, true},
        {R"({"single":1,"precise":0.25})", with([](Numbers& n) {
             n.single = 1;
             n.precise = 0.25;
         }),
         false},
        {R"({"flag":1})", Numbers{}, true},
        {R"({"color":"Blue","mask":"A, C"})", with([](Numbers& n) {
             n.color = Color::Blue;
             // A and C together, 1 + 4, a value with no enumerator of its own. Blanks around the
             // names in the text are allowed.
             n.mask = static_cast<Mask>(5);
         }),
         false},
        {R"({"mask":"\tA,\r\n B \n"})", with([](Numbers& n) { n.mask = static_cast<Mask>(3); }),
         false},
        {R"({"color":2,"mask":3})", with([](Numbers& n) {
             n.color = Color::Blue;
             n.mask = static_cast<Mask>(3);
         }),
         false},
        {R"({"color":"Purple"})", Numbers{}, true},
        {R"({"maybe":4})", with([](Numbers& n) { n.maybe = 4; }), false},
        {R"({"maybe":null,"unknown":1})", Numbers{}, false},
    };
    for (const NumberCase& c : cases) {
        std::vector<std::string> warnings;
        const Numbers n = ReadText<Numbers>(c.text, &warnings);
        // Numbers has no operator==, so the fields are compared one by one.
        EXPECT_EQ(n.small, c.expected.small) << c.text;
        EXPECT_EQ(n.whole, c.expected.whole) << c.text;
        EXPECT_EQ(n.single, c.expected.single) << c.text;
        EXPECT_EQ(n.precise, c.expected.precise) << c.text;
        EXPECT_EQ(n.flag, c.expected.flag) << c.text;
        EXPECT_EQ(n.color, c.expected.color) << c.text;
        EXPECT_EQ(n.mask, c.expected.mask) << c.text;
        EXPECT_EQ(n.maybe, c.expected.maybe) << c.text;
        EXPECT_EQ(n.big, c.expected.big) << c.text;
        EXPECT_EQ(!warnings.empty(), c.warns) << c.text;
    }
}

TEST(ObjectSerializerTest, NumbersFlagsAndEnumerationsWrite) {
    Numbers n;
    n.color = Color::Green;
    n.mask = static_cast<Mask>(5);
    n.maybe = 3;
    n.single = 0.1f;
    // The mask is written without a blank after the comma, though reading also accepts "A, C".
    EXPECT_EQ(ObjectSerializer::ToText(n),
              R"({"small":0,"whole":0,"single":0.1,"precise":0.0,"flag":false,"color":"Green",)"
              R"("mask":"A,C","maybe":3,"big":0})");
    n.mask = Mask::None;
    n.maybe.reset();
    EXPECT_NE(ObjectSerializer::ToText(n).find(R"("mask":"None","maybe":null)"), std::string::npos);
    // This is 2^63, one past the signed 64-bit range: writing throws and does not wrap to a
    // negative number.
    n.big = 9223372036854775808ull;
    EXPECT_THROW((void)ObjectSerializer::ToText(n), SerializeError);
}

TEST(ObjectSerializerTest, NotANumberSurvivesARoundTrip) {
    const std::string text = Text(Boxed::From(std::nan("")));
    // Standard JSON has no NaN; the bare word is an extension that the parser has to accept as
    // well.
    EXPECT_EQ(text, R"({"$content":NaN,"$type":"System.Double"})");
    // NaN is not equal to itself, so only isnan can confirm the value.
    EXPECT_TRUE(std::isnan(*ReadText<Boxed>(text).As<double>()));
}

TEST(ObjectSerializerTest, UntypedNodesTakeTheirNaturalType) {
    const Boxed value = ReadText<Boxed>(R"({"a":[1,2.5,"s",true]})");
    // Without a $type the node's kind decides: an object becomes a map, an array a vector, a whole
    // number an int64 and a fraction a double.
    const auto* object = value.As<std::map<std::string, Boxed>>();
    ASSERT_NE(object, nullptr);
    const auto* list = object->at("a").As<std::vector<Boxed>>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 4u);
    EXPECT_EQ(*(*list)[0].As<std::int64_t>(), 1);
    EXPECT_EQ(*(*list)[1].As<double>(), 2.5);
    EXPECT_EQ(*(*list)[2].As<std::string>(), "s");
    EXPECT_EQ(*(*list)[3].As<bool>(), true);
}

TEST(ObjectSerializerTest, MissingMembersKeepTheirValuesAndBadOnesAreLeftOut) {
    Sample sample{7, {"keep"}};
    ObjectSerializer serializer;
    EXPECT_TRUE(serializer.Read(JsonParser::Parse(R"({"other":1})"), sample));
    EXPECT_EQ(sample.n, 7);
    EXPECT_EQ(sample.m, std::vector<std::string>{"keep"});

    // A member of the wrong kind leaves the old value, so n stays 7. The list is replaced and not
    // extended: "keep" is gone, and the 5 is left out from between "a" and "b".
    EXPECT_TRUE(serializer.Read(JsonParser::Parse(R"({"n":"x","m":["a",5,"b"]})"), sample));
    EXPECT_EQ(sample.n, 7);
    EXPECT_EQ(sample.m, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(serializer.Warnings().empty());

    // Bad members still count as a successful read, but an array where the whole object belongs
    // does not.
    EXPECT_FALSE(serializer.Read(JsonParser::Parse("[1]"), sample));
}

TEST(ObjectSerializerTest, DeepGraphsAreRefused) {
    auto head = std::make_shared<Node>();
    Node* tail = head.get();
    // Goes ten links past the limit, so the writer has to stop by throwing and not by running out
    // of stack.
    for (int i = 0; i < ObjectSerializer::MaxDepth + 10; ++i) {
        tail->next = std::make_shared<Node>();
        tail = tail->next.get();
    }
    EXPECT_THROW((void)ObjectSerializer::ToText(head), SerializeError);
    // Unlink iteratively so the chain's destruction does not recurse deeply.
    while (head != nullptr) {
        // The move empties next before the old head is released, so each step frees one node.
        head = std::move(head->next);
    }
}

// Wraps the inner text in that many arrays: Nested(2, "5") gives [[5]]. The count must not be
// negative, since the cast would turn it into a huge length.
std::string Nested(int levels, std::string_view inside = "") {
    return std::string(static_cast<std::size_t>(levels), '[') + std::string(inside) +
           std::string(static_cast<std::size_t>(levels), ']');
}

TEST(ObjectSerializerTest, WhatIsReadCanBeWrittenAndWhatIsWrittenParses) {
    // Untyped arrays gain a "$content" object at every level when written: the deepest case.
    std::vector<std::string> texts;
    // Covers the levels on both sides of the serializer's limit, and the parser's own limit.
    for (const int levels : {ObjectSerializer::MaxDepth - 1, ObjectSerializer::MaxDepth,
                             ObjectSerializer::MaxDepth + 1, JsonParser::MaxDepth}) {
        texts.push_back(Nested(levels));
    }
    // A shared object defined near the top and referred to from deep down: its keys sort so
    // that the writer meets the deep place first and writes the object in full there.
    texts.push_back(R"({"b":{"$id":"0","x":)" + Nested(100) + R"(},"a":)" +
                    Nested(200, R"({"$ref":"0"})") + "}");
    for (const std::string& text : texts) {
        Boxed value;
        ObjectSerializer serializer;
        EXPECT_TRUE(serializer.Read(JsonParser::Parse(text), value)) << text.size();
        std::string written;
        // In the shared case object 0 is written at the bottom of "a", so its 100 arrays come
        // under 200 others. That makes 300, although neither branch of the source text nests much
        // beyond 200.
        ASSERT_NO_THROW(written = Text(value)) << text.size();
        Boxed again;
        ASSERT_NO_THROW(serializer.Read(JsonParser::Parse(written), again)) << text.size();
        // The first output is the reference here, as the source text lacks the type names that
        // writing adds.
        EXPECT_EQ(Text(again), written) << text.size();
    }
}

TEST(ObjectSerializerTest, DictionaryKeysThatAreMetadataCostNoOtherEntry) {
    const std::map<std::string, bool> flags{
        {"$ref", true}, {"$content", false}, {"$type", true}, {"a", true}};
    const std::string text = Text(Boxed::From(flags));
    using Flags = std::map<std::string, bool>;
    const Boxed back = ReadText<Boxed>(text);
    // The type must still be found although one entry is itself called $type.
    ASSERT_NE(back.As<Flags>(), nullptr) << text;
    // Of the four entries the three with metadata names are lost, and "a" stays.
    EXPECT_EQ(*back.As<Flags>(), (Flags{{"a", true}}));
}

} // namespace
} // namespace engine
