/*
 * Tests an area that hurts the entities inside its sphere once a second while it is active. Each
 * test builds an area and some bodies around the origin, activates the area, lets simulated time
 * run and compares the health lost with the number of tics that fit into that time. The bodies
 * also keep a record of their hits, which shows where a tic landed and who was named as its owner.
 * Further tests cover the end of the area, its ignore lists, its growth and its visual effect.
 */
#include "game/weapons/DamageOverTimeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/weapons/BaseParticlesVFX.h"
#include "tests/game/combat/WeaponRig.h"

#include <vector>

namespace {

using namespace weapon_rig;

// A body that records where and from whom each hit came.
struct MarkedBody : HitEntity {
    void OnHit(Game::Character::CharacterController::DamageType damageType, HitEntity* owner,
               float damage, const Vector3& hitPos, const Vector3& hitVector,
               float defenceReduction) override {
        // Recorded before the base class applies the damage, so the hit that kills is in the lists
        // too.
        positions.push_back(hitPos);
        owners.push_back(owner);
        HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    }
    std::vector<Vector3> positions;
    std::vector<HitEntity*> owners;
};

// A damage area of the default rate on a 3 m sphere at the origin, hurting the characters.
class DamageOverTimeAreaTest : public WeaponRig {
protected:
    DamageOverTimeArea* Area(float duration, float minRadius = 3.0f, float maxRadius = 3.0f,
                             float growPerSecond = 0.0f) {
        // The fields are set while the scope is open, so the area starts with them in place. This
        // is what lets a duration of 0 make it active as soon as Area returns.
        engine::World::ConstructionScope scope(world());
        engine::GameObject* object = Create("Cloud");
        object->AddComponent<engine::SphereCollider>()->SetRadius(minRadius);
        object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* area = object->AddComponent<DamageOverTimeArea>();
        area->EffectDuration = duration;
        area->AffectedLayers = 1 << CharacterLayer;
        area->MinRadius = minRadius;
        area->MaxRadius = maxRadius;
        area->GrowPerSecond = growPerSecond;
        return area;
    }
    // A body with plenty of health, started.
    MarkedBody* Inside(const char* name, const Vector3& at, float health = 1000.0f) {
        MarkedBody* body = Body<MarkedBody>(name, Faction::Gang, at);
        // The step lets the body start first, and Setup then has the last word on its health. It
        // also moves the scene's clock on by one step for each body made.
        Step();
        body->Health->Setup(health, health);
        return body;
    }
    static float Lost(const MarkedBody* body) { return body->Health->Max - body->Health->Current; }
};

TEST_F(DamageOverTimeAreaTest, DefaultsHitEachEntityInsideForOneHundredASecondFromTheFirstStep) {
    DamageOverTimeArea* area = Area(10.0f);
    MarkedBody* near = Inside("Near", Vector3(1.0f, 0.0f, 0.0f));
    MarkedBody* far = Inside("Far", Vector3(0.0f, 0.0f, -2.0f));
    MarkedBody* outside = Inside("Outside", Vector3(6.0f, 0.0f, 0.0f));
    Player* player = ThePlayer(Vector3(20.0f, 0.0f, 0.0f));

    // The first tic comes with the first step, not after a full second, so both bodies inside are
    // at 100 lost right away. The one at 6 m is outside the 3 m sphere.
    area->Activate(player);
    Step();
    EXPECT_FLOAT_EQ(Lost(near), 100.0f);
    EXPECT_FLOAT_EQ(Lost(far), 100.0f);
    EXPECT_FLOAT_EQ(Lost(outside), 0.0f);

    // 0.9 s after the first tic the second is not yet due; at 1.1 s it has come, which makes 200.
    RunFor(0.9f);
    EXPECT_FLOAT_EQ(Lost(near), 100.0f) << "one tic a second";
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(Lost(near), 200.0f);
    EXPECT_FLOAT_EQ(Lost(far), 200.0f);
    EXPECT_FLOAT_EQ(Lost(outside), 0.0f);

    // Each tic lands on the victim itself, from the area's initiator.
    for (const MarkedBody* body : {near, far}) {
        ASSERT_EQ(body->positions.size(), 2u) << body->name();
        for (size_t i = 0; i < body->positions.size(); ++i) {
            EXPECT_EQ(body->positions[i], body->transform()->position()) << body->name();
            EXPECT_EQ(body->owners[i], player) << body->name();
        }
    }
}

TEST_F(DamageOverTimeAreaTest, TheDeadAndTheLeaversStopBeingHit) {
    DamageOverTimeArea* area = Area(10.0f);
    MarkedBody* dying = Inside("Dying", Vector3(1.0f, 0.0f, 0.0f), 150.0f);
    MarkedBody* leaver = Inside("Leaver", Vector3(-1.0f, 0.0f, 0.0f));
    MarkedBody* stayer = Inside("Stayer", Vector3(0.0f, 0.0f, 1.0f));
    // The leaver is moved by its transform during the test, so it gets a kinematic body, which
    // forces do not move.
    leaver->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);

    area->Activate();
    Step();
    // Moved out after the first tic, so the leaver's loss has to stay at 100.
    leaver->transform()->SetPosition(Vector3(-10.0f, 0.0f, 0.0f));
    // The second tic falls in this time: the dying body goes from 150 to 50 with the first and is
    // killed by the second.
    RunFor(1.1f);
    EXPECT_TRUE(dying->IsDead());
    EXPECT_FALSE(area->IsListed(dying));
    EXPECT_FALSE(area->IsListed(leaver));
    EXPECT_TRUE(area->IsListed(stayer));

    // The tics at about 0, 1, 2 and 3 s add up to 400 for the body that stays.
    RunFor(2.0f);
    EXPECT_EQ(dying->positions.size(), 2u) << "the killing tic is its last";
    EXPECT_FLOAT_EQ(Lost(leaver), 100.0f);
    EXPECT_FLOAT_EQ(Lost(stayer), 400.0f);
}

TEST_F(DamageOverTimeAreaTest, ASecondActivateKeepsTheTimerAndTheTic) {
    DamageOverTimeArea* area = Area(3.0f);
    MarkedBody* body = Inside("Body", Vector3(1.0f, 0.0f, 0.0f));

    area->Activate();
    const float activated = area->activationTime;
    Step();
    RunFor(1.5f);
    ASSERT_FLOAT_EQ(Lost(body), 200.0f);
    // A restart would show in two ways here: a new activation time, and a third tic at once, which
    // would make 300.
    area->Activate();
    Step();
    EXPECT_FLOAT_EQ(area->activationTime, activated);
    EXPECT_FLOAT_EQ(Lost(body), 200.0f) << "no extra tic on the second activation";

    // Counted from the first activation this reaches about 2.8 s, still inside the 3 s, and the
    // next 0.3 s goes past the end. Had the second call restarted the timer, the area would still
    // be active then.
    RunFor(1.3f);
    EXPECT_TRUE(area->IsActive());
    RunFor(0.3f);
    EXPECT_FALSE(area->IsActive()) << "3 s after the first activation";
    EXPECT_FALSE(area->TriggerCollider->enabled());
    EXPECT_TRUE(area->affectedHitEntities.empty());
    // Read after the end, so the tics that came before it do not matter to the comparison.
    const float lost = Lost(body);
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(Lost(body), lost);
}

TEST_F(DamageOverTimeAreaTest, APermanentAreaRunsWhileItIsEnabled) {
    // The body is made first because a duration of 0 makes the area active from the moment it
    // exists, and making a body takes a step of its own.
    MarkedBody* body = Inside("Body", Vector3(1.0f, 0.0f, 0.0f));
    DamageOverTimeArea* area = Area(0.0f);
    EXPECT_TRUE(area->IsActive());
    Step();
    EXPECT_FLOAT_EQ(Lost(body), 100.0f);

    area->gameObject()->SetActive(false);
    EXPECT_FALSE(area->IsActive());
    const float lost = Lost(body);
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(Lost(body), lost);

    // Enabling the object is enough to start the area again, with no call to Activate, and its
    // first tic comes with the next step as before.
    area->gameObject()->SetActive(true);
    Step();
    EXPECT_TRUE(area->IsActive());
    EXPECT_FLOAT_EQ(Lost(body), lost + 100.0f);
}

TEST_F(DamageOverTimeAreaTest, IgnoredEntitiesAndCollidersAreNeverHit) {
    DamageOverTimeArea* area = Area(10.0f);
    MarkedBody* spared = Inside("Spared", Vector3(1.0f, 0.0f, 0.0f));
    MarkedBody* unseen = Inside("Unseen", Vector3(-1.0f, 0.0f, 0.0f));
    MarkedBody* hurt = Inside("Hurt", Vector3(0.0f, 0.0f, 1.0f));
    // The two overloads work at different levels: one spares an entity, the other a single
    // collider, which then does not get onto the area's list at all.
    area->SetIgnorable(std::vector<HitEntity*>{spared});
    area->SetIgnorable(std::vector<engine::Collider*>{unseen->GetComponent<engine::Collider>()});

    area->Activate();
    RunFor(1.1f);
    EXPECT_FLOAT_EQ(Lost(spared), 0.0f);
    EXPECT_FALSE(area->IsListed(unseen->GetComponent<engine::Collider>()));
    EXPECT_FLOAT_EQ(Lost(hurt), 200.0f);
}

// The radius grows by 1 m a second from 1 m, in physics steps, so it is about 1.5 m after 0.5 s.
// Growth ends after the step that carries it past 2 m, not at 2 m exactly: the final radius lies
// above 2 m by at most one step's growth. Unlimited, it would be about 3.5 m after 2.5 s.
TEST_F(DamageOverTimeAreaTest, AGrowingSphereStopsOnceItLeavesItsRange) {
    const float step = engine::Time::fixedDeltaTime();
    DamageOverTimeArea* area = Area(10.0f, 1.0f, 2.0f, 1.0f);
    auto* sphere = area->GetComponent<engine::SphereCollider>();
    EXPECT_FLOAT_EQ(sphere->radius(), 1.0f);

    area->Activate();
    RunFor(0.5f);
    EXPECT_NEAR(sphere->radius(), 1.5f, 2.0f * step);
    RunFor(2.0f);
    EXPECT_GT(sphere->radius(), 2.0f);
    EXPECT_LE(sphere->radius(), 2.0f + step + 1e-4f) << "at most one step beyond";
    EXPECT_FLOAT_EQ(area->currRadius, sphere->radius());

    // A new activation starts again from the smallest sphere.
    area->Deactivate();
    area->Activate();
    EXPECT_FLOAT_EQ(sphere->radius(), 1.0f);
}

// The area's visual effect gets the area's duration and starts as the area is made, starts again
// with each activation and stops when the area ends.
TEST_F(DamageOverTimeAreaTest, TheVisualEffectTakesTheAreasDurationAndRunsWithTheArea) {
    engine::ParticleSystem* particles = nullptr;
    BaseParticlesVFX* mist = nullptr;
    DamageOverTimeArea* area = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        particles = Create("Mist")->AddComponent<engine::ParticleSystem>();
        // Turned off so that the particles can play only because the effect starts them.
        particles->main().playOnAwake = false;
        mist = Create("MistFx")->AddComponent<BaseParticlesVFX>();
        mist->ParticleEffects = {particles};
        engine::GameObject* object = Create("Cloud");
        object->AddComponent<engine::SphereCollider>()->SetRadius(3.0f);
        area = object->AddComponent<DamageOverTimeArea>();
        area->EffectDuration = 4.0f;
        area->AffectedLayers = 1 << CharacterLayer;
        // Assigned after the component was added, yet the effect has the area's 4 s as soon as the
        // scope closes: the area passes its duration on at that point, not when it is added.
        area->VisualEffects = mist;
    }
    EXPECT_FLOAT_EQ(mist->EffectDuration, 4.0f);
    EXPECT_TRUE(mist->IsActive()) << "started once as the area is made";
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_FALSE(area->IsActive());
    RunFor(4.2f);
    EXPECT_FALSE(mist->IsActive()) << "ended by its own duration";

    // The effect has already run out once, so this shows that an activation starts it afresh:
    // still running after 3 s, ended with the area after 4.2 s.
    area->Activate();
    EXPECT_TRUE(mist->IsActive());
    EXPECT_TRUE(particles->isEmitting());
    RunFor(3.0f);
    EXPECT_TRUE(mist->IsActive());
    RunFor(1.2f);
    EXPECT_FALSE(area->IsActive());
    EXPECT_FALSE(mist->IsActive()) << "stopped with the area";
    EXPECT_FALSE(particles->isEmitting());
}

} // namespace
