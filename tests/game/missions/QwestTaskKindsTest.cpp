// The task kinds that read the world, read from a quest text: the drive and leave-at-point
// tasks with their vehicle point, the collect task's drops, count and search marks, the
// counter's loop, the combo, the massacre, the purchase and the two trainings.

#include "game/missions/QwestTaskKinds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/combat/ComboManager.h"
#include "game/core/Faction.h"
#include "game/missions/BossRespawner.h"
#include "game/missions/BossTask.h"
#include "game/missions/BuyGameItemTask.h"
#include "game/missions/CollectItemsTask.h"
#include "game/missions/ComboTask.h"
#include "game/missions/CounterTask.h"
#include "game/missions/DriveToPointTask.h"
#include "game/missions/LeaveACarAtPointTask.h"
#include "game/missions/MassacreTask.h"
#include "game/missions/SearchProcess.h"
#include "game/missions/SearchProcessing.h"
#include "game/missions/StealAVehicleTask.h"
#include "game/missions/TrainingBuyItemTask.h"
#include "game/missions/TrainingInputTask.h"
#include "game/npc/EntityManager.h"
#include "game/quests/QuestPickUp.h"
#include "game/quests/Qwest.h"
#include "game/quests/QwestBossPoint.h"
#include "game/quests/QwestVehiclePoint.h"
#include "game/quests/Updater.h"
#include "game/shop/GameItem.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/traffic/MarkListBase.h"
#include "game/traffic/UIMarkManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSetup.h"
#include "tests/game/quests/QuestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace quests_test {
namespace {

using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
namespace GC = Game::GlobalComponent;

// Each test writes a short quest as JSON, lets the hub read and start it, then raises the hub's,
// the combo counter's or the entity registry's events by hand and checks which task is current,
// whether the quest is still active and what was paid. Started() is the common entry: it builds
// the hub, gives it the pooled templates and starts the quest, so world objects that a task looks
// up at its start must exist before that call. Preferences and recorded payouts outlive a hub, so
// a loop that completes a quest clears them between rounds. Derived fixtures add the combo meter
// and the shop.
class QwestTaskKindsTest : public QuestFixture {
protected:
    QwestTaskKindsTest() {
        // Preferences are static and a completed quest is stored in them. Resetting here and in
        // the destructor keeps one test's finished "Q" from counting as done in another.
        engine::PlayerPrefs::Reset();
        Q::QwestTaskKinds::Register();
        vehiclePointTemplate = Trigger<Q::QwestVehiclePoint>("VehiclePoint");
        bossPointTemplate = Trigger<QwestBossPoint>("BossPoint");
        GameObject* item = world().CreateTemplate("QuestItem");
        item->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        itemTemplate = item->AddComponent<QuestPickUp>();
        // The collect tests raise picks of Case against texts that say PickupType 6, so this type
        // and that number have to stay the same enum value.
        itemTemplate->type = Q::QwestPickupType::Case;
    }
    ~QwestTaskKindsTest() override { engine::PlayerPrefs::Reset(); }

    // A hub with one started quest "Q" whose tasks are `tasks` (a JSON list body).
    std::shared_ptr<Qwest> Started(const std::string& tasks) {
        // The quest itself takes $id 1, so the tasks passed in number from 2, and their $ref links
        // resolve inside this one text. The reward of 100 is what the tests later expect from
        // Paid().
        hub = Hub(R"([{"$id": "1", "Name": "Q", "QwestTitle": "Q", "Rewards": {"MoneyReward": 100},
                     "StartPosition": {"x": 50, "y": 0, "z": 50}, "TasksList": [)" +
                  tasks + "]}]");
        // The templates go in before the quest starts because a first task can take its point from
        // the pool during the start; the boss test finds its zone in use as soon as this method
        // returns.
        hub->QwestVehiclePointPrefab = vehiclePointTemplate;
        hub->QwestBossPointPrefab = bossPointTemplate;
        hub->questPickUps.push_back(itemTemplate);
        Step();
        auto qwest = Named(*hub, "Q");
        // ASSERT macros need a void function, so this only records the failure and may return
        // null. Callers follow up with ASSERT_TRUE before they use the quest.
        EXPECT_TRUE(qwest);
        if (qwest) {
            hub->StartQwest(qwest.get());
        }
        // The shared pointer keeps the quest and its tasks alive after the hub drops it, so tests
        // can still read a task once the quest has ended.
        return qwest;
    }

    // It asks about the whole hub and not one quest. That is enough because Started() puts a
    // single quest in the hub.
    bool Active() const { return !hub->ActiveQwests.empty(); }
    int Paid() { return hooks->paid[QwestHooks::Payout::Money]; }

    // Builds a car whose model is read through a separate template object, the way a task compares
    // it with SpecificVehicleName. A test that gives no model passes VehicleList::None.
    DrivableVehicle* Car(VehicleList model, const Vector3& at) {
        engine::World::ConstructionScope scope(world());
        GameObject* setup = world().CreateTemplate("Setup");
        auto* specific = setup->AddComponent<VehicleSpecific>();
        specific->Name = model;
        // The name matters: the leave-at-point test looks the car up by "Car" to see whether it
        // was taken away.
        GameObject* car = Create("Car");
        car->transform()->SetPosition(at);
        // A kinematic body is not moved by gravity or contacts, so the car stays exactly at the
        // given position while frames run.
        car->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* vehicle = car->AddComponent<DrivableVehicle>();
        vehicle->VehicleSpecificPrefab = specific;
        return vehicle;
    }

    std::vector<QuestPickUp*> ItemsInUse() {
        std::vector<QuestPickUp*> items;
        for (auto* item : world().FindObjectsOfType<QuestPickUp>()) {
            // An item handed back to the pool is not destroyed, so finding the component alone
            // does not prove that it is lying in the world.
            if (pools->IsInUse(item->gameObject())) {
                items.push_back(item);
            }
        }
        return items;
    }

    // The world-mark manager with the styles the tests name (no views: only the targets).
    GC::UIMarkManager* MarkManager() {
        // Call this before the quest or search starts, since a search takes its marks at that
        // moment. A mark type asked for by a test has to be in the list below.
        engine::World::ConstructionScope scope(world());
        auto* manager = Create("MarkManager")->AddComponent<GC::UIMarkManager>();
        auto styles = std::make_shared<GC::MarkListBase>();
        for (const char* type : {"Kill", "Pickup", "Search"}) {
            styles->m_Details.push_back({type, nullptr, engine::Color::red, Vector3::one, {}, 0});
        }
        manager->m_MarksData = styles;
        return manager;
    }
    static int LiveMarks(const GC::UIMarkManager& manager) {
        // Slots in the list can be null, so its size is not the number of marks on screen and only
        // filled slots are counted.
        return static_cast<int>(std::count_if(manager.DinamicMarks().begin(),
                                              manager.DinamicMarks().end(),
                                              [](const auto& mark) { return mark != nullptr; }));
    }
    QuestPickUp* Item(const Vector3& at) {
        auto* item = pools->GetFromPool(itemTemplate);
        item->transform()->SetPosition(at);
        return item;
    }

    // These are plain pointers to objects the world owns. The hub pointer is replaced by every
    // Started() call, so a loop destroys the old hub through it before starting the next.
    Q::QwestVehiclePoint* vehiclePointTemplate = nullptr;
    QwestBossPoint* bossPointTemplate = nullptr;
    QuestPickUp* itemTemplate = nullptr;
    GameEventManager* hub = nullptr;
};

// Used as the task before a vehicle or collect task, so that one has somewhere to fall back to.
// Tests finish it by raising PointReachedEvent with this task as the argument.
std::string Walk(const char* id, const std::string& extra = "") {
    return ReachTask(id, {0, 0, 30}, extra);
}

// The extra text lands just before the closing brace, so it has to begin with a comma. The point
// is at z 40, ten units past the walk's point, so the two targets can be told apart.
std::string Drive(const char* kind, const char* id, const std::string& extra = "") {
    return std::string(R"({"$id": ")") + id + R"(", "$type": "Game.GlobalComponent.Qwest.)" + kind +
           R"(", "PointPosition": {"x": 0, "y": 0, "z": 40}, "PointRadius": 3)" + extra + "}";
}

TEST_F(QwestTaskKindsTest, DrivingToThePointWithTheRightModelMovesOnAndGettingOutFallsBack) {
    // This has to be set before the drive task becomes current, because a drive task that starts
    // on foot falls back at once, as the next test shows.
    hooks->driving = true;
    auto qwest = Started(
        Walk("2", R"(, "NextTask": {"$ref": "3"})") + "," +
        Drive("DriveToPointTask", "3", R"(, "PrevTask": {"$ref": "2"}, "SpecificVehicleName": 1)"));
    ASSERT_TRUE(qwest);
    Q::BaseTask* walk = qwest->GetCurrentTask();
    // The event is raised directly instead of moving a player into the trigger. The task argument
    // says whose point was reached.
    hub->Event->PointReachedEvent({}, walk);
    auto* drive = dynamic_cast<Q::DriveToPointTask*>(qwest->GetCurrentTask());
    ASSERT_NE(drive, nullptr);
    engine::Transform* point = drive->TaskTarget();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->position(), Vector3(0, 0, 40));
    auto* sphere = point->gameObject()->GetComponent<engine::SphereCollider>();
    EXPECT_FLOAT_EQ(sphere->radius(), 3.0f);

    // Getting out falls back one task: the vehicle point goes, the earlier target is marked.
    hub->Event->GetOutVehicleEvent(Car(VehicleList::None, {}));
    // The car passed to the event has no model, yet the task falls back: leaving any vehicle is
    // enough here, while arriving checks the model.
    EXPECT_EQ(qwest->GetCurrentTask(), walk);
    // The point went back to its pool and was not destroyed, which is why the old pointer can
    // still be asked about.
    EXPECT_FALSE(pools->IsInUse(point->gameObject()));
    EXPECT_EQ(drive->TaskTarget(), nullptr);
    EXPECT_EQ(qwest->GetQwestTarget(), walk->TaskTarget());

    // Reaching the walk's point a second time enters the same drive object again, so it has to be
    // able to start afresh after a fallback.
    hub->Event->PointReachedEvent({}, walk);
    ASSERT_EQ(qwest->GetCurrentTask(), drive);
    hub->Event->PointReachedByVehicleEvent({}, drive, Car(VehicleList::None, {}));
    EXPECT_EQ(qwest->GetCurrentTask(), drive) << "another model is ignored";
    hub->Event->PointReachedByVehicleEvent({}, drive, Car(static_cast<VehicleList>(1), {}));
    // The drive task names no next task, so completing it ends the quest and pays the reward.
    EXPECT_FALSE(Active());
    EXPECT_EQ(Paid(), 100);
}

// On foot a vehicle task falls back to its previous task. These texts give none, so there is
// nothing to return to and the quest goes back to being offered without having been completed.
TEST_F(QwestTaskKindsTest, ADriveOrLeaveTaskStartedOnFootAsTheFirstTaskLeavesTheQuestOffered) {
    for (const char* kind : {"DriveToPointTask", "LeaveACarAtPointTask"}) {
        SCOPED_TRACE(kind);
        hooks->driving = false;
        auto qwest = Started(Drive(kind, "2"));
        ASSERT_TRUE(qwest);
        EXPECT_FALSE(Active());
        EXPECT_EQ(Paid(), 0) << "a task never done pays nothing";
        EXPECT_NE(StartOf(*qwest), nullptr) << "offered again";
        // The next kind gets a new hub, so this one has to be gone first. Preferences need no
        // reset in this loop because nothing was completed or stored.
        hub->gameObject()->SetActive(false);
        engine::GameObject::DestroyImmediate(hub->gameObject());
        Step();
    }
}

// Out of the car closer than Range to the point completes and takes the car; at Range it falls
// back.
TEST_F(QwestTaskKindsTest, LeavingTheCarWithinRangeCompletesAndTakesItAtRangeFallsBack) {
    struct Case {
        float distance;
        bool completes;
    };
    // The car is shifted only along x from a point at (0, 0, 40), so the distance equals the case
    // value: 9.9 is inside and 10.0 is already outside. The limit is a strict less-than, and it is
    // separate from the PointRadius of 3 in the text.
    for (const Case c : {Case{9.9f, true}, Case{10.0f, false}}) {
        SCOPED_TRACE(c.distance);
        hooks->driving = true;
        auto qwest = Started(Walk("2", R"(, "NextTask": {"$ref": "3"})") + "," +
                             Drive("LeaveACarAtPointTask", "3",
                                   R"(, "PrevTask": {"$ref": "2"}, "AtPointDialog": "")"));
        ASSERT_TRUE(qwest);
        Q::BaseTask* walk = qwest->GetCurrentTask();
        hub->Event->PointReachedEvent({}, walk);
        ASSERT_NE(dynamic_cast<Q::LeaveACarAtPointTask*>(qwest->GetCurrentTask()), nullptr);
        DrivableVehicle* car = Car(VehicleList::None, {c.distance, 0, 40});
        // Arrival and completion are two events. The distance is judged on getting out, so the car
        // may arrive and still fail the task if it is left too far away.
        hub->Event->PointReachedByVehicleEvent({}, qwest->GetCurrentTask(), car);
        EXPECT_TRUE(Active()) << "arriving only plays the dialog";
        hub->Event->GetOutVehicleEvent(car);
        // A frame runs before the lookup by name, so a removal that waits for the end of the frame
        // has taken effect.
        Step();
        if (c.completes) {
            EXPECT_FALSE(Active());
            EXPECT_EQ(engine::GameObject::Find("Car"), nullptr) << "the car is taken away";
        } else {
            EXPECT_EQ(qwest->GetCurrentTask(), walk);
            EXPECT_NE(engine::GameObject::Find("Car"), nullptr);
            // After a fallback the car remains in the world, so the test removes it itself and no
            // later lookup of "Car" can find it.
            engine::GameObject::DestroyImmediate(car->gameObject());
        }
        engine::GameObject::DestroyImmediate(hub->gameObject());
        // The 9.9 case pays 100. Without clearing, that payout would still be recorded in the next
        // round.
        hooks->paid.clear();
        engine::PlayerPrefs::Reset(); // the completed quest is stored as done
        Step();
    }
}

// One collect task is taken through a full cycle: a kill drops an item, picks raise the count,
// death clears the count and steps back, and a second entry completes it with three picks.
TEST_F(QwestTaskKindsTest,
       AFactionKillDropsTheItemAndTheThirdPickCompletesDeathResetsAndFallsBack) {
    auto qwest = Started(Walk("2", R"(, "NextTask": {"$ref": "3"})") +
                         R"(, {"$id": "3", "$type": "Game.GlobalComponent.Qwest.CollectItemsTask",
                              "TaskText": "Find", "PrevTask": {"$ref": "2"},
                              "InitialCountToCollect": 3, "PickupType": 6, "TargetFaction": 3})");
    ASSERT_TRUE(qwest);
    Q::BaseTask* walk = qwest->GetCurrentTask();
    hub->Event->PointReachedEvent({}, walk);
    auto* collect = dynamic_cast<Q::CollectItemsTask*>(qwest->GetCurrentTask());
    ASSERT_NE(collect, nullptr);
    EXPECT_NE(engine::GameObject::Find("SearchProcessing_CollectItemsTask"), nullptr);

    const Vector3 victim(5, 0, 5);
    // The text's TargetFaction is 3, so a kill of faction 4 must leave the pool untouched and the
    // next kill, of faction 3, must take exactly one item from it.
    hub->Event->NpcKilledEvent(victim, static_cast<Faction>(4), nullptr, nullptr);
    EXPECT_TRUE(ItemsInUse().empty()) << "another faction drops nothing";
    hub->Event->NpcKilledEvent(victim, static_cast<Faction>(3), nullptr, nullptr);
    auto items = ItemsInUse();
    ASSERT_EQ(items.size(), 1u);
    // The position is copied because it is used for every later pick event, whatever happens to
    // the item by then.
    const Vector3 at = items[0]->transform()->position();
    EXPECT_FLOAT_EQ(at.y, 1.0f);
    // The drop is offset from the victim, so only limits are checked: one unit up, and at most one
    // unit away on the ground. The height is set to 0 here so that it does not add to the
    // distance.
    EXPECT_LE(Vector3::Distance({at.x, 0, at.z}, victim), 1.0f);
    // The drop carries its task, and the pick event passes a task along, which lets the task tell
    // its own items from those of another quest.
    EXPECT_EQ(items[0]->RelatedTask, collect);

    // Type and task must both match. The first event has the right task with the wrong type and
    // the second the right type with no task, so neither is counted.
    hub->Event->PickedQwestItemEvent(at, Q::QwestPickupType::Phone, collect);
    hub->Event->PickedQwestItemEvent(at, Q::QwestPickupType::Case, nullptr);
    EXPECT_EQ(collect->ItemsCollected(), 0) << "another type or another task's item";
    hub->Event->PickedQwestItemEvent(at, Q::QwestPickupType::Case, collect);
    hub->Event->PickedQwestItemEvent(at, Q::QwestPickupType::Case, collect);
    EXPECT_EQ(collect->TaskStatus(), "Find\nItem collected 2/3");

    hub->Event->PlayerDeadEvent(DethType::None);
    // Death does two things at once: it puts the count back from 2 to 0 and makes the walk current
    // again. Progress is not kept for the next attempt.
    EXPECT_EQ(collect->ItemsCollected(), 0);
    EXPECT_EQ(qwest->GetCurrentTask(), walk);
    // The search object goes away with the frame, so the lookup by name has to wait for one step.
    Step();
    EXPECT_EQ(engine::GameObject::Find("SearchProcessing_CollectItemsTask"), nullptr);

    hub->Event->PointReachedEvent({}, walk);
    for (int i = 0; i < 3; ++i) {
        hub->Event->PickedQwestItemEvent(at, Q::QwestPickupType::Case, collect);
    }
    EXPECT_FALSE(Active());
    EXPECT_EQ(Paid(), 100);
}

// A counter of 3 sends the quest back twice and on at the third pass; a count of 0 moves on at
// once, and one that returns to itself still ends.
TEST_F(QwestTaskKindsTest, TheCounterLoopsBackUntilItsCountThenMovesOn) {
    struct Case {
        int count;
        const char* returnTo;
        int backs;
    };
    // With a count of 3 the passes run back, back, on, which gives two returns. With 1 the first
    // pass already reaches the count. A counter that returns to itself uses up its passes inside
    // one move, so the first task never becomes current and the returns stay at 0.
    for (const Case c : {Case{3, "2", 2}, Case{0, "2", 0}, Case{1, "2", 0}, Case{3, "3", 0}}) {
        SCOPED_TRACE(std::to_string(c.count) + " back to " + c.returnTo);
        auto qwest =
            Started(R"({"$id": "2", "$type": "Game.GlobalComponent.Qwest.BaseTask",
                        "NextTask": {"$ref": "3"}},
                       {"$id": "3", "$type": "Game.GlobalComponent.Qwest.CounterTask",
                        "NextTask": {"$ref": "4"}, "TaskChecksCount": )" +
                    std::to_string(c.count) + R"(, "ReturnTask": {"$ref": ")" + c.returnTo +
                    R"("}}, {"$id": "4", "$type": "Game.GlobalComponent.Qwest.BaseTask"})");
        ASSERT_TRUE(qwest);
        Q::BaseTask* first = qwest->GetCurrentTask();
        // Indexes follow the order in the text, so 0 is the start, 1 the counter and 2 the end.
        Q::BaseTask* counter = qwest->TasksList[1].get();
        Q::BaseTask* last = qwest->TasksList[2].get();
        int backs = 0;
        // Plain tasks have no event that finishes them, so the test makes each pass by moving to
        // the counter itself. By the time the call returns, the counter has already passed control
        // on.
        qwest->MoveToTask(counter);
        // The cap of 10 turns a counter that never ends into a failed check instead of a test that
        // hangs.
        while (qwest->GetCurrentTask() == first && backs < 10) {
            ++backs;
            qwest->MoveToTask(counter);
        }
        EXPECT_EQ(backs, c.backs);
        EXPECT_EQ(qwest->GetCurrentTask(), last);
        // The last task is still current, so the quest was never completed and neither payouts nor
        // preferences need clearing.
        engine::GameObject::DestroyImmediate(hub->gameObject());
        Step();
    }
}

// MarkManager() is not called here although the text asks for two marks, so this also covers
// starting the search object without the test's mark styles.
TEST_F(QwestTaskKindsTest, GettingIntoAVehicleOfTheModelCompletesTheStealTask) {
    auto qwest = Started(R"({"$id": "2", "$type": "Game.GlobalComponent.Qwest.StealAVehicleTask",
                             "SpecificVehicleName": 1, "countVisualMarks": 2})");
    ASSERT_TRUE(qwest);
    EXPECT_EQ(qwest->GetQwestTarget(), nullptr) << "no target, no arrow";
    EXPECT_NE(engine::GameObject::Find("SearchProcessing_StealAVehicleTask"), nullptr);
    // The text asks for model 1. Getting into a car of another model neither completes nor fails
    // the task; it just goes on waiting.
    hub->Event->GetIntoVehicleEvent(Car(VehicleList::None, {}));
    EXPECT_TRUE(Active()) << "another model";
    hub->Event->GetIntoVehicleEvent(Car(static_cast<VehicleList>(1), {}));
    EXPECT_FALSE(Active());
    Step();
    EXPECT_EQ(engine::GameObject::Find("SearchProcessing_StealAVehicleTask"), nullptr);
}

// The boss zone and the scene's respawner: leaving the zone or dying fails the quest, a boss
// kill completes it; each end switches the respawner off.
TEST_F(QwestTaskKindsTest, TheBossTaskFailsOnLeavingOrDeathAndCompletesOnABossKill) {
    enum class End { Leave, Die, BossKill };
    for (const End end : {End::Leave, End::Die, End::BossKill}) {
        SCOPED_TRACE(static_cast<int>(end));
        // The respawner must be in the scene before the quest starts, because the task switches it
        // on while starting.
        auto* spot = Create("BossSpot")->AddComponent<Game::GlobalComponent::BossRespawner>();
        // It begins switched off, so finding it enabled after the start proves that the task did
        // it.
        spot->SetEnabled(false);
        auto qwest = Started(R"({"$id": "2", "$type": "Game.GlobalComponent.Qwest.BossTask",
                                 "PointPosition": {"x": 0, "y": 0, "z": 20}, "PointRadius": 15})");
        ASSERT_TRUE(qwest);
        Q::BaseTask* boss = qwest->GetCurrentTask();
        ASSERT_NE(dynamic_cast<Q::BossTask*>(boss), nullptr);
        EXPECT_TRUE(spot->enabled());
        // The zone is not exposed as the task's target, so it has to be found among the pooled
        // points by asking which one is in use.
        QwestBossPoint* zone = nullptr;
        for (auto* point : world().FindObjectsOfType<QwestBossPoint>()) {
            if (pools->IsInUse(point->gameObject())) {
                zone = point;
            }
        }
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->transform()->position(), Vector3(0, 0, 20));
        EXPECT_EQ(boss->TaskTarget(), nullptr) << "the boss zone is no quest target";
        hub->Event->NpcKilledEvent({}, Faction::Civilian, nullptr, nullptr);
        EXPECT_TRUE(Active()) << "only a boss kill counts";
        switch (end) {
        case End::Leave:
            hub->Event->PlayerLeaveZoneEvent({}, boss);
            break;
        case End::Die:
            hub->Event->PlayerDeadEvent(DethType::None);
            break;
        case End::BossKill:
            hub->Event->NpcKilledEvent({}, Faction::Boss, nullptr, nullptr);
            break;
        }
        EXPECT_FALSE(Active());
        // Leaving and dying end the quest as failed and pay nothing; only the boss kill pays. The
        // checks below hold for all three ends, so the cleanup does not depend on how the task
        // finished.
        EXPECT_EQ(Paid(), end == End::BossKill ? 100 : 0);
        EXPECT_FALSE(spot->enabled());
        EXPECT_FALSE(pools->IsInUse(zone->gameObject()));
        // The spot is removed so that the next round has only its own respawner for the task to
        // find.
        engine::GameObject::DestroyImmediate(spot->gameObject());
        engine::GameObject::DestroyImmediate(hub->gameObject());
        hooks->paid.clear();
        engine::PlayerPrefs::Reset();
        Step();
    }
}

// Three marks and one item: one mark follows it, two point at nothing; the nearest of two
// gets the first mark, and when it goes back to its pool the next pass moves the mark on.
// Destroying the search's object removes its marks.
TEST_F(QwestTaskKindsTest, ASearchKeepsItsMarksOnTheNearestMatchingObjectsInUse) {
    GC::UIMarkManager* marks = MarkManager();
    GameObject* finder = Create("Finder");
    auto owned = std::make_unique<GC::SearchProcess<QuestPickUp>>(
        [](const QuestPickUp& item) { return item.type == Q::QwestPickupType::Case; });
    // Ownership moves into the component on Start, so this raw pointer is kept for the checks. It
    // is valid only while the Finder object lives and must not be used after the destroy at the
    // end.
    GC::SearchProcess<QuestPickUp>* search = owned.get();
    // Count and type are set before Start because the marks are made during it: all three exist
    // right afterwards, before any frame has run.
    search->countMarks = 3;
    search->markType = "Pickup";
    GC::SearchProcessing::Start(*finder, std::move(owned));
    ASSERT_EQ(search->containersMarks.size(), 3u);
    EXPECT_EQ(LiveMarks(*marks), 3);
    // Returns the targets in mark order, with null for a mark that points at nothing, so one
    // comparison checks both the choice and the order.
    auto targets = [&] {
        std::vector<engine::Transform*> at;
        for (const auto& mark : search->containersMarks) {
            at.push_back(mark->Target());
        }
        return at;
    };

    QuestPickUp* far = Item({0, 0, 9});
    Step();
    EXPECT_EQ(targets(), (std::vector<engine::Transform*>{far->transform(), nullptr, nullptr}));

    // The Phone item at z 1 would be the nearest of all, so it shows that the filter works before
    // the ordering. The template is switched only for this one copy and then put back for the
    // next.
    itemTemplate->type = Q::QwestPickupType::Phone;
    QuestPickUp* phone = Item({0, 0, 1});
    itemTemplate->type = Q::QwestPickupType::Case;
    phone->type = Q::QwestPickupType::Phone;
    QuestPickUp* near = Item({0, 0, 4});
    Step();
    // The Case item at z 4 is nearer than the one at z 9 but has not been noticed yet: a new
    // object can wait up to a whole refresh interval for its mark.
    EXPECT_EQ(targets()[0], far->transform()) << "refreshed only every 0.3 s";
    RunFor(0.3f);
    EXPECT_EQ(targets(),
              (std::vector<engine::Transform*>{near->transform(), far->transform(), nullptr}))
        << "nearest first; another type is passed over";

    // The item still exists after this call. The search has to ask the pool whether it is in use,
    // or the mark would stay on an item nobody can see.
    pools->ReturnToPool(near);
    RunFor(0.3f);
    EXPECT_EQ(targets(), (std::vector<engine::Transform*>{far->transform(), nullptr, nullptr}));

    // Destroy takes effect with the frame, so the marks are counted only after the next step.
    engine::GameObject::Destroy(finder);
    Step();
    EXPECT_EQ(LiveMarks(*marks), 0);
}

// The collect task's two searches (its items and the faction's NPCs) live on one object,
// which ending the task destroys with every mark.
TEST_F(QwestTaskKindsTest, TheCollectTaskMarksItsDropsAndEndingItRemovesBothSearches) {
    GC::UIMarkManager* marks = MarkManager();
    auto qwest = Started(Walk("2", R"(, "NextTask": {"$ref": "3"})") +
                         R"(, {"$id": "3", "$type": "Game.GlobalComponent.Qwest.CollectItemsTask",
                              "PrevTask": {"$ref": "2"}, "InitialCountToCollect": 1,
                              "PickupType": 6, "TargetFaction": 3, "MarksCount": 2})");
    ASSERT_TRUE(qwest);
    hub->Event->PointReachedEvent({}, qwest->GetCurrentTask());
    auto* collect = dynamic_cast<Q::CollectItemsTask*>(qwest->GetCurrentTask());
    ASSERT_NE(collect, nullptr);
    GameObject* searchGo = engine::GameObject::Find("SearchProcessing_CollectItemsTask");
    ASSERT_NE(searchGo, nullptr);
    // One component per search, each with the text's MarksCount of 2, makes the four live marks
    // expected below.
    EXPECT_EQ(searchGo->GetComponents<GC::SearchProcessing>().size(), 2u);
    EXPECT_EQ(LiveMarks(*marks), 4);

    hub->Event->NpcKilledEvent({5, 0, 5}, static_cast<Faction>(3), nullptr, nullptr);
    ASSERT_EQ(ItemsInUse().size(), 1u);
    // Slightly longer than the 0.3 second refresh, so at least one pass has run since the item
    // dropped.
    RunFor(0.4f);
    int onItem = 0;
    for (const auto& mark : marks->DinamicMarks()) {
        onItem += mark && mark->Target() == ItemsInUse()[0]->transform() ? 1 : 0;
    }
    // The item search has two marks but there is one item, so one mark follows it and the other
    // does not double up on it.
    EXPECT_EQ(onItem, 1);

    hub->Event->PlayerDeadEvent(DethType::None);
    Step();
    EXPECT_EQ(engine::GameObject::Find("SearchProcessing_CollectItemsTask"), nullptr);
    EXPECT_EQ(LiveMarks(*marks), 0);
}

TEST_F(QwestTaskKindsTest, TheStealTaskMarksMatchingVehiclesInUse) {
    GC::UIMarkManager* marks = MarkManager();
    GameObject* carTemplate = world().CreateTemplate("PooledCar");
    // The text names no model and this car has no model template, so both stay at their defaults
    // and count as a match, in the search as well as in the task.
    carTemplate->AddComponent<DrivableVehicle>();
    auto qwest = Started(R"({"$id": "2", "$type": "Game.GlobalComponent.Qwest.StealAVehicleTask",
                             "countVisualMarks": 2, "markVisualType": "Search"})");
    ASSERT_TRUE(qwest);
    auto* car =
        pools->GetFromPool<DrivableVehicle>(carTemplate, {0, 0, 6}, engine::Quaternion::identity);
    RunFor(0.4f);
    ASSERT_EQ(LiveMarks(*marks), 2);
    // With one car in use the first mark takes it and the second is left without a target, though
    // both stay alive until the task ends.
    EXPECT_EQ(marks->DinamicMarks()[0]->Target(), car->transform());
    EXPECT_EQ(marks->DinamicMarks()[1]->Target(), nullptr);
    hub->Event->GetIntoVehicleEvent(car);
    EXPECT_FALSE(Active());
    Step();
    EXPECT_EQ(LiveMarks(*marks), 0);
}

// The combo counter with its meter; reports are raised as the counter raises them.
class ComboTaskTest : public QwestTaskKindsTest {
protected:
    // The counter and its meter are built before any quest starts, so a combo task finds them when
    // it becomes current. Text and slider hang under the panel, so switching the panel switches
    // the whole meter, and that is what MeterOn() reads.
    ComboTaskTest() {
        engine::World::ConstructionScope scope(world());
        combos = Create("ComboManager")->AddComponent<ComboManager>();
        // The С in the middle of this member's name is a Cyrillic letter; typed with a Latin C it
        // is a different identifier and does not compile.
        combos->AutoСalculateMaxTime = false;
        GameObject* panel = Create("Combo");
        combos->ComboPanel = panel->transform();
        combos->ComboMeterText = Create("Text")->AddComponent<engine::ui::Text>();
        combos->ComboMeterSlider = Create("Slider")->AddComponent<engine::ui::Slider>();
        combos->ComboMeterText->transform()->SetParent(panel->transform(), false);
        combos->ComboMeterSlider->transform()->SetParent(panel->transform(), false);
    }
    // The fields are spliced in after TaskText, so they have to begin with a comma. No next task
    // is given, so completing the combo ends the quest.
    std::shared_ptr<Qwest> Combo(const std::string& fields) {
        return Started(R"({"$id": "2", "$type": "Game.GlobalComponent.Qwest.ComboTask",
                           "TaskText": "Combo")" +
                       fields + "}");
    }
    // Raises one of the counter's two events: the combo of a single weapon or, with the flag, the
    // combo over all weapons. Which of them a task hears depends on its WeaponDependent field.
    void Report(WeaponNameList weapon, int multiplier, bool overall = false) {
        ComboManager::ComboInfo info;
        info.WeaponNameInList = weapon;
        info.ComboMultiplier = multiplier;
        (overall ? combos->OverallComboEvent : combos->WeaponComboEvent).Invoke(info);
        Step(); // past the meter's cooldown
    }
    bool MeterOn() const { return combos->ComboPanel->gameObject()->activeSelf(); }

    ComboManager* combos = nullptr;
};

TEST_F(ComboTaskTest, ABoundComboCompletesAtTheCountAndAnotherWeaponSwitchesTheMeterOff) {
    auto qwest = Combo(R"(, "RequiredWeapon": "Glock", "RequiredComboCount": 10)");
    ASSERT_TRUE(qwest);
    auto* task = dynamic_cast<Q::ComboTask*>(qwest->GetCurrentTask());
    ASSERT_NE(task, nullptr);
    Report(WeaponNameList::Glock, 9);
    EXPECT_TRUE(MeterOn());
    EXPECT_EQ(task->TaskStatus(), "Combo\nMax combo achieved with Glock: X9/10");
    // A multiplier of 11 is over the required 10, so this shows that the weapon is checked before
    // the count. The best result of 9 is kept even though the meter goes off.
    Report(WeaponNameList::Bat, 11);
    EXPECT_FALSE(MeterOn()) << "another weapon's report";
    EXPECT_EQ(task->MaxComboAchieved(), 9);
    Report(WeaponNameList::Glock, 9, true);
    EXPECT_EQ(task->MaxComboAchieved(), 9) << "a bound task hears the weapon combo only";
    Report(WeaponNameList::Glock, 10);
    EXPECT_FALSE(Active());
    EXPECT_EQ(Paid(), 100);
    EXPECT_FALSE(MeterOn()) << "the end switches it off";
    // The listener is a raw pointer to the task with its method, so it has to be taken off before
    // the task can go away; otherwise the next report would call into a dead object.
    EXPECT_FALSE(combos->WeaponComboEvent.Contains(task, &Q::ComboTask::OnCombo));
}

// A combo that started before the task may skip the count; a cancelled quest stops hearing.
TEST_F(ComboTaskTest, AComboPastTheCountCompletesAndAFailedQuestHearsNoMore) {
    // The reports jump straight to 12 with 10 required, so the task must compare with at least and
    // not with equal.
    auto skipped = Combo(R"(, "WeaponDependent": false, "RequiredComboCount": 10)");
    ASSERT_TRUE(skipped);
    Report(WeaponNameList::Bat, 12);
    EXPECT_TRUE(Active()) << "an unbound task hears the overall combo only";
    Report(WeaponNameList::Bat, 12, true);
    EXPECT_FALSE(Active());
    engine::GameObject::DestroyImmediate(hub->gameObject());
    hooks->paid.clear();
    engine::PlayerPrefs::Reset();
    Step();

    auto failed = Combo(R"(, "RequiredComboCount": 3)");
    ASSERT_TRUE(failed);
    hub->QwestFailed(failed.get());
    // Three is exactly the required count, so this report would complete and pay the quest if the
    // failed task were still listening.
    Report(WeaponNameList::Glock, 3);
    EXPECT_EQ(Paid(), 0);
    EXPECT_TRUE(combos->WeaponComboEvent.empty());
}

// The task listens to the player's kills in the entity registry, not to the hub's NPC event, so
// the test raises them there. While it runs it also holds a flag on the hub that keeps other
// quests from being selected.
TEST_F(QwestTaskKindsTest, AMassacreCountsPeopleNotVehiclesAndHoldsTheOtherQuestsBack) {
    auto qwest = Started(R"({"$id": "2", "$type": "Game.GlobalComponent.Qwest.MassacreTask",
                             "TaskText": "Kill", "RequiredVictimsCount": 3})");
    ASSERT_TRUE(qwest);
    auto* task = dynamic_cast<Q::MassacreTask*>(qwest->GetCurrentTask());
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(hub->MassacreTaskActive);
    EXPECT_FALSE(hub->QwestSelectionAvailable());
    auto* person = Create("Person")->AddComponent<HitEntity>();
    auto* car = Create("Wreck")->AddComponent<VehicleStatus>();
    EntityManager& registry = EntityManager::Instance();
    registry.PlayerKillEvent.Invoke(car);
    EXPECT_EQ(task->VictimsCount(), 0) << "vehicles do not count";
    // The same person is reported each time and every report counts, so the task counts kills and
    // does not remember who was killed.
    registry.PlayerKillEvent.Invoke(person);
    registry.PlayerKillEvent.Invoke(person);
    EXPECT_EQ(task->TaskStatus(), "Kill\nKilled  2/3");
    registry.PlayerKillEvent.Invoke(person);
    EXPECT_FALSE(Active());
    EXPECT_EQ(Paid(), 100);
    EXPECT_FALSE(hub->MassacreTaskActive);
    // The count goes back to 0 when the task ends, so a later run starts clean. The task can still
    // be read because the test holds the quest.
    EXPECT_EQ(task->VictimsCount(), 0);
    EXPECT_FALSE(registry.PlayerKillEvent.Contains(task, &Q::MassacreTask::OnPlayerKill));
}

// The shop with one item that sells once, the player's values and the message log.
class BuyTaskTest : public QwestTaskKindsTest {
protected:
    // The order matters: the item is given its ID and placed under the registry before Init runs,
    // so a lookup of ID 77 can find it. A MaxAmount of 1 makes it an item that can be owned once.
    BuyTaskTest() {
        engine::World::ConstructionScope scope(world());
        info = Create("Info")->AddComponent<PlayerInfoManager>();
        GameObject* registry = Create("Items");
        items = registry->AddComponent<ItemsManager>();
        GameObject* object = Create("Hat");
        object->transform()->SetParent(registry->transform(), false);
        hat = object->AddComponent<GameItem>();
        hat->ID = 77;
        hat->ShopVariables.MaxAmount = 1;
        shop = Create("Shop")->AddComponent<ShopManager>();
        Step();
        items->Init();
    }
    std::shared_ptr<Qwest> Buy(const std::string& fields) {
        return Started(R"({"$id": "2", "$type": "Game.GlobalComponent.Qwest.BuyGameItemTask",
                           "ItemID": 77)" +
                       fields + "}");
    }

    PlayerInfoManager* info = nullptr;
    ItemsManager* items = nullptr;
    GameItem* hat = nullptr;
    ShopManager* shop = nullptr;
};

TEST_F(BuyTaskTest, ThePriceArrivesWithoutVipAndBuyingCompletes) {
    info->SetInfoValue(PlayerInfoType::VipLvL, 3);
    // Read before the quest starts, because the handout is paid during the start and the check is
    // made against this earlier balance.
    const int money = PlayerInfoManager::Money();
    auto qwest = Buy(R"(, "AddMoneyBeforeStartTask": 500)");
    ASSERT_TRUE(qwest);
    auto* task = dynamic_cast<Q::BuyGameItemTask*>(qwest->GetCurrentTask());
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->TargetItem(), hat);
    // Exactly 500 more, although the VIP level was set to 3: the handout is the price of the item
    // and gets no bonus.
    EXPECT_EQ(PlayerInfoManager::Money(), money + 500);
    ASSERT_FALSE(Logged().empty());
    EXPECT_NE(Logged().back().find("500"), std::string::npos);
    // ID 78 is not the ItemID in the text, so this purchase must leave the task waiting.
    GameItem other;
    other.ID = 78;
    hub->Event->BuyItemEvent(&other);
    EXPECT_TRUE(Active());
    hub->Event->BuyItemEvent(hat);
    EXPECT_FALSE(Active());
    EXPECT_EQ(Paid(), 100);
}

TEST_F(BuyTaskTest, AOneTimeItemAlreadyBoughtSkipsTheTask) {
    // Records one bought piece, which equals the MaxAmount of 1, so the item cannot be bought
    // again and waiting for a purchase would never end. The task is passed over, and with no task
    // after it the quest is finished.
    shop->SetBIValue(hat->ID, 1);
    const int money = PlayerInfoManager::Money();
    auto qwest = Buy(R"(, "AddMoneyBeforeStartTask": 500)");
    ASSERT_TRUE(qwest);
    EXPECT_FALSE(Active());
    EXPECT_EQ(PlayerInfoManager::Money(), money) << "nothing handed out";
}

// A failure takes the handout back, but no more than the balance holds.
TEST_F(BuyTaskTest, AFailureTakesBackAtMostTheBalance) {
    struct Case {
        bool inGems;
        int spent;
        int back;
    };
    // All cases hand out 500. With nothing spent 500 goes back, with 300 spent only the remaining
    // 200, and with all 500 gems spent nothing. The balance therefore ends at 0 each time and
    // never below it.
    for (const Case c : {Case{false, 0, 500}, Case{false, 300, 200}, Case{true, 500, 0}}) {
        SCOPED_TRACE(std::to_string(c.inGems) + " " + std::to_string(c.spent));
        const PlayerInfoType type = c.inGems ? PlayerInfoType::Gems : PlayerInfoType::Money;
        // Starting from 0 makes the handout the whole balance, so what is left after spending is
        // exactly what can be taken back.
        info->SetInfoValue(type, 0);
        auto qwest = Buy(std::string(R"(, "AddMoneyBeforeStartTask": 500, "InGems": )") +
                         (c.inGems ? "true" : "false"));
        ASSERT_TRUE(qwest);
        ASSERT_EQ(info->GetInfoValue(type), 500);
        info->ChangeInfoValue(type, -c.spent, false);
        hub->QwestFailed(qwest.get());
        EXPECT_EQ(info->GetInfoValue(type), 0);
        const std::vector<std::string> rows = Logged();
        // Each case looks for a different amount, so rows left by earlier rounds do not disturb
        // the count. When nothing is taken back, no row with "-0" may appear either.
        const std::string taken = "-" + std::to_string(c.back);
        EXPECT_EQ(std::count_if(
                      rows.begin(), rows.end(),
                      [&](const std::string& row) { return row.find(taken) != std::string::npos; }),
                  c.back > 0 ? 1 : 0)
            << "the log shows what was taken";
        engine::GameObject::DestroyImmediate(hub->gameObject());
        Step();
    }
}

// Each axis has its own hold time and is finished on its own, so the button and the stick can be
// held one after the other. The quest completes when the last of them is done.
TEST_F(QwestTaskKindsTest, AnInputTrainingCompletesWhenEveryAxisWasHeldLongEnough) {
    using Input = engine::CrossPlatformInputManager;
    auto stick = std::make_shared<Input::VirtualAxis>("Horizontal", false);
    auto jump = std::make_shared<Input::VirtualButton>("Jump", false);
    ASSERT_TRUE(Input::RegisterVirtualAxis(stick));
    ASSERT_TRUE(Input::RegisterVirtualButton(jump));
    auto qwest = Started(R"({"$id": "2", "$type": "Game.GlobalComponent.Qwest.TrainingInputTask",
                             "TestableAxis": [{"AxisName": "Horizontal", "CanBeNegative": true},
                                              {"AxisName": "Jump", "IsButton": true,
                                               "HoldTime": 0.5}],
                             "UIelements": ["Move", "Аttack"]})");
    ASSERT_TRUE(qwest);
    auto* task = dynamic_cast<Q::TrainingInputTask*>(qwest->GetCurrentTask());
    ASSERT_NE(task, nullptr);
    ASSERT_EQ(task->TestableAxis.size(), 2u);
    // The text gives no HoldTime for the stick, so this is the default of 2 seconds that the
    // timing below relies on.
    EXPECT_FLOAT_EQ(task->TestableAxis[0].HoldTime, 2.0f);
    EXPECT_EQ(task->UIelements.size(), 2u);
    Input::SetButtonDown("Jump");
    RunFor(1.0f);
    Input::SetButtonUp("Jump");
    EXPECT_TRUE(task->TestableAxis[1].TestComplete);
    // A full push to the negative side counts because the text sets CanBeNegative for this axis.
    Input::SetAxis("Horizontal", -1.0f);
    RunFor(1.9f);
    EXPECT_TRUE(Active()) << "1.9 s of 2";
    // 1.9 and 0.2 seconds add up to 2.1, just past the required 2. The time gathered so far
    // carries on because the stick was not released in between.
    RunFor(0.2f);
    Input::SetAxis("Horizontal", 0.0f);
    EXPECT_FALSE(Active());
    EXPECT_EQ(Paid(), 100);
    // The input manager keeps its axes in static state that outlives the fixture, so they are
    // taken out again for the tests that follow.
    Input::UnRegisterVirtualAxis("Horizontal");
    Input::UnRegisterVirtualButton("Jump");
}

// No axes logs "Miss axes"; a failed quest's training stops listening to the controls.
TEST_F(QwestTaskKindsTest, AnInputTrainingWithoutAxesLogsAndAFailedOneStopsWaiting) {
    auto empty =
        Started(R"({"$id": "2", "$type": "Game.GlobalComponent.Qwest.TrainingInputTask"})");
    ASSERT_TRUE(empty);
    // The message is checked after one frame. Having no axes does not complete the task: the quest
    // stays active until it is failed below.
    Step();
    EXPECT_TRUE(log().Contains("Miss axes"));
    EXPECT_TRUE(Active());
    hub->QwestFailed(empty.get());
    // The updater is asked only after two more frames, which gives the wait time to notice that
    // its quest is over and leave the static list.
    Step(2);
    EXPECT_TRUE(Updater::Waitings().empty());
}

// This task's $type has no namespace in front, unlike the other kinds, and its class is used
// without one too. The oddly spelled panel key has to match the field name as it stands.
TEST_F(QwestTaskKindsTest, AnItemTrainingCompletesWhenTheItemIsEquipped) {
    auto qwest = Started(R"({"$id": "2", "$type": "TrainingBuyItemTask", "GameItemId": 41,
                             "queueUiTasks": [{"needPanel": "Game", "requaedPanel": "Shop"},
                                              {"needPanel": "Shop", "requaedPanel": "None"}]})");
    ASSERT_TRUE(qwest);
    auto* task = dynamic_cast<TrainingBuyItemTask*>(qwest->GetCurrentTask());
    ASSERT_NE(task, nullptr);
    // The panel steps form a queue and the first one in the text is current at the start.
    // Equipping the item completes the task even though the panel steps were not gone through.
    EXPECT_EQ(task->CurrentUITask().needPanel, Panel::Game);
    EXPECT_EQ(task->CurrentUITask().requaedPanel, Panel::Shop);
    hub->Event->EquipItemEvent(40);
    EXPECT_TRUE(Active());
    hub->Event->EquipItemEvent(41);
    EXPECT_FALSE(Active());
}

} // namespace
} // namespace quests_test
