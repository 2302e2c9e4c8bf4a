// The task kinds that read the world, read from a quest text: the drive and leave-at-point
// tasks with their vehicle point, the collect task's drops and count, and the counter's loop.

#include "game/missions/QwestTaskKinds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/Faction.h"
#include "game/missions/BossRespawner.h"
#include "game/missions/BossTask.h"
#include "game/missions/CollectItemsTask.h"
#include "game/missions/CounterTask.h"
#include "game/missions/DriveToPointTask.h"
#include "game/missions/LeaveACarAtPointTask.h"
#include "game/missions/StealAVehicleTask.h"
#include "game/quests/QuestPickUp.h"
#include "game/quests/Qwest.h"
#include "game/quests/QwestBossPoint.h"
#include "game/quests/QwestVehiclePoint.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSetup.h"
#include "tests/game/quests/QuestFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace quests_test {
namespace {

using Game::Character::CharacterController::Faction;

class QwestTaskKindsTest : public QuestFixture {
protected:
    QwestTaskKindsTest() {
        engine::PlayerPrefs::Reset();
        Q::QwestTaskKinds::Register();
        vehiclePointTemplate = Trigger<Q::QwestVehiclePoint>("VehiclePoint");
        bossPointTemplate = Trigger<QwestBossPoint>("BossPoint");
        GameObject* item = world().CreateTemplate("QuestItem");
        item->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        itemTemplate = item->AddComponent<QuestPickUp>();
        itemTemplate->type = Q::QwestPickupType::Case;
    }
    ~QwestTaskKindsTest() override { engine::PlayerPrefs::Reset(); }

    // A hub with one started quest "Q" whose tasks are `tasks` (a JSON list body).
    std::shared_ptr<Qwest> Started(const std::string& tasks) {
        hub = Hub(R"([{"$id": "1", "Name": "Q", "QwestTitle": "Q", "Rewards": {"MoneyReward": 100},
                     "StartPosition": {"x": 50, "y": 0, "z": 50}, "TasksList": [)" +
                  tasks + "]}]");
        hub->QwestVehiclePointPrefab = vehiclePointTemplate;
        hub->QwestBossPointPrefab = bossPointTemplate;
        hub->questPickUps.push_back(itemTemplate);
        Step();
        auto qwest = Named(*hub, "Q");
        EXPECT_TRUE(qwest);
        if (qwest) {
            hub->StartQwest(qwest.get());
        }
        return qwest;
    }

    bool Active() const { return !hub->ActiveQwests.empty(); }
    int Paid() { return hooks->paid[QwestHooks::Payout::Money]; }

    DrivableVehicle* Car(VehicleList model, const Vector3& at) {
        engine::World::ConstructionScope scope(world());
        GameObject* setup = world().CreateTemplate("Setup");
        auto* specific = setup->AddComponent<VehicleSpecific>();
        specific->Name = model;
        GameObject* car = Create("Car");
        car->transform()->SetPosition(at);
        car->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* vehicle = car->AddComponent<DrivableVehicle>();
        vehicle->VehicleSpecificPrefab = specific;
        return vehicle;
    }

    std::vector<QuestPickUp*> ItemsInUse() {
        std::vector<QuestPickUp*> items;
        for (auto* item : world().FindObjectsOfType<QuestPickUp>()) {
            if (pools->IsInUse(item->gameObject())) {
                items.push_back(item);
            }
        }
        return items;
    }

    Q::QwestVehiclePoint* vehiclePointTemplate = nullptr;
    QwestBossPoint* bossPointTemplate = nullptr;
    QuestPickUp* itemTemplate = nullptr;
    GameEventManager* hub = nullptr;
};

std::string Walk(const char* id, const std::string& extra = "") {
    return ReachTask(id, {0, 0, 30}, extra);
}

std::string Drive(const char* kind, const char* id, const std::string& extra = "") {
    return std::string(R"({"$id": ")") + id + R"(", "$type": "Game.GlobalComponent.Qwest.)" + kind +
           R"(", "PointPosition": {"x": 0, "y": 0, "z": 40}, "PointRadius": 3)" + extra + "}";
}

TEST_F(QwestTaskKindsTest, DrivingToThePointWithTheRightModelMovesOnAndGettingOutFallsBack) {
    hooks->driving = true;
    auto qwest = Started(
        Walk("2", R"(, "NextTask": {"$ref": "3"})") + "," +
        Drive("DriveToPointTask", "3", R"(, "PrevTask": {"$ref": "2"}, "SpecificVehicleName": 1)"));
    ASSERT_TRUE(qwest);
    Q::BaseTask* walk = qwest->GetCurrentTask();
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
    EXPECT_EQ(qwest->GetCurrentTask(), walk);
    EXPECT_FALSE(pools->IsInUse(point->gameObject()));
    EXPECT_EQ(drive->TaskTarget(), nullptr);
    EXPECT_EQ(qwest->GetQwestTarget(), walk->TaskTarget());

    hub->Event->PointReachedEvent({}, walk);
    ASSERT_EQ(qwest->GetCurrentTask(), drive);
    hub->Event->PointReachedByVehicleEvent({}, drive, Car(VehicleList::None, {}));
    EXPECT_EQ(qwest->GetCurrentTask(), drive) << "another model is ignored";
    hub->Event->PointReachedByVehicleEvent({}, drive, Car(static_cast<VehicleList>(1), {}));
    EXPECT_FALSE(Active());
    EXPECT_EQ(Paid(), 100);
}

TEST_F(QwestTaskKindsTest, ADriveOrLeaveTaskStartedOnFootAsTheFirstTaskLeavesTheQuestOffered) {
    for (const char* kind : {"DriveToPointTask", "LeaveACarAtPointTask"}) {
        SCOPED_TRACE(kind);
        hooks->driving = false;
        auto qwest = Started(Drive(kind, "2"));
        ASSERT_TRUE(qwest);
        EXPECT_FALSE(Active());
        EXPECT_EQ(Paid(), 0) << "a task never done pays nothing";
        EXPECT_NE(StartOf(*qwest), nullptr) << "offered again";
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
        hub->Event->PointReachedByVehicleEvent({}, qwest->GetCurrentTask(), car);
        EXPECT_TRUE(Active()) << "arriving only plays the dialog";
        hub->Event->GetOutVehicleEvent(car);
        Step();
        if (c.completes) {
            EXPECT_FALSE(Active());
            EXPECT_EQ(engine::GameObject::Find("Car"), nullptr) << "the car is taken away";
        } else {
            EXPECT_EQ(qwest->GetCurrentTask(), walk);
            EXPECT_NE(engine::GameObject::Find("Car"), nullptr);
            engine::GameObject::DestroyImmediate(car->gameObject());
        }
        engine::GameObject::DestroyImmediate(hub->gameObject());
        hooks->paid.clear();
        engine::PlayerPrefs::Reset(); // the completed quest is stored as done
        Step();
    }
}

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
    hub->Event->NpcKilledEvent(victim, static_cast<Faction>(4), nullptr, nullptr);
    EXPECT_TRUE(ItemsInUse().empty()) << "another faction drops nothing";
    hub->Event->NpcKilledEvent(victim, static_cast<Faction>(3), nullptr, nullptr);
    auto items = ItemsInUse();
    ASSERT_EQ(items.size(), 1u);
    const Vector3 at = items[0]->transform()->position();
    EXPECT_FLOAT_EQ(at.y, 1.0f);
    EXPECT_LE(Vector3::Distance({at.x, 0, at.z}, victim), 1.0f);
    EXPECT_EQ(items[0]->RelatedTask, collect);

    hub->Event->PickedQwestItemEvent(at, Q::QwestPickupType::Phone, collect);
    hub->Event->PickedQwestItemEvent(at, Q::QwestPickupType::Case, nullptr);
    EXPECT_EQ(collect->ItemsCollected(), 0) << "another type or another task's item";
    hub->Event->PickedQwestItemEvent(at, Q::QwestPickupType::Case, collect);
    hub->Event->PickedQwestItemEvent(at, Q::QwestPickupType::Case, collect);
    EXPECT_EQ(collect->TaskStatus(), "Find\nItem collected 2/3");

    hub->Event->PlayerDeadEvent(DethType::None);
    EXPECT_EQ(collect->ItemsCollected(), 0);
    EXPECT_EQ(qwest->GetCurrentTask(), walk);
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
        Q::BaseTask* counter = qwest->TasksList[1].get();
        Q::BaseTask* last = qwest->TasksList[2].get();
        int backs = 0;
        qwest->MoveToTask(counter);
        while (qwest->GetCurrentTask() == first && backs < 10) {
            ++backs;
            qwest->MoveToTask(counter);
        }
        EXPECT_EQ(backs, c.backs);
        EXPECT_EQ(qwest->GetCurrentTask(), last);
        engine::GameObject::DestroyImmediate(hub->gameObject());
        Step();
    }
}

TEST_F(QwestTaskKindsTest, GettingIntoAVehicleOfTheModelCompletesTheStealTask) {
    auto qwest = Started(R"({"$id": "2", "$type": "Game.GlobalComponent.Qwest.StealAVehicleTask",
                             "SpecificVehicleName": 1, "countVisualMarks": 2})");
    ASSERT_TRUE(qwest);
    EXPECT_EQ(qwest->GetQwestTarget(), nullptr) << "no target, no arrow";
    EXPECT_NE(engine::GameObject::Find("SearchProcessing_StealAVehicleTask"), nullptr);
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
        auto* spot = Create("BossSpot")->AddComponent<Game::GlobalComponent::BossRespawner>();
        spot->SetEnabled(false);
        auto qwest = Started(R"({"$id": "2", "$type": "Game.GlobalComponent.Qwest.BossTask",
                                 "PointPosition": {"x": 0, "y": 0, "z": 20}, "PointRadius": 15})");
        ASSERT_TRUE(qwest);
        Q::BaseTask* boss = qwest->GetCurrentTask();
        ASSERT_NE(dynamic_cast<Q::BossTask*>(boss), nullptr);
        EXPECT_TRUE(spot->enabled());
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
        EXPECT_EQ(Paid(), end == End::BossKill ? 100 : 0);
        EXPECT_FALSE(spot->enabled());
        EXPECT_FALSE(pools->IsInUse(zone->gameObject()));
        engine::GameObject::DestroyImmediate(spot->gameObject());
        engine::GameObject::DestroyImmediate(hub->gameObject());
        hooks->paid.clear();
        engine::PlayerPrefs::Reset();
        Step();
    }
}

} // namespace
} // namespace quests_test
