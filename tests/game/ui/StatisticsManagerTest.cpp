// The statistics counters and their life in the save store.

#include "game/ui/StatisticsManager.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/BaseProfile.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace {

class StatisticsManagerTest : public testing_support::SceneFixture {
protected:
    StatisticsManagerTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
    }
    ~StatisticsManagerTest() override {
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
    EXPECT_EQ(statistics->GetStatistics("PoliceFactionsKills"), 0);
    engine::Object::DestroyImmediate(first);

    auto* again = Create("Statistics")->AddComponent<StatisticsManager>();
    EXPECT_EQ(again->GetStatistics("GangFactionsKills"), 2) << "read back at start";
    EXPECT_EQ(again->GetStatistics("GlockWeaponHumanKills"), 3);

    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    EXPECT_EQ(again->GetStatistics("GangFactionsKills"), 0);
    EXPECT_FALSE(BaseProfile::ResolveArray<std::string>("KeysStatistic").has_value());
    EXPECT_FALSE(BaseProfile::HasKey("GangFactionsKills"));
}

} // namespace
