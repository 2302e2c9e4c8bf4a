/*
 * Tests the blood and spark effects shown where a hit lands. An effect moves to the point it is
 * given and plays the particle systems found on its children, but blood that has splash templates
 * takes a copy from the pool for each hit and leaves its own systems quiet. The tests first call
 * Emit directly, then fire a gun so that the victim chooses the effect, and at last hit a body in
 * a scene where the effect is gone.
 */
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/PoolManager.h"
#include "game/weapons/BloodHitEffect.h"
#include "game/weapons/SparksHitEffect.h"
#include "tests/game/combat/WeaponRig.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace weapon_rig;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::HitEffectType;

class HitEffectsTest : public WeaponRig {
protected:
    HitEffectsTest() {
        engine::World::ConstructionScope scope(world());
        pool = Create("Pools")->AddComponent<PoolManager>();
        for (const char* name : {"BloodSplash1", "BloodSplash2"}) {
            world().RegisterTemplate(name, [](engine::GameObject& root) {
                // The templates play on awake, so a copy needs no further call to start once it is
                // taken from the pool.
                Setup(*root.AddComponent<engine::ParticleSystem>(), true);
            });
        }
    }

    // One burst of 20 particles at time 0, with no steady rate and no loop, makes the count
    // predictable: 20 after the first step, or 0 if the system was not played.
    static void Setup(engine::ParticleSystem& particles, bool playOnAwake) {
        particles.main().loop = false;
        particles.main().duration = 0.3f;
        particles.main().playOnAwake = playOnAwake;
        particles.emission().rateOverTime = 0.0f;
        particles.emission().bursts = {{.time = 0.0f, .count = 20.0f}};
    }
    // A burst system on a child of parent.
    static engine::ParticleSystem* Burst(engine::GameObject& parent, bool playOnAwake) {
        engine::GameObject* child = engine::GameObject::Create("Burst");
        child->transform()->SetParent(parent.transform(), false);
        auto* particles = child->AddComponent<engine::ParticleSystem>();
        Setup(*particles, playOnAwake);
        return particles;
    }

    // Hands the child's particle system back through own, so a test can watch it. The child is
    // made before the effect is added, so it is already there when the effect collects its
    // emitters. It does not play on awake, so if it plays, the effect started it.
    template <class T> T* Effect(const char* name, engine::ParticleSystem** own) {
        engine::World::ConstructionScope scope(world());
        engine::GameObject* object = Create(name);
        *own = Burst(*object, false);
        return object->AddComponent<T>();
    }

    PoolManager* pool = nullptr;
};

TEST_F(HitEffectsTest, SparksPlayTheirOwnEmittersWhereTheHitLands) {
    engine::ParticleSystem* own = nullptr;
    auto* sparks = Effect<SparksHitEffect>("Sparks", &own);
    Step();
    ASSERT_EQ(sparks->emmiters.size(), 1u) << "the child's system is collected";
    EXPECT_EQ(SparksHitEffect::Instance(), sparks);
    EXPECT_FALSE(own->isPlaying());

    // The effect starts out elsewhere, so this shows that Emit moves it as well as playing it.
    sparks->Emit(Vector3(3, 1, 7));
    EXPECT_EQ(sparks->transform()->position(), Vector3(3, 1, 7));
    EXPECT_TRUE(own->isPlaying());
    Step();
    EXPECT_EQ(own->particleCount(), 20);
}

TEST_F(HitEffectsTest, BloodWithTemplatesTakesAPooledSplashAtTheHitForFiveSecondsAndNeverItsOwn) {
    engine::ParticleSystem* own = nullptr;
    auto* blood = Effect<BloodHitEffect>("Blood", &own);
    blood->BloodSFXPrefabs = {world().GetTemplate("BloodSplash1"),
                              world().GetTemplate("BloodSplash2")};
    Step();
    // A fixed seed makes the choice between the two templates the same in each run.
    engine::Random::InitState(7);

    std::vector<engine::GameObject*> splashes;
    for (int hit = 0; hit < 6; ++hit) {
        // Each hit has its own z, from 0 to 5, so a splash in the wrong place cannot pass for
        // another one.
        blood->Emit(Vector3(1, 2, static_cast<float>(hit)));
        // Eight slots for at most six splashes; the ones left over stay null and are skipped
        // below.
        std::vector<engine::ParticleSystem*> inUse(8);
        const int count = pool->GetItemInUse(std::span<engine::ParticleSystem*>(inUse));
        // No time passes between the hits, so none of the splashes has gone back yet and the count
        // rises by one with each.
        ASSERT_EQ(count, hit + 1);
        engine::ParticleSystem* taken = nullptr;
        for (engine::ParticleSystem* splash : inUse) {
            // The new splash is the one in use that no earlier hit has recorded.
            if (splash != nullptr && std::find(splashes.begin(), splashes.end(),
                                               splash->gameObject()) == splashes.end()) {
                taken = splash;
            }
        }
        ASSERT_NE(taken, nullptr);
        splashes.push_back(taken->gameObject());
        EXPECT_EQ(taken->transform()->position(), Vector3(1, 2, static_cast<float>(hit)));
        EXPECT_TRUE(taken->isPlaying()) << "a splash plays as it is taken";
    }
    Step();
    EXPECT_FALSE(own->isPlaying()) << "the own emitters stay quiet while templates exist";
    EXPECT_EQ(own->particleCount(), 0);

    // With the lifetime of 5 s this stops at about 4.8 s, when the splashes are still out. The
    // next 0.4 s goes past the end.
    RunFor(BloodHitEffect::DestructPrefabTime - 0.2f);
    EXPECT_TRUE(pool->IsInUse(splashes.front()));
    RunFor(0.4f);
    for (engine::GameObject* splash : splashes) {
        EXPECT_FALSE(pool->IsInUse(splash)) << "back in the pool after 5 s";
        EXPECT_FALSE(splash->activeSelf());
    }
}

// With no templates to draw from, blood falls back to its own emitters and moves to the hit
// itself, as sparks do.
TEST_F(HitEffectsTest, BloodWithoutTemplatesPlaysItsOwnEmitters) {
    engine::ParticleSystem* own = nullptr;
    auto* blood = Effect<BloodHitEffect>("Blood", &own);
    Step();
    blood->Emit(Vector3(0, 1, 4));
    EXPECT_TRUE(own->isPlaying());
    EXPECT_EQ(blood->transform()->position(), Vector3(0, 1, 4));
}

// A gun's shot at a gangster shows blood on the face the ray met, a shot at a machine sparks.
TEST_F(HitEffectsTest, AShotShowsTheVictimsHitEffectAtThePointTheRayMet) {
    engine::ParticleSystem* bloodOwn = nullptr;
    engine::ParticleSystem* sparksOwn = nullptr;
    auto* blood = Effect<BloodHitEffect>("Blood", &bloodOwn);
    auto* sparks = Effect<SparksHitEffect>("Sparks", &sparksOwn);
    Player* body = ThePlayer();
    HitEntity* gangster = Body("Gangster", Faction::Gang, Vector3(0, 0, 10), 2.0f);
    HitEntity* robot = Body("Robot", Faction::Gang, Vector3(6, 0, 20), 2.0f);
    // Only the robot is changed. The gangster keeps the default, and the first shot shows that
    // this leads to blood.
    robot->HitEffect = HitEffectType::Sparks;
    auto* gun = Gun<RangedWeapon>(body);
    gun->AmmoCartridgeCapacity = 10;
    gun->AmmoOutOfCartridgeCount = 10;
    Step();
    holder.Take(gun);
    // Replaces whatever listened before with one handler that passes the hit straight to the
    // victim, so the point the ray met arrives unchanged.
    gun->InflictDamageEvent.Clear();
    gun->InflictDamageEvent.Add([](Weapon* weapon, HitEntity* owner, HitEntity* victim,
                                   const Vector3& position, const Vector3& vector,
                                   float reduction) {
        victim->OnHit(DamageType::Bullet, owner, weapon->Damage, position, vector, reduction);
    });

    // The gangster's box is 2 m wide and centred at z = 10, so a shot straight ahead meets it at z
    // = 9.
    gun->Attack(body, Vector3::forward);
    EXPECT_EQ(blood->EmitCount, 1);
    EXPECT_EQ(sparks->EmitCount, 0);
    EXPECT_NEAR(blood->transform()->position().z, 9.0f, 1e-3f) << "the near face of the box";
    EXPECT_NEAR(blood->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_EQ(blood->transform()->position(), gun->LastHitPosition);
    EXPECT_TRUE(bloodOwn->isPlaying());
    EXPECT_LT(gangster->Health->Current, 100.0f);

    RunFor(1.0f);
    // Aimed at the robot's centre at (6, 0, 20), whose near face is at z = 19. Seen from the
    // origin, the line passes z = 9 at x = 2.7, clear of the gangster's box, which ends at x = 1.
    gun->Attack(body, (robot->transform()->position() - gun->Muzzle->position()).normalized());
    EXPECT_EQ(sparks->EmitCount, 1);
    EXPECT_NEAR(sparks->transform()->position().z, 19.0f, 0.05f);
    EXPECT_TRUE(sparksOwn->isPlaying());
}

TEST_F(HitEffectsTest, AHitInASceneWithoutTheEffectWarnsOnceAndShowsNothing) {
    {
        engine::ParticleSystem* own = nullptr;
        auto* gone = Effect<BloodHitEffect>("Blood", &own);
        Step();
        // The effect has existed and is then destroyed, with a step to carry that out, so the hits
        // below also show that the destroyed effect is no longer used.
        engine::Object::Destroy(gone->gameObject());
        Step();
    }
    HitEntity* gangster = Body("Gangster", Faction::Gang, Vector3(0, 0, 10));
    gangster->OnHit(DamageType::Bullet, nullptr, 5.0f, Vector3(0, 0, 9.5f), Vector3::forward, 0);
    gangster->OnHit(DamageType::Bullet, nullptr, 5.0f, Vector3(0, 0, 9.5f), Vector3::forward, 0);
    // Both hits of 5 still count in full: a missing effect takes away the picture, not the damage.
    EXPECT_FLOAT_EQ(gangster->Health->Current, 90.0f);
    int warnings = 0;
    for (const engine::LogEntry& entry : log().Entries()) {
        // Counts the entries that name the effect, whatever their level. Two hits with one entry
        // show that the warning is not repeated.
        warnings += entry.message.find("BloodHitEffect") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "No BloodHitEffect in the scene"));
}

} // namespace
