/*
 * Checks how weapon, skin and ability choices are stored as text under one preference key and read
 * back. A test changes the loadout through PlayerStoreProfile, or plants text in the store with
 * SetRaw, then calls LoadLoadout as a start-up would and inspects CurrentLoadout, while Raw shows
 * what is really stored. The current loadout and the preferences are reached through static calls
 * and outlive a test, so the fixture clears both before and after it. The log is part of the
 * contract too: a missing or unreadable save has to leave a message.
 */
#include "game/shop/Loadout.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/BaseProfile.h"
#include "game/shop/PlayerStoreProfile.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Game::Shop::Loadout;

class LoadoutTest : public ::testing::Test {
protected:
    // Whatever an earlier test left in the preferences or in the running loadout would otherwise
    // decide what this one reads.
    LoadoutTest() {
        engine::PlayerPrefs::Reset();
        PlayerStoreProfile::ClearLoadout();
    }
    ~LoadoutTest() override {
        PlayerStoreProfile::ClearLoadout();
        engine::PlayerPrefs::Reset();
    }

    // Reads the stored text without going through the Loadout parser, so a test can tell what was
    // saved from what the parser made of it.
    static std::string Raw() {
        return engine::PlayerPrefs::GetString(BaseProfile::PreferenceKey("Loadout"));
    }
    // Bypasses serialisation, which makes it possible to plant text that saving a loadout would
    // not produce.
    static void SetRaw(const std::string& text) {
        engine::PlayerPrefs::SetString(BaseProfile::PreferenceKey("Loadout"), text);
    }

    engine::LogCapture log;
};

TEST_F(LoadoutTest, WeaponSlotKeysReadBackOnlyWhenTheyHoldAnIndex) {
    EXPECT_EQ(Loadout::KeyFromWeaponSlot(3), "WeaponSlot3");
    EXPECT_EQ(Loadout::WeaponSlotFromKey("WeaponSlot3"), 3);
    EXPECT_EQ(Loadout::WeaponSlotFromKey("WeaponSlot12"), 12);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Covers a missing number, a negative one, letters, trailing letters, another key and a number
    // too big for an int. A prefix match is not enough: "WeaponSlot2b" must give -1 rather than 2.
    for (const char* damaged : {"WeaponSlot", "WeaponSlot-1", "WeaponSlotX", "WeaponSlot2b",
                                "HatID", "", "WeaponSlot99999999999"}) {
        EXPECT_EQ(Loadout::WeaponSlotFromKey(damaged), -1) << damaged;
    }
    // The count was 0 just before the loop, so these seven errors belong to its seven keys; a key
    // added to the list raises the number.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 7) << "each damaged key is reported";
}

TEST_F(LoadoutTest, AFreshLoadoutHoldsEverySkinKeyAndTheNineAbilitySlotsEmpty) {
    PlayerStoreProfile::LoadLoadout();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Cant find saved loadout. Creating new one."));
    EXPECT_TRUE(Raw().empty()) << "nothing stored until a change";
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    EXPECT_TRUE(loadout.Weapons.empty());
    EXPECT_EQ(loadout.Skin.size(), 23u);
    for (const auto& [key, id] : loadout.Skin) {
        EXPECT_EQ(id, 0) << key;
        // Key to slot and back must end at the same key, so the two maps have to stay exact
        // inverses for the keys in use.
        EXPECT_EQ(Loadout::KeyFromSkinSlot().at(Loadout::SkinSlotFromKey().at(key)), key);
    }
    EXPECT_EQ(loadout.ActiveSuperpowers.Conteiner, std::vector<int>(3, 0));
    EXPECT_EQ(loadout.PasiveSuperpowers.Conteiner, std::vector<int>(5, 0));
    EXPECT_EQ(loadout.UniqueSuperpowers.Conteiner, std::vector<int>(1, 0));
    // The lookup by ability type must agree with the separate container: five passive slots in
    // both.
    EXPECT_EQ(loadout.Superpowers.at(AbilityType::Passive), std::vector<int>(5, 0));
    // 3 active + 5 passive + 1 unique = 9.
    EXPECT_EQ(loadout.GetNumberOfElements(), 9);
    // The slot and its stored key have different names here. The round trip above would still pass
    // if both maps changed together, so the literal pins the key.
    EXPECT_EQ(Loadout::KeyFromSkinSlot().at(SkinSlot::Thighs), "UpperLegsID");
}

// An old or damaged save whose containers are of other lengths is brought back to 3, 5 and 1,
// so that writing the nine slots stays within them; missing skin keys come back at 0.
TEST_F(LoadoutTest, AStoredLoadoutOfAnotherShapeIsBroughtBackToItsLengths) {
    Loadout odd;
    // One container is too short, one too long and one empty: the short ones are filled up with 0,
    // and the long one loses its last two ids, 6 and 7.
    odd.ActiveSuperpowers.Conteiner = {401};
    odd.PasiveSuperpowers.Conteiner = {1, 2, 3, 4, 5, 6, 7};
    odd.UniqueSuperpowers.Conteiner.clear();
    odd.Skin.erase("HatID");
    BaseProfile::StoreValue<Loadout>(odd, "Loadout");
    PlayerStoreProfile::LoadLoadout();
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    EXPECT_EQ(loadout.ActiveSuperpowers.Conteiner, (std::vector<int>{401, 0, 0}));
    EXPECT_EQ(loadout.PasiveSuperpowers.Conteiner, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(loadout.UniqueSuperpowers.Conteiner, (std::vector<int>{0}));
    EXPECT_EQ(loadout.Skin.at("HatID"), 0);
    // Writing from an empty list must leave the nine slots in place.
    loadout.WriteAbilities({});
    EXPECT_EQ(loadout.GetNumberOfElements(), 9);
}

TEST_F(LoadoutTest, TheWeaponSlotsAreSavedAsTheLoadoutAndReadInANewRun) {
    PlayerStoreProfile::CurrentLoadout().Weapons["WeaponSlot2"] = 111;
    // A slot holding 0 is saved like another one, which is why two entries are expected after the
    // reload.
    PlayerStoreProfile::CurrentLoadout().Weapons["WeaponSlot1"] = 0;
    PlayerStoreProfile::SaveLoadout();
    EXPECT_NE(Raw().find("\"WeaponSlot2\":111"), std::string::npos) << Raw();

    // With the map emptied in memory, the values found after the load can only come from the
    // stored text.
    PlayerStoreProfile::CurrentLoadout().Weapons.clear();
    PlayerStoreProfile::LoadLoadout(); // the next run's start-up
    const auto& weapons = PlayerStoreProfile::CurrentLoadout().Weapons;
    ASSERT_EQ(weapons.size(), 2u);
    EXPECT_EQ(weapons.at("WeaponSlot2"), 111);
    EXPECT_EQ(weapons.at("WeaponSlot1"), 0);
}

// A loadout that does not read starts a new one, and the saved text stays until the game
// saves another loadout.
TEST_F(LoadoutTest, ADamagedLoadoutIsReportedAndKeptUntilTheNextSave) {
    // The first text is not valid JSON; the other two are valid, but a number and a string instead
    // of an object.
    for (const std::string& damaged :
         {std::string("{broken"), std::string("17"), std::string("\"text\"")}) {
        SetRaw(damaged);
        // Without this, messages from the previous round would satisfy the checks of this one.
        log.Clear();
        PlayerStoreProfile::LoadLoadout();
        EXPECT_TRUE(PlayerStoreProfile::CurrentLoadout().Weapons.empty()) << damaged;
        EXPECT_GE(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 1)
            << damaged;
        EXPECT_TRUE(log.Contains("Cant find saved loadout. Creating new one.")) << damaged;
        EXPECT_EQ(Raw(), damaged) << "not written over by the read";
    }
    // One mistyped entry drops only itself: the other slots keep their weapons.
    SetRaw(R"({"Weapons":{"WeaponSlot1":111,"WeaponSlot2":"x"},"$type":"Game.Shop.Loadout"})");
    PlayerStoreProfile::LoadLoadout();
    // The entry with text for a number is left out altogether; it does not come back as 0.
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().Weapons,
              (std::map<std::string, int>{{"WeaponSlot1", 111}}));

    PlayerStoreProfile::CurrentLoadout().Weapons["WeaponSlot3"] = 123;
    PlayerStoreProfile::SaveLoadout();
    PlayerStoreProfile::LoadLoadout();
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().Weapons.at("WeaponSlot3"), 123);
}

TEST_F(LoadoutTest, TheProgressResetForgetsTheLoadoutAndTheModelChoice) {
    PlayerStoreProfile::CurrentLoadout().Weapons["WeaponSlot2"] = 111;
    PlayerStoreProfile::SaveLoadout();
    // The model choice has its own preference key, so the reset must remove two keys, not just the
    // loadout's.
    PlayerStoreProfile::SavePlayerChangerID(7);
    PlayerStoreProfile::ClearLoadout();
    EXPECT_FALSE(BaseProfile::HasKey("Loadout"));
    EXPECT_FALSE(BaseProfile::HasKey("PlayerChangerID"));
    EXPECT_TRUE(PlayerStoreProfile::CurrentLoadout().Weapons.empty())
        << "the running game starts over too";
}

} // namespace
