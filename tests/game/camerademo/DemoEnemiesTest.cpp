// The demo enemies: the spawner's horde, a zombie's strikes and the per-world corpse count.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/camerademo/CaveWorm.h"
#include "game/camerademo/EnemyAI.h"
#include "game/camerademo/Zombie.h"
#include "game/camerademo/ZombieSpawner.h"
#include "game/characters/HitEntity.h"
#include "game/npc/EntityManager.h"
#include "tests/support/SceneFixture.h"

#include <memory>

namespace {

using engine::Vector3;
using Game::Character::CharacterController::HitEntity;
using Game::Character::Extras::CaveWorm;
using Game::Character::Extras::EnemyAI;
using Game::Character::Extras::Zombie;

class DemoEnemiesTest : public testing_support::SceneFixture {
protected:
    // The entity is registered with the EntityManager as well as tagged, because the zombie test
    // hands its zombie no target: the zombie has to find the player itself.
    HitEntity* Player(const Vector3& position) {
        engine::GameObject* object = Create("Player");
        object->SetTag("Player");
        object->transform()->SetPosition(position);
        auto* player = object->AddComponent<HitEntity>();
        player->Initialization(false, true);
        EntityManager::Instance().RegisterPlayer(player);
        return player;
    }
};

TEST_F(DemoEnemiesTest, SpawnHellOnceTwiceMakesTwentyEnemies) {
    engine::GameObject* zombie = world().CreateTemplate("Zombie");
    zombie->AddComponent<Zombie>();
    engine::GameObject* worm = world().CreateTemplate("Worm");
    worm->AddComponent<CaveWorm>();
    auto* spawner = Create("Spawner")->AddComponent<ZombieSpawner>();
    spawner->ZombiePrefab = zombie;
    spawner->WormPrefab = worm;
    ASSERT_EQ(ZombieSpawner::Instance(), spawner);

    // Two calls leave ten zombies and ten worms. The two templates are not part of the counts,
    // which come to exactly ten each.
    spawner->SpawnHellOnce();
    spawner->SpawnHellOnce();
    Step();
    EXPECT_EQ(engine::FindObjectsOfType<Zombie>().size(), 10u);
    EXPECT_EQ(engine::FindObjectsOfType<CaveWorm>().size(), 10u);
}

TEST_F(DemoEnemiesTest, AZombieDealsTenASecondWithinTwoMetresAndRunsOnceHit) {
    HitEntity* player = Player(Vector3(1.5f, 0.0f, 0.0f));
    auto* zombie = Create("Zombie")->AddComponent<Zombie>();
    zombie->Initialization(true, true);

    // At 1.5 m the player is within reach. Strikes at about 0, 1 and 2 s take 10 each, and the
    // next one would fall due just after the run.
    RunFor(3.0f);
    EXPECT_FLOAT_EQ(player->Health->Current, 70.0f) << "one strike a second, the first at once";

    player->transform()->SetPosition(Vector3(2.5f, 0.0f, 0.0f));
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(player->Health->Current, 70.0f) << "no strikes beyond 2 m";

    // Striking a player in reach does not set the flag; taking a hit does, even one of a single
    // point.
    EXPECT_FALSE(zombie->Aggresive);
    zombie->OnHit(Game::Character::CharacterController::DamageType::Bullet, player, 1.0f,
                  Vector3::zero, Vector3::zero, 0.0f);
    EXPECT_TRUE(zombie->Aggresive);
}

TEST_F(DemoEnemiesTest, BeyondTenCorpsesTheOldestGoFiveSecondsAfterDeath) {
    for (int i = 0; i < 11; ++i) {
        auto* enemy = Create("Enemy")->AddComponent<EnemyAI>();
        enemy->Initialization(true, true);
        enemy->OnDie();
    }
    // All eleven die at the same moment, one more than the ten that may stay. At 4.9 s none has
    // gone yet; at 5.1 s the surplus one has, and the counter agrees with the scene.
    RunFor(4.9f);
    EXPECT_EQ(engine::FindObjectsOfType<EnemyAI>().size(), 11u);
    RunFor(0.2f);
    EXPECT_EQ(engine::FindObjectsOfType<EnemyAI>().size(), 10u);
    EXPECT_EQ(EnemyAI::corpseCounter(), 10);
}

TEST(DemoEnemies, CorpsesAreCountedPerWorld) {
    {
        // The inner scope ends the first world before the second is built. The counter is read
        // through a static call, so it must answer for the world that exists now and not carry the
        // 1 over.
        engine::World first;
        auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<EnemyAI>();
        enemy->Initialization(true, true);
        enemy->OnDie();
        EXPECT_EQ(EnemyAI::corpseCounter(), 1);
    }
    engine::World second;
    EXPECT_EQ(EnemyAI::corpseCounter(), 0) << "a new run starts without corpses";
}

} // namespace
