/*
 * Puts small bodies together from a capsule, a four-bone model and a matching ragdoll, then hurts,
 * flings or kills them and checks what follows. Hits arrive through simulated physics, a hand-made
 * collision or a direct call; strong ones cost health and swap the body for a ragdoll, which
 * switches the body's own object off. The later tests follow a death further, to the camera, the
 * dropped pickups and the return to the pool. The fixture holds the pool, the templates and the
 * player manager that these paths share, and many tests create the player before they touch
 * another body.
 */
#include "game/characters/Human.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/characters/AnimationController.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/SurfaceSensor.h"
#include "game/core/PoolManager.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/quests/BulletsPickup.h"
#include "game/quests/HealthPickup.h"
#include "game/quests/MoneyPickup.h"
#include "game/quests/PickUpManager.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Human;
using Game::Character::CharacterController::Player;

// The fixture registers this number under the name BigDynamic, so an object put on it belongs to
// that named layer.
constexpr int kBigDynamic = 9;

// Bone names of the test model; the ragdoll mirrors them.
const char* const kBones[][2] = {
    {"metarig", ""}, {"hips", "metarig"}, {"spine", "hips"}, {"thigh.L", "hips"}};

GameObject* Bones(GameObject* root, bool bodies) {
    std::vector<GameObject*> made;
    for (const auto& bone : kBones) {
        GameObject* part = engine::GameObject::Create(bone[0]);
        engine::Transform* parent = root->transform();
        for (GameObject* earlier : made) {
            if (earlier->name() == bone[1]) {
                parent = earlier->transform();
            }
        }
        part->transform()->SetParent(parent, false);
        part->transform()->SetLocalPosition(Vector3(0, 0.3f, 0));
        // The top bone gets neither body nor collider, so tests that read a bone's Rigidbody have
        // to start at hips. Gravity is off, so a bone's speed comes from the hit alone.
        if (bodies && std::string(bone[0]) != "metarig") {
            part->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
            part->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.2f, 0.2f, 0.2f));
        }
        made.push_back(part);
    }
    return root;
}

// The smallest camera mode that reports the type Dead, which gives the camera manager something to
// switch to when the player dies.
class DeadMode : public Game::Character::Modes::CameraMode {
public:
    [[nodiscard]] Game::Character::Modes::Modes::Type Type() const override {
        return Game::Character::Modes::Modes::Type::Dead;
    }
};

class HumanTest : public testing_support::SceneFixture {
protected:
    HumanTest() {
        engine::LayerMask::SetLayerName(kBigDynamic, "BigDynamic");
        // The bones of a ragdoll are expected on this layer, and the heavy hit test checks for the
        // number 12 directly.
        engine::LayerMask::SetLayerName(12, "SmallDynamic");
        engine::LayerMask::SetLayerName(13, "Character");
        Create("Pool")->AddComponent<PoolManager>();
        wakeUper = world().CreateTemplate("RagdollWakeUper");
        wakeUper->AddComponent<RagdollWakeUper>();
        ragdoll = Bones(world().CreateTemplate("Ragdoll"), true);
        players = Create("Players")->AddComponent<PlayerManager>();
    }

    // A body standing at the origin, facing +z.
    template <class T = Human> T* Body(const std::string& name, bool withWakeUper = true) {
        GameObject* object = engine::GameObject::Create(name);
        // The object stays inactive while it is assembled, so when it is switched on at the end
        // its ragdoll, wake-up template and model are already set.
        object->SetActive(false);
        auto* rigidbody = object->AddComponent<engine::Rigidbody>();
        rigidbody->SetUseGravity(false);
        object->AddComponent<engine::CapsuleCollider>();
        auto* body = object->AddComponent<T>();
        body->Ragdoll = ragdoll;
        // Leaving the template out gives a body that cannot be flung into a ragdoll, which is the
        // last case of the fling test.
        if (withWakeUper) {
            body->RagdollWakeUper = wakeUper;
        }
        GameObject* model = Bones(engine::GameObject::Create("Model"), false);
        model->transform()->SetParent(object->transform(), false);
        body->rootModel = model;
        object->SetActive(true);
        return body;
    }

    // The player the shared ragdoll comes from, out of the way.
    Player* ThePlayer() {
        // The player is made on the first call and kept in the manager, so later calls return the
        // same one. At x = 100 it is far from the bodies built at the origin. Tests that ignore
        // the result still call this so that a player exists.
        if (!players->Player) {
            players->Player = Body<Player>("Player");
            players->Player->transform()->SetPosition(Vector3(100, 0, 0));
        }
        return players->Player.get();
    }

    // Both halves are needed: a ragdoll must be out and the body's own object must be switched
    // off. After ClearCurrentRagdoll this no longer holds, so tests check it before they clear.
    static bool KnockedDown(const Human* body) {
        return body->CurrentRagdoll() != nullptr && !body->gameObject()->activeSelf();
    }

    GameObject* wakeUper = nullptr;
    GameObject* ragdoll = nullptr;
    PlayerManager* players = nullptr;
};

TEST_F(HumanTest, BigDynamicBoxAtFourMetresASecondKnocksABodyDownButNotThePlayer) {
    for (bool isPlayer : {false, true}) {
        Human* body = isPlayer ? static_cast<Human*>(ThePlayer()) : Body("Pedestrian");
        if (!isPlayer) {
            // The pedestrian's pass needs a player in the world too, even though it is not the one
            // being hit.
            ThePlayer();
        }
        const Vector3 at = body->transform()->position();
        GameObject* box = Create("Car");
        box->SetLayer(kBigDynamic);
        // The car starts 2 units in front of the body and moves towards it at 4 units a second, so
        // it arrives well within the one second run. The offset is taken from the body because the
        // player stands at x = 100.
        box->transform()->SetPosition(at + Vector3(0, 0, 2));
        box->AddComponent<engine::BoxCollider>();
        auto* rigidbody = box->AddComponent<engine::Rigidbody>();
        rigidbody->SetUseGravity(false);
        rigidbody->SetMass(1000.0f);
        rigidbody->SetVelocity(Vector3(0, 0, -4));
        RunFor(1.0f);
        if (isPlayer) {
            EXPECT_FLOAT_EQ(body->Health->Current, 100.0f);
            EXPECT_FALSE(KnockedDown(body));
        } else {
            // The impact costs about 12 health, though a contact at speed 4 from an object on no
            // special layer is too weak to hurt in the contact test. The tolerance leaves room for
            // the speed the physics reports at the moment of contact.
            EXPECT_NEAR(body->Health->Current, 88.0f, 0.2f);
            EXPECT_EQ(body->LastDamageType, DamageType::Collision);
            EXPECT_TRUE(KnockedDown(body));
            auto* controller = body->CurrentRagdoll()->GetComponentInChildren<RagdollWakeUper>();
            ASSERT_NE(controller, nullptr);
            EXPECT_EQ(controller->CurrentState, RagdollState::Ragdolled);
            // The ragdoll's controller points back to the hidden body and carries its health as it
            // is after the hit, not before.
            EXPECT_EQ(controller->mainObject.get(), body->gameObject());
            EXPECT_FLOAT_EQ(controller->CurrentHp, body->Health->Current);
        }
        engine::Object::Destroy(box);
        Step();
    }
}

// The two signs together decide a case: velocity times normal is positive when the objects
// approach. -12 with -1 gives 12, and 6 with 1 gives 6, doubled to 12 from behind. 12 with -1 and
// -30 with 1 are negative and must do nothing.
struct ContactCase {
    float relativeVelocity; // along z, other minus this
    float normal;           // along z, out of the other towards the body
    float damage;           // 0: no hit
};

TEST_F(HumanTest, ContactStrengthIsTheSignedImpactAndNeverHeals) {
    ThePlayer();
    // The body faces +z.
    for (const ContactCase& c : {ContactCase{-12, -1, 12.0f}, // head-on
                                 ContactCase{6, 1, 12.0f},    // from behind: counts double
                                 ContactCase{-4, -1, 0.0f},   // too weak
                                 ContactCase{12, -1, 0.0f},   // separating
                                 ContactCase{-30, 1, 0.0f}}) {
        Human* body = Body("Body");
        // Starting at half health makes a wrong sign visible: a negative damage would lift the
        // value above 50, which a body at full health might hide.
        body->Health->Current = 50.0f;
        auto* other = Create("Other")->AddComponent<engine::BoxCollider>();
        engine::Collision collision;
        collision.SetCollider(other);
        collision.SetRelativeVelocity(Vector3(0, 0, c.relativeVelocity));
        engine::ContactPoint contact;
        contact.normal = Vector3(0, 0, c.normal);
        collision.AddContact(contact);
        // The handler is called directly and no frame runs in this test, so the bodies that pile
        // up at the origin do not collide with one another.
        body->OnCollisionEnter(collision);
        EXPECT_FLOAT_EQ(body->Health->Current, 50.0f - c.damage) << c.relativeVelocity;
        EXPECT_EQ(KnockedDown(body), c.damage > 0.0f) << c.relativeVelocity;
        body->ClearCurrentRagdoll();
    }
}

TEST_F(HumanTest, HeldCollisionProtectionStillHurtsButKeepsTheBodyUp) {
    ThePlayer();
    Human* body = Body("Body");
    // Protection is counted, not switched. Full protection covers collisions and explosions;
    // taking it away again leaves the separate collision hold in place, while nothing holds the
    // explosion one.
    body->SetRDCollInvul(true);
    body->SetRDFullInvul(true);
    body->SetRDFullInvul(false);
    EXPECT_TRUE(body->RDCollInvul());
    EXPECT_FALSE(body->RDExpInvul());
    auto* other = Create("Other")->AddComponent<engine::BoxCollider>();
    engine::Collision collision;
    collision.SetCollider(other);
    collision.SetRelativeVelocity(Vector3(0, 0, 20));
    engine::ContactPoint contact;
    contact.normal = Vector3(0, 0, 1);
    collision.AddContact(contact);
    body->OnCollisionEnter(collision);
    // The contact comes from behind, so 20 counts double and costs 40 of the 100 health.
    // Protection stops the fall, not the damage.
    EXPECT_FLOAT_EQ(body->Health->Current, 60.0f);
    EXPECT_FALSE(KnockedDown(body));
    body->SetRDCollInvul(false);
    // One release more than there were holds. The count has to stop at 0, because at -1 the next
    // hold would not protect.
    body->SetRDCollInvul(false);
    EXPECT_EQ(body->rdCollInvulCount, 0);
    EXPECT_FALSE(body->RDCollInvul());
}

struct FlingCase {
    Vector3 velocity;
    bool withWakeUper;
    bool knockedDown;
};

// Of the four cases just 25 sideways falls. 30 straight down does not count as sideways, 18 is too
// slow, and the last case has no wake-up template.
TEST_F(HumanTest, FlungBodyFallsAfterTheGraceOnlyWhenMovingFastSideways) {
    ThePlayer();
    for (const FlingCase& c :
         {FlingCase{Vector3(25, 0, 0), true, true}, FlingCase{Vector3(0, -30, 0), true, false},
          FlingCase{Vector3(18, 0, 0), true, false}, FlingCase{Vector3(25, 0, 0), false, false}}) {
        Human* body = Body("Body", c.withWakeUper);
        // A kinematic body is not moved by forces, so the position written in each frame below is
        // its whole motion.
        body->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        bool downEarly = false;
        // 200 frames at 1/30 s are about 6.7 s, well past the grace period. The loop ends early
        // once the body is down, since it is then hidden.
        for (int frame = 0; frame < 200 && !KnockedDown(body); ++frame) {
            body->transform()->SetPosition(body->transform()->position() +
                                           c.velocity * (1.0f / 30.0f));
            Step();
            // Frame 45 is 1.5 s in, so a fall before it is clearly too early and does not depend
            // on the exact frame in which the 2 s run out.
            downEarly |= KnockedDown(body) && frame < 45; // within the 2 s grace
        }
        EXPECT_FALSE(downEarly) << c.velocity.x;
        EXPECT_EQ(KnockedDown(body), c.knockedDown) << c.velocity.x << " " << c.velocity.y;
        body->ClearCurrentRagdoll();
        engine::Object::Destroy(body->gameObject());
        Step();
    }
}

TEST_F(HumanTest, HeavyHitLaunchesTheRagdollBonesOnTheRagdollLayer) {
    ThePlayer();
    Human* body = Body("Body");
    body->OnHit(DamageType::Bullet, nullptr, 100.0f, Vector3::zero, Vector3(1, 0, 0), 0.0f);
    ASSERT_TRUE(body->Dead);
    GameObject* out = body->CurrentRagdoll();
    ASSERT_NE(out, nullptr);
    // The hit of 100 kills, yet the damage recorded for the launch is 35.
    EXPECT_FLOAT_EQ(body->LastDamage, 35.0f);
    EXPECT_FALSE(body->gameObject()->activeSelf());
    for (const char* path : {"metarig/hips", "metarig/hips/spine", "metarig/hips/thigh.L"}) {
        engine::Transform* bone = out->transform()->Find(path);
        ASSERT_NE(bone, nullptr) << path;
        EXPECT_EQ(bone->gameObject()->layer(), 12) << path;
        // Each bone gets the same speed of 7 along the hit's +x direction. No frame has run since
        // the hit, so the pose can still be compared exactly with the model's.
        EXPECT_EQ(bone->GetComponent<engine::Rigidbody>()->velocity(), Vector3(7, 0, 0)) << path;
        // Posed like the model's bone of the same name.
        EXPECT_EQ(bone->position(), body->rootModel->transform()->Find(path)->position()) << path;
    }
}

TEST_F(HumanTest, PlayersDeathPointsTheCameraAtTheRagdollHips) {
    GameObject* rig = Create("GameCamera");
    GameObject* managerObject = Create("Manager");
    managerObject->transform()->SetParent(rig->transform(), false);
    GameObject* deadObject = Create("Dead");
    deadObject->transform()->SetParent(rig->transform(), false);
    // The mode is placed under the same rig before the manager is added, so it is already there
    // when the manager starts.
    auto* dead = deadObject->AddComponent<DeadMode>();
    auto* camera = managerObject->AddComponent<Game::Character::CameraManager>();
    Player* player = ThePlayer();
    player->DestroyTime = 5.0f;
    player->Die();
    ASSERT_NE(player->CurrentRagdoll(), nullptr);
    EXPECT_EQ(camera->GetCurrentCameraMode(), dead);
    EXPECT_EQ(dead->Target.get(), player->GetRagdollHips());
    EXPECT_TRUE(deadObject->activeSelf());
    // The removal time is a point on the game clock, not a duration. No frame passes after Die, so
    // the current time is still the time of death.
    EXPECT_FLOAT_EQ(player->DestroyRagdollTime, engine::Time::time() + 5.0f);
}

struct DropCase {
    float playerHealth;
    bool ranged;
    std::vector<std::string> drops;
};

// Money drops in each case. At 50 health the player gets a health pack, and the bullets stay out
// even though the body has a gun; at 51 the gun decides whether bullets drop.
TEST_F(HumanTest, KilledBodyDropsByThePlayersHealthAndItsWeapon) {
    Player* player = ThePlayer();
    {
        engine::World::ConstructionScope scope(world());
        auto* pickups = Create("PickUps")->AddComponent<PickUpManager>();
        pickups->Pickups.emplace_back(world().CreateTemplate("Money")->AddComponent<MoneyPickup>());
        using Size = PickUpManager::HealthPackType;
        // The three sizes share one name, so the expected list holds whichever size is chosen.
        for (Size size : {Size::Small, Size::Medium, Size::Large}) {
            auto* pack = world().CreateTemplate("Health")->AddComponent<HealthPickup>();
            pack->HealthPackType = size;
            pickups->Pickups.emplace_back(pack);
        }
        auto* bullets = world().CreateTemplate("Bullets")->AddComponent<BulletsPickup>();
        bullets->BulletType = AmmoTypes::mm9;
        pickups->Pickups.emplace_back(bullets);
    }
    for (const DropCase& c :
         {DropCase{50.0f, true, {"Money", "Health"}}, DropCase{51.0f, true, {"Money", "Bullets"}},
          DropCase{51.0f, false, {"Money"}}}) {
        player->Health->Current = c.playerHealth;
        Human* body = Body("Body");
        auto* holder = body->gameObject()->AddComponent<WeaponController>();
        // Initialization runs again once the weapon holder is attached, as Body has already
        // switched the object on without one.
        body->InitializationWithoutHPAndAnimator();
        if (c.ranged) {
            auto* gun = Create("Gun")->AddComponent<RangedWeapon>();
            gun->AmmoType = AmmoTypes::mm9;
            holder->currentWeapon = gun;
        }
        std::vector<std::string> taken;
        body->Die();
        for (const auto& item : PoolManager::Instance().activeItems) {
            if (GameObject* object = item.get(); object != nullptr && object->activeSelf()) {
                std::string name = object->name();
                // Cuts a name at its first bracket, so a copy called Money(Clone) counts as Money;
                // without a bracket, find gives npos and the whole name is kept. The comparison
                // below also checks the order, with Money first.
                taken.push_back(name.substr(0, name.find('(')));
            }
        }
        EXPECT_EQ(taken, c.drops) << c.playerHealth;
        // The loop runs over a copy because returning an item changes the pool's own list of
        // active items. Emptying it keeps one case's drops out of the next.
        for (const auto& item : std::vector(PoolManager::Instance().activeItems.begin(),
                                            PoolManager::Instance().activeItems.end())) {
            PoolManager::Instance().ReturnToPool(item.get());
        }
    }
}

TEST_F(HumanTest, MissingPickupTemplateLogsAndTheBodyStillGoesBackToItsPool) {
    ThePlayer();
    Create("PickUps")->AddComponent<PickUpManager>();
    Human* prefab = Body("Pedestrian");
    // The body is taken from the pool and not used directly, so that its return can be seen. The
    // failed money drop must not cut Die short before that step.
    auto* taken = PoolManager::Instance().GetFromPool<Human>(prefab);
    ASSERT_TRUE(PoolManager::Instance().IsInUse(taken->gameObject()));
    taken->Die();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Pickup Money not assigned!"));
    EXPECT_FALSE(PoolManager::Instance().IsInUse(taken->gameObject()));
}

TEST_F(HumanTest, FootstepsWithoutClipsPlayNothing) {
    Human* body = Body("Body");
    auto* controller = body->gameObject()->AddComponent<AnimationController>();
    GameObject* feet = Create("Feet");
    feet->transform()->SetParent(body->transform(), false);
    controller->SurfaceSensor = feet->AddComponent<Game::Character::SurfaceSensor>();
    controller->SurfaceSensor->SetAboveGround(true);
    // On the ground and moving forward at full amount, the body has reason to make a step sound,
    // so the silence comes from the missing clips and not from standing still.
    controller->forwardAmount = 1.0f;
    body->Initialization(true, false);
    for (bool inWater : {false, true}) {
        body->IsInWater = inWater;
        body->Footsteps();
        body->Footsteps();
        EXPECT_FALSE(body->AudioSource->isPlaying());
    }
}

} // namespace
