/*
 * Pins down how profile values become text in the preference store and what each kind of read
 * makes of that text. A test stores through BaseProfile or plants a text with SetRaw, reads it,
 * and often compares the raw text again, because a read may create a missing key but must not
 * alter a text that is already there. Values are kept under the prefix v1_3_, which Raw and SetRaw
 * add themselves. Tests that concern the disk call UseFile first and later Restart, so that only
 * what was really saved counts. Expected and unexpected messages are checked through log_.
 */
#include "game/core/BaseProfile.h"

#include "game/core/LevelsProfile.h"
#include "tests/game/core/SaveStoreFixture.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <new>

namespace SaveTestTypes {

// Touched by nothing but the read below, so its first read is what registers it.
struct Gear {
    std::vector<int> Weapons;
    // The name given here is what "$type" holds in the stored text, and the field name is the JSON
    // key. Both have to match the text planted in the test that reads it.
    static void Reflect(engine::TypeBuilder<Gear>& type) {
        type.Name("Game.Shop.TestGear").Field("Weapons", &Gear::Weapons);
    }
};

// Stands for a value too big to allocate.
struct Huge {
    // Throws as soon as a reader creates the object, before any field is filled, so running out of
    // memory can be provoked by a very short text.
    Huge() { throw std::bad_alloc(); }
    static void Reflect(engine::TypeBuilder<Huge>& type) { type.Name("Game.Test.Huge"); }
};

} // namespace SaveTestTypes

namespace {

using BaseProfileTest = SaveStoreFixture;

// One row: an action that stores a value, the key without its prefix, and the exact text expected
// under it.
struct LayoutCase {
    std::function<void()> store;
    const char* name;
    const char* text;
};

// The texts are compared byte for byte, since saves already written depend on this layout. Note
// that the two volumes differ: sound is stored as System.Double and music as System.Single,
// although both setters are given 0.5f.
TEST_F(BaseProfileTest, EveryValueIsTypedJsonUnderThePrefixedName) {
    const LayoutCase cases[] = {
        {[] { BaseProfile::StoreValue<int>(5, "x"); }, "x",
         R"({"$content":5,"$type":"System.Int32"})"},
        {[] { BaseProfile::StoreValue<std::int64_t>(-7, "l"); }, "l",
         R"({"$content":-7,"$type":"System.Int64"})"},
        {[] { BaseProfile::StoreValue<float>(0.1f, "f"); }, "f",
         R"({"$content":0.1,"$type":"System.Single"})"},
        {[] { BaseProfile::StoreValue<bool>(true, "b"); }, "b",
         R"({"$content":true,"$type":"System.Boolean"})"},
        {[] { BaseProfile::StoreValue<std::string>("abc", "s"); }, "s",
         R"({"$content":"abc","$type":"System.String"})"},
        {[] { BaseProfile::SetSoundVolume(0.5f); }, "SoundVolume",
         R"({"$content":0.5,"$type":"System.Double"})"},
        {[] { BaseProfile::SetMusicVolume(0.5f); }, "MusicVolume",
         R"({"$content":0.5,"$type":"System.Single"})"},
        {[] {
             // A map is not wrapped in "$content"; its entries stand beside "$type" in the same
             // object. The type name is split over two literals only for line length and forms one
             // string.
             BaseProfile::StoreValue(std::map<std::string, bool>{{"a", true}}, "d");
         },
         "d",
         R"({"a":true,"$type":"System.Collections.Generic.Dictionary`2[[System.String, )"
         R"(mscorlib],[System.Boolean, mscorlib]]"})"},
        {[] { BaseProfile::StoreValue(engine::Boxed(), "n"); }, "n", "null"},
    };
    for (const LayoutCase& c : cases) {
        c.store();
        EXPECT_EQ(Raw(c.name), c.text);
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(std::string("v1_3_") + c.name));
    }
    EXPECT_EQ(BaseProfile::GetValue<int>("x"), 5);
    // The value is stored as a double and still comes back as the float that was set.
    EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 0.5f);
    EXPECT_EQ((BaseProfile::ResolveValue<std::map<std::string, bool>>("d", {})),
              (std::map<std::string, bool>{{"a", true}}));
}

// A read with a default is also a write when the key is missing: the default is stored with its
// type, as 3 is here. The named settings do the same, so merely asking for SoundVolume or
// SkipTraining creates their keys.
TEST_F(BaseProfileTest, AMissingKeyReturnsTheDefaultAndCreatesIt) {
    EXPECT_EQ(BaseProfile::ResolveValue<int>("count", 3), 3);
    EXPECT_EQ(Raw("count"), R"({"$content":3,"$type":"System.Int32"})");
    EXPECT_EQ(BaseProfile::ResolveValue<std::string>("name", "robot"), "robot");
    EXPECT_TRUE(BaseProfile::HasKey("name"));
    EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 1.0f);
    EXPECT_EQ(Raw("SoundVolume"), R"({"$content":1.0,"$type":"System.Double"})");
    EXPECT_FALSE(BaseProfile::SkipTraining());
    EXPECT_TRUE(BaseProfile::HasKey("SkipTraining"));
}

// A KeptValue may remember what it read, but it has to notice each way the store can change: a
// store through the profile, a raw write, a deletion, a cleared profile and a reset store. One
// object is used throughout, so a stale value from an earlier step would show up in the next.
TEST_F(BaseProfileTest, AKeptValueFollowsEveryWriteOfTheStore) {
    BaseProfile::KeptValue<int> kept("lives", 3);
    EXPECT_EQ(kept.Resolve(), 3);
    EXPECT_EQ(Raw("lives"), R"({"$content":3,"$type":"System.Int32"})") << "stored as a read";
    BaseProfile::StoreValue<int>(5, "lives");
    EXPECT_EQ(kept.Resolve(), 5);
    engine::PlayerPrefs::SetString("v1_3_lives", R"({"$content":7,"$type":"System.Int32"})");
    EXPECT_EQ(kept.Resolve(), 7) << "a raw write";
    // A write to another key must not disturb the kept value, which stays 7.
    BaseProfile::StoreValue<int>(9, "other");
    EXPECT_EQ(kept.Resolve(), 7);
    engine::PlayerPrefs::DeleteKey("v1_3_lives");
    EXPECT_EQ(kept.Resolve(), 3) << "deleted: the default again";
    BaseProfile::StoreValue<int>(4, "lives");
    EXPECT_EQ(kept.Resolve(), 4);
    BaseProfile::ClearProfile();
    EXPECT_EQ(kept.Resolve(), 3);
    BaseProfile::StoreValue<int>(6, "lives");
    EXPECT_EQ(kept.Resolve(), 6);
    engine::PlayerPrefs::Reset();
    EXPECT_EQ(kept.Resolve(), 3) << "a fresh store";
    engine::PlayerPrefs::SetString("v1_3_lives", "not json");
    {
        engine::LogCapture log;
        EXPECT_EQ(kept.Resolve(), 3) << "a text that does not read";
    }
    // The failed read handed out the default without writing it over the text.
    EXPECT_EQ(Raw("lives"), "not json");
}

struct ReadCase {
    const char* stored;
    int read;
};

// A stored type other than the one asked for is converted, not refused. Halves go to the even
// neighbour, so 2.5 reads as 2 and 3.5 as 4; true reads as 1, and a bare 41 needs no type. The
// converted value is not written back.
TEST_F(BaseProfileTest, ValuesReadThroughTheGeneralConversion) {
    const ReadCase cases[] = {
        {R"({"$content":"12","$type":"System.String"})", 12},
        {R"({"$content":2.5,"$type":"System.Double"})", 2},
        {R"({"$content":3.5,"$type":"System.Single"})", 4},
        {R"({"$content":true,"$type":"System.Boolean"})", 1},
        {"41", 41},
    };
    for (const ReadCase& c : cases) {
        SetRaw("v", c.stored);
        EXPECT_EQ(BaseProfile::ResolveValue<int>("v", 7), c.read) << c.stored;
        EXPECT_EQ(Raw("v"), c.stored);
    }
    // A successful conversion is normal and leaves no message.
    EXPECT_TRUE(log_.Entries().empty());
}

// A text that does not read as the type asked for is nobody's to replace but the game's:
// every read strength leaves it byte for byte, and the read with a default logs it once.
TEST_F(BaseProfileTest, ATextThatDoesNotReadIsKeptWhicheverWayItIsRead) {
    // The rows fail at different stages: some are not JSON, one number is too large for a double,
    // one fits 64 bits but not an int, one string is no number, one type name is unknown, and one
    // is an array where an int is wanted.
    const char* const cases[] = {
        "{broken",
        "",
        R"({"$content":1.79769313486232E+308,"$type":"System.Double"})", // an older build's
        R"({"$content":1000000000000,"$type":"System.Int64"})",          // above int
        R"({"$content":"abc","$type":"System.String"})",
        R"({"$type":"Game.NotInThisProgram","x":1})",
        R"([{"Key":1,"Value":2}])",
    };
    for (const char* stored : cases) {
        engine::PlayerPrefs::DeleteAll();
        SetRaw("v", stored);
        log_.Clear();
        // Three reads stand for a game that asks every frame. The default comes back each time,
        // but the error must appear once and not three times.
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(BaseProfile::ResolveValue<int>("v", 7), 7) << stored;
        }
        EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1) << stored;
        EXPECT_TRUE(log_.Contains("v1_3_v")) << stored;
        // Both outcomes are accepted, because they depend on the row: a text that cannot be parsed
        // yields 0, while a parsed value that cannot be converted may throw. The point is that
        // neither changes the stored text.
        try {
            EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<int>("v"), 0) << stored;
        } catch (const std::exception&) { // a conversion error reaches the caller
        }
        EXPECT_ANY_THROW((void)BaseProfile::GetValue<int>("v")) << stored;
        EXPECT_EQ(Raw("v"), stored);
        EXPECT_FALSE(BaseProfile::SkipTraining()); // other reads go on
    }
    // The text null is no failure, and it stays too.
    SetRaw("n", "null");
    EXPECT_EQ(BaseProfile::ResolveValue<int>("n", 7), 7);
    EXPECT_EQ(Raw("n"), "null");

    // Once the game stores the key itself, the text is its.
    SetRaw("v", "{broken");
    (void)BaseProfile::ResolveValue<int>("v", 7);
    BaseProfile::StoreValue<int>(8, "v");
    EXPECT_EQ(BaseProfile::ResolveValue<int>("v", 7), 8);
}

// A save-all writes back every value it holds, also one whose stored text did not read and
// that the game never touched: storing what the read handed out leaves the text as it was,
// on disk too. Any other value is the game's change and is written.
TEST_F(BaseProfileTest, StoringWhatAFailedReadHandedOutKeepsTheStoredText) {
    // Besides plain damage, the rows hold a text of 100,000 nested arrays, which the reader has to
    // turn down without exhausting the stack, and null, which is no error but must be kept in the
    // same way.
    const std::string cases[] = {
        R"({"$content":3000000000,"$type":"System.Int64"})", // above int
        R"({"$content":NaN,"$type":"System.Double"})",
        R"({"$content":"lots","$type":"System.String"})",
        "3000000000", // no type, above int
        "[1,2,3]",
        std::string(100000, '[') + std::string(100000, ']'),
        "{broken",
        "",
        "null",
    };
    UseFile();
    for (const std::string& stored : cases) {
        // Only the first 60 characters go into a failure message, as one row is 200,000 characters
        // long.
        const std::string shown = stored.substr(0, 60);
        engine::PlayerPrefs::DeleteAll();
        SetRaw("v", stored);
        // The damaged text goes to disk first. Two readers then get 7 and 0 from it, and storing
        // either number back must count as no change, both on its own and inside a batch.
        BaseProfile::Save();
        EXPECT_EQ(BaseProfile::ResolveValue<int>("v", 7), 7) << shown;
        EXPECT_EQ(BaseProfile::ResolveValue<int>("v", 0), 0) << shown; // another reader
        BaseProfile::StoreValue<int>(7, "v");
        {
            // The batch ends with this block, so its saving is done before Restart reloads the
            // file.
            BaseProfile::SaveBatch batch;
            BaseProfile::StoreValue<int>(0, "v");
        }
        Restart();
        EXPECT_EQ(Raw("v"), stored) << shown;

        (void)BaseProfile::ResolveValue<int>("v", 7);
        BaseProfile::StoreValue<int>(8, "v");
        Restart();
        EXPECT_EQ(BaseProfile::GetValue<int>("v"), 8) << shown;
        // 7 was once handed out for the damaged text, but that text has been replaced by 8, so 7
        // is now written like any other value.
        BaseProfile::StoreValue<int>(7, "v"); // the game's own value now
        EXPECT_EQ(BaseProfile::GetValue<int>("v"), 7) << shown;
    }
}

TEST_F(BaseProfileTest, AKeptTextIsKeptOnlyWhileItIsTheTextThatFailed) {
    // Rewritten beside the store: the new text was never read, so a store replaces it.
    SetRaw("v", "{broken");
    (void)BaseProfile::ResolveValue<int>("v", 7);
    // The value stored next equals the one handed out for the first text. It is written all the
    // same, because the text now in the store is a different one.
    SetRaw("v", "{broken too");
    BaseProfile::StoreValue<int>(7, "v");
    EXPECT_EQ(BaseProfile::GetValue<int>("v"), 7);

    // Deleted and read again: a missing key gets its default as ever.
    SetRaw("w", "{broken");
    (void)BaseProfile::ResolveValue<int>("w", 7);
    BaseProfile::ClearValue("w");
    EXPECT_EQ(BaseProfile::ResolveValue<int>("w", 7), 7);
    // A strict read succeeds only if the default was really stored, so this shows that clearing
    // the key also ended the protection of its old text.
    EXPECT_EQ(BaseProfile::GetValue<int>("w"), 7);

    // An array written back as it was read keeps its unreadable element; a changed element
    // is written.
    BaseProfile::StoreArray<int>({1, 2, 3}, "ids");
    // Only the middle element is damaged, and it reads as 0 between 1 and 3. Storing that 0 back
    // leaves the text alone, while the 5 stored later replaces it.
    SetRaw("ids1", "{broken");
    const auto read = BaseProfile::ResolveArray<int>("ids");
    ASSERT_EQ(read, (std::vector<int>{1, 0, 3}));
    BaseProfile::StoreArray<int>(*read, "ids");
    EXPECT_EQ(Raw("ids1"), "{broken");
    BaseProfile::StoreArray<int>({1, 5, 3}, "ids");
    EXPECT_EQ(BaseProfile::ResolveArray<int>("ids"), (std::vector<int>{1, 5, 3}));
}

// Reading has to register the requested type before it looks up the name in "$type", or the first
// read of a session would not know it. The plain read comes first for that reason; the shared_ptr
// read then checks the second form of the same object.
TEST_F(BaseProfileTest, AStoredObjectIsReadBeforeAnythingElseNamedItsType) {
    SetRaw("gear", R"({"Weapons":[1,2],"$type":"Game.Shop.TestGear"})");
    const auto gear = BaseProfile::ResolveValue<SaveTestTypes::Gear>("gear", {});
    EXPECT_EQ(gear.Weapons, (std::vector<int>{1, 2}));
    const auto shared =
        BaseProfile::ResolveValueWitoutDefault<std::shared_ptr<SaveTestTypes::Gear>>("gear");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->Weapons, (std::vector<int>{1, 2}));
}

// Huge is registered by hand because no read asks for it as its type. Each read asks for an int,
// meets the name in the text, creates the object and gets bad_alloc. That must reach the caller
// from all three reads: handing out a default would treat an intact save as damaged.
TEST_F(BaseProfileTest, RunningOutOfMemoryIsNeverTakenForADamagedText) {
    engine::Reflection::Register<SaveTestTypes::Huge>();
    const std::string stored = R"({"$type":"Game.Test.Huge"})";
    SetRaw("big", stored);
    EXPECT_THROW((void)BaseProfile::ResolveValue<int>("big", 7), std::bad_alloc);
    EXPECT_THROW((void)BaseProfile::ResolveValueWitoutDefault<int>("big"), std::bad_alloc);
    EXPECT_THROW((void)BaseProfile::GetValue<int>("big"), std::bad_alloc);
    EXPECT_EQ(Raw("big"), stored);
}

// Plain equality is not enough for floating point: NaN differs from itself, and -0.0 equals 0.0.
// NaN is therefore tested by kind, and the sign bit is compared before the value.
template <class T> void ExpectSame(const T& stored, const T& read) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(stored)) {
            EXPECT_TRUE(std::isnan(read));
            return;
        }
        EXPECT_EQ(std::signbit(read), std::signbit(stored)) << stored;
    }
    EXPECT_EQ(read, stored);
}

// Stores each value under one key and reads it back with a default of T{}. No value passed in
// below is the same as T{}, as -0.0 still differs by its sign, so a failed read cannot pass for a
// good one.
template <class T> void ExpectRoundTrip(std::initializer_list<T> values) {
    for (const T& value : values) {
        BaseProfile::StoreValue<T>(value, "r");
        const std::string text = engine::PlayerPrefs::GetString("v1_3_r");
        ExpectSame(value, BaseProfile::ResolveValue<T>("r", T{}));
        if constexpr (std::is_arithmetic_v<T>) {
            ExpectSame(value, BaseProfile::GetValue<T>("r"));
        }
        // Reading must not rewrite the text, even in an equal form.
        EXPECT_EQ(engine::PlayerPrefs::GetString("v1_3_r"), text);
    }
}

// The numbers sit at the edges of their types or, like 0.1 + 0.2, need many digits, so a writer
// that rounds to fewer would change them. NaN and the infinities have no form in standard JSON and
// still have to survive.
TEST_F(BaseProfileTest, EveryValueTheStoreWritesReadsBackAsItself) {
    using D = std::numeric_limits<double>;
    using F = std::numeric_limits<float>;
    ExpectRoundTrip<double>({D::max(), -D::max(), D::denorm_min(), -D::denorm_min(), D::min(), -0.0,
                             0.1 + 0.2, 1.0 / 3.0, D::quiet_NaN(), D::infinity(), -D::infinity()});
    ExpectRoundTrip<float>({F::max(), -F::max(), F::denorm_min(), 1.0f / 3.0f, 16777216.0f, -0.0f,
                            F::quiet_NaN(), F::infinity(), -F::infinity()});
    ExpectRoundTrip<std::int64_t>(
        {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()});
    ExpectRoundTrip<int>({std::numeric_limits<int>::min(), std::numeric_limits<int>::max()});
    // The strings are long, contain characters that need escaping, or hold bytes that are not
    // valid UTF-8. The nul is appended as a separate string, since a literal converted to
    // std::string would end at it.
    ExpectRoundTrip<std::string>({std::string(200000, 'x') + "\xE2\x82\xAC",
                                  "\xC3\xA9t\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\xA4\x96",
                                  "quote \" backslash \\ tab \t nul " + std::string(1, '\0'),
                                  "not UTF-8 \xFF\xC3", "\xED\xA0\xBD\xED\xB8\x80"});
    EXPECT_TRUE(log_.Entries().empty());
}

// If invalid bytes were replaced by one common character, the first two keys would become equal
// and three entries would shrink to two.
TEST_F(BaseProfileTest, KeysThatAreNotUtf8KeepEveryEntry) {
    const std::map<std::string, bool> flags{{"\xFF", true}, {"\xFE", false}, {"ok", true}};
    BaseProfile::StoreValue(flags, "flags");
    EXPECT_EQ((BaseProfile::ResolveValue<std::map<std::string, bool>>("flags", {})), flags);
    EXPECT_TRUE(log_.Entries().empty());
}

// A map cannot become an int, so the default comes back; the map's text stays for whoever reads it
// as a map.
TEST_F(BaseProfileTest, AStoredObjectOfAnotherKindIsKept) {
    BaseProfile::StoreValue(std::map<int, int>{{1, 2}}, "counts");
    const std::string before = Raw("counts");
    EXPECT_EQ(BaseProfile::ResolveValue<int>("counts", 9), 9);
    EXPECT_EQ(Raw("counts"), before);
}

// The outcome of a read as the test sees it: the stored 5, some other value handed out in its
// place, or an exception.
enum class Read { Value, Empty, Throws };

// One row: the stored text, then what the read without a default does, whether that read logs, and
// what the strict read does.
struct StrengthCase {
    const char* stored; // nullptr: the key is missing
    Read withoutDefault;
    bool logged;
    Read strict;
};

// Compares the two reads that take no default. For a missing, broken or null text the first hands
// out an empty value, and it logs this except for null, while GetValue throws. A value that cannot
// be converted makes both throw, and the first does not log it.
TEST_F(BaseProfileTest, TheThreeReadStrengths) {
    const StrengthCase cases[] = {
        {nullptr, Read::Empty, true, Read::Throws},
        {"{broken", Read::Empty, true, Read::Throws},
        {"null", Read::Empty, false, Read::Throws},
        {R"({"$content":5,"$type":"System.Int32"})", Read::Value, false, Read::Value},
        {R"({"$content":"x","$type":"System.String"})", Read::Throws, false, Read::Throws},
    };
    for (const StrengthCase& c : cases) {
        engine::PlayerPrefs::DeleteAll();
        if (c.stored != nullptr) {
            SetRaw("k", c.stored);
        }
        log_.Clear();
        // Only the two exception types caught here count as Throws; any other escapes and fails
        // the test. A returned 5 is the stored value, and whatever else is returned counts as
        // Empty.
        const auto read = [](auto call) {
            try {
                return call() == 5 ? Read::Value : Read::Empty;
            } catch (const BaseProfile::NullValueStoredExeption&) {
                return Read::Throws;
            } catch (const std::invalid_argument&) {
                return Read::Throws;
            }
        };
        EXPECT_EQ(read([] { return BaseProfile::ResolveValueWitoutDefault<int>("k"); }),
                  c.withoutDefault)
            << (c.stored ? c.stored : "missing");
        // Checked before GetValue runs, so the message can only come from the read without a
        // default.
        EXPECT_EQ(log_.Contains(engine::LogLevel::Info,
                                "BaseProfile: Error loading value with key = v1_3_k"),
                  c.logged);
        EXPECT_EQ(read([] { return BaseProfile::GetValue<int>("k"); }), c.strict);
        // Neither of the two writes anything.
        EXPECT_EQ(BaseProfile::HasKey("k"), c.stored != nullptr);
    }
    using Counts = std::shared_ptr<std::map<int, int>>;
    // For a pointer type the empty value is null, not a pointer to an empty map.
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<Counts>("none"), nullptr);
}

// The length and each element are ordinary typed values under their own keys: names gives
// namesLength, names0 and names1. The length alone decides how many elements are read.
TEST_F(BaseProfileTest, ArraysAreALengthKeyPlusOneKeyPerElement) {
    BaseProfile::StoreArray<std::string>({"a", "b"}, "names");
    EXPECT_EQ(Raw("namesLength"), R"({"$content":2,"$type":"System.Int32"})");
    EXPECT_EQ(Raw("names0"), R"({"$content":"a","$type":"System.String"})");
    EXPECT_EQ(Raw("names1"), R"({"$content":"b","$type":"System.String"})");
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("names"),
              (std::vector<std::string>{"a", "b"}));

    // A shorter array over a longer one leaves the old tail in the store.
    BaseProfile::StoreArray<int>({1, 2, 3, 4, 5}, "ids");
    BaseProfile::StoreArray<int>({7, 8, 9}, "ids");
    EXPECT_EQ(BaseProfile::ResolveArray<int>("ids"), (std::vector<int>{7, 8, 9}));
    EXPECT_TRUE(BaseProfile::HasKey("ids3"));
    EXPECT_TRUE(BaseProfile::HasKey("ids4"));

    // The length is 3, so 10 goes to ids3, over the old 4, and the length becomes 4. The old 5 in
    // ids4 stays out of reach.
    BaseProfile::StoreLastElementOfArray<int>(10, "ids");
    EXPECT_EQ(BaseProfile::ResolveArray<int>("ids"), (std::vector<int>{7, 8, 9, 10}));

    BaseProfile::ClearArray<int>("ids");
    EXPECT_FALSE(BaseProfile::HasKey("ids0"));
    EXPECT_FALSE(BaseProfile::HasKey("ids3"));
    EXPECT_TRUE(BaseProfile::HasKey("ids4")); // beyond the stored length
    // After clearing, the length is 0, which reads as no array at all and not as an empty one.
    EXPECT_EQ(BaseProfile::ResolveArray<int>("ids"), std::nullopt);
}

// One row: the text under the length key and the array expected from it, where nullopt means that
// there is none.
struct LengthCase {
    const char* length; // stored length text, nullptr for none
    std::optional<std::vector<int>> read;
};

// No elements are stored in any row. Lengths that are missing or 0 give nullopt, -2 gives an empty
// array, 2 gives two zeros, and two thousand million gives an empty array instead of that many
// zeros.
TEST_F(BaseProfileTest, ArrayLengthsZeroNegativeAndMissing) {
    const LengthCase cases[] = {
        {nullptr, std::nullopt},
        {R"({"$content":0,"$type":"System.Int32"})", std::nullopt},
        {R"({"$content":-2,"$type":"System.Int32"})", std::vector<int>{}},
        {R"({"$content":2,"$type":"System.Int32"})", std::vector<int>{0, 0}},
        {R"({"$content":2000000000,"$type":"System.Int32"})", std::vector<int>{}},
    };
    for (const LengthCase& c : cases) {
        engine::PlayerPrefs::DeleteAll();
        if (c.length != nullptr) {
            SetRaw("arrLength", c.length);
        }
        EXPECT_EQ(BaseProfile::ResolveArray<int>("arr"), c.read) << (c.length ? c.length : "none");
        // Also true for the row without a length, since reading the array creates the key.
        EXPECT_TRUE(BaseProfile::HasKey("arrLength"));
    }
    // Clearing a never stored array creates its length key with 0 and deletes nothing.
    BaseProfile::ClearArray<int>("never");
    EXPECT_EQ(Raw("neverLength"), R"({"$content":0,"$type":"System.Int32"})");
}

TEST_F(BaseProfileTest, ADamagedArrayLengthCostsOnlyWhatIsStored) {
    const std::string huge = R"({"$content":2147483647,"$type":"System.Int32"})";
    BaseProfile::StoreArray<int>({1, 2, 3}, "arr");
    // Index 10 is not reached when counting up from 0, as arr3 to arr9 are missing. Appending must
    // therefore ignore it, but clearing must still remove it.
    BaseProfile::StoreValue<int>(9, "arr10"); // an element below the claimed length
    BaseProfile::StoreValue<int>(9, "arrx");  // no element key
    SetRaw("arrLength", huge);

    // Appending goes after the elements stored from 0 and never past the int range.
    BaseProfile::StoreLastElementOfArray<int>(4, "arr");
    // Elements 0 to 2 are there, so 4 went to arr3 and the length was corrected to 4. Adding one
    // to the claimed 2147483647 would have overflowed an int.
    EXPECT_EQ(BaseProfile::ResolveArray<int>("arr"), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "v1_3_arr claims 2147483647"));

    // Clearing looks only at the keys there are, not at two thousand million names.
    SetRaw("arrLength", huge);
    BaseProfile::ClearArray<int>("arr");
    for (const char* gone : {"arr0", "arr3", "arr10"}) {
        EXPECT_FALSE(BaseProfile::HasKey(gone)) << gone;
    }
    // A key that merely begins with the array's name, without a number after it, does not belong
    // to the array.
    EXPECT_TRUE(BaseProfile::HasKey("arrx"));
    EXPECT_EQ(Raw("arrLength"), R"({"$content":0,"$type":"System.Int32"})");
}

// The reset combines lists of names to delete with steps to call. Keys in the lists are removed
// and so is SkipTraining, which is in none of them, while device settings and level records stay.
TEST_F(BaseProfileTest, TheProgressResetKeepsTheDeviceSettings) {
    std::vector<std::string> order;
    // SoundVolume is listed for deletion on purpose: a device setting has to survive even when a
    // list names it.
    BaseProfile::SetResetNames(BaseProfile::ResetStage::StatsNames, {"Health", "SoundVolume"});
    BaseProfile::SetResetNames(BaseProfile::ResetStage::WeaponNames, {"Pistol"});
    BaseProfile::SetResetNames(BaseProfile::ResetStage::QwestNames, {"QwestStatus"});
    for (auto [stage, name] : {std::pair{BaseProfile::ResetStage::Statistics, "statistics"},
                               std::pair{BaseProfile::ResetStage::CompletedTrainings, "trainings"},
                               std::pair{BaseProfile::ResetStage::PlayerInfo, "player info"},
                               std::pair{BaseProfile::ResetStage::BoughtItems, "bought items"},
                               std::pair{BaseProfile::ResetStage::PlayerRelations, "relations"},
                               std::pair{BaseProfile::ResetStage::Loadout, "loadout"}}) {
        // The steps are registered in a different order from the one expected below, so the check
        // shows that the stage decides when a step runs. Each step carries its own copy of the
        // name, which outlives the loop.
        BaseProfile::SetResetStep(stage,
                                  [&order, name = std::string(name)] { order.push_back(name); });
    }
    for (const char* name : {"Health", "Pistol", "QwestStatus", "SkipTraining", "QualityLevel",
                             "FarClipPlane", "SoundVolume", "MusicVolume", "PerformanceDetected",
                             "LevelInfo_1_LevelInfo.StarsCount"}) {
        BaseProfile::StoreValue<int>(1, name);
    }
    // Written directly to the store without the profile's prefix, as a key the reset has to leave
    // alone.
    engine::PlayerPrefs::SetString("VersionKey", "raw");

    BaseProfile::ClearBaseProfileWithoutSystemSettings();

    for (const char* gone : {"Health", "Pistol", "QwestStatus", "SkipTraining"}) {
        EXPECT_FALSE(BaseProfile::HasKey(gone)) << gone;
    }
    for (const char* kept : {"QualityLevel", "FarClipPlane", "SoundVolume", "MusicVolume",
                             "PerformanceDetected", "LevelInfo_1_LevelInfo.StarsCount"}) {
        EXPECT_TRUE(BaseProfile::HasKey(kept)) << kept;
    }
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("VersionKey"));
    EXPECT_EQ(order, (std::vector<std::string>{"trainings", "bought items", "loadout", "relations",
                                               "player info", "statistics"}));
}

// No test step here calls Save: deleting a value and resetting the progress must both reach the
// file by themselves, or the old keys would be back after Restart.
TEST_F(BaseProfileTest, DeletionsAndTheResetReachDisk) {
    UseFile();
    BaseProfile::SetResetNames(BaseProfile::ResetStage::StatsNames, {"Health"});
    BaseProfile::StoreValue<int>(3, "Health");
    BaseProfile::StoreValue<int>(4, "Old");
    BaseProfile::ClearValue("Old");
    Restart();
    EXPECT_FALSE(BaseProfile::HasKey("Old"));

    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    Restart();
    EXPECT_FALSE(BaseProfile::HasKey("Health"));

    // A reset that dies while saving leaves the whole old progress, not a part of it.
    BaseProfile::SetResetNames(BaseProfile::ResetStage::StatsNames, {"Health", "Stamina"});
    // The reset now deletes in both ways, by name and through a step that clears an array, so the
    // check covers a reset whose parts must reach the disk together.
    BaseProfile::SetResetStep(BaseProfile::ResetStage::BoughtItems,
                              [] { BaseProfile::ClearArray<int>("BoughtItemsKeys"); });
    BaseProfile::StoreValue<int>(3, "Health");
    BaseProfile::StoreArray<int>({5}, "BoughtItemsKeys");
    BaseProfile::StoreValue<int>(2, "Stamina");
    // Set only after the three stores, so that the save it strikes is the reset's own and the file
    // still holds the complete old progress.
    engine::PlayerPrefs::Current().SimulateCrashOnNextSave(8);
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    Restart();
    EXPECT_EQ(BaseProfile::GetValue<int>("Health"), 3);
    EXPECT_EQ(BaseProfile::GetValue<int>("Stamina"), 2);
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), std::vector<int>{5});
}

// Twelve stores fail. The first is logged, the next ten are counted and reported together at the
// eleventh, and the twelfth is the eleventh repeat, which stays silent until a save succeeds.
TEST_F(BaseProfileTest, AFailingSaveIsLoggedOncePerFailureThenCounted) {
    UseFile();
    const std::filesystem::path file = engine::PlayerPrefs::Current().File();
    // A folder where the file goes: every save fails the same way.
    std::filesystem::create_directory(file);
    for (int i = 0; i < 12; ++i) {
        BaseProfile::StoreValue<int>(i, "Money");
    }
    int errors = 0;
    for (const engine::LogEntry& entry : log_.Entries()) {
        errors += entry.message.find("cannot save") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(errors, 2); // the failure, and its count at ten repeats
    EXPECT_TRUE(log_.Contains("[repeated 10 more times]"));

    // Removes the empty folder, so the next store can create the file. That success ends the run
    // of failures and reports the final count of 11 repeats.
    std::filesystem::remove(file);
    BaseProfile::StoreValue<int>(12, "Money");
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "[repeated 11 more times]"));
    Restart();
    EXPECT_EQ(BaseProfile::GetValue<int>("Money"), 12);

    // A new run of failures is reported afresh.
    log_.Clear();
    // The path now holds a real file, which has to go before a folder can take its place again.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    BaseProfile::StoreValue<int>(13, "Money");
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "cannot save"));
    std::filesystem::remove(file);
}

// Reading a level that was never stored gives an unavailable level without stars and creates both
// of its keys. Level 2 is then stored and read back, with each field under its own key named after
// the level's number.
TEST_F(BaseProfileTest, LevelRecords) {
    const LevelInfo fresh = LevelsProfile::GetLevelInfo(3);
    EXPECT_FALSE(fresh.IsAvailable());
    EXPECT_EQ(fresh.StarsCount(), 0);
    EXPECT_TRUE(BaseProfile::HasKey("LevelInfo_3_LevelInfo.isAvaiable"));
    EXPECT_TRUE(BaseProfile::HasKey("LevelInfo_3_LevelInfo.StarsCount"));

    LevelInfo info;
    info.SetStarsCount(3);
    info.SetIsAvailable(true);
    LevelsProfile::SetLevelInfo(2, info);
    const LevelInfo back = LevelsProfile::GetLevelInfo(2);
    EXPECT_TRUE(back.IsAvailable());
    EXPECT_EQ(back.StarsCount(), 3);
}

} // namespace
