// The quest boss's spot: the first spawn and its brain and bar, the respawn delay after a
// kill (and none after an unharmed return), and what disabling puts away.

#include "game/missions/BossRespawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/HitEntity.h"
#include "game/characters/StatBar.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseControllerNPC.h"
#include "game/npc/EntityManager.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::HitEntity;
using Game::GlobalComponent::BossRespawner;
using Type = BaseNPC::NPCControllerType;

// The boss template is built once per test and only spots spawn it, so a boss found in the arena
// came through the pool. The display belongs to the bar object, not to the boss, and the spot has
// to join the two when it spawns.
class BossRespawnerTest : public testing_support::SceneFixture {
protected:
    BossRespawnerTest() {
        Create("Managers")->AddComponent<PoolManager>();
        arena = Create("Arena");
        bar = Create("BossHpBar");
        display = bar->AddComponent<Game::Character::Stats::StatBar>();
        display->DoBlink = false;

        boss = world().CreateTemplate("Boss");
        auto* root = boss->AddComponent<HumanoidNPC>();
        auto* quiet = Create("Brain/Quiet")->AddComponent<BaseControllerNPC>();
        auto* smart = Create("Brain/Smart")->AddComponent<SmartHumanoidController>();
        // Only Simple and Smart have a controller here. The quiet type set next is Pedestrian,
        // which has none, so the first test's Simple can only come from the spawn changing it.
        root->Controllers = {{Type::Simple, quiet}, {Type::Smart, smart}};
        root->QuietControllerType = Type::Pedestrian;
        // The 1500 is set on the template alone. The bar can read 1500 of 1500 only after the spot
        // has tied the spawned boss's health to it.
        boss->AddComponent<BaseStatusNPC>()->Health->Max = 1500.0f;
    }

    // The spot in the arena, its respawner off until the boss task enables it.
    BossRespawner* MakeSpot(bool placeholder) {
        GameObject* object = Create("BossRespawner");
        // The object stays inactive until the prefab, the bar and the flag are set and the
        // component is off, so it never becomes active half set up.
        object->SetActive(false);
        object->transform()->SetParent(arena->transform());
        object->transform()->SetPosition({10.0f, 0.0f, 20.0f});
        if (placeholder) {
            Create("Placeholder")->transform()->SetParent(object->transform());
        }
        auto* spot = object->AddComponent<BossRespawner>();
        spot->ObjectPrefab = boss;
        spot->BossHPBar = bar;
        spot->SpawnManiacNpc = true;
        // Created with its component off, as the scene holds it until the boss task.
        spot->SetEnabled(false);
        object->SetActive(true);
        return spot;
    }
    // Switches the component and leaves its object active, so a test sees what the enabling itself
    // does.
    static void Enable(BossRespawner* spot, bool on) { spot->SetEnabled(on); }
    // A spawned boss is traced back to its prefab by the pool manager, and one that was put away
    // no longer is. The tests ask this only about objects a spot has spawned.
    static bool InPool(const GameObject* object) {
        return PoolManager::Instance().PrefabOf(object) == nullptr;
    }

    GameObject* arena = nullptr;
    GameObject* bar = nullptr;
    Game::Character::Stats::StatBar* display = nullptr;
    GameObject* boss = nullptr;
};

TEST_F(BossRespawnerTest, TheFirstEnablingSpawnsTheBossOnItsCombatBrainWithTheBarFull) {
    // Shown beforehand, so that finding it hidden after the step proves the spot hid it.
    bar->SetActive(true);
    BossRespawner* spot = MakeSpot(true);
    Step();
    EXPECT_EQ(spot->transform()->childCount(), 0) << "the placeholder goes at creation";
    EXPECT_FALSE(bar->activeSelf()) << "and the bar hides";
    EXPECT_EQ(spot->controlledObject.get(), nullptr) << "nothing before the first enabling";
    Enable(spot, true);
    GameObject* spawned = spot->controlledObject.get();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(PoolManager::Instance().PrefabOf(spawned), boss);
    EXPECT_TRUE(spawned->activeInHierarchy());
    // The boss stands beside the spot under the arena, not under the spot itself, and takes the
    // spot's position.
    EXPECT_EQ(spawned->transform()->parent(), arena->transform());
    EXPECT_EQ(spawned->transform()->position(), Vector3(10.0f, 0.0f, 20.0f));

    auto* npc = spawned->GetComponent<HumanoidNPC>();
    EXPECT_EQ(npc->QuietControllerType, Type::Simple);
    EXPECT_EQ(npc->CurrentControllerType(), Type::Smart);
    auto* brain = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
    ASSERT_NE(brain, nullptr);
    EXPECT_TRUE(brain->IsFCKingManiac);
    EXPECT_TRUE(brain->BackToDummyLogicArmed());

    HitEntity* entity = spot->controlledHitEntity.get();
    ASSERT_EQ(entity, spawned->GetComponentInChildren<HitEntity>(true));
    EXPECT_EQ(entity->Health->StatDisplay.get(), display);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FLOAT_EQ(display->max, 1500.0f);
    EXPECT_FLOAT_EQ(display->current, 1500.0f);
}

// A spot built without a placeholder removes nothing, nor anything else, at its first enable.
TEST_F(BossRespawnerTest, ASpotWithoutAPlaceholderStillSpawns) {
    BossRespawner* spot = MakeSpot(false);
    // A neighbour under the same parent, to catch a placeholder removal that takes the wrong
    // object. The step after enabling gives a delayed removal time to show.
    GameObject* sibling = Create("Sibling");
    sibling->transform()->SetParent(arena->transform());
    Enable(spot, true);
    Step();
    ASSERT_NE(spot->controlledObject.get(), nullptr);
    EXPECT_EQ(arena->transform()->Find("Sibling"), sibling->transform());
}

TEST_F(BossRespawnerTest, DisablingHidesTheBarAndPutsTheBossAway) {
    BossRespawner* spot = MakeSpot(true);
    Enable(spot, true);
    GameObject* spawned = spot->controlledObject.get();
    ASSERT_NE(spawned, nullptr);
    // Switching off must drop both references as well as return the boss, since the pool may hand
    // the same object out again.
    Enable(spot, false);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_TRUE(InPool(spawned));
    EXPECT_EQ(spot->controlledObject.get(), nullptr);
    EXPECT_EQ(spot->controlledHitEntity.get(), nullptr);
    Enable(spot, true);
    EXPECT_NE(spot->controlledObject.get(), nullptr) << "put away unkilled: no delay";
}

// Killed, the next boss waits RespawnTime and an enabling after it; the clock alone spawns
// nothing.
TEST_F(BossRespawnerTest, AKilledBossComesBackOnlyAfterTheRespawnTimeAndAnEnabling) {
    BossRespawner* spot = MakeSpot(true);
    Enable(spot, true);
    GameObject* first = spot->controlledObject.get();
    ASSERT_NE(first, nullptr);
    // The death has to be reported before the spot is switched off, because switching off clears
    // controlledHitEntity.
    EntityManager::Instance().OnDeath(spot->controlledHitEntity.get());
    Enable(spot, false); // the boss task's NpcKilled
    EXPECT_TRUE(InPool(first));

    Enable(spot, true);
    EXPECT_EQ(spot->controlledObject.get(), nullptr) << "at once";
    // The waits add up to 50 + 15 = 65 s from the kill. The off and on at 50 s must not start the
    // wait again, or the last enabling, only 15 s later, would still be refused.
    RunFor(50.0f);
    Enable(spot, false);
    Enable(spot, true);
    EXPECT_EQ(spot->controlledObject.get(), nullptr) << "after 50 s";
    RunFor(15.0f);
    EXPECT_EQ(spot->controlledObject.get(), nullptr) << "past 60 s but not enabled again";
    // The spot is still on from the refused enabling, so it goes off first to make the next call a
    // real enabling.
    Enable(spot, false);
    Enable(spot, true);
    EXPECT_NE(spot->controlledObject.get(), nullptr) << "past 60 s and enabled again";
    EXPECT_TRUE(bar->activeSelf());
}

// A boss that returns to its pool by itself while the spot is on (its sector stashed, or
// killed and cleared away) is forgotten; only the kill starts the respawn time.
TEST_F(BossRespawnerTest, ABossReturnedByOthersIsForgottenAndOnlyAKillDelays) {
    struct Case {
        const char* what;
        bool killed;
        bool spawnsAtOnce;
    };
    // Each case has its own spot, so the delay left by a kill cannot reach the other case. The bar
    // and the template are shared, which is why a case ends by switching its spot off.
    for (const Case& c : {Case{"unkilled", false, true}, Case{"killed", true, false}}) {
        BossRespawner* spot = MakeSpot(true);
        Enable(spot, true);
        GameObject* spawned = spot->controlledObject.get();
        ASSERT_NE(spawned, nullptr) << c.what;
        if (c.killed) {
            EntityManager::Instance().OnDeath(spot->controlledHitEntity.get());
        }
        // Returned behind the spot's back while it is on. The reference must be gone at once, with
        // no step in between.
        PoolManager::Instance().ReturnToPool(spawned);
        EXPECT_EQ(spot->controlledObject.get(), nullptr) << c.what;
        Enable(spot, false);
        Enable(spot, true);
        EXPECT_EQ(spot->controlledObject.get() != nullptr, c.spawnsAtOnce) << c.what;
        Enable(spot, false);
    }
}

} // namespace
