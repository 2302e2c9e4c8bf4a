/*
 * Checks that the static PlayerPrefs calls act on one current store, which Use replaces and Reset
 * exchanges for a fresh one in memory. That store is shared by the whole process, so each test
 * ends with a Reset.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void TearDown() override { PlayerPrefs::Reset(); }
};

TEST_F(PlayerPrefsTest, AnInMemoryStoreIsCurrentBeforeAnyUse) {
    EXPECT_TRUE(PlayerPrefs::Current().File().empty());
    PlayerPrefs::SetInt("YinSi", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("YinSi"), 1);
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, CallsGoToTheInstalledStoreUntilReset) {
    TempFolder folder;
    const auto file = folder / "prefs.txt";
    PlayerPrefs::Use(PreferenceStore::Open(file));
    PlayerPrefs::SetString("VersionKey", "1.3");
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetInt("gone", 3);
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PreferenceStore::Open(file)->Keys(),
              (std::vector<std::string>{"VersionKey", "volume"}));

    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("VersionKey"));
    EXPECT_TRUE(PlayerPrefs::Current().File().empty());
    // Reset lets go of the installed store but leaves its file alone: the saved volume can still
    // be read.
    EXPECT_EQ(PreferenceStore::Open(file)->GetFloat("volume"), 0.5f);
}

TEST_F(PlayerPrefsTest, EveryResetFillsItsFreshStoreUntilTheFillIsCleared) {
    // The fill adds one to whatever the store already holds. A store carried over would reach 2 at
    // the second Reset, so a 1 both times proves it started empty.
    PlayerPrefs::SetResetFill(
        [] { PlayerPrefs::SetInt("fills", PlayerPrefs::GetInt("fills") + 1); });
    PlayerPrefs::SetInt("other", 2);
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("fills"), 1) << "the fill writes into the fresh store alone";
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("fills"), 1);

    // Also needed for the Reset in TearDown, which would otherwise run the fill and hand its key
    // to the next test.
    PlayerPrefs::SetResetFill(nullptr);
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("fills"));
}

} // namespace
} // namespace engine
