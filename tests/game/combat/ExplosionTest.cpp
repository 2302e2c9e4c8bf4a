/*
 * Tests a pooled explosion: whom it hurts, how hard it pushes and how it goes back to its pool. A
 * test places bodies at known distances, steps once so that they are ready, takes a blast from the
 * pool and calls Init, which deals the damage before it returns. Damage and force both shrink in a
 * straight line from the centre to the range, so a body whose nearest face is 4 m away gets 60 of
 * 100 damage and 600 of 1000 force. Pushes on rigid bodies need one more step before they show as
 * velocity.
 */
#include "game/weapons/Explosion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/BodyPartDamageReciever.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/Transformer.h"
#include "game/characters/VehicleStatus.h"
#include "game/combat/CombatExplosionHooks.h"
#include "game/core/PoolManager.h"
#include "game/npc/RagdollMark.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableTank.h"
#include "game/weapons/ExplosionSFX.h"
#include "tests/game/combat/ExplosionRig.h"

#include <cmath>
#include <string>

namespace {

using namespace weapon_rig;
using namespace explosion_rig;

class ExplosionTest : public ExplosionRig {};

// The share is 1 - distance / range, measured to the nearest face: 1 - 4 / 10 = 0.6 gives 60
// damage. At the centre the full 100 kills the body, so it is not thrown. At 10.5 m it is out of
// range.
TEST_F(ExplosionTest, DamageAndPushFallOffToTheNearestBoundsPointAndStopAtWallsAndRange) {
    struct Row {
        const char* name;
        float gap;
        bool wall;
        float damage;
        int throws; // the dead are not thrown
    };
    for (const Row row :
         {Row{"at the centre", 0.0f, false, 100.0f, 0}, Row{"4 m off", 4.0f, false, 60.0f, 1},
          Row{"behind a wall", 4.0f, true, 0.0f, 0},
          Row{"beyond the range", 10.5f, false, 0.0f, 0}}) {
        auto* npc = BodyAt<ThrownNPC>("Npc", Faction::Gang, row.gap);
        engine::GameObject* wall = nullptr;
        if (row.wall) {
            wall = Create("Wall");
            wall->SetLayer(WallLayer);
            // The wall is 0.2 m thick and stands at 1.9 to 2.1 m, between the centre and the
            // body's near face at 4 m. It reaches 1.5 m to either side, enough to cover the 1 m
            // body.
            wall->transform()->SetPosition(Vector3(2.0f, 0.0f, 0.0f));
            wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.2f, 3.0f, 3.0f));
        }
        Step();
        const float before = npc->Health->Current;
        Take()->Init(nullptr, {});
        EXPECT_NEAR(before - npc->Health->Current, row.damage, 0.01f) << row.name;
        EXPECT_EQ(npc->throws, row.throws) << row.name;
        if (row.gap == 4.0f && !row.wall) {
            // 600 along +x times the human factor 5, and a lift of 1.
            EXPECT_NEAR(npc->lastForce.x, 3000.0f, 0.5f);
            EXPECT_NEAR(npc->lastForce.y, 1.0f, 0.01f);
            EXPECT_TRUE(npc->lastCanWakeUp);
        }
        // Removed at once, so that the next row's blast meets only its own body and wall.
        engine::Object::DestroyImmediate(npc->gameObject());
        if (wall != nullptr) {
            engine::Object::DestroyImmediate(wall);
        }
    }
}

// The arm's box is a second collider that leads to the same entity through its receiver. Its
// nearest point is about 4.32 m away and would give some 56.8 damage, so a loss of exactly 60
// shows one hit, taken at the main box's distance.
TEST_F(ExplosionTest, AnEntityOfTwoCollidersIsHurtOnceAndTheBlastIsBackInItsPool) {
    auto* npc = BodyAt<ThrownNPC>("Npc", Faction::Gang, 4.0f);
    engine::GameObject* part = Create("Arm");
    part->SetLayer(CharacterLayer);
    part->transform()->SetParent(npc->transform(), false);
    part->transform()->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
    part->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.5f));
    part->AddComponent<BodyPartDamageReciever>()->RerouteEntity = npc;
    Step();
    Explosion* blast = Take();
    blast->Init(nullptr, {});
    EXPECT_NEAR(npc->Health->Current, 40.0f, 0.01f) << "60 once, not per collider";
    EXPECT_EQ(npc->throws, 1);
    EXPECT_FALSE(blast->gameObject()->activeSelf()) << "returned before Init came back";
    // This call also takes the copy out of the pool again, so it shows both that the blast was
    // returned and that it is reused.
    EXPECT_EQ(Take(), blast) << "and taken again as the same copy";
}

TEST_F(ExplosionTest, ThePlayerIsHurtOnlyByBlastsOthersCause) {
    Player* player = ThePlayer(Vector3(4.5f, 0.0f, 0.0f));
    player->SetRDExpInvul(true); // no ragdoll: the damage alone is read
    // At 30 m the NPC is far outside the 10 m range, so it can own a blast without being hit by
    // it.
    HitEntity* npc = Body("Npc", Faction::Gang, Vector3(0.0f, 0.0f, 30.0f));
    Step();
    struct Row {
        const char* name;
        HitEntity* initiator;
        bool hurt;
    };
    // The two blasts that must do nothing come first. Only the last one hurts, so the last hit
    // owner checked after the loop can come from that row alone.
    for (const Row row : {Row{"his own", player, false}, Row{"ownerless", nullptr, false},
                          Row{"an NPC's", npc, true}}) {
        const float before = player->Health->Current;
        Take()->Init(row.initiator, {});
        EXPECT_EQ(player->Health->Current < before, row.hurt) << row.name;
    }
    EXPECT_EQ(player->LastHitOwner.get(), npc);
}

TEST_F(ExplosionTest, ANPCsBlastHurtsItsOwnSideAndSparesWhatIsIgnoredWithItsChildren) {
    auto* friendNpc = BodyAt<ThrownNPC>("Friend", Faction::Gang, 2.0f);
    auto* spared = BodyAt<ThrownNPC>("Spared", Faction::Gang, 3.0f);
    // Moved onto its own axis so that the friend's body does not stand between it and the blast.
    // Its near face is then 3 m away and it would lose 70 if it were not ignored.
    spared->transform()->SetPosition(Vector3(0.0f, 0.0f, 3.5f));
    engine::GameObject* holder = Create("Holder");
    // The world position is kept. Only the holder is handed to Init, so the body is spared as a
    // child of an ignored object, not by being named itself.
    spared->transform()->SetParent(holder->transform(), true);
    HitEntity* owner = Body("Owner", Faction::Gang, Vector3(0.0f, 0.0f, 40.0f));
    Step();
    Take()->Init(owner, {holder});
    EXPECT_LT(friendNpc->Health->Current, 100.0f) << "friends of the initiator are hurt too";
    EXPECT_FLOAT_EQ(spared->Health->Current, 100.0f);
    EXPECT_EQ(spared->throws, 0);
}

TEST_F(ExplosionTest, WithoutThrowsTheBlastOnlyHurts) {
    auto* npc = BodyAt<ThrownNPC>("Npc", Faction::Gang, 4.0f);
    Step();
    Explosion* blast = Take();
    // Set on the copy, not on the template, which has it on. The damage stays at 60 and only the
    // throw is left out.
    blast->ChangeHumanOnRagdoll = false;
    blast->Init(nullptr, {});
    EXPECT_NEAR(npc->Health->Current, 40.0f, 0.01f);
    EXPECT_EQ(npc->throws, 0);
}

// A rigid body is pushed here only if it carries the ragdoll mark and weighs at least 5 kg. Push
// is read as momentum, which does not depend on the mass: 600 times 5 is 3000, whatever the part
// weighs.
TEST_F(ExplosionTest, RagdollPartsFromFiveKilogramsArePushedPlainBodiesNever) {
    struct Row {
        const char* name;
        float mass;
        bool marked;
        bool pushed;
    };
    for (const Row row :
         {Row{"4 kg ragdoll part", 4.0f, true, false}, Row{"5 kg ragdoll part", 5.0f, true, true},
          Row{"plain 50 kg box", 50.0f, false, false}}) {
        engine::GameObject* object = Create(row.name);
        object->SetLayer(CharacterLayer);
        object->transform()->SetPosition(Vector3(4.5f, 0.0f, 0.0f));
        object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.0f, 1.0f, 1.0f));
        engine::Rigidbody* body = Mass(object, row.mass);
        if (row.marked) {
            object->AddComponent<RagdollMark>();
        }
        Step();
        Take()->Init(nullptr, {});
        // The impulse turns into velocity in this step; before it the body would still be at rest.
        Step();
        if (row.pushed) {
            // 600 along +x times the ragdoll factor 5.
            EXPECT_NEAR(Momentum(body).x, 3000.0f, 30.0f) << row.name;
        } else {
            EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 1e-4f) << row.name;
        }
        engine::Object::DestroyImmediate(object);
    }
}

// The force of 600 at 4 m is multiplied by 2 for a car and by 0.3 for a tank, so the momentum
// along x is 1200 or 180. The lift is random, so only its limits are checked: 360 to 1200 for the
// car and 54 to 180 for the tank, with 2 percent to spare.
TEST_F(ExplosionTest, ATankIsPushedWithTheHeavyFactorACarWithTheCarFactor) {
    struct Row {
        const char* name;
        bool tank;
        float factor;
    };
    for (const Row row : {Row{"car", false, 2.0f}, Row{"tank", true, 0.3f}}) {
        engine::GameObject* root = Create(row.name);
        root->transform()->SetPosition(Vector3(4.5f, 0.0f, 0.0f));
        if (row.tank) {
            root->AddComponent<DrivableTank>();
        } else {
            root->AddComponent<DrivableCar>();
        }
        engine::Rigidbody* body = Mass(root, 1000.0f);
        engine::GameObject* hull = Create("Hull");
        // The collider and the status sit on a child, while the vehicle and the rigid body are on
        // the root. The blast finds the hull and has to reach the root to push it.
        hull->SetLayer(CharacterLayer);
        hull->transform()->SetParent(root->transform(), false);
        hull->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.0f, 1.0f, 1.0f));
        auto* status = hull->AddComponent<VehicleStatus>();
        // Keeps the 60 damage from wrecking the vehicle, so that the push is all there is to
        // measure.
        status->Immortal = true;
        Step();
        ASSERT_NE(status->RootVehicle(), nullptr) << row.name;
        Take()->Init(nullptr, {});
        Step();
        const Vector3 momentum = Momentum(body);
        EXPECT_NEAR(momentum.x, 600.0f * row.factor, 600.0f * row.factor * 0.02f) << row.name;
        // Lifted by a random share of 0.3 to 1 of the push.
        EXPECT_GE(momentum.y, 0.3f * 600.0f * row.factor * 0.98f) << row.name;
        EXPECT_LE(momentum.y, 1.0f * 600.0f * row.factor * 1.02f) << row.name;
        EXPECT_GT(body->angularVelocity().magnitude(), 0.0f) << row.name << " tumbles";
        engine::Object::DestroyImmediate(root);
    }
}

TEST_F(ExplosionTest, WhileThePlayerTransformsABlastIsHandedBackUnfired) {
    // The player stands out of range. What holds the blast back is the state of the transformer,
    // not where the player is or who set the blast off.
    Player* player = ThePlayer(Vector3(0.0f, 0.0f, 30.0f));
    auto* transformer = Create("Transformer")->AddComponent<Transformer>();
    player->IsTransformer = true;
    player->Transformer = transformer;
    transformer->transformating = true;
    auto* npc = BodyAt<ThrownNPC>("Npc", Faction::Gang, 4.0f);
    Step();
    Explosion* blast = Take();
    blast->Init(npc, {});
    EXPECT_FLOAT_EQ(npc->Health->Current, 100.0f);
    EXPECT_EQ(blast->Fired, 0);
    EXPECT_FALSE(blast->gameObject()->activeSelf()) << "not kept out of its pool";
    transformer->transformating = false;
    // With the flag cleared, the next blast works as usual and takes 60 from the same NPC.
    Take()->Init(player, {});
    EXPECT_NEAR(npc->Health->Current, 40.0f, 0.01f);
}

// The long form of Init writes damage, range and force into the copy, and going back to the pool
// does not undo that. With 50 over 20 m, a body at 4 m gets a share of 0.8, so 40 damage and a
// force of 2000 * 0.8 * 5 = 8000. The short form then reuses those values: 60 - 40 leaves 20,
// where the template's 100 over 10 m would have killed.
TEST_F(ExplosionTest, TheLongFormsValuesStayOnTheCopyForItsNextUser) {
    auto* npc = BodyAt<ThrownNPC>("Npc", Faction::Gang, 4.0f);
    Step();
    Explosion* blast = Take();
    blast->Init(nullptr, 50.0f, 20.0f, 2000.0f, {});
    EXPECT_NEAR(npc->Health->Current, 100.0f - 50.0f * 0.8f, 0.01f);
    EXPECT_NEAR(npc->lastForce.x, 2000.0f * 0.8f * 5.0f, 0.5f);
    ASSERT_EQ(Take(), blast);
    blast->Init(nullptr, {});
    EXPECT_NEAR(npc->Health->Current, 60.0f - 40.0f, 0.01f) << "50 over 20 m again";
}

} // namespace
