/*
 * Checks how damage travels from a hit to a health value: Defence scales the damage, HitEntity
 * subtracts it, raises its events and decides on death, and CharacterStat keeps the number within
 * its range. The entity tests build scene objects through a shared fixture, send hits with fixed
 * position and direction, then read the public state and event counters. Defence and most of the
 * stat rules are also tested alone, without an entity. Order matters in many cases, since
 * listeners, managers and effect objects are set up before the hit that should reach them.
 */
#include "game/characters/HitEntity.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterStat.h"
#include "game/characters/Defence.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/Transformer.h"
#include "game/npc/EntityManager.h"
#include "game/quests/GameEventManager.h"
#include "game/weapons/BloodHitEffect.h"
#include "game/weapons/SparksHitEffect.h"
#include "tests/support/CountingEvents.h"
#include "tests/support/SceneFixture.h"

#include <vector>

namespace {

using engine::Vector3;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Defence;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEffectType;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;
using Game::Character::Stats::CharacterStat;

class DamageModelTest : public testing_support::SceneFixture {
protected:
    // The default of 0 means no bullet defence, so a test that passes nothing sees its damage land
    // in full. Other damage types have to be set by the test itself.
    HitEntity* Entity(float bulletMultiplier = 0.0f) {
        auto* entity = Create("Entity")->AddComponent<HitEntity>();
        entity->Defence.SetValue(DamageType::Bullet, bulletMultiplier);
        return entity;
    }
    // The null default owner stands for a hit without an attacker. Tests that check LastHitOwner
    // or the event arguments pass one explicitly.
    void Hit(HitEntity* entity, float damage, DamageType type = DamageType::Bullet,
             float reduction = 0.0f, HitEntity* owner = nullptr) {
        entity->OnHit(type, owner, damage, Vector3::zero, Vector3::forward, reduction);
    }
};

// One row of the table: the entity's bullet defence, the piercing carried by the hit, and the
// damage expected from a hit of 10.
struct ReductionCase {
    float multiplier;
    float reduction;
    float taken;
};

class DefenceReductionTest : public DamageModelTest,
                             public testing::WithParamInterface<ReductionCase> {};

TEST_P(DefenceReductionTest, DamageIsReducedByTheShareAboveThePiercing) {
    const ReductionCase& c = GetParam();
    HitEntity* entity = Entity(c.multiplier);
    Hit(entity, 10.0f, DamageType::Bullet, c.reduction);
    EXPECT_FLOAT_EQ(entity->LastDamage, c.taken);
    EXPECT_FLOAT_EQ(entity->Health->Current, 100.0f - c.taken);
    EXPECT_EQ(entity->LastDamageType, DamageType::Bullet);
}

// The share absorbed is the defence minus the piercing, never below 0. With 0.25 and 0.1 it is
// 0.15, so 10 becomes 8.5. With 0.25 and 0.3 the difference is negative and counts as 0, so
// surplus piercing adds no damage. A defence of 1 without piercing absorbs everything.
INSTANTIATE_TEST_SUITE_P(Table, DefenceReductionTest,
                         testing::Values(ReductionCase{0.25f, 0.1f, 8.5f},
                                         ReductionCase{0.25f, 0.3f, 10.0f},
                                         ReductionCase{0.0f, 0.0f, 10.0f},
                                         ReductionCase{1.0f, 0.0f, 0.0f}));

TEST_F(DamageModelTest, AbsorbedHitStillFiresBothEventsShowsTheEffectAndKillsAtZero) {
    auto* blood = Create("Blood")->AddComponent<BloodHitEffect>();
    auto* sparks = Create("Sparks")->AddComponent<SparksHitEffect>();
    HitEntity* entity = Entity(1.0f);
    std::vector<HitEntity*> hitOwners;
    std::vector<float> damages;
    entity->OnHitEvent.Add([&](HitEntity* owner) { hitOwners.push_back(owner); });
    entity->DamageEvent.Add([&](float damage, HitEntity*) { damages.push_back(damage); });
    HitEntity* attacker = Entity();

    // Full defence turns the 10 into 0, yet the hit still counts: listeners get the attacker and a
    // damage of 0, blood is emitted and the owner is stored.
    Hit(entity, 10.0f, DamageType::Bullet, 0.0f, attacker);
    EXPECT_EQ(hitOwners, std::vector<HitEntity*>{attacker});
    EXPECT_EQ(damages, std::vector<float>{0.0f});
    EXPECT_EQ(blood->EmitCount, 1);
    EXPECT_EQ(entity->LastHitOwner.get(), attacker);
    EXPECT_FALSE(entity->Dead);

    // Writing Current directly bypasses the death check, so the entity sits at 0 health but is not
    // dead. The next hit takes nothing off and still kills, because the check looks at the health
    // left and not at the damage dealt.
    entity->Health->Current = 0.0f;
    Hit(entity, 10.0f);
    EXPECT_TRUE(entity->Dead);
    // Switching the effect after death makes a stray emission visible: if the dead check came
    // after the effect, the sparks count would rise.
    entity->HitEffect = HitEffectType::Sparks;
    Hit(entity, 10.0f); // dead: ignored, no effect
    EXPECT_EQ(sparks->EmitCount, 0);
    EXPECT_EQ(blood->EmitCount, 2);
}

TEST_F(DamageModelTest, DeathReportsOnceAndADeadEntityIgnoresHits) {
    auto* hub = Create("Hub")->AddComponent<GameEventManager>();
    testing_support::CountingEvents::On(*hub);
    HitEntity* entity = Entity();
    // After this call the entity counts as living in EntityManager, which the later move to killed
    // and back depends on.
    entity->Initialization(true, true);
    EXPECT_TRUE(EntityManager::Instance().IsLiving(entity));
    int died = 0;
    entity->DiedEvent.Add([&] { ++died; });
    HitEntity* killer = Entity();
    Hit(entity, 150.0f, DamageType::Bullet, 0.0f, killer);
    EXPECT_TRUE(entity->IsDead());
    EXPECT_EQ(died, 1);
    EXPECT_EQ(testing_support::CountingEvents::On(*hub).NpcKilledCount, 1);
    EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(entity));

    // A late hit with a null owner must not overwrite the record of the kill. LastDamage stays at
    // 150, the full damage of the blow and not the 100 health it removed.
    Hit(entity, 10.0f, DamageType::Bullet, 0.0f, nullptr);
    // Calling the death handler directly a second time must not raise DiedEvent or count another
    // kill.
    entity->OnDieEventCaller();
    EXPECT_EQ(entity->LastHitOwner.get(), killer);
    EXPECT_FLOAT_EQ(entity->LastDamage, 150.0f);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(testing_support::CountingEvents::On(*hub).NpcKilledCount, 1);

    int resurrected = 0;
    entity->ResurrectedEvent.Add([&] { ++resurrected; });
    // Resurrection undoes the death as a whole: the flag is cleared, health is back at 100, and
    // the entity is listed as living again.
    entity->Resurrect();
    EXPECT_FALSE(entity->Dead);
    EXPECT_FLOAT_EQ(entity->Health->Current, 100.0f);
    EXPECT_EQ(resurrected, 1);
    EXPECT_TRUE(EntityManager::Instance().IsLiving(entity));
}

TEST_F(DamageModelTest, DieGoesThroughTheInstantDefenceAndImmortality) {
    HitEntity* entity = Entity();
    entity->Defence.SetValue(DamageType::Instant, 0.6f);
    entity->Die();
    EXPECT_FLOAT_EQ(entity->Health->Current, 20.0f); // 0.4 x 200 taken
    EXPECT_FALSE(entity->Dead);

    HitEntity* immortal = Entity();
    immortal->Immortal = true;
    HitEntity* killer = Entity();
    // Immortality blocks only the loss of health. The killer and the damage type are still
    // recorded, as for an ordinary hit.
    immortal->Die(killer);
    EXPECT_FLOAT_EQ(immortal->Health->Current, 100.0f);
    EXPECT_EQ(immortal->LastHitOwner.get(), killer);
    EXPECT_EQ(immortal->LastDamageType, DamageType::Instant);
    EXPECT_FALSE(immortal->Dead);
}

TEST_F(DamageModelTest, PlayerEntityStaysAliveAtZeroWhileThePlayerTransforms) {
    auto* players = Create("Players")->AddComponent<PlayerManager>();
    auto* body = Create("Robot")->AddComponent<Player>();
    auto* transformer = body->gameObject()->AddComponent<Transformer>();
    body->Transformer = transformer;
    // The entity is not on the player's own object. Its Player faction and the player held by
    // PlayerManager are what tie it to the transformation state.
    players->Player = body;
    HitEntity* entity = Entity();
    entity->Faction = Faction::Player;

    transformer->transformating = true;
    Hit(entity, 100.0f);
    EXPECT_FLOAT_EQ(entity->Health->Current, 0.0f);
    EXPECT_FALSE(entity->Dead);
    transformer->transformating = false;
    // Health is already 0, so a hit of 0 is enough to run the death check again once the
    // transformation has ended. Ending it does not kill by itself.
    Hit(entity, 0.0f);
    EXPECT_TRUE(entity->Dead);
}

TEST_F(DamageModelTest, InitializationClearsTheDeathTheAbilityAndTheDiedListeners) {
    HitEntity* entity = Entity();
    int died = 0;
    entity->DiedEvent.Add([&] { ++died; });
    entity->KilledByAbillity = WeaponNameList::SuperKick;
    // This death raises died to 1 and leaves Explosion as the last type, so the set-up below has
    // real state to clear.
    Hit(entity, 200.0f, DamageType::Explosion);
    entity->Initialization(true, false);
    EXPECT_FALSE(entity->Dead);
    EXPECT_EQ(entity->LastDamageType, DamageType::Instant);
    EXPECT_EQ(entity->KilledByAbillity, WeaponNameList::None);
    EXPECT_FLOAT_EQ(entity->Health->Current, 100.0f);
    Hit(entity, 200.0f);
    EXPECT_EQ(died, 1); // the listener went with the set-up
}

TEST_F(DamageModelTest, CopiedEntityHasItsOwnHealth) {
    HitEntity* entity = Entity();
    // The copy is made before the hit. If both shared one health object, the 30 damage would show
    // up in the copy as well.
    auto copy = std::make_unique<HitEntity>(*entity);
    Hit(entity, 30.0f);
    EXPECT_FLOAT_EQ(copy->Health->Current, 100.0f);
    EXPECT_NE(copy->Health, entity->Health);
}

TEST(DefenceTest, ReadsTheLastEntrySetsTheFirstAndClamps) {
    Defence defence;
    // Two entries for one type expose the asymmetry: reads take the last one, writes change the
    // first. Setting 0.5 therefore leaves the value read at 0.7.
    defence.defencePrimitives = {{DamageType::Bullet, 0.2f}, {DamageType::Bullet, 0.7f}};
    EXPECT_FLOAT_EQ(defence.GetValue(DamageType::Bullet), 0.7f);
    EXPECT_FLOAT_EQ(defence.GetValue(DamageType::Energy), 0.0f);
    defence.SetValue(DamageType::Bullet, 0.5f);
    EXPECT_FLOAT_EQ(defence.defencePrimitives[0].DefenceMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(defence.GetValue(DamageType::Bullet), 0.7f);
    // Energy has no entry yet, so setting it also has to create one. Values are held between 0 and
    // 1: 1.5 reads back as 1, and -0.2 as 0.
    defence.SetValue(DamageType::Energy, 1.5f);
    EXPECT_FLOAT_EQ(defence.GetValue(DamageType::Energy), 1.0f);
    defence.SetValue(DamageType::Explosion, -0.2f);
    EXPECT_FLOAT_EQ(defence.GetValue(DamageType::Explosion), 0.0f);
    EXPECT_FLOAT_EQ(Defence().GetValue(DamageType::Bullet), 0.0f);
}

TEST(DefenceTest, OperatorsMakeNewDefences) {
    Defence base;
    base.SetValue(DamageType::Bullet, 0.2f);
    base.SetValue(DamageType::Energy, 0.4f);
    Defence bonus;
    bonus.SetValue(DamageType::Bullet, 0.1f);

    // The limits add up too: the buffed defence may reach 2.
    const Defence buffed = base + bonus * 3.0f;
    EXPECT_NEAR(buffed.GetValue(DamageType::Bullet), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(buffed.MaxLimit, 2.0f);
    EXPECT_FLOAT_EQ(buffed.GetValue(DamageType::Energy), 0.4f);
    EXPECT_FLOAT_EQ(base.GetValue(DamageType::Bullet), 0.2f); // untouched
    const Defence halved = base * 0.5f;
    EXPECT_FLOAT_EQ(halved.GetValue(DamageType::Energy), 0.2f);
    const Defence less = base - base;
    EXPECT_FLOAT_EQ(less.GetValue(DamageType::Bullet), 0.0f);
}

struct ChangeCase {
    float start;
    float amount;
    float result;
};

TEST(CharacterStatTest, ChangeAndSetupKeepTheirRules) {
    // Starting from 80, +50 stops at the maximum of 100, -500 stops at 0, and -30 gives 50.
    for (const ChangeCase& c :
         {ChangeCase{80, 50, 100}, ChangeCase{80, -500, 0}, ChangeCase{80, -30, 50}}) {
        CharacterStat stat("Health", 100.0f, 0.0f);
        stat.Current = c.start;
        stat.Change(c.amount);
        EXPECT_FLOAT_EQ(stat.Current, c.result) << c.start << " + " << c.amount;
        stat.Current = c.start;
        // SetAmount takes a difference, like Change, and not a new value, hence the reset of
        // Current before it.
        stat.SetAmount(c.amount);
        EXPECT_FLOAT_EQ(stat.Current, c.result) << c.start << " + " << c.amount;
    }
    CharacterStat stat("Health", 100.0f, 0.0f);
    // Setup writes its first argument to Current without capping it, and Max keeps the value from
    // the constructor.
    stat.Setup(150.0f, 0.0f);
    EXPECT_FLOAT_EQ(stat.Max, 100.0f);
    EXPECT_FLOAT_EQ(stat.Current, 150.0f);
}

TEST_F(DamageModelTest, RegenerationStepsFollowTheRateAndItsUpgrades) {
    // The expected numbers below hold only for a step of 0.02 s, so the test stops here if the
    // step differs. A rate of 5 per second then adds 0.1 per step.
    ASSERT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    CharacterStat stat("Health", 100.0f, 5.0f);
    stat.Current = 99.0f;
    stat.DoFixedUpdate();
    EXPECT_NEAR(stat.Current, 99.1f, 1e-4f);
    stat.Current = 100.0f;
    stat.DoFixedUpdate();
    EXPECT_FLOAT_EQ(stat.Current, 100.0f);

    // An upgrade of the rate counts from the next step.
    stat.RegenPerSecond = 10.0f;
    stat.Current = 50.0f;
    stat.DoFixedUpdate();
    EXPECT_NEAR(stat.Current, 50.2f, 1e-4f);

    // A drain stops at 0.
    stat.RegenPerSecond = -100.0f;
    stat.Current = 1.0f;
    // Each step drains 100 x 0.02 = 2, more than the 1 left. The second step shows that the value
    // also stays at 0.
    stat.DoFixedUpdate();
    stat.DoFixedUpdate();
    EXPECT_FLOAT_EQ(stat.Current, 0.0f);

    CharacterStat still("Stamina", 100.0f, 0.0f);
    still.Current = 40.0f;
    still.DoFixedUpdate();
    EXPECT_FLOAT_EQ(still.Current, 40.0f);
    // With a rate of 0 the step leaves the stat alone and does not create the slow update state
    // either.
    EXPECT_FALSE(still.slowUpdateProc.has_value());
}

} // namespace
