// The tutorial's practice spot: an NPC a metre above the spot, taken back once led too far,
// a new one only when the spot is free, under the limit and the respawn time after the loss.

#include "game/missions/TrainingObjectRespawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseControllerNPC.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace Game::GlobalComponent;
using Type = BaseNPC::NPCControllerType;

class TrainingObjectRespawnerTest : public testing_support::SceneFixture {
protected:
    TrainingObjectRespawnerTest() {
        Create("Managers")->AddComponent<PoolManager>();
        city = Create("City");
        quiet = Create("Brain/Quiet")->AddComponent<BaseControllerNPC>();
        smart = Create("Brain/Smart")->AddComponent<SmartHumanoidController>();
        civilian = world().CreateTemplate("Civilian");
        auto* root = civilian->AddComponent<HumanoidNPC>();
        root->Controllers = {{Type::Simple, quiet}, {Type::Smart, smart}};
        root->QuietControllerType = Type::Pedestrian;
        civilian->AddComponent<BaseStatusNPC>();
    }

    // A spot at (10, 0, 10) turned 90 degrees, switched on.
    TrainingObjectRespawner* MakeSpot(float respawnTime = 5.0f, int limit = 0) {
        GameObject* object = Create("PracticeSpot");
        object->SetActive(false);
        object->transform()->SetParent(city->transform());
        object->transform()->SetPosition({10.0f, 0.0f, 10.0f});
        object->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        auto* spot = object->AddComponent<TrainingObjectRespawner>();
        spot->ObjectPrefab = civilian;
        spot->ObjectType = RespawnedObjectType::Entity;
        spot->RespawnTime = respawnTime;
        spot->MaxNumberForSpawn = limit;
        object->SetActive(true);
        return spot;
    }
    GameObject* Held(const TrainingObjectRespawner* spot) { return spot->controlledObject.get(); }
    // Seconds until the spot holds an NPC again, or -1 within the limit.
    float UntilHeld(const TrainingObjectRespawner* spot, float limit) {
        const float start = engine::Time::time();
        while (Held(spot) == nullptr) {
            if (engine::Time::time() - start > limit) {
                return -1.0f;
            }
            Step();
        }
        return engine::Time::time() - start;
    }
    GameObject* Crate(const Vector3& at) {
        GameObject* crate = Create("Crate");
        crate->transform()->SetPosition(at);
        crate->AddComponent<engine::BoxCollider>();
        return crate;
    }

    GameObject* city = nullptr;
    GameObject* civilian = nullptr;
    BaseControllerNPC* quiet = nullptr;
    SmartHumanoidController* smart = nullptr;
};

TEST_F(TrainingObjectRespawnerTest, SpawnsAMetreAboveTheSpotOnTheQuietBrain) {
    TrainingObjectRespawner* spot = MakeSpot();
    Step();
    GameObject* npc = Held(spot);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(spot->positionForSpawn, Vector3(10.0f, 1.0f, 10.0f));
    EXPECT_EQ(npc->transform()->position(), Vector3(10.0f, 1.0f, 10.0f));
    EXPECT_NEAR(npc->transform()->rotation().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(npc->transform()->parent(), city->transform());
    EXPECT_TRUE(npc->activeSelf());
    EXPECT_EQ(spot->curSpawnNumber, 1);
    auto* root = npc->GetComponent<HumanoidNPC>();
    EXPECT_EQ(root->QuietControllerType, Type::Simple);
    EXPECT_EQ(root->CurrentControllerType(), Type::Simple);
}

TEST_F(TrainingObjectRespawnerTest, AGuardSpotsNpcFightsAsAManiac) {
    TrainingObjectRespawner* spot = MakeSpot();
    spot->SpawnGuardNpc = true;
    Step();
    ASSERT_NE(Held(spot), nullptr);
    auto* root = Held(spot)->GetComponent<HumanoidNPC>();
    EXPECT_EQ(root->CurrentControllerType(), Type::Smart);
    auto* brain = dynamic_cast<SmartHumanoidController*>(root->CurrentController());
    ASSERT_NE(brain, nullptr);
    EXPECT_TRUE(brain->IsFCKingManiac);
}

// Led 10 m off it goes back to its pool; a new one comes RespawnTime later, not before.
TEST_F(TrainingObjectRespawnerTest, AnNpcLedTenMetresOffIsReturnedAndReplacedAfterTheRespawnTime) {
    TrainingObjectRespawner* spot = MakeSpot(5.0f);
    Step();
    GameObject* first = Held(spot);
    ASSERT_NE(first, nullptr);
    first->transform()->SetPosition({10.0f, 1.0f, 19.9f});
    RunFor(4.5f); // two slow updates: 9.9 m is near enough
    EXPECT_EQ(Held(spot), first);
    first->transform()->SetPosition({10.0f, 1.0f, 20.0f});
    RunFor(2.1f);
    EXPECT_EQ(Held(spot), nullptr);
    EXPECT_FALSE(PoolManager::Instance().IsInUse(first));
    const float lost = engine::Time::time();
    ASSERT_GT(UntilHeld(spot, 10.0f), 0.0f);
    // The first slow update past the 5 s after the loss.
    EXPECT_GT(engine::Time::time() - lost, 5.0f);
    EXPECT_LE(engine::Time::time() - lost, 7.1f);
    EXPECT_EQ(spot->curSpawnNumber, 2);
}

// Killed where it stood: a new one waits for the respawn time and for the spot to be free.
TEST_F(TrainingObjectRespawnerTest, ABlockedSpotWaitsUntilItIsFree) {
    TrainingObjectRespawner* spot = MakeSpot(3.0f);
    Step();
    ASSERT_NE(Held(spot), nullptr);
    PoolManager::Instance().ReturnToPool(Held(spot));
    GameObject* crate = Crate({10.5f, 1.0f, 10.0f});
    RunFor(10.0f);
    EXPECT_EQ(Held(spot), nullptr);
    // A trigger in the sphere does not hold it back.
    crate->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    EXPECT_GT(UntilHeld(spot, 2.1f), 0.0f);
}

TEST_F(TrainingObjectRespawnerTest, NoMoreThanTheLimit) {
    TrainingObjectRespawner* spot = MakeSpot(1.0f, 2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_GE(UntilHeld(spot, 4.1f), 0.0f) << i;
        PoolManager::Instance().ReturnToPool(Held(spot));
    }
    RunFor(10.0f);
    EXPECT_EQ(Held(spot), nullptr);
    EXPECT_EQ(spot->curSpawnNumber, 2);
}

// Switched off and on (its sector): nothing new before the respawn time either.
TEST_F(TrainingObjectRespawnerTest, ReenablingKeepsTheRespawnTime) {
    TrainingObjectRespawner* spot = MakeSpot(5.0f);
    Step();
    PoolManager::Instance().ReturnToPool(Held(spot));
    RunFor(1.0f);
    spot->gameObject()->SetActive(false);
    spot->gameObject()->SetActive(true);
    EXPECT_EQ(Held(spot), nullptr);
    RunFor(4.5f);
    spot->gameObject()->SetActive(false);
    spot->gameObject()->SetActive(true);
    EXPECT_NE(Held(spot), nullptr);
    EXPECT_EQ(spot->curSpawnNumber, 2);
}

} // namespace
