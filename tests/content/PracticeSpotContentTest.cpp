// The tutorial's practice spot in "Game": a pedestrian stands there; the robot walks up to it
// and shoots at it; it runs off, the spot takes it back once it is 10 m away, and a new one
// stands at the spot once the respawn time has passed.

#include "content/scenes/CityStash.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/time/Time.h"
#include "game/characters/HitEntity.h"
#include "game/core/PoolManager.h"
#include "game/missions/TrainingObjectRespawner.h"
#include "tests/content/GameplayFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::HitEntity;
using Game::GlobalComponent::TrainingObjectRespawner;

const Vector3 SpotPlace(-10.0f, 0.0f, -20.0f);

class PracticeSpotContentTest : public testing_support::GameplayFixture {
protected:
    void Stick(float vertical) {
        engine::InputScript::Play(engine::InputScript::Parse(
            R"({"0": [{"type": "virtualAxis", "name": "Vertical", "value": )" +
            std::to_string(vertical) + "}]}"));
    }
};

TEST_F(PracticeSpotContentTest, AShotPedestrianRunsOffAndTheSpotPutsAnotherInItsPlace) {
    LoadGame();
    GameObject* object = GameObject::Find(content::scenes::PracticeSpot);
    ASSERT_NE(object, nullptr);
    auto* spot = object->GetComponent<TrainingObjectRespawner>();
    ASSERT_NE(spot, nullptr);
    RunFor(2.5f);
    GameObject* first = spot->controlledObject.get();
    ASSERT_NE(first, nullptr) << "a pedestrian stands at the spot";
    EXPECT_LT(Vector3::Distance(first->transform()->position(), SpotPlace), 1.5f);

    // From 14 m south of it, the stick pushed north until 8 m off.
    MoveRobot(SpotPlace + Vector3(0.0f, 0.0f, -14.0f));
    Stick(1.0f);
    for (int frame = 0; frame < 300 && root->transform()->position().z < SpotPlace.z - 8.0f;
         ++frame) {
        Step();
    }
    Stick(0.0f);
    RunFor(0.5f);
    ASSERT_GT(root->transform()->position().z, SpotPlace.z - 9.0f) << "walked up to it";

    ArmWithPistol();
    auto* man = first->GetComponentInChildren<HitEntity>();
    ASSERT_NE(man, nullptr);
    const float health = man->Health->Current;
    for (int shot = 0; shot < 10 && man->Health->Current >= health; ++shot) {
        HoldFire(0.3f);
    }
    ASSERT_LT(man->Health->Current, health) << "hit";

    // It runs; the spot takes it back at its first look once it is 10 m off.
    float away = 0.0f;
    for (int frame = 0; frame < 30 * 30 && spot->controlledObject.get() == first; ++frame) {
        away = Vector3::Distance(first->transform()->position(), spot->positionForSpawn);
        Step();
    }
    ASSERT_EQ(spot->controlledObject.get(), nullptr) << "taken back";
    EXPECT_FALSE(man->IsDead());
    EXPECT_GE(away, 9.5f);
    EXPECT_FALSE(PoolManager::Instance().IsInUse(first));

    const float lost = engine::Time::time();
    for (int frame = 0; frame < 30 * 20 && spot->controlledObject.get() == nullptr; ++frame) {
        Step();
    }
    GameObject* second = spot->controlledObject.get();
    ASSERT_NE(second, nullptr) << "a new one";
    EXPECT_GT(engine::Time::time() - lost, content::scenes::PracticeRespawnTime);
    EXPECT_LT(engine::Time::time() - lost, content::scenes::PracticeRespawnTime + 2.1f);
    EXPECT_LT(Vector3::Distance(second->transform()->position(), spot->positionForSpawn), 0.1f);
    EXPECT_EQ(spot->curSpawnNumber, 2);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace
