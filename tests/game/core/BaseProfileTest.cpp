#include "game/core/BaseProfile.h"

#include "game/core/LevelsProfile.h"
#include "tests/game/core/SaveStoreFixture.h"

#include <map>

namespace SaveTestTypes {

// Touched by nothing but the read below, so its first read is what registers it.
struct Gear {
    std::vector<int> Weapons;
    static void Reflect(engine::TypeBuilder<Gear>& type) {
        type.Name("Game.Shop.TestGear").Field("Weapons", &Gear::Weapons);
    }
};

} // namespace SaveTestTypes

namespace {

using BaseProfileTest = SaveStoreFixture;

struct LayoutCase {
    std::function<void()> store;
    const char* name;
    const char* text;
};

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
    EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 0.5f);
    EXPECT_EQ((BaseProfile::ResolveValue<std::map<std::string, bool>>("d", {})),
              (std::map<std::string, bool>{{"a", true}}));
}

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

struct RepairCase {
    const char* stored;
    int read;
    bool repaired;
};

TEST_F(BaseProfileTest, AMalformedOrUnconvertibleValueIsRepairedByTheDefault) {
    const RepairCase cases[] = {
        {"{broken", 7, true},
        {"", 7, true},
        {"null", 7, true},
        {R"({"$content":"abc","$type":"System.String"})", 7, true},
        {R"({"$content":1000000000000,"$type":"System.Int64"})", 7, true},
        {R"({"$content":"12","$type":"System.String"})", 12, false},
        {R"({"$content":2.5,"$type":"System.Double"})", 2, false},
        {R"({"$content":3.5,"$type":"System.Single"})", 4, false},
        {R"({"$content":true,"$type":"System.Boolean"})", 1, false},
        {"41", 41, false},
        {R"({"$type":"Game.NotInThisProgram","x":1})", 7, false},
    };
    for (const RepairCase& c : cases) {
        SetRaw("v", c.stored);
        EXPECT_EQ(BaseProfile::ResolveValue<int>("v", 7), c.read) << c.stored;
        EXPECT_EQ(Raw("v") == R"({"$content":7,"$type":"System.Int32"})", c.repaired) << c.stored;
    }
}

TEST_F(BaseProfileTest, AStoredObjectIsReadBeforeAnythingElseNamedItsType) {
    SetRaw("gear", R"({"Weapons":[1,2],"$type":"Game.Shop.TestGear"})");
    const auto gear = BaseProfile::ResolveValue<SaveTestTypes::Gear>("gear", {});
    EXPECT_EQ(gear.Weapons, (std::vector<int>{1, 2}));
    const auto shared =
        BaseProfile::ResolveValueWitoutDefault<std::shared_ptr<SaveTestTypes::Gear>>("gear");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->Weapons, (std::vector<int>{1, 2}));
}

TEST_F(BaseProfileTest, AStoredObjectOfAnotherKindIsKept) {
    BaseProfile::StoreValue(std::map<int, int>{{1, 2}}, "counts");
    const std::string before = Raw("counts");
    EXPECT_EQ(BaseProfile::ResolveValue<int>("counts", 9), 9);
    EXPECT_EQ(Raw("counts"), before);
}

enum class Read { Value, Empty, Throws };

struct StrengthCase {
    const char* stored; // nullptr: the key is missing
    Read withoutDefault;
    bool logged;
    Read strict;
};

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
        EXPECT_EQ(log_.Contains(engine::LogLevel::Info,
                                "BaseProfile: Error loading value with key = v1_3_k"),
                  c.logged);
        EXPECT_EQ(read([] { return BaseProfile::GetValue<int>("k"); }), c.strict);
        // Neither of the two writes anything.
        EXPECT_EQ(BaseProfile::HasKey("k"), c.stored != nullptr);
    }
    using Counts = std::shared_ptr<std::map<int, int>>;
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<Counts>("none"), nullptr);
}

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

    BaseProfile::StoreLastElementOfArray<int>(10, "ids");
    EXPECT_EQ(BaseProfile::ResolveArray<int>("ids"), (std::vector<int>{7, 8, 9, 10}));

    BaseProfile::ClearArray<int>("ids");
    EXPECT_FALSE(BaseProfile::HasKey("ids0"));
    EXPECT_FALSE(BaseProfile::HasKey("ids3"));
    EXPECT_TRUE(BaseProfile::HasKey("ids4")); // beyond the stored length
    EXPECT_EQ(BaseProfile::ResolveArray<int>("ids"), std::nullopt);
}

struct LengthCase {
    const char* length; // stored length text, nullptr for none
    std::optional<std::vector<int>> read;
};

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
        EXPECT_TRUE(BaseProfile::HasKey("arrLength"));
    }
    // Clearing a never stored array creates its length key with 0 and deletes nothing.
    BaseProfile::ClearArray<int>("never");
    EXPECT_EQ(Raw("neverLength"), R"({"$content":0,"$type":"System.Int32"})");
}

TEST_F(BaseProfileTest, TheProgressResetKeepsTheDeviceSettings) {
    std::vector<std::string> order;
    BaseProfile::SetResetNames(BaseProfile::ResetStage::StatsNames, {"Health", "SoundVolume"});
    BaseProfile::SetResetNames(BaseProfile::ResetStage::WeaponNames, {"Pistol"});
    BaseProfile::SetResetNames(BaseProfile::ResetStage::QwestNames, {"QwestStatus"});
    for (auto [stage, name] : {std::pair{BaseProfile::ResetStage::Statistics, "statistics"},
                               std::pair{BaseProfile::ResetStage::CompletedTrainings, "trainings"},
                               std::pair{BaseProfile::ResetStage::PlayerInfo, "player info"},
                               std::pair{BaseProfile::ResetStage::BoughtItems, "bought items"},
                               std::pair{BaseProfile::ResetStage::PlayerRelations, "relations"},
                               std::pair{BaseProfile::ResetStage::Loadout, "loadout"}}) {
        BaseProfile::SetResetStep(stage,
                                  [&order, name = std::string(name)] { order.push_back(name); });
    }
    for (const char* name : {"Health", "Pistol", "QwestStatus", "SkipTraining", "QualityLevel",
                             "FarClipPlane", "SoundVolume", "MusicVolume", "PerformanceDetected",
                             "LevelInfo_1_LevelInfo.StarsCount"}) {
        BaseProfile::StoreValue<int>(1, name);
    }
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
    BaseProfile::SetResetStep(BaseProfile::ResetStage::BoughtItems,
                              [] { BaseProfile::ClearArray<int>("BoughtItemsKeys"); });
    BaseProfile::StoreValue<int>(3, "Health");
    BaseProfile::StoreArray<int>({5}, "BoughtItemsKeys");
    BaseProfile::StoreValue<int>(2, "Stamina");
    engine::PlayerPrefs::Current().SimulateCrashOnNextSave(8);
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    Restart();
    EXPECT_EQ(BaseProfile::GetValue<int>("Health"), 3);
    EXPECT_EQ(BaseProfile::GetValue<int>("Stamina"), 2);
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), std::vector<int>{5});
}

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
