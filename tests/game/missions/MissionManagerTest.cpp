// The boss missions: the timed start, the defeat only while playing, the rewards paid one by
// one before the way back, the count under the mission's id, and the start trigger that
// rearms once the player has walked off.

#include "game/missions/MissionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/bosses/BossManager.h"
#include "game/characters/BossHitEntity.h"
#include "game/characters/CharacterSensor.h"
#include "game/characters/HitEntityConfig.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/core/GameEventListener.h"
#include "game/missions/SimpleReward.h"
#include "game/missions/TriggerPoint.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Mission::MissionManager;
using Game::Mission::MissionState;
using DamageType = Game::Character::CharacterController::DamageType;

constexpr const char* LevelName = "TestMissionLevel";

// One mission is set up with a boss of 100 hit points, three rewards of 100 and its own level. The
// player starts at x = -20, 30 m from the start point at x = 10, so no trigger fires until a test
// moves him or calls the handler itself.
class MissionManagerTest : public testing_support::SceneFixture {
protected:
    // The tests' time tolerance of 0.11 is just above the 0.1 given here, so a wait may end one
    // step late and still pass.
    MissionManagerTest() : SceneFixture(Frames(0.1f, 0.02f)) {
        // The completion count is kept in the prefs under "Mission1", so they are emptied before
        // each test and again in the destructor; a count left behind would break the check for
        // exactly 1.
        engine::PlayerPrefs::Reset();
        world().RegisterScene(LevelName,
                              [](engine::Scene&) { engine::GameObject::Create("Arena"); });
        mission = std::make_shared<Game::Mission::SimpleMission>("Mission1");
        mission->missionId = "Mission1";
        mission->title = "Robot boss";
        mission->sceneName = LevelName;
        mission->startPosition.position = Vector3(10, 0, 0);
        mission->teleportPosition.position = Vector3(1000, 0, 0);
        mission->exitPosition.position = Vector3(12, 0, 0);
        mission->bossSpawnPosition.position = Vector3(1010, 0, 0);
        // These two points are handed to the spawned boss as its way points, which the first test
        // counts.
        mission->m_LevelPoints = {{Vector3(1000, 0, 10)}, {Vector3(1010, 0, 10)}};
        for (int i = 0; i < 3; ++i) {
            auto reward = std::make_shared<Game::Mission::SimpleReward>("Reward");
            reward->amount = 100;
            reward->title = "+100";
            mission->m_RewardList.push_back(reward);
        }
        // Stays open to the end of the constructor, because the components get their fields only
        // after AddComponent; the mission manager, for one, receives its list, trigger and
        // channels last.
        engine::World::ConstructionScope scope(world());
        values = Create("Values")->AddComponent<PlayerInfoManager>();
        GameObject* boss = world().CreateTemplate("Boss");
        auto* manager = boss->AddComponent<Game::Mission::Boss::BossManager>();
        manager->m_HitEntity = boss->AddComponent<Game::Mission::Boss::BossHitEntity>();
        manager->m_HitEntityConfig = std::make_shared<Game::Mission::Boss::HitEntityConfig>();
        // Low enough that the single hit of 1000 in the reward test kills at once.
        manager->m_HitEntityConfig->m_BaseHp = 100.0f;
        mission->bossObject = manager;

        GameObject* trigger = world().CreateTemplate("StartTrigger");
        auto* sphere = trigger->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        // With the player's radius of 0.5 the two spheres touch up to 2.5 m between centres, so
        // standing 3 m off is outside the trigger yet still inside the five metre rearm distance.
        sphere->SetRadius(2.0f);
        trigger->AddComponent<Game::Mission::TriggerPoint>()->m_Once = true;

        player = Create("Player");
        player->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        auto* body = player->AddComponent<engine::Rigidbody>();
        // Kinematic, so the tests place him through his transform and no force carries him off.
        body->SetIsKinematic(true);
        player->AddComponent<Game::Character::CharacterSensor>();
        player->transform()->SetPosition(Vector3(-20, 0, 0));

        auto list = std::make_shared<Game::Mission::MissionList>("List");
        list->Add(mission);
        GameObject* object = Create("Missions");
        missions = object->AddComponent<MissionManager>();
        missions->m_MissionsConfigs = list;
        missions->m_TriggerPointObject = trigger;
        missions->m_TriggerHolder = Create("Triggers")->transform();
        missions->m_PlayerPosition = player->transform();
        missions->OnMissionSelected = Channel("selected");
        missions->OnMissionStarted = Channel("started");
        missions->OnMissionComplete = Channel("complete");
        missions->OnMissionDefeate = Channel("defeat");
        missions->OnMissionEnded = Channel("ended");
    }
    ~MissionManagerTest() override { engine::PlayerPrefs::Reset(); }

    // Gives each mission event a listener of its own that notes the name and the game time. The
    // listener gets only the raw pointer; the shared one goes back to the caller, which stores it
    // in the mission manager.
    std::shared_ptr<GameEvent> Channel(const std::string& name) {
        auto channel = std::make_shared<GameEvent>(name);
        auto* listener = Create(name)->AddComponent<GameEventListener>();
        listener->Event = channel.get();
        // The name is captured by value, since the parameter is gone by the time the event is
        // raised.
        listener->Response.Add([this, name] { heard.push_back({name, engine::Time::time()}); });
        return channel;
    }

    [[nodiscard]] int Heard(const std::string& name) const {
        int count = 0;
        for (const auto& [what, at] : heard) {
            count += what == name ? 1 : 0;
        }
        return count;
    }
    // The time of the first such event, so a repeat does not move it; -1 if it was never heard,
    // which fails the time comparisons.
    [[nodiscard]] float HeardAt(const std::string& name) const {
        for (const auto& [what, at] : heard) {
            if (what == name) {
                return at;
            }
        }
        return -1.0f;
    }
    [[nodiscard]] int Logged(const std::string& text) {
        int count = 0;
        for (const auto& entry : log().Entries()) {
            count += entry.message == text ? 1 : 0;
        }
        return count;
    }
    [[nodiscard]] static bool LevelLoaded() {
        const engine::Scene* level = engine::SceneManager::GetSceneByName(LevelName);
        return level != nullptr && level->isLoaded();
    }

    // Steps until the state is reached; the seconds it took, or -1.
    float Until(MissionState state, float limit = 20.0f) {
        const float start = engine::Time::time();
        // The state is tested before stepping, so one already reached costs no step and returns 0.
        // The -1 of a timeout fails both ASSERT_GE against 0 and the comparisons with an expected
        // duration.
        while (missions->State() != state) {
            if (engine::Time::time() - start > limit) {
                return -1.0f;
            }
            Step();
        }
        return engine::Time::time() - start;
    }

    // Skips the walk into the trigger: after a step for the manager to set itself up, the handler
    // is called with 0, the index of the only mission, and the offer is accepted.
    void Confirm() {
        Step();
        missions->PlayerStartMissionTriggerHandler(0);
        missions->UserConfirmMission();
    }

    // Null again once the mission is back to Inactive. It reads the manager's variables unchecked,
    // so call it after the first step.
    Game::Mission::Boss::BossManager* Boss() const {
        return missions->m_Variables->m_CurrentBoss.get();
    }

    std::shared_ptr<Game::Mission::SimpleMission> mission;
    PlayerInfoManager* values = nullptr;
    GameObject* player = nullptr;
    MissionManager* missions = nullptr;
    // Kept in the order raised and not emptied during a test, so each count covers everything
    // since the start.
    std::vector<std::pair<std::string, float>> heard;
};

TEST_F(MissionManagerTest, AConfirmedMissionLoadsItsLevelAndBossAndPlaysAfterThreeAndOneSeconds) {
    Confirm();
    EXPECT_EQ(Heard("selected"), 1);
    EXPECT_EQ(missions->State(), MissionState::StartUp);
    Step();
    // The three seconds are measured from the step that leaves StartUp, not from the confirmation.
    const float startUp = engine::Time::time();
    EXPECT_EQ(missions->State(), MissionState::TimedTransition);
    ASSERT_NE(Boss(), nullptr);
    EXPECT_EQ(Boss()->transform()->position(), Vector3(1010, 0, 0));
    EXPECT_EQ(Boss()->m_WayPoints.size(), 2u);
    Step(3);
    EXPECT_TRUE(LevelLoaded());
    EXPECT_EQ(missions->CurrentSceneName(), LevelName);

    ASSERT_GE(Until(MissionState::Preplay), 0.0f);
    EXPECT_NEAR(engine::Time::time() - startUp, 3.0f, 0.11f);
    Step();
    EXPECT_EQ(Heard("started"), 1);
    // A death before play ends nothing.
    missions->UserDieHadler();
    EXPECT_EQ(Heard("defeat"), 0);
    // The measuring starts one step after Preplay was seen, so the remaining wait may read about
    // 0.9 s, still within the tolerance.
    ASSERT_NEAR(Until(MissionState::Playing), 1.0f, 0.11f);

    missions->UserDieHadler();
    // No step lies between the death and this check: the defeat must be raised within the call
    // itself.
    EXPECT_EQ(Heard("defeat"), 1);
    EXPECT_EQ(missions->State(), MissionState::End);
    Step(3);
    EXPECT_EQ(missions->State(), MissionState::Inactive);
    EXPECT_EQ(Heard("ended"), 1);
    EXPECT_FALSE(LevelLoaded());
    EXPECT_EQ(Boss(), nullptr);
}

TEST_F(MissionManagerTest, TheBossesDeathPaysTheRewardsOneBySecondThenReturnsThePlayerOnce) {
    Confirm();
    ASSERT_GE(Until(MissionState::Playing), 0.0f);
    const int money = PlayerInfoManager::Money();
    Boss()->m_HitEntity->OnHit(DamageType::Bullet, nullptr, 1000.0f, Vector3::zero, Vector3::zero,
                               0.0f);
    const float killed = engine::Time::time();
    EXPECT_NE(missions->State(), MissionState::Playing);
    // The first reward and the stored count belong to the killing hit itself; the other two
    // rewards follow at one second intervals.
    EXPECT_EQ(PlayerInfoManager::Money(), money + 100);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Mission1", 0), 1);

    // The player dies while the rewards are paid: no defeat, one end.
    missions->UserDieHadler();
    // Slightly over a second, so the second reward is due and the third is not; the next run ends
    // at 2.05 s, just past the third.
    RunFor(1.05f);
    EXPECT_EQ(PlayerInfoManager::Money(), money + 200);
    RunFor(1.0f);
    EXPECT_EQ(PlayerInfoManager::Money(), money + 300);
    // Bounded by 20 s, so an event that never comes shows up as a failed check rather than an
    // endless loop.
    while (Heard("complete") == 0 && engine::Time::time() - killed < 20.0f) {
        Step();
    }
    EXPECT_NEAR(HeardAt("complete") - killed, 6.0f, 0.11f);
    ASSERT_GE(Until(MissionState::Inactive), 0.0f);
    EXPECT_NEAR(HeardAt("ended") - killed, 10.0f, 0.25f);
    // Two further seconds give a late defeat or a second end time to appear before the counts are
    // checked.
    RunFor(2.0f);
    EXPECT_EQ(Heard("defeat"), 0);
    EXPECT_EQ(Heard("ended"), 1);
    EXPECT_FALSE(LevelLoaded());

    // The count is read again from the raw key.
    auto again = std::make_shared<Game::Mission::SimpleMission>("Mission1");
    again->missionId = "Mission1";
    // This object took no part in the fight, so its count of 1 can only come from the store.
    again->OnEnable();
    EXPECT_EQ(again->CompleteCount, 1);
}

TEST_F(MissionManagerTest, AStillLoadedLevelIsNotLoadedTwice) {
    Confirm();
    ASSERT_GE(Until(MissionState::Playing), 0.0f);
    // A second confirmation while the first level is still open must log the message and leave one
    // copy of the scene.
    missions->UserConfirmMission();
    Step(3);
    EXPECT_EQ(Logged("Last Mission level not unload!!! Fix TI!!!!!"), 1);
    int levels = 0;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        levels += engine::SceneManager::GetSceneAt(i)->name() == LevelName ? 1 : 0;
    }
    EXPECT_EQ(levels, 1);
}

TEST_F(MissionManagerTest, ARewardWithoutThePlayersValuesLogsAndGivesNothing) {
    // Destroyed immediately, so the player's values are already gone when Award runs on the next
    // line.
    engine::Object::DestroyImmediate(values->gameObject());
    mission->m_RewardList[0]->Award();
    EXPECT_EQ(Logged("PlayerInfoManager.Instance - not init, can't gain Reward."), 1);
}

TEST_F(MissionManagerTest, ARejectedStartTriggerRearmsOnlyOnceThePlayerIsFiveMetresOff) {
    Step();
    // The first step places a copy of the trigger template at the mission's start position.
    auto* trigger = missions->m_Variables->operator[](0).startPointTrigger.get();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->transform()->position(), Vector3(10, 0, 0));
    // Here the mission is offered by real contact with the trigger, not by the direct call in
    // Confirm.
    player->transform()->SetPosition(Vector3(10, 0, 0));
    Step(2);
    ASSERT_EQ(Heard("selected"), 1);
    EXPECT_TRUE(trigger->Triggered());
    missions->UserRejectMission();
    // Standing 3 m off keeps it off.
    player->transform()->SetPosition(Vector3(13, 0, 0));
    // Ten seconds outlast the longest rearm time, one second to the check plus five of waiting, so
    // only the distance can be holding it back.
    RunFor(10.0f);
    EXPECT_TRUE(trigger->Triggered());
    // 6 m off: checked within a second, rearmed 5 s later.
    player->transform()->SetPosition(Vector3(16, 0, 0));
    // Even if the distance were checked at once, the five seconds would not be over at 4.9.
    RunFor(4.9f);
    EXPECT_TRUE(trigger->Triggered());
    // 6.1 s in all: up to one for the check, five for the wait and one frame to spare.
    RunFor(1.2f);
    EXPECT_FALSE(trigger->Triggered());
    EXPECT_EQ(Heard("selected"), 1);
    // Back in: offered again.
    player->transform()->SetPosition(Vector3(10, 0, 0));
    Step(2);
    EXPECT_EQ(Heard("selected"), 2);
    EXPECT_EQ(missions->State(), MissionState::Inactive);
}

} // namespace
