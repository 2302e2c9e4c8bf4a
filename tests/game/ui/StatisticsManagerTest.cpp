// The statistics counters and their life in the save store.

#include "game/ui/StatisticsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/BaseProfile.h"
#include "game/ui/TransformerStatColor.h"
#include "tests/support/SceneFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The transformer hook, the reset stages and the preferences are all static state that outlives a
// manager, so the fixture clears them on both sides of a test.
class StatisticsManagerTest : public testing_support::SceneFixture {
protected:
    StatisticsManagerTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
    }
    ~StatisticsManagerTest() override {
        // A test's hook can hold a reference to one of its locals, so it must not stay set once
        // the test is over.
        StatisticsManager::PlayerTransformer = nullptr;
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }
};

TEST_F(StatisticsManagerTest, CountersOutliveTheManagerAndTheNewGameResetClearsThem) {
    engine::GameObject* first = Create("Statistics");
    auto* statistics = first->AddComponent<StatisticsManager>();
    EXPECT_EQ(StatisticsManager::Instance(), statistics);
    statistics->AddOneStatisticsValue("GangFactionsKills");
    statistics->AddOneStatisticsValue("GangFactionsKills");
    statistics->AddStatisticsValue("GlockWeaponHumanKills", 3);
    EXPECT_EQ(statistics->GetStatistics("GangFactionsKills"), 2);
    // A counter that was never raised reads as 0; it needs no registration first.
    EXPECT_EQ(statistics->GetStatistics("PoliceFactionsKills"), 0);
    // No pause or quit has happened in this test, so destroying the manager is what saves the
    // counters that the next one reads.
    engine::Object::DestroyImmediate(first);

    auto* again = Create("Statistics")->AddComponent<StatisticsManager>();
    EXPECT_EQ(again->GetStatistics("GangFactionsKills"), 2) << "read back at start";
    EXPECT_EQ(again->GetStatistics("GlockWeaponHumanKills"), 3);

    // The reset has to reach the live manager as well as the store. If its counts stayed, its next
    // save would bring the deleted keys back.
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    EXPECT_EQ(again->GetStatistics("GangFactionsKills"), 0);
    EXPECT_FALSE(BaseProfile::ResolveArray<std::string>("KeysStatistic").has_value());
    EXPECT_FALSE(BaseProfile::HasKey("GangFactionsKills"));
}

TEST_F(StatisticsManagerTest, ClearedCountersLeaveNoKeyEvenAfterTheManagerGoes) {
    engine::GameObject* object = Create("Statistics");
    auto* statistics = object->AddComponent<StatisticsManager>();
    statistics->AddOneStatisticsValue("GangFactionsKills");
    statistics->AddOneStatisticsValue("GlockWeaponCarsKills");
    // The pause puts the keys into the store first. Otherwise their absence at the end could
    // simply mean that they had never been written.
    world().SendApplicationPause(true);
    ASSERT_TRUE(BaseProfile::HasKey("GangFactionsKills"));

    statistics->ClearStatistics();
    // Destruction saves the counters, so after a clear it must write nothing: no zero values and
    // no empty key list.
    engine::Object::DestroyImmediate(object);
    EXPECT_FALSE(BaseProfile::HasKey("GangFactionsKills"));
    EXPECT_FALSE(BaseProfile::HasKey("GlockWeaponCarsKills"));
    EXPECT_FALSE(BaseProfile::ResolveArray<std::string>("KeysStatistic").has_value());
    // A fresh manager must find nothing to read back either.
    EXPECT_EQ(
        Create("Statistics")->AddComponent<StatisticsManager>()->GetStatistics("GangFactionsKills"),
        0);
}

// A process killed after a pause or a quit keeps the counts up to then.
TEST_F(StatisticsManagerTest, PauseAndQuitWriteTheCountersWithoutTheManagerGoing) {
    auto* statistics = Create("Statistics")->AddComponent<StatisticsManager>();
    statistics->AddOneStatisticsValue("GangFactionsKills");
    // The argument tells a pause from a resume; false means that the game comes back to the front.
    world().SendApplicationPause(false);
    EXPECT_FALSE(BaseProfile::HasKey("GangFactionsKills")) << "a resume writes nothing";
    world().SendApplicationPause(true);
    EXPECT_EQ(BaseProfile::ResolveValue<int>("GangFactionsKills", 0), 1);
    // The names of the counters are saved next to their values, because a new manager learns from
    // this list which keys to read.
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("KeysStatistic"),
              std::optional(std::vector<std::string>{"GangFactionsKills"}));

    statistics->AddOneStatisticsValue("GangFactionsKills");
    // The pause stored a count of 1, so the 2 found afterwards can only come from the quit. The
    // manager still exists at that point.
    world().RequestQuit();
    EXPECT_EQ(BaseProfile::ResolveValue<int>("GangFactionsKills", 0), 2);
}

// A damaged key list names no counter: such entries are skipped, so a later save never
// writes an old value back over them.
TEST_F(StatisticsManagerTest, SavedKeysThatNameNoCounterAreSkipped) {
    // Each entry is a case of its own: an empty name, a key that belongs to something else, a
    // counter ending with nothing before it, a good counter, and a good name whose value cannot be
    // read.
    BaseProfile::StoreArray<std::string>(
        {"", "Money", "FactionsKills", "GangFactionsKills", "PoliceFactionsKills"},
        "KeysStatistic");
    BaseProfile::StoreValue(500, "Money");
    BaseProfile::StoreValue(4, "GangFactionsKills");
    // Raw text goes in past BaseProfile, under the key that it would use itself, to give a stored
    // value that does not parse.
    engine::PlayerPrefs::SetString(BaseProfile::PreferenceKey("PoliceFactionsKills"), "{oops");

    engine::GameObject* object = Create("Statistics");
    auto* statistics = object->AddComponent<StatisticsManager>();
    EXPECT_EQ(statistics->GetStatistics("GangFactionsKills"), 4);
    EXPECT_EQ(statistics->GetStatistics("Money"), 0);
    EXPECT_EQ(statistics->GetStatistics("PoliceFactionsKills"), 0);
    // Money changes while the manager is alive. Had the manager taken it in as a counter of 500,
    // the save on destruction would put 500 back over the 650.
    BaseProfile::StoreValue(650, "Money");
    engine::Object::DestroyImmediate(object);

    EXPECT_EQ(BaseProfile::ResolveValue<int>("Money", 0), 650);
    EXPECT_FALSE(BaseProfile::HasKey(""));
    // The damaged counter reads as 0, but that 0 is not saved over the stored text.
    EXPECT_EQ(engine::PlayerPrefs::GetString(BaseProfile::PreferenceKey("PoliceFactionsKills")),
              "{oops")
        << "an unreadable counter stays until the game counts there";
    // The saved list drops the three names that are no counters and keeps the unreadable one, so
    // its key is not forgotten.
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("KeysStatistic"),
              std::optional(std::vector<std::string>{"GangFactionsKills", "PoliceFactionsKills"}));
}

TEST_F(StatisticsManagerTest, TransformerUsesAreAddedOnlyByTheirIncrease) {
    // The hook captures this variable by reference, so changing it below changes what the manager
    // sees at its next update.
    StatisticsManager::TransformerUse use{"X6", 3};
    StatisticsManager::PlayerTransformer = [&use] {
        return std::optional<StatisticsManager::TransformerUse>(use);
    };
    auto* statistics = Create("Statistics")->AddComponent<StatisticsManager>();
    // The first update adds 3 and the second adds 3 - 3 = 0. The manager remembers the last count
    // it saw, so updates can be repeated freely.
    statistics->UpdateLovelyTransformers();
    statistics->UpdateLovelyTransformers();
    EXPECT_EQ(statistics->GetStatistics("X6Transformer"), 3) << "the same uses are not re-added";
    // The rise from 3 to 5 adds 2, for a total of 5.
    use.usecounter = 5;
    statistics->UpdateLovelyTransformers();
    EXPECT_EQ(statistics->GetStatistics("X6Transformer"), 5);
    use = {"CrossCoupe", 1};
    statistics->UpdateLovelyTransformers();
    // After another kind was in use, the remembered count no longer applies. All 2 uses are added,
    // 5 + 2 = 7, where a comparison with the earlier 5 would give -3.
    use = {"X6", 2}; // a new body of the kind counts from its start
    statistics->UpdateLovelyTransformers();
    EXPECT_EQ(statistics->GetStatistics("CrossCoupeTransformer"), 1);
    EXPECT_EQ(statistics->GetStatistics("X6Transformer"), 7);

    // An empty optional stands for a player without a transformer and leaves every total as it is.
    StatisticsManager::PlayerTransformer = [] {
        return std::optional<StatisticsManager::TransformerUse>();
    };
    statistics->UpdateLovelyTransformers();
    EXPECT_EQ(statistics->GetStatistics("X6Transformer"), 7) << "no transformer, no change";
}

TEST_F(StatisticsManagerTest, ColoursAreStrictReadsOfTheThreeStoredParts) {
    // A colour is kept as three floats under the kind's name followed by r, g or b. With b still
    // absent the read throws and does not fill in a default.
    BaseProfile::StoreValue(0.25f, "Tankr");
    BaseProfile::StoreValue(0.5f, "Tankg");
    EXPECT_THROW((void)StatisticsManager::GetColor("Tank"), BaseProfile::NullValueStoredExeption);
    BaseProfile::StoreValue(1.0f, "Tankb");
    const engine::Color colour = StatisticsManager::GetColor("Tank");
    EXPECT_FLOAT_EQ(colour.r, 0.25f);
    EXPECT_FLOAT_EQ(colour.g, 0.5f);
    EXPECT_FLOAT_EQ(colour.b, 1.0f);
    // Alpha has no stored part; it comes back as 1.
    EXPECT_FLOAT_EQ(colour.a, 1.0f);
}

TEST_F(StatisticsManagerTest, LoadingTheColourAssetStoresEachKindsColour) {
    // The old value lies far from the asset's 0.1, so a load that kept existing parts would show.
    BaseProfile::StoreValue(9.0f, "Tankr");
    // The lambda builds the asset when it is loaded. No manager exists in this test, so the
    // colours reach the store through the load alone.
    engine::Resources::AddData("Test/StatColors", [] {
        auto colours = std::make_shared<UI::Prefabs::Statistics::TransformerStatColor>();
        colours->Transformers = {{"Tank", engine::Color(0.1f, 0.2f, 0.3f)},
                                 {"X6", engine::Color(1.0f, 0.0f, 0.5f)}};
        return colours;
    });
    ASSERT_NE(engine::Resources::LoadData("Test/StatColors"), nullptr);
    EXPECT_FLOAT_EQ(BaseProfile::GetValue<float>("Tankr"), 0.1f) << "replaces an older colour";
    EXPECT_FLOAT_EQ(BaseProfile::GetValue<float>("Tankg"), 0.2f);
    EXPECT_FLOAT_EQ(BaseProfile::GetValue<float>("Tankb"), 0.3f);
    EXPECT_FLOAT_EQ(StatisticsManager::GetColor("X6").b, 0.5f);
    // The registration is static, so it is taken out again for the tests that follow.
    engine::Resources::Remove("Test/StatColors");
}

} // namespace
