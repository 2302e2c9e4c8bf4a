// Failing a quest: only an active one, the marked quest moving on, the timed quest cleared.

#include "game/quests/GameEventManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/PoolManager.h"
#include "game/ui/InGameLogManager.h"
#include "tests/support/SceneFixture.h"

#include <memory>

namespace {

using Qwest = GameEventManager::Qwest;

std::shared_ptr<Qwest> MakeQwest(const char* title, float timer = 0.0f) {
    auto qwest = std::make_shared<Qwest>();
    qwest->Name = title;
    qwest->QwestTitle = title;
    qwest->TimerValue = timer;
    return qwest;
}

class GameEventManagerTest : public testing_support::SceneFixture {
protected:
    GameEventManagerTest() {
        Create("Pools")->AddComponent<PoolManager>();
        messages = Create("Log")->AddComponent<InGameLogManager>();
        messages->TextSample = world().CreateTemplate("Row")->AddComponent<engine::ui::Text>();
        events = Create("Events")->AddComponent<GameEventManager>();
    }

    InGameLogManager* messages = nullptr;
    GameEventManager* events = nullptr;
};

TEST_F(GameEventManagerTest, OnlyAnActiveQuestFailsAndTheMarkMovesToTheFirstLeft) {
    const auto race = MakeQwest("Race", 60.0f);
    const auto delivery = MakeQwest("Delivery");
    const auto offered = MakeQwest("Offered");
    events->ActiveQwests = {delivery, race};
    events->MarkedQwest = race;
    events->CurrentTimeQwest = race;

    events->QwestFailed(nullptr);
    events->QwestFailed(offered.get());
    EXPECT_EQ(events->ActiveQwests.size(), 2u);
    EXPECT_TRUE(messages->MessageStack().empty()) << "nothing failed, nothing logged";

    events->QwestFailed(race.get());
    EXPECT_EQ(events->ActiveQwests, (std::vector<std::shared_ptr<Qwest>>{delivery}));
    EXPECT_EQ(events->MarkedQwest, delivery);
    EXPECT_EQ(events->CurrentTimeQwest, nullptr);
    ASSERT_EQ(messages->MessageStack().size(), 1u);
    EXPECT_EQ(messages->MessageStack().front()->text(), "'Race' failed!");

    // An unmarked quest leaves the mark where it is; the last one leaves none.
    events->ActiveQwests.push_back(race);
    events->QwestFailed(race.get());
    EXPECT_EQ(events->MarkedQwest, delivery);
    events->QwestFailed(delivery.get());
    EXPECT_EQ(events->MarkedQwest, nullptr);
    EXPECT_TRUE(events->ActiveQwests.empty());
}

} // namespace
