// The statistics in "Game": the robot's use of its transformer reaches its kind's counter,
// the pie colours are stored, and a pause keeps the counts.

#include "content/Content.h"
#include "content/scenes/Statistics.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/Transformer.h"
#include "game/characters/TransformerType.h"
#include "game/core/BaseProfile.h"
#include "game/ui/StatisticsManager.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace {

class StatisticsContentTest : public testing_support::SceneFixture {
protected:
    StatisticsContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        RunFor(1.0f);
    }
    ~StatisticsContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }
};

TEST_F(StatisticsContentTest, TransformerUsesAreCountedOnceAndKeptOverAPause) {
    StatisticsManager* statistics = StatisticsManager::Instance();
    ASSERT_NE(statistics, nullptr);
    auto* body = PlayerInteractionsManager::Instance()->Player();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->Transformer);
    const std::string counter =
        std::string(engine::EnumName(body->Transformer->TransformerType)) + "Transformer";

    RunFor(1.0f);
    statistics->UpdateLovelyTransformers();
    const int uses = body->Transformer->usecounter;
    ASSERT_GT(uses, 0);
    EXPECT_EQ(statistics->GetStatistics(counter), uses);
    statistics->UpdateLovelyTransformers();
    EXPECT_EQ(statistics->GetStatistics(counter), uses) << "nothing new, nothing added";

    world().SendApplicationPause(true);
    EXPECT_EQ(BaseProfile::ResolveValue<int>(counter, 0), uses);

    // Every kind has its pie colour from the asset the scene loaded.
    for (const engine::EnumMember& kind : engine::Reflection::Of<TransformerType>().Members()) {
        EXPECT_NO_THROW((void)StatisticsManager::GetColor(kind.name)) << kind.name;
    }
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace
