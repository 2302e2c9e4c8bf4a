/*
 * Tests the one-time conversion of saved progress to a new version, across simulated restarts.
 * StartGame builds a new world with the migration component and steps it once, which converts the
 * progress unless the stored VersionKey is already current. The component reaches money,
 * experience and points through the functions from StoredPlayerValues. Tests about what survives
 * call UseFile first and Restart before they read, so they see what was saved.
 */
#include "game/core/SyncStoredData.h"

#include "engine/core/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/ClearPrefsButton.h"
#include "tests/game/core/SaveStoreFixture.h"

namespace {

// Player values kept where the player-values subsystem keeps them.
SyncStoredData::PlayerValues StoredPlayerValues() {
    const auto getter = [](const char* name) {
        // The name is captured by value because the returned function outlives this call. The
        // pointer stays valid since only string literals are passed in.
        return [name] { return BaseProfile::ResolveValue<int>(name, 0); };
    };
    const auto setter = [](const char* name) {
        return [name](int value) { BaseProfile::StoreValue<int>(value, name); };
    };
    SyncStoredData::PlayerValues values;
    values.Money = getter("MoneyPlayerInfo");
    values.Experience = getter("ExperiencePlayerInfo");
    values.UpgradePoints = getter("UpgradePointsPlayerInfo");
    values.SetMoney = setter("MoneyPlayerInfo");
    values.SetExperience = setter("ExperiencePlayerInfo");
    values.SetUpgradePoints = setter("UpgradePointsPlayerInfo");
    return values;
}

class SyncStoredDataTest : public SaveStoreFixture {
protected:
    SyncStoredDataTest() {
        SyncStoredData::SetPlayerValues(StoredPlayerValues());
        // These lists tell the conversion which weapon and stat entries to look at and clear.
        BaseProfile::SetResetNames(BaseProfile::ResetStage::WeaponNames,
                                   {"Fists", "Pistol", "Rifle"});
        BaseProfile::SetResetNames(BaseProfile::ResetStage::StatsNames, {"Health"});
    }

    // One start of the scene holding the migration.
    SyncStoredData& StartGame() {
        // The old world is destroyed first; assigning the new one directly would build it while
        // the old one still existed.
        world_.reset();
        world_ = std::make_unique<engine::World>();
        panel_ = engine::GameObject::Create("Panel");
        auto* sync = engine::GameObject::Create("Sync")->AddComponent<SyncStoredData>();
        // The settings must be in place before the step below, which is when the component acts on
        // them.
        sync->work = true;
        sync->VersionKey = "2.0";
        sync->MoneyExchangeRate = 0.5f;
        sync->ExpExchangeRate = 2.0f;
        sync->Panel = panel_;
        world_->Step();
        return *sync;
    }

    static void Progress(int money, int experience, int points) {
        BaseProfile::StoreValue<int>(money, "MoneyPlayerInfo");
        BaseProfile::StoreValue<int>(experience, "ExperiencePlayerInfo");
        BaseProfile::StoreValue<int>(points, "UpgradePointsPlayerInfo");
    }
    static int Value(const char* name) { return BaseProfile::GetValue<int>(name); }

    std::unique_ptr<engine::World> world_;
    // Owned by the current world and replaced by each StartGame, so a pointer kept from an earlier
    // start is dangling.
    engine::GameObject* panel_ = nullptr;
};

TEST_F(SyncStoredDataTest, OldProgressIsConvertedOnce) {
    UseFile();
    Progress(1000, 200, 7);
    BaseProfile::StoreValue<bool>(true, "Pistol");
    BaseProfile::StoreValue<bool>(true, "Rifle");
    BaseProfile::StoreValue<int>(4, "Health");

    SyncStoredData& sync = StartGame();
    // The weapon and stat entries stored above raise the 1000 money to 7000, and the rate of 0.5
    // makes that 3500. Without such entries the same 1000 becomes 500, as in the crash test below.
    // Experience is simply doubled, and upgrade points pass through unchanged.
    EXPECT_EQ(sync.debug, "old money 7000, new money 3500 \n old exp 200, new exp 400");
    // Fists is listed although no entry was stored for it.
    EXPECT_EQ(sync.WeaponsNames, (std::vector<std::string>{"Fists", "Pistol", "Rifle"}));
    EXPECT_FALSE(BaseProfile::HasKey("Health"));
    EXPECT_FALSE(BaseProfile::HasKey("Pistol"));

    Restart();
    EXPECT_EQ(Value("MoneyPlayerInfo"), 3500);
    EXPECT_EQ(Value("ExperiencePlayerInfo"), 400);
    EXPECT_EQ(Value("UpgradePointsPlayerInfo"), 7);
    EXPECT_EQ(engine::PlayerPrefs::GetString("VersionKey"), "2.0");

    // A second conversion would halve the money again, to 1750.
    EXPECT_EQ(StartGame().debug, "User already have version actual key");
    EXPECT_EQ(Value("MoneyPlayerInfo"), 3500);
}

TEST_F(SyncStoredDataTest, AFreshInstallKeepsItsProgressAcrossTwoStarts) {
    UseFile();
    StartGame();
    // The key is written even when there is nothing to convert. Without it the next start would
    // take the 500 money earned below for old progress, halve it and clear Health.
    EXPECT_EQ(engine::PlayerPrefs::GetString("VersionKey"), "2.0");

    Progress(500, 120, 3);
    BaseProfile::StoreValue<int>(2, "Health");
    Restart();
    StartGame();
    Restart();
    EXPECT_EQ(Value("MoneyPlayerInfo"), 500);
    EXPECT_EQ(Value("ExperiencePlayerInfo"), 120);
    EXPECT_EQ(Value("Health"), 2);
}

TEST_F(SyncStoredDataTest, ADeathWhileSavingTheConversionConvertsOnceOnTheNextStart) {
    UseFile();
    Progress(1000, 200, 7);
    engine::PlayerPrefs::Current().SimulateCrashOnNextSave(16);
    StartGame();

    Restart(); // the old progress without the key
    // Neither the converted money nor the key survived, so the next start works from the original
    // 1000. Had the money been saved without the key, it would be halved twice, to 250.
    EXPECT_EQ(Value("MoneyPlayerInfo"), 1000);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("VersionKey"));

    StartGame();
    Restart();
    EXPECT_EQ(Value("MoneyPlayerInfo"), 500);
    EXPECT_EQ(Value("ExperiencePlayerInfo"), 400);
}

TEST_F(SyncStoredDataTest, NothingHappensWhenSwitchedOffOrWithoutPlayerValues) {
    Progress(1000, 200, 7);
    world_ = std::make_unique<engine::World>();
    // The work flag is left at its default here, unlike in StartGame.
    auto* off = engine::GameObject::Create("Sync")->AddComponent<SyncStoredData>();
    off->VersionKey = "2.0";
    world_->Step();
    EXPECT_EQ(Value("MoneyPlayerInfo"), 1000);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("VersionKey"));

    // With no player values the component logs an error and stores no key, so a later start can
    // still convert. The values are static, but the fixture's constructor sets them again for the
    // next test.
    SyncStoredData::ClearPlayerValues();
    StartGame();
    EXPECT_EQ(Value("MoneyPlayerInfo"), 1000);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("VersionKey"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "SyncStoredData"));
}

TEST_F(SyncStoredDataTest, ThePanelGoesOffFiveSecondsAfterStart) {
    StartGame();
    world_->RunFor(4.9f);
    EXPECT_TRUE(panel_->activeSelf());
    world_->RunFor(0.2f);
    EXPECT_FALSE(panel_->activeSelf());
}

TEST_F(SyncStoredDataTest, ClearPrefsButtonWipesEverythingOnDisk) {
    UseFile();
    Progress(1, 2, 3);
    // Written straight to PlayerPrefs, past BaseProfile, so clearing only the profile's own values
    // would leave this key behind.
    engine::PlayerPrefs::SetString("YinSi", "1");
    BaseProfile::SetSoundVolume(0.3f);
    world_ = std::make_unique<engine::World>();
    engine::GameObject::Create("Button")->AddComponent<ClearPrefsButton>()->Click();
    Restart();
    EXPECT_TRUE(engine::PlayerPrefs::Current().Keys().empty());
}

} // namespace
