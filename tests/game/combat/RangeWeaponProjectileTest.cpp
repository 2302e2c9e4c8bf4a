/*
 * Follows launched projectiles from the gun through flight and impact to their return to the pool.
 * One fixture covers straight-flying rockets, with their smoke trails and the damage areas they
 * leave; the other covers homing ones. Launches pass through replaceable hooks, so a test can
 * script the crosshair cast or double the player's blast stats. Because projectiles are pooled,
 * the checks tell one in flight from one at rest by whether its object is active, and a test that
 * launches repeatedly must hand each rocket back before the next launch.
 */
#include "game/weapons/RangeWeaponProjectile.h"

#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/weapons/BallisticProjectile.h"
#include "game/weapons/DamageOverTimeArea.h"
#include "game/weapons/EffectAreaProjectile.h"
#include "game/weapons/HomingProjectile.h"
#include "tests/game/combat/ExplosionRig.h"

#include <memory>

namespace {

using namespace weapon_rig;
using namespace explosion_rig;

// The real hooks with a scripted crosshair cast: it goes along `direction` from `eye` and
// stops after `length` metres at `hit` (nothing hit when hit is false).
struct ScriptedCast : CombatWeaponHooks {
    // Succeeds even when nothing is hit, and fills the hit position in either case, so the
    // launcher has to go by HitObject to know whether that point means anything. The result is
    // reset first so that nothing from an earlier shot remains in it.
    bool ShootFromCamera(HitEntity*, const Vector3&, Vector3& shotDirVector, float, RangedWeapon*,
                         bool, ShotResult& result) const override {
        shotDirVector = direction;
        result = ShotResult();
        result.HitObject = hit;
        result.HitEntity = victim;
        result.RayLength = length;
        result.HitPosition = eye + direction * length;
        result.HitVector = direction;
        return true;
    }
    // Gives the same line as the cast above, so code that asks for the ray and code that asks for
    // the hit agree.
    [[nodiscard]] engine::Ray CrosshairRay() const override { return {eye, direction}; }

    Vector3 eye;
    Vector3 direction = Vector3::forward;
    float length = 100.0f;
    bool hit = false;
    // May stay null while hit is true, which stands for a hit on something that is no entity.
    HitEntity* victim = nullptr;
};

// The real blast hooks, with the player's explosion stats set.
struct PlayerStats : CombatExplosionHooks {
    // Gives the same multiplier for every kind of stat, and only when the owner is a player;
    // blasts of other owners keep a factor of 1.
    [[nodiscard]] float PlayerStat(const HitEntity* owner, ExplosionStat) const override {
        return dynamic_cast<const Player*>(owner) != nullptr ? mult : 1.0f;
    }
    float mult = 1.0f;
};

// A launcher on an owner at the origin looking along +z, firing "Rocket": a 2 kg ball without
// gravity, 100 direct damage, whose blast is range 10, damage 100, force 1000.
class RangeWeaponProjectileTest : public ExplosionRig {
protected:
    RangeWeaponProjectileTest() {
        engine::World::ConstructionScope scope(world());
        world().RegisterTemplate("Rocket", [this](engine::GameObject& root) {
            root.AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
            auto* body = root.AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            body->SetMass(2.0f);
            // At 50 m/s a ball of 0.1 m radius covers many times its own size between physics
            // steps, so it needs continuous detection to meet a body instead of skipping past it.
            body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
            auto* rocket = root.AddComponent<BallisticProjectile>();
            rocket->ExplosionPrefab = world().GetTemplate("Blast");
            rocket->ExplosionRange = 10.0f;
            rocket->ExplosionDamage = 100.0f;
            rocket->ExplosionForce = 1000.0f;
            // Differs from the 30 that Launcher() gives the gun, so a test can tell which of the
            // two a flying rocket carries.
            rocket->ProjectileDamage = 100.0f;
        });
    }

    // Makes a new gun on each call, so a test that loops gets one without a running cooldown. The
    // step comes before the holder takes it, once its fields are set.
    RangeWeaponProjectile* Launcher(HitEntity* owner) {
        auto* launcher = Gun<RangeWeaponProjectile>(owner);
        launcher->Projectile = world().GetTemplate("Rocket");
        launcher->IsFiniteAmmo = false;
        launcher->AmmoCartridgeCapacity = 100;
        launcher->Damage = 30.0f;
        Step();
        holder.Take(launcher);
        return launcher;
    }
    ScriptedCast& Cast() {
        auto hooks = std::make_unique<ScriptedCast>();
        // The reference is taken before ownership moves to the hooks. It lets the test change the
        // script between shots, and is good only while these hooks stay installed.
        ScriptedCast& cast = *hooks;
        WeaponHooks::Install(std::move(hooks));
        return cast;
    }
    // The rockets out of their pool now.
    static std::vector<BallisticProjectile*> Flying() {
        std::vector<BallisticProjectile*> flying;
        for (BallisticProjectile* each : engine::FindObjectsOfType<BallisticProjectile>()) {
            // Pooled rockets are switched off rather than destroyed, so being active is what marks
            // one as in flight.
            if (each->gameObject()->activeInHierarchy()) {
                flying.push_back(each);
            }
        }
        return flying;
    }
};

TEST_F(RangeWeaponProjectileTest, ALaunchAddsTheCurveAndTheCarrierAndTakesTheGunsDamage) {
    struct Row {
        const char* name;
        float curve;
        Vector3 carrier;
    };
    HitEntity* owner = Body("Owner", Faction::Gang, Vector3::zero);
    for (const Row row : {Row{"standing", 0.0f, Vector3::zero},
                          Row{"curved on a carrier", 0.1f, Vector3(10.0f, 0.0f, 0.0f)}}) {
        RangeWeaponProjectile* launcher = Launcher(owner);
        launcher->CurveRate = row.curve;
        if (row.carrier != Vector3::zero) {
            engine::GameObject* carrier = Create("Carrier");
            // High above the muzzle, so the carrier lends its velocity without standing in the
            // rocket's way.
            carrier->transform()->SetPosition(Vector3(0.0f, 50.0f, 0.0f));
            launcher->BaseRigidbody = Mass(carrier, 1000.0f);
            launcher->BaseRigidbody->SetVelocity(row.carrier);
        }
        const Vector3 direction = Vector3(0.0f, 0.0f, 2.0f); // normalised by the launch
        launcher->Attack(owner, direction);
        const std::vector<BallisticProjectile*> flying = Flying();
        ASSERT_EQ(flying.size(), 1u) << row.name;
        Step();
        // The curve is added to the unit direction without normalising again, then scaled by the
        // 50 m/s speed, and the carrier's velocity comes on top. The second row gives (0, 0.1, 1)
        // x 50 + (10, 0, 0) = (10, 5, 50).
        const Vector3 expected = (Vector3::forward + Vector3::up * row.curve) * 50.0f + row.carrier;
        EXPECT_LT(Vector3::Distance(flying[0]->rigidBody->velocity(), expected), 0.05f) << row.name;
        EXPECT_FLOAT_EQ(flying[0]->ProjectileDamage, 30.0f) << row.name;
        EXPECT_FLOAT_EQ(flying[0]->finalExplosionDamage, 100.0f) << "the template's blast";
        // Sends the rocket back to its pool; otherwise the next row would count two in flight.
        flying[0]->DeInit();
    }
}

TEST_F(RangeWeaponProjectileTest, ACrosshairLaunchAimsAtTheHitPointButNeverBackwards) {
    HitEntity* owner = Body("Owner", Faction::Gang, Vector3::zero);
    ScriptedCast& cast = Cast();
    struct Row {
        const char* name;
        Vector3 eye, direction;
        float length;
        bool hit;
        Vector3 expected; // unit launch direction
    };
    // The muzzle is at (0, 0, 0.8) looking along +z.
    for (const Row row : {Row{"at a hit point up and right", Vector3(0, 0, 0.8f), Vector3::right,
                              10.0f, true, Vector3::right},
                          Row{"at a point behind the muzzle", Vector3(0, 0, -5.0f), Vector3::right,
                              3.0f, true, Vector3::right},
                          Row{"nothing hit: 100 m along the cast", Vector3(0, 0, -10.0f),
                              Vector3::forward, 40.0f, false, Vector3::forward}}) {
        cast.eye = row.eye;
        cast.direction = row.direction;
        cast.length = row.length;
        cast.hit = row.hit;
        RangeWeaponProjectile* launcher = Launcher(owner); // a fresh one: no cooldown
        // Without a direction argument the launcher aims by the crosshair cast, which is what the
        // script controls.
        launcher->Attack(owner);
        const std::vector<BallisticProjectile*> flying = Flying();
        ASSERT_EQ(flying.size(), 1u) << row.name;
        Step();
        const Vector3 velocity = flying[0]->rigidBody->velocity();
        // Only the direction is compared; the previous test covers the speed.
        EXPECT_LT(Vector3::Distance(velocity.normalized(), row.expected), 0.05f) << row.name;
        flying[0]->DeInit();
    }
}

TEST_F(RangeWeaponProjectileTest, APointBlankShotExplodesAtTheHitPointUnscaledWithoutAProjectile) {
    auto stats = std::make_unique<PlayerStats>();
    // Doubles what a player's blast would do, so a scaled blast and an unscaled one give clearly
    // different health.
    stats->mult = 2.0f;
    ExplosionHooks::Install(std::move(stats));
    // 30 m back, well outside the 10 m blast, so the shooter takes no part in the result.
    Player* player = ThePlayer(Vector3(0.0f, 0.0f, -30.0f));
    RangeWeaponProjectile* launcher = Launcher(player);
    auto* victim = Body<ThrownNPC>("Victim", Faction::Gang, Vector3(0.0f, 0.0f, 1.0f));
    // A box 1 m wide centred at 4.5 has its near face 4 m from the blast.
    auto* bystander = Body<ThrownNPC>("Bystander", Faction::Gang, Vector3(4.5f, 0.0f, 0.5f));
    Step();
    ScriptedCast& cast = Cast();
    cast.eye = Vector3(0.0f, 0.0f, 0.0f);
    // The cast ends at (0, 0, 0.5), the victim's near face. A ray this short makes the launcher
    // set off the blast there instead of launching.
    cast.length = 0.5f;
    cast.hit = true;
    cast.victim = victim;
    launcher->Attack(player);
    EXPECT_TRUE(Flying().empty()) << "nothing launched";
    EXPECT_TRUE(victim->IsDead()) << "100 direct and the blast";
    // 4 m from the blast at (0, 0, 0.5): 60 of the template's 100, not of 200.
    EXPECT_NEAR(bystander->Health->Current, 40.0f, 0.01f);
}

TEST_F(RangeWeaponProjectileTest, ARocketHitsWhatItMeetsAndTheBlastScalesWithThePlayersStats) {
    auto stats = std::make_unique<PlayerStats>();
    stats->mult = 2.0f;
    ExplosionHooks::Install(std::move(stats));
    Player* player = ThePlayer(Vector3(0.0f, 0.0f, -30.0f));
    RangeWeaponProjectile* launcher = Launcher(player);
    auto* target = Body<ThrownNPC>("Target", Faction::Gang, Vector3(0.0f, 0.0f, 10.0f));
    // Enough health to survive the direct hit and the doubled blast, so the loss can be measured.
    target->Health->Setup(1000.0f, 1000.0f);
    auto* bystander = Body<ThrownNPC>("Bystander", Faction::Gang, Vector3(8.0f, 0.0f, 9.5f));
    Step();
    launcher->Attack(player, Vector3::forward);
    RunFor(1.5f); // 39 m at 50 m/s
    EXPECT_TRUE(Flying().empty()) << "it exploded and went back to its pool";
    // 30 direct, then the blast of 200 at the contact, about 0.6 m into the box's near face.
    EXPECT_LT(target->Health->Current, 1000.0f - 30.0f - 150.0f);
    // Bounds 7.5 m off the blast near (0, 0, 9.5): 200 x 0.25, not 100 x 0.25.
    EXPECT_NEAR(100.0f - bystander->Health->Current, 50.0f, 5.0f);
}

TEST_F(RangeWeaponProjectileTest, ARocketThatMeetsNothingIsBackInItsPoolAfterTenSeconds) {
    HitEntity* owner = Body("Owner", Faction::Gang, Vector3::zero);
    RangeWeaponProjectile* launcher = Launcher(owner);
    // Fired straight up, where there is nothing to hit, so only its age can end the flight.
    launcher->Attack(owner, Vector3::up);
    ASSERT_EQ(Flying().size(), 1u);
    // The two checks, at 9.5 s and 10.5 s, stand on either side of the 10 s lifetime.
    RunFor(9.5f);
    EXPECT_EQ(Flying().size(), 1u);
    RunFor(1.0f);
    EXPECT_TRUE(Flying().empty());
}

// The smoke rides under the rocket, stays where it went off without emitting, and goes back to
// its pool, emptied, once its lifetime is over; the next rocket takes a smoke of its own.
TEST_F(RangeWeaponProjectileTest, ARocketsSmokeStaysWhereItWentOffForItsLifetime) {
    {
        engine::World::ConstructionScope scope(world());
        world().RegisterTemplate("Smoke", [](engine::GameObject& root) {
            auto* smoke = root.AddComponent<engine::ParticleSystem>();
            smoke->main().startLifetime = 2.0f;
            smoke->emission().rateOverTime = 50.0f;
        });
        // Changes the template itself, so it has to happen before the first launch: rockets that
        // the pool makes from it afterwards carry the trail.
        engine::GameObject* rocket = world().GetTemplate("Rocket");
        auto* ballistic = rocket->GetComponent<BallisticProjectile>();
        ballistic->DetachedTrail =
            world().GetTemplate("Smoke")->GetComponent<engine::ParticleSystem>();
        // Longer than the 2 s a particle lives, so the last smoke can fade before the object is
        // taken back.
        ballistic->DetachedTrailLifeTime = 3.0f;
    }
    HitEntity* owner = Body("Owner", Faction::Gang, Vector3::zero);
    auto* target = Body<ThrownNPC>("Target", Faction::Gang, Vector3(0.0f, 0.0f, 10.0f));
    target->Health->Setup(1000.0f, 1000.0f);
    RangeWeaponProjectile* launcher = Launcher(owner);
    launcher->Attack(owner, Vector3::forward);
    std::vector<BallisticProjectile*> flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    // Stays usable after the blast, because the rocket is put back in its pool and not destroyed;
    // its child count is read again then.
    engine::Transform* rocket = flying[0]->transform();
    ASSERT_EQ(rocket->childCount(), 1);
    auto* smoke = rocket->GetChild(0)->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->transform()->localPosition(), Vector3::zero);
    // At 50 particles a second, about five should be out after 0.1 s.
    RunFor(0.1f);
    EXPECT_TRUE(smoke->isEmitting());
    EXPECT_GT(smoke->particleCount(), 0);

    // Steps one at a time so that the impact time noted below is right to within a step. The limit
    // of 100 ends the loop if the rocket never goes off.
    for (int i = 0; i < 100 && !Flying().empty(); ++i) {
        Step();
    }
    ASSERT_TRUE(Flying().empty()) << "the rocket went off";
    const float impact = engine::Time::time();
    EXPECT_EQ(rocket->childCount(), 0) << "the smoke was left out of the rocket";
    EXPECT_TRUE(smoke->gameObject()->activeInHierarchy());
    EXPECT_GT(smoke->transform()->position().z, 8.0f) << "where the rocket went off";
    const int left = smoke->particleCount();
    EXPECT_GT(left, 0);
    Step();
    // May fall, since old particles run out, but must not rise once emission has stopped.
    EXPECT_LE(smoke->particleCount(), left) << "no more smoke comes out";

    // Counts from the impact, taking off the step already run, so the checks fall at 2.9 s and 3.1
    // s around the 3 s lifetime.
    RunFor(2.9f - (engine::Time::time() - impact));
    EXPECT_TRUE(smoke->gameObject()->activeInHierarchy());
    RunFor(0.2f);
    EXPECT_FALSE(smoke->gameObject()->activeInHierarchy()) << "back in its pool";
    EXPECT_EQ(smoke->particleCount(), 0);

    RunFor(1.0f); // past the cooldown
    launcher->Attack(owner, Vector3::forward);
    flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    // A rocket that comes out of the pool again must have neither lost its smoke for good nor
    // collected a second one.
    ASSERT_EQ(flying[0]->transform()->childCount(), 1) << "one smoke a flight";
    flying[0]->DeInit();
}

TEST_F(RangeWeaponProjectileTest, AnAreaRocketLeavesItsOwnersAreaWhereItLandsUntilFiveSecondsPast) {
    {
        engine::World::ConstructionScope scope(world());
        world().RegisterTemplate("Cloud", [](engine::GameObject& root) {
            root.AddComponent<engine::SphereCollider>()->SetRadius(3.0f);
            // Kinematic, so physics does not push the area away from the place where it was left.
            root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
            auto* area = root.AddComponent<DamageOverTimeArea>();
            area->EffectDuration = 2.0f;
            // Equal smallest and largest radii keep the area at one size for its whole life.
            area->MinRadius = 3.0f;
            area->MaxRadius = 3.0f;
            // The field is a mask, so the layer number is turned into a single bit.
            area->AffectedLayers = 1 << CharacterLayer;
        });
        world().RegisterTemplate("AreaRocket", [this](engine::GameObject& root) {
            root.AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
            auto* body = root.AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
            // No direct damage is set here: the launch writes the gun's 30 into it.
            auto* rocket = root.AddComponent<EffectAreaProjectile>();
            rocket->ExplosionPrefab = world().GetTemplate("Blast");
            rocket->ExplosionRange = 10.0f;
            rocket->ExplosionDamage = 100.0f;
            rocket->AreaEffectPrefab = world().GetTemplate("Cloud");
        });
    }
    auto stats = std::make_unique<PlayerStats>();
    stats->mult = 2.0f;
    ExplosionHooks::Install(std::move(stats));
    Player* player = ThePlayer(Vector3(0.0f, 0.0f, -30.0f));
    RangeWeaponProjectile* launcher = Launcher(player);
    // Replaces the plain rocket that Launcher() loaded, before the first shot.
    launcher->Projectile = world().GetTemplate("AreaRocket");
    auto* target = Body<ThrownNPC>("Target", Faction::Gang, Vector3(0.0f, 0.0f, 10.0f));
    target->Health->Setup(1000.0f, 1000.0f);
    Step();
    launcher->Attack(player, Vector3::forward);
    // Stops on the step in which the rocket lands, so the impact time is known to within a step;
    // the limit keeps a miss from looping for ever.
    for (int i = 0; i < 200 && !Flying().empty(); ++i) {
        Step();
    }
    ASSERT_TRUE(Flying().empty()) << "it landed and went back to its pool";
    const float impact = engine::Time::time();

    std::vector<DamageOverTimeArea*> areas;
    for (DamageOverTimeArea* each : engine::FindObjectsOfType<DamageOverTimeArea>()) {
        // Leaves out areas resting in the pool, so the count covers only those put down in the
        // world.
        if (each->gameObject()->activeInHierarchy()) {
            areas.push_back(each);
        }
    }
    ASSERT_EQ(areas.size(), 1u);
    DamageOverTimeArea* area = areas[0];
    EXPECT_TRUE(area->IsActive());
    // The area must remember who fired the rocket, not the rocket, which is already back in its
    // pool.
    EXPECT_EQ(area->areaInitiator.get(), player);
    // The target's near face is at z = 9.5, where the rocket meets it.
    EXPECT_LT(Vector3::Distance(area->transform()->position(), Vector3(0.0f, 0.0f, 9.5f)), 0.5f);
    // 30 direct and the template's blast (not doubled by the player's stats): under 200 lost.
    const float lost = 1000.0f - target->Health->Current;
    // Neither the direct 30 nor a full blast of 100 passes 110 alone, so both must have struck.
    EXPECT_GT(lost, 30.0f + 80.0f);
    EXPECT_LT(lost, 30.0f + 100.0f + 100.0f + 0.01f);

    // Its effect lasts 2 s; the pool takes it back 5 s later.
    RunFor(6.9f - (engine::Time::time() - impact));
    // 2 s of effect and 5 s of waiting make 7 s. At 6.9 s the area does nothing but is still out;
    // at 7.1 s it is gone.
    EXPECT_FALSE(area->IsActive());
    EXPECT_TRUE(area->gameObject()->activeInHierarchy());
    RunFor(0.2f);
    EXPECT_FALSE(area->gameObject()->activeInHierarchy());
}

} // namespace

namespace {

using namespace explosion_rig;
using Game::Character::CharacterController::DamageType;

// Homing rockets start at the origin, pass a waypoint 2 m ahead at 10 m/s and only then turn to
// their goal. These tests take them straight from the pool or fire them from a gun.
class HomingProjectileTest : public ExplosionRig {
protected:
    HomingProjectileTest() {
        engine::World::ConstructionScope scope(world());
        world().RegisterTemplate("Homing", [this](engine::GameObject& root) {
            root.AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
            root.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
            auto* rocket = root.AddComponent<HomingProjectile>();
            rocket->ExplosionPrefab = world().GetTemplate("Blast");
            rocket->ExplosionRange = 10.0f;
            rocket->ExplosionDamage = 100.0f;
            rocket->ProjectileDamage = 40.0f;
            rocket->FirstPoint = Vector3(0.0f, 0.0f, 2.0f);
            rocket->Speed = 10.0f;
        });
    }
    // The rocket comes out with the template's values and no goal; the caller has to call Init
    // next.
    HomingProjectile* Take() {
        return pool->GetFromPool<HomingProjectile>(world().GetTemplate("Homing"), Vector3::zero,
                                                   engine::Quaternion::identity);
    }
};

TEST_F(HomingProjectileTest, ItFliesUnarmedToItsWaypointThenArmedToItsPointAndGoesOffThere) {
    // Its box begins at x = 6, which puts it 4 m from the point where the rocket goes off.
    auto* npc = Body<ThrownNPC>("Npc", Faction::Gang, Vector3(6.5f, 0.0f, 2.0f));
    Step();
    HomingProjectile* rocket = Take();
    // The two values of -1 leave the template's settings in place, so the blast is still the
    // template's 100.
    rocket->Init(Vector3(2.0f, 0.0f, 2.0f), nullptr, -1.0f, -1.0f, DamageType::Explosion, 0.0f);
    RunFor(0.1f);
    EXPECT_FALSE(rocket->sphereCollider->enabled()) << "no collision on the first leg";
    EXPECT_TRUE(rocket->homingToFirstPos);
    // Now at 0.25 s: the waypoint was passed at about 0.2 s, and some 0.05 s of the second leg has
    // moved the rocket towards +x.
    RunFor(0.15f); // 2 m at 10 m/s: the waypoint after about 0.2 s
    EXPECT_TRUE(rocket->homingToTarget);
    EXPECT_TRUE(rocket->sphereCollider->enabled());
    EXPECT_GT(rocket->transform()->position().x, 0.0f) << "heading for the point";
    // Both legs are 2 m long, so it arrives after about 0.4 s; the check comes at 0.55 s.
    RunFor(0.3f);
    EXPECT_FALSE(rocket->gameObject()->activeSelf()) << "gone off on arrival, back in its pool";
    // 4 m from the point (2, 0, 2) to the box's face: 60 of 100.
    EXPECT_NEAR(npc->Health->Current, 40.0f, 0.01f);
}

// Without a point to fly to, the distance covered arms the rocket. The checks at 1 m and 1.6 m lie
// on either side of the 1.2 m limit.
TEST_F(HomingProjectileTest, AFreeFlyerArmsFromOnePointTwoMetresAndMinusOneKeepsItsHit) {
    HomingProjectile* rocket = Take();
    rocket->Init(nullptr, -1.0f, -1.0f, DamageType::Explosion, 0.0f);
    EXPECT_FLOAT_EQ(rocket->ProjectileDamage, 40.0f);
    // Nothing steers a free flyer, so its velocity is given by hand, after Init.
    rocket->rigidbody->SetVelocity(Vector3(0.0f, 0.0f, 10.0f));
    RunFor(0.1f);
    EXPECT_FALSE(rocket->sphereCollider->enabled()) << "1 m out";
    RunFor(0.06f);
    EXPECT_TRUE(rocket->sphereCollider->enabled()) << "1.6 m out";
    rocket->DeInit();
}

TEST_F(HomingProjectileTest, AMechGunHomesOnItsTargetButAimedAtItselfOnlySpendsTheShot) {
    HitEntity* owner = Body("Mech", Faction::Gang, Vector3(0.0f, 0.0f, -20.0f));
    auto* launcher = Gun<RangeWeaponProjectile>(owner);
    launcher->Projectile = world().GetTemplate("Homing");
    launcher->AmmoCartridgeCapacity = 4;
    // The cartridge is filled by hand and ammunition is left finite, so a spent shot shows as 4
    // going down to 3.
    launcher->ammoInCartridgeCount = 4;
    launcher->Damage = 25.0f;
    HitEntity* target = Body("Target", Faction::Player, Vector3(0.0f, 0.0f, -10.0f));
    Step();
    holder.Take(launcher);
    // Owner and target are the same entity: the shot is paid for, but no rocket leaves the pool.
    launcher->HomingAttack(owner, owner);
    EXPECT_EQ(launcher->AmmoInCartridgeCount(), 3);
    for (HomingProjectile* each : engine::FindObjectsOfType<HomingProjectile>()) {
        EXPECT_FALSE(each->gameObject()->activeInHierarchy()) << "nothing launched";
    }
    RunFor(2.0f); // past the cooldown
    launcher->HomingAttack(owner, target);
    HomingProjectile* launched = nullptr;
    for (HomingProjectile* each : engine::FindObjectsOfType<HomingProjectile>()) {
        // Keeps the active rocket and passes over pooled ones, whatever order they are listed in.
        launched = each->gameObject()->activeInHierarchy() ? each : launched;
    }
    ASSERT_NE(launched, nullptr);
    EXPECT_TRUE(launched->haveTarget);
    EXPECT_FLOAT_EQ(launched->ProjectileDamage, 25.0f);
    // The target is 10 m from the owner, about a second's flight at 10 m/s, so 3 s leaves ample
    // time for the detour by the waypoint.
    RunFor(3.0f);
    // The direct hit alone would leave exactly 75, so anything below that proves the blast struck
    // too.
    EXPECT_LT(target->Health->Current, 100.0f - 25.0f) << "the direct hit and its blast";
}

} // namespace
