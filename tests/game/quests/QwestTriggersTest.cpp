// The quest triggers, the countdown and the quest model read from a text: the start trigger
// and the foot point met by the player's marker, the vehicle and boss points, the clock, and
// what a completed quest pays.

#include "engine/time/Time.h"
#include "game/core/BaseProfile.h"
#include "game/quests/BaseTask.h"
#include "game/quests/QwestBossPoint.h"
#include "game/quests/QwestVehiclePoint.h"
#include "game/quests/ReachPointTask.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/ui/HelpfullAdsManager.h"
#include "tests/game/quests/QuestFixture.h"
#include "tests/support/CountingEvents.h"

#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace quests_test {
namespace {

using Game::Character::CharacterController::Faction;
using testing_support::CountingEvents;

// Clears the stored preferences before and after each test, so saved progress or purchases from
// one test cannot change what the next one finds.
class QwestTriggersTest : public QuestFixture {
protected:
    QwestTriggersTest() { engine::PlayerPrefs::Reset(); }
    ~QwestTriggersTest() override { engine::PlayerPrefs::Reset(); }
};

// Writes one quest with a single reach-point task and a reward of 100. The ids are 1 and 2
// followed by the quest's name, so several of these can stand in one array without sharing an id.
// Both y coordinates are written as 0, and the default timer of 0 makes the quest untimed.
std::string OneReach(const char* name, const Vector3& start, const Vector3& point,
                     float timer = 0.0f) {
    return std::string(R"({"$id": "1)") + name + R"(", "Name": ")" + name +
           R"(", "QwestTitle": ")" + name + R"(", "TimerValue": )" + std::to_string(timer) +
           R"(, "Rewards": {"MoneyReward": 100}, "StartPosition": {"x": )" +
           std::to_string(start.x) + R"(, "y": 0, "z": )" + std::to_string(start.z) +
           R"(}, "TasksList": [)" + ReachTask((std::string("2") + name).c_str(), point) + "]}";
}

// Walking in starts the quest and sends the start back; the point raises once and goes back.
TEST_F(QwestTriggersTest, ThePlayerWalksIntoTheStartThenToThePointAndIsPaid) {
    // Start and point lie 7 units apart, more than the 1.5 at which ball and trigger touch, so
    // standing in the start does not also reach the point.
    GameEventManager* hub = Hub("[" + OneReach("Walk", {0, 0, 5}, {0, 0, 12}) + "]");
    CountingEvents& events = CountingEvents::On(*hub);
    GameObject* player = PlayerMarker("PlayerSensor", {0, 0, 0});
    // The player waits at the origin, 5 units from the start, so this step cannot begin the quest
    // yet.
    Step();
    const auto walk = Named(*hub, "Walk");
    Q::QwestStart* start = StartOf(*walk);
    ASSERT_NE(start, nullptr);
    player->transform()->SetPosition({0, 0, 5});
    // A frame of 1/30 s holds one or two physics steps of 0.02 s, so two frames leave time for the
    // overlap to be noticed and acted on.
    Step(2);
    ASSERT_EQ(hub->ActiveQwests.size(), 1u);
    // The start went back to its pool and was not destroyed, so the pointer found earlier can
    // still be asked about.
    EXPECT_FALSE(pools->IsInUse(start->gameObject())) << "a started quest returns its start";
    EXPECT_EQ(hooks->questMark, walk->GetQwestTarget());

    player->transform()->SetPosition({0, 0, 12});
    Step(2);
    EXPECT_EQ(events.PointReachedCount, 1);
    EXPECT_TRUE(hub->ActiveQwests.empty());
    EXPECT_EQ(hooks->paid[QwestHooks::Payout::Money], 100);
    EXPECT_EQ(hooks->questMark, nullptr) << "no marked quest, no mark";
    // The player goes on standing on the spot; a point left in the world would have the chance to
    // raise again.
    Step(4);
    EXPECT_EQ(events.PointReachedCount, 1) << "the point went back to its pool";
}

// While a timed quest runs the start ignores the player and stays; a foot point of another
// quest stays too, so that its task can still end once the timed quest is over.
TEST_F(QwestTriggersTest, WhileATimedQuestRunsTheStartAndTheOtherPointsStay) {
    // The three quests lie 20 units apart on x, so the player touches the triggers of one at a
    // time.
    GameEventManager* hub = Hub("[" + OneReach("Plain", {0, 0, 5}, {0, 0, 12}) + "," +
                                OneReach("Timed", {20, 0, 0}, {20, 0, 30}, 60.0f) + "," +
                                OneReach("Other", {-20, 0, 0}, {-20, 0, 30}) + "]");
    GameObject* player = PlayerMarker("PlayerSensor", {0, 0, 0});
    Step();
    const auto plain = Named(*hub, "Plain");
    const auto timed = Named(*hub, "Timed");
    // Both are started by call, so the player need not pass through their starts. Plain goes
    // first, which puts its point in the world before the timed quest begins.
    ASSERT_TRUE(hub->StartQwest(plain.get()));
    ASSERT_TRUE(hub->StartQwest(timed.get()));
    player->transform()->SetPosition({0, 0, 12}); // Plain's point
    Step(2);
    EXPECT_EQ(hub->ActiveQwests.size(), 2u) << "the hub held the notification back";
    Q::QwestStart* other = StartOf(*Named(*hub, "Other"));
    ASSERT_NE(other, nullptr);
    player->transform()->SetPosition({-20, 0, 0});
    Step(2);
    // Other is not active, so its start would normally take the player in; the running timed quest
    // is what holds it back.
    EXPECT_TRUE(pools->IsInUse(other->gameObject())) << "ignored, and still there";

    // The timed quest ends while the player stands at x = -20. The move back to z = 12 is
    // therefore a fresh entry into Plain's point, not a continued stay.
    hub->QwestFailed(timed.get());
    player->transform()->SetPosition({0, 0, 12});
    Step(2);
    EXPECT_TRUE(hub->ActiveQwests.empty()) << "the point stayed and ends the task now";
}

TEST_F(QwestTriggersTest, TheVehiclePointRaisesOnlyWhileDrivingAndStaysTheBossZoneReportsLeaving) {
    GameEventManager* hub = Hub("");
    CountingEvents& events = CountingEvents::On(*hub);
    auto* vehiclePoint = Trigger<Q::QwestVehiclePoint>("VehiclePoint");
    auto* bossPoint = Trigger<QwestBossPoint>("BossPoint");
    // Both points are taken from the pool by the test and no task stands behind them, so the check
    // below sees whether the point returns itself.
    auto* drive = pools->GetFromPool(vehiclePoint, {0, 0, 10}, engine::Quaternion::identity);
    drive->SetRadius(2.0f);
    auto* boss = pools->GetFromPool(bossPoint, {30, 0, 0}, engine::Quaternion::identity);
    boss->SetRadius(5.0f);
    // This name passes IsPlayerSource and fails IsPlayerSensor, so the points here must ask for
    // the source.
    GameObject* source = PlayerMarker("PlayerSource", {0, 0, 0});
    Step();
    source->transform()->SetPosition({0, 0, 10});
    Step(2);
    EXPECT_EQ(events.PointReachedByVehicleCount, 0) << "on foot";
    // The vehicle point spans z from 8 to 12, so the origin is clear of it and the next arrival is
    // a new entry.
    source->transform()->SetPosition({0, 0, 0});
    Step(2);
    // Set while the ball is outside, so the coming entry is the first that finds the player
    // driving.
    hooks->driving = true;
    source->transform()->SetPosition({0, 0, 10});
    Step(2);
    EXPECT_EQ(events.PointReachedByVehicleCount, 1);
    EXPECT_TRUE(pools->IsInUse(drive->gameObject())) << "the task returns it, not the point";

    // Lands in the centre of the boss zone; arriving must not raise the leaving event.
    source->transform()->SetPosition({30, 0, 0});
    Step(2);
    EXPECT_EQ(events.PlayerLeaveZoneCount, 0);
    // 20 units from the centre is well past the 5.5 at which the ball and the zone still touch.
    source->transform()->SetPosition({30, 0, 20});
    Step(2);
    EXPECT_EQ(events.PlayerLeaveZoneCount, 1);
}

// The clock shows minutes and seconds, is written only when they change, offers more time
// under 5 s on every step, and at 0 fails the quest.
TEST_F(QwestTriggersTest, TheCountdownShowsItsClockOffersTimeAndFailsTheQuestAtZero) {
    // 65.5 s reads as one minute and five seconds, with the half second dropped.
    GameEventManager* hub = Hub("[" + OneReach("Timed", {20, 0, 0}, {20, 0, 30}, 65.5f) + "]");
    auto* help = Create("Help")->AddComponent<HelpfullAdsManager>();
    const auto timed = Named(*hub, "Timed");
    ASSERT_TRUE(hub->StartQwest(timed.get()));
    EXPECT_EQ(timer->TimerText->text(), "01:05");
    // A marker text that a needless rewrite would destroy. After 0.2 s the clock holds about 65.3
    // and still reads 01:05; after 0.4 s more it holds about 64.9, and the new second brings the
    // text back.
    timer->TimerText->SetText("written by someone else");
    RunFor(0.2f);
    EXPECT_EQ(timer->TimerText->text(), "written by someone else") << "still 01:05";
    RunFor(0.4f);
    EXPECT_EQ(timer->TimerText->text(), "01:04");

    // Sets the clock to 4.9 s by adding the negative difference: from 64.9 this adds -60. The
    // count is taken afterwards, so just the offers made below the 5 s limit are compared.
    timer->AddAdditionalTime(-(timer->CurrentValue() - 4.9f));
    const int asked = help->AskedCount;
    Step(3); // 1/30 s frames, 0.02 s steps: 5 steps in 3 frames
    EXPECT_EQ(help->LastAskedType, HelpfullAdsType::Time);
    // Three frames last 0.1 s, which is five physics steps. One more or less is accepted, since it
    // depends on where the frames fall between the steps.
    EXPECT_GE(help->AskedCount - asked, 4) << "one offer a physics step";
    EXPECT_LE(help->AskedCount - asked, 6);

    // About 4.8 s are left after the three frames, so these 5 s carry the clock past zero.
    RunFor(5.0f);
    EXPECT_TRUE(hub->ActiveQwests.empty());
    EXPECT_FALSE(timer->Counting());
    EXPECT_EQ(timer->TimerText->text(), "");
    EXPECT_FALSE(timer->TimerText->gameObject()->activeSelf());
    EXPECT_EQ(Logged().back(), "'Timed' failed!");
}

TEST_F(QwestTriggersTest, HelpAndTasksAddTimeAndLogTheWholeSeconds) {
    // The first task names the second by its id, before that object appears in the text. The
    // second carries the extra time.
    GameEventManager* hub = Hub(R"([{"$id": "1", "Name": "Run", "QwestTitle": "Run",
        "TimerValue": 60, "TasksList": [)" +
                                ReachTask("2", {0, 0, 40}, R"(, "NextTask": {"$ref": "3"})") + "," +
                                ReachTask("3", {0, 0, 80}, R"(, "AdditionalTimer": 12.7)") + "]}]");
    const auto run = Named(*hub, "Run");
    // No step runs in this test, so the clock loses nothing between the calls and the sums below
    // come out exact.
    ASSERT_TRUE(hub->StartQwest(run.get()));
    // Half of the quest's full 60 s is 30, added to the untouched 60 that are left.
    timer->AddAdditionalTimeOfProcentMaxTime(0.5f);
    EXPECT_FLOAT_EQ(timer->CurrentValue(), 90.0f);
    EXPECT_EQ(Logged().back(), "+30 seconds");
    // Entering the second task adds its 12.7 s to the 90 on the clock, while the log row drops the
    // fraction.
    run->MoveToTask(run->TasksList[1].get());
    EXPECT_FLOAT_EQ(timer->CurrentValue(), 102.7f);
    EXPECT_EQ(Logged().back(), "+12 seconds");
}

// Three tasks linked both ways and one pointing back, and the parent and child, read onto
// their own objects; a kind nobody registered is left out with a warning.
struct LoopTask : Q::BaseTask {
    // A weak link, so a task that points back at an earlier one does not keep it alive; the
    // quest's task list holds them.
    std::weak_ptr<Q::BaseTask> ReturnTask;
    // The name is what the text gives as its type, and the added field is read besides those
    // inherited from BaseTask.
    static void Reflect(engine::TypeBuilder<LoopTask>& type) {
        type.Name("Test.LoopTask").Base<Q::BaseTask>().Field("ReturnTask", &LoopTask::ReturnTask);
    }
};

TEST_F(QwestTriggersTest, EveryLinkOfTheTextReadsOntoItsObjectAndUnknownKindsAreDropped) {
    // Has to come before the hub reads the text, or Test.LoopTask would be an unknown kind as well
    // and be dropped.
    engine::Reflection::Register<LoopTask>();
    // The references run both ways: the parent names quest 9 and task 2 names task 3 before either
    // has appeared, so those links can be settled only once the later objects exist.
    GameEventManager* hub = Hub(R"([
      {"$id": "1", "Name": "Parent", "QwestTree": [{"$ref": "9"}], "TasksList": [
        {"$id": "2", "$type": "Game.GlobalComponent.Qwest.BaseTask", "NextTask": {"$ref": "3"}},
        {"$id": "3", "$type": "Game.GlobalComponent.Qwest.ReachPointTask",
         "PrevTask": {"$ref": "2"}, "NextTask": {"$ref": "4"}},
        {"$id": "4", "$type": "Test.LoopTask", "PrevTask": {"$ref": "3"},
         "ReturnTask": {"$ref": "2"}},
        {"$type": "Game.GlobalComponent.Qwest.NoSuchTask"}]},
      {"$id": "9", "Name": "Child", "ParentQwest": {"$ref": "1"},
       "TasksList": [{"$type": "Game.GlobalComponent.Qwest.BaseTask"}]}
    ])");
    const auto parent = Named(*hub, "Parent");
    const auto child = Named(*hub, "Child");
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(child, nullptr);
    const auto& tasks = parent->TasksList;
    ASSERT_EQ(tasks.size(), 3u) << "the unknown kind is left out";
    // Either level will do; what counts is that the log names the kind that was left out.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "NoSuchTask") ||
                log().Contains(engine::LogLevel::Warning, "NoSuchTask"));
    // Comparing the pointers proves that a link leads to the very object in the task list and not
    // to a second copy of it.
    EXPECT_EQ(tasks[0]->NextTask.lock(), tasks[1]);
    EXPECT_EQ(tasks[1]->PrevTask.lock(), tasks[0]);
    EXPECT_EQ(tasks[1]->NextTask.lock(), tasks[2]);
    // The cast shows that the type named in the text decided the class of the object, not just its
    // fields.
    EXPECT_NE(dynamic_cast<Q::ReachPointTask*>(tasks[1].get()), nullptr);
    auto* loop = dynamic_cast<LoopTask*>(tasks[2].get());
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->PrevTask.lock(), tasks[1]);
    EXPECT_EQ(loop->ReturnTask.lock(), tasks[0]);
    EXPECT_EQ(child->ParentQwest.lock(), parent);
    ASSERT_EQ(parent->QwestTree.size(), 1u);
    EXPECT_EQ(parent->QwestTree[0].lock(), child);
}

// A first task with nothing to fall back to does not hand out the reward: the quest stays
// offered at the start the player stands in, neither marked nor timed.
struct NeedsAVehicle : Q::BaseTask {
    // Falls back while StartQwest is still running. The task is alone in its quest and has no
    // previous task to return to.
    void TaskStart() override { FallBack(); }
};

TEST_F(QwestTriggersTest, AFirstTaskThatFallsBackAtOnceLeavesTheQuestOfferedAndUnpaid) {
    GameEventManager* hub = Hub("");
    auto qwest = std::make_shared<Qwest>();
    qwest->Name = "Drive";
    qwest->QwestTitle = "Drive";
    qwest->TimerValue = 30.0f;
    qwest->Rewards.MoneyReward = 500;
    qwest->TasksList = {std::make_shared<NeedsAVehicle>()};
    // Placing the quest gives it a start on the map, which is remembered to show later that it was
    // neither returned nor replaced.
    hub->PlaceQuestOnMap(qwest);
    Q::QwestStart* start = StartOf(*qwest);
    // False tells the caller that the quest did not begin. The quest done at once in the next test
    // gives true, although it too is no longer active afterwards.
    EXPECT_FALSE(hub->StartQwest(qwest.get()));
    EXPECT_TRUE(hub->ActiveQwests.empty());
    EXPECT_EQ(hub->CurrentTimeQwest, nullptr);
    EXPECT_EQ(hub->MarkedQwest, nullptr);
    EXPECT_EQ(hooks->paid[QwestHooks::Payout::Money], 0);
    // The quest is still on offer, so the player can try again once the task's condition is met.
    EXPECT_EQ(hub->AvailableQwests().size(), 1u);
    EXPECT_EQ(StartOf(*qwest), start) << "the same start stays";
    EXPECT_FALSE(timer->Counting());
}

// A quest done inside its own start is resolved, and then neither marked nor timed.
TEST_F(QwestTriggersTest, AQuestDoneInsideItsStartIsNeitherMarkedNorTimed) {
    GameEventManager* hub = Hub("");
    auto qwest = std::make_shared<Qwest>();
    qwest->Name = "Instant";
    qwest->TimerValue = 30.0f;
    // Being the sole task, it ends the quest from within its own start. StartQwest must notice
    // that before it marks the quest or starts the 30 s clock.
    struct DoneAtOnce : Q::BaseTask {
        void TaskStart() override { MoveToNext(); }
    };
    qwest->TasksList = {std::make_shared<DoneAtOnce>()};
    hub->PlaceQuestOnMap(qwest);
    EXPECT_TRUE(hub->StartQwest(qwest.get()));
    EXPECT_TRUE(hub->ActiveQwests.empty());
    EXPECT_EQ(hub->CurrentTimeQwest, nullptr);
    EXPECT_EQ(hub->MarkedQwest, nullptr);
    // Starting the music is part of timing a quest, so it must be skipped along with the
    // countdown.
    EXPECT_FALSE(hooks->timeMusic);
    EXPECT_FALSE(timer->Counting());
}

TEST_F(QwestTriggersTest, RewardsPayWithTheirVipBonusTextAndRelations) {
    // Rewards work without a hub: they pay through the installed hooks, where the amounts are
    // recorded.
    Q::UniversalReward gems;
    gems.MoneyReward = 7;
    // The flag sends the money amount to the gem payout instead, so 7 arrive as gems and the money
    // record stays at 0.
    gems.RewardInGems = true;
    EXPECT_TRUE(gems.IsHaveReward());
    gems.GiveReward();
    EXPECT_EQ(hooks->paid[QwestHooks::Payout::Gems], 7);
    EXPECT_EQ(hooks->paid[QwestHooks::Payout::Money], 0);

    hooks->vipLevel = 2; // 20 % a level: 100 gives a bonus of 20
    // The bonus is the amount times 20 percent: 100 gives 20 and 5 gives 1. The text keeps base
    // and bonus apart instead of showing the sum.
    Q::UniversalReward money;
    money.MoneyReward = 100;
    money.ExperienceReward = 5;
    EXPECT_EQ(money.MoneyText(), "100 + 20");
    EXPECT_EQ(money.ExperienceText(), "5 + 1");

    // No ItemsManager exists in this test, so the id leads to no item, and an id alone does not
    // make a reward.
    Q::UniversalReward unknownItem;
    unknownItem.ItemRewardID = 4242;
    EXPECT_FALSE(unknownItem.IsHaveReward());

    // Relation changes are enough to make a reward, and a negative one is passed on with its sign.
    Q::UniversalReward relations;
    relations.RelationRewards = {{Faction::Police, 1.0f}, {Faction::Gang, -2.0f}};
    EXPECT_TRUE(relations.IsHaveReward());
    relations.GiveReward();
    EXPECT_EQ(hooks->relations[Faction::Police], 1.0f);
    EXPECT_EQ(hooks->relations[Faction::Gang], -2.0f);
}

// An item reward is given through the shop; a weapon the player already owns is not given
// twice.
TEST_F(QwestTriggersTest, AnItemRewardIsGivenThroughTheShopAndAnOwnedWeaponIsNotGivenAgain) {
    auto* items = Create("ItemsManager")->AddComponent<ItemsManager>();
    auto* hat = Create("Hat")->AddComponent<GameItem>();
    // The items are placed under the manager before Init, which is when it takes them in.
    hat->transform()->SetParent(items->transform());
    hat->ID = 701;
    hat->ShopVariables.Name = "Hat";
    auto* pistol = Create("Pistol")->AddComponent<GameItemWeapon>();
    pistol->transform()->SetParent(items->transform());
    pistol->ID = 111;
    pistol->Type = ItemsTypes::Weapon;
    // Sold without a limit, so a second giving would count.
    pistol->ShopVariables.MaxAmount = 0;
    items->Init();
    auto* shop = Create("Shop")->AddComponent<ShopManager>();
    // The hat is given once and the pistol twice. With no limit on the amount, a second pistol
    // would raise its count to 2.
    for (const int id : {701, 111, 111}) {
        Q::UniversalReward reward;
        reward.ItemRewardID = id;
        // Also true on the third round: a weapon that is already owned still counts as a reward,
        // though giving it does not add another.
        EXPECT_TRUE(reward.IsHaveReward());
        reward.GiveReward();
    }
    EXPECT_EQ(shop->GetBIValue(701, false), 1);
    EXPECT_EQ(shop->GetBIValue(111, false), 1) << "owned: its ammunition instead";
}

} // namespace
} // namespace quests_test
