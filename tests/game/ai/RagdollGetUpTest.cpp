// A knocked-down body's ragdoll: when it may get up, the blend and the return of control, hits
// on its bones, and the push that frees a pinned player.

#include "game/ai/RagdollGetUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/RegistryRules.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/RagdollDamageReciever.h"
#include "game/characters/RagdollStatus.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/EntityManager.h"
#include "game/npc/RagdollDrowning.h"
#include "game/npc/RagdollMark.h"
#include "game/npc/RagdollWakeUper.h"
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::Player;

// The constructor gives this layer the name BigDynamic, and the pinned-player test puts its car on
// it, so the number and the name must stay paired.
constexpr int kBigDynamic = 9;
// Seconds. The controller template and the waits in the tests both use this value, so changing it
// moves both together. It differs from the 2.0 s back length, so playing the wrong animation would
// fail the timing checks.
constexpr float kChestGetUp = 1.6f;

// Pairs of bone and parent name. A parent must be listed before its children, because the builder
// searches among bones already made. An empty parent hangs the bone on the root itself.
const char* const kBones[][2] = {{"metarig", ""},   {"hips", "metarig"},      {"chest", "hips"},
                                 {"head", "chest"}, {"upper_arm.L", "chest"}, {"shin.L", "hips"}};

// Builds the bone tree under the root, in the root's own scene, so a template's bones stay with
// the template. With bodies set, each bone except metarig gets a rigidbody. Returns the root so
// that the call can be chained.
GameObject* Bones(GameObject* root, bool bodies) {
    std::vector<GameObject*> made;
    for (const auto& bone : kBones) {
        GameObject* part = GameObject::Create(bone[0], *root->scene());
        // Stays the root when no earlier bone matches, which is how metarig ends up directly
        // beneath it.
        engine::Transform* parent = root->transform();
        for (GameObject* earlier : made) {
            if (earlier->name() == bone[1]) {
                parent = earlier->transform();
            }
        }
        part->transform()->SetParent(parent, false);
        // Each level adds 0.3 in height: metarig is at 0.3, hips at 0.6, chest at 0.9 and head at
        // 1.2 above the root.
        part->transform()->SetLocalPosition(Vector3(0, 0.3f, 0));
        // The std::string makes this a comparison of text; two char pointers would compare
        // addresses. Gravity is off so that an untouched ragdoll has no fall to disturb the rest
        // and velocity checks.
        if (bodies && std::string(bone[0]) != "metarig") {
            part->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        }
        made.push_back(part);
    }
    return root;
}

// Wires three templates together: the NPC's status points at the ragdoll and at the get-up
// controller, and a knock-down takes copies of both. The tests then follow the copies through
// currentRagdoll and currentWakeUper. The model and the ragdoll are built from the same bone list,
// but the model's bones carry no rigidbodies.
class RagdollGetUpTest : public testing_support::SceneFixture {
protected:
    RagdollGetUpTest() {
        engine::LayerMask::SetLayerName(kBigDynamic, "BigDynamic");
        engine::LayerMask::SetLayerName(12, "SmallDynamic");
        // Installed through a static call, so the destructor has to take the rules out again or
        // they would outlast this fixture.
        RegistryRules::Install();
        engine::World::ConstructionScope scope(world());
        pool = Create("Pools")->AddComponent<PoolManager>();
        ragdoll = Bones(world().CreateTemplate("Ragdoll"), true);
        ragdoll->AddComponent<RagdollStatus>();
        wakeUper = world().CreateTemplate("RagdollWakeUper");
        wakeUper->SetTag("Untweakable");
        auto* controller = wakeUper->AddComponent<RagdollWakeUper>();
        controller->WakeUpFromChestAnimLength = kChestGetUp;
        // Longer than the chest get-up by 0.4 s, which is more than the slack in the timing test,
        // so the two cannot be confused.
        controller->WakeUpFromBackAnimationLength = 2.0f;

        npcTemplate = world().CreateTemplate("Npc");
        auto* root = npcTemplate->AddComponent<BaseNPC>();
        GameObject* model = Bones(GameObject::Create("Model", *npcTemplate->scene()), false);
        model->transform()->SetParent(npcTemplate->transform(), false);
        root->RootModel = model;
        auto* status = npcTemplate->AddComponent<HumanoidStatusNPC>();
        status->Ragdoll = ragdoll;
        status->RagdollWakeUper = wakeUper;
        status->Faction = Faction::Civilian;
    }
    ~RagdollGetUpTest() override { RegistryRules::Uninstall(); }

    // An NPC knocked down where it stood, its ragdoll at rest.
    HumanoidStatusNPC* KnockedDown() {
        auto* npc = pool->GetFromPool<HumanoidStatusNPC>(npcTemplate);
        // Set before the knock-down, because the ragdoll starts from the body's current health.
        // The later sums count down from this 60, for example 60 - 5 = 55.
        npc->Health->Current = 60.0f;
        npc->ReplaceOnRagdoll(true);
        return npc;
    }

    // Finds the damage receiver on the bone of that name. It returns null for an unknown name, and
    // the callers use the result directly, so the name must be one from the bone list that has a
    // receiver.
    static RagdollDamageReciever* Bone(const GameObject* ragdollObject, const char* name) {
        for (auto* reciever : ragdollObject->GetComponentsInChildren<RagdollDamageReciever>()) {
            if (reciever->gameObject()->name() == name) {
                return reciever;
            }
        }
        return nullptr;
    }

    PoolManager* pool = nullptr;
    // This and the next two are templates, not live objects. Tests take copies through the pool,
    // and a setting changed on a template has to be changed before the copy is taken.
    GameObject* ragdoll = nullptr;
    GameObject* wakeUper = nullptr;
    GameObject* npcTemplate = nullptr;
};

TEST_F(RagdollGetUpTest, ARestingRagdollWaitsForTheCheckThenBlendsAndHandsControlBack) {
    HumanoidStatusNPC* npc = KnockedDown();
    // This pointer and the one to the ragdoll are taken now, because the NPC's currentRagdoll is
    // null once control is back, and both objects must still be checked in their pools.
    RagdollWakeUper* controller = npc->currentWakeUper.get();
    ASSERT_NE(controller, nullptr);
    GameObject* lying = npc->currentRagdoll.get();
    EXPECT_EQ(controller->CurrentState, RagdollState::Ragdolled);
    EXPECT_EQ(Bone(lying, "head")->DamageMultiplier, 5.0f);

    // The waits add up to 0.95, 1.05, 1.5 and 1.6 s, so they stand just before and after the check
    // at 1 s and the end of the blend at 1.55 s.
    RunFor(0.95f);
    EXPECT_EQ(controller->CurrentState, RagdollState::Ragdolled) << "at rest, before the check";
    RunFor(0.1f);
    EXPECT_EQ(controller->CurrentState, RagdollState::BlendToAnim) << "at the 1 s check";
    RunFor(0.45f);
    EXPECT_EQ(controller->CurrentState, RagdollState::BlendToAnim);
    RunFor(0.1f);
    EXPECT_EQ(controller->CurrentState, RagdollState::Animated) << "blended by 1.55 s";

    // The get-up plays for its length; the body is back 1.55 s + that after the knock-down.
    RunFor(kChestGetUp - 0.15f);
    // The clock is at 1.6 + 1.45 = 3.05 s, just short of the expected 1.55 + 1.6 = 3.15 s. The
    // next wait goes to 3.25 s, just past it.
    EXPECT_FALSE(npc->gameObject()->activeSelf());
    RunFor(0.2f);
    EXPECT_TRUE(npc->gameObject()->activeSelf()) << "control is back";
    EXPECT_FLOAT_EQ(npc->Health->Current, 60.0f) << "with the ragdoll's health";
    EXPECT_FALSE(lying->activeSelf()) << "the ragdoll went back to its pool";
    EXPECT_EQ(npc->currentRagdoll, nullptr);
    EXPECT_FALSE(controller->gameObject()->activeSelf()) << "so did its controller";
}

TEST_F(RagdollGetUpTest, AHitWhileGettingUpLaysTheBodyDownAgain) {
    HumanoidStatusNPC* npc = KnockedDown();
    RagdollWakeUper* controller = npc->currentWakeUper.get();
    GameObject* lying = npc->currentRagdoll.get();
    // Past the end of the blend at 1.55 s and well before the get-up ends at 3.15 s, so the hit
    // lands in the middle of the animation.
    RunFor(1.7f);
    ASSERT_EQ(controller->CurrentState, RagdollState::Animated);
    Bone(lying, "shin.L")
        ->OnHit(DamageType::Bullet, nullptr, 5.0f, Vector3::zero, Vector3::right, 0.0f);
    EXPECT_EQ(controller->CurrentState, RagdollState::Ragdolled);
    auto* status = lying->GetComponent<RagdollStatus>();
    // The shin takes the damage unscaled: 60 - 5 = 55.
    EXPECT_FLOAT_EQ(status->Health->Current, 55.0f);
    // Runs to 3.3 s, later than the 3.15 s at which the undisturbed get-up would have handed
    // control back.
    RunFor(kChestGetUp);
    EXPECT_FALSE(npc->gameObject()->activeSelf()) << "the interrupted get-up returns nothing";
}

TEST_F(RagdollGetUpTest, HeadHitsCountFiveTimesAndAHitBonePushesHalfAgainAsHard) {
    HumanoidStatusNPC* npc = KnockedDown();
    GameObject* lying = npc->currentRagdoll.get();
    auto* status = lying->GetComponent<RagdollStatus>();
    Bone(lying, "head")
        ->OnHit(DamageType::Bullet, nullptr, 4.0f, Vector3::zero, Vector3::right, 0.0f);
    // The head's factor of 5 turns 4 damage into 20, and 60 - 20 = 40.
    EXPECT_FLOAT_EQ(status->Health->Current, 40.0f);

    // Lets the push of the head hit take effect first, so that the loop can clear it. Otherwise it
    // would add to the speeds measured below.
    Step();
    for (auto* body : lying->GetComponentsInChildren<engine::Rigidbody>()) {
        body->SetVelocity(Vector3::zero);
    }
    // A push of min(damage, 15) / 20 along the hit, the damage before the bone's factor.
    Bone(lying, "chest")
        ->OnHit(DamageType::Bullet, nullptr, 30.0f, Vector3::zero, Vector3::right * 3.0f, 0.0f);
    Step();
    for (auto* body : lying->GetComponentsInChildren<engine::Rigidbody>()) {
        // The damage of 30 is capped at 15, and 15 / 20 = 0.75 for each body; the hit chest gets
        // 0.75 * 1.5 = 1.125. The direction has length 3, so these numbers also show that its
        // length does not scale the push.
        const float expected = body->gameObject()->name() == "chest" ? 1.125f : 0.75f;
        EXPECT_NEAR(body->velocity().x, expected, 1e-3f) << body->gameObject()->name();
    }
}

TEST_F(RagdollGetUpTest, ADeadNpcsRagdollEndsAsACorpse) {
    HumanoidStatusNPC* npc = KnockedDown();
    RagdollWakeUper* controller = npc->currentWakeUper.get();
    GameObject* lying = npc->currentRagdoll.get();
    // 100 damage is more than the 60 health the ragdoll took over, so this single hit kills.
    Bone(lying, "hips")
        ->OnHit(DamageType::Bullet, nullptr, 100.0f, Vector3::zero, Vector3::right, 0.0f);
    EXPECT_TRUE(npc->Dead) << "the ragdoll's death is the body's";
    EXPECT_TRUE(lying->activeSelf()) << "the corpse keeps lying";
    EXPECT_FALSE(controller->gameObject()->activeSelf());
    EXPECT_NE(lying->transform()->Find("metarig/hips")->GetComponent<RagdollMark>(), nullptr);
    RunFor(3.0f);
    EXPECT_TRUE(npc->Dead);
    EXPECT_FALSE(npc->gameObject()->activeSelf());
}

TEST_F(RagdollGetUpTest, AKnockedDownNpcClearedFromAfarDiesOnceAndLeavesItsCorpseForItsTime) {
    // Set on the template before the knock-down, so that the copy from the pool already carries
    // the short corpse time.
    npcTemplate->GetComponent<HumanoidStatusNPC>()->RagdollDestroyTime = 2.0f;
    HumanoidStatusNPC* npc = KnockedDown();
    int deaths = 0;
    npc->DiedEvent.Add([&deaths] { ++deaths; });
    RagdollWakeUper* controller = npc->currentWakeUper.get();
    GameObject* lying = npc->currentRagdoll.get();
    // The ragdoll lies near the origin, 500 from the point and outside the radius of 100. This
    // call ends the ragdolls beyond the radius, not those within it.
    EntityManager::Instance().ReturnAllLivingRagdollsAroundPoint({500, 0, 0}, 100.0f);
    // The ending does not come at once, so the test waits a little before it counts the death.
    RunFor(0.3f);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(npc->Dead);
    EXPECT_FALSE(npc->gameObject()->activeSelf()) << "the body went back to its pool";
    EXPECT_FALSE(controller->gameObject()->activeSelf());
    EXPECT_TRUE(lying->activeSelf()) << "the corpse lies for its time";
    RunFor(2.0f);
    EXPECT_FALSE(lying->activeSelf());
    // Counted again after the corpse has gone, since returning the ragdoll to its pool must not
    // report a second death.
    EXPECT_EQ(deaths, 1);
}

TEST_F(RagdollGetUpTest, APinnedPlayerIsPushedFreeAfterTenSecondsAndHurtEverySecond) {
    auto* body = Create("Robot")->AddComponent<Player>();
    body->Faction = Faction::Player;
    body->Health->Max = body->Health->Current = 100.0f;
    // The player's ragdoll carries its health on the hips.
    GameObject* lying = Bones(Create("PlayerRagdoll"), true);
    engine::Transform* hips = lying->transform()->Find("metarig/hips");
    hips->gameObject()->AddComponent<RagdollStatus>();
    auto* controller = pool->GetFromPool<RagdollWakeUper>(wakeUper);
    // This test has no NPC to do the knock-down, so it does the steps by hand: the controller goes
    // under the hips, is given the body, and then the body is switched off.
    controller->transform()->SetParent(hips, false);
    // A leg stuck under the car keeps moving.
    auto* shin = hips->Find("shin.L")->GetComponent<engine::Rigidbody>();
    GameObject* car = Create("Car");
    car->SetLayer(kBigDynamic);
    car->transform()->SetPosition({0, 0, 3});
    car->AddComponent<engine::BoxCollider>()->SetSize({2, 1, 4});
    auto* carBody = car->AddComponent<engine::Rigidbody>();
    // Without gravity the car stands still until it is pushed, so the zero velocity check before
    // the tenth second means something.
    carBody->SetUseGravity(false);
    controller->Init(body->gameObject(), 100.0f, 100.0f, {}, Faction::Player);
    body->gameObject()->SetActive(false);

    // Sets the shin moving again every 0.1 s, which keeps the ragdoll from coming to rest and
    // starting its get-up during the long wait.
    const auto run = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.1f) {
            shin->SetVelocity({0, 0, 1});
            RunFor(0.1f);
        }
    };
    // The checks fall at about 9.5, 10.5 and 11.5 s, half a second away from the losses expected
    // at 10 and 11 s. The small rounding error of adding 0.1 in float therefore cannot change the
    // result.
    run(9.5f);
    EXPECT_FLOAT_EQ(body->Health->Current, 100.0f) << "no push in the first 10 s";
    EXPECT_EQ(carBody->velocity(), Vector3::zero);
    run(1.0f);
    EXPECT_FLOAT_EQ(body->Health->Current, 90.0f);
    EXPECT_GT(carBody->velocity().magnitude(), 0.0f) << "the car is pushed away";
    run(1.0f);
    EXPECT_FLOAT_EQ(body->Health->Current, 80.0f) << "10 health a second";
    EXPECT_EQ(controller->CurrentState, RagdollState::Ragdolled);
}

TEST_F(RagdollGetUpTest, ADrowningRagdollFloatsUpDriftsSlowlyAndGoesOutOfSight) {
    // With the root at -2 and the hips 0.6 above it, the hips start at a height of -1.4.
    GameObject* floating = pool->GetFromPool(ragdoll, {0, -2, 0}, engine::Quaternion::identity);
    engine::Transform* hips = floating->transform()->Find("metarig/hips");
    auto* drowning = floating->AddComponent<RagdollDrowning>();
    drowning->Init(hips, 0.0f);
    auto* body = hips->GetComponent<engine::Rigidbody>();
    const float depth = hips->position().y;
    // Six times the allowed drift on both axes, with opposite signs, so that the limit is tested
    // in both directions.
    body->SetVelocity({3, 0, -3});
    Step();
    EXPECT_LE(std::abs(body->velocity().x), 0.5f + 1e-4f);
    EXPECT_LE(std::abs(body->velocity().z), 0.5f + 1e-4f);
    RunFor(0.5f);
    EXPECT_GT(hips->position().y, depth) << "rising to the surface";
    EXPECT_TRUE(floating->activeSelf()) << "without a player manager it counts as seen";

    // Behind a wall from the player, it goes back to its pool.
    auto* player = Create("Robot")->AddComponent<Player>();
    // The player manager must not exist before this point, because the check above relies on its
    // absence. The player stands at z = -20 and the wall at -10, between the player and the
    // ragdoll.
    player->transform()->SetPosition({0, 0, -20});
    auto* players = Create("Players")->AddComponent<PlayerManager>();
    players->Player = player;
    // Selects layer 0 for the line of sight. The wall is given no layer of its own, and it has to
    // be on a selected layer to block the view.
    players->PlayerSignlineMask = 1 << 0;
    GameObject* wall = Create("Wall");
    wall->transform()->SetPosition({0, 0, -10});
    wall->AddComponent<engine::BoxCollider>()->SetSize({10, 10, 1});
    Step(2);
    EXPECT_FALSE(floating->activeSelf());
}

} // namespace
