// NPC health: knock-downs by collisions and falls, the ragdoll swap at death, the death drop,
// drowning, the driver seat and body parts.

#include "game/characters/HumanoidStatusNPC.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/BodyPartDamageReciever.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/RagdollMark.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/quests/EnergyPickup.h"
#include "game/quests/HealthPickup.h"
#include "game/quests/MoneyPickup.h"
#include "game/quests/PickUpManager.h"
#include "game/ui/StatisticsManager.h"
#include "game/vehicles/DummyDriver.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;

// Markers that tell the pooled copies apart.
class MoneyMark : public engine::Component {};
class EnergyMark : public engine::Component {};
class HealthMark : public engine::Component {};
class RagdollRoot : public engine::Component {};

// Any free numbers would serve. The fixture's constructor ties them to the names "BigDynamic" and
// "SmallDynamic", and the tests compare against these constants.
constexpr int kBigDynamic = 9;
constexpr int kSmallDynamic = 12;

// Each row is a bone and its parent. A parent must stand above its children, because Bones looks
// it up among the parts already made; the empty parent of "metarig" matches no part and leaves it
// directly under the root.
const char* const kBones[][2] = {{"metarig", ""},      {"hips", "metarig"}, {"spine", "hips"},
                                 {"chest", "spine"},   {"head", "chest"},   {"thigh.L", "hips"},
                                 {"shin.L", "thigh.L"}};

// The bone tree under root; a ragdoll's bones carry bodies.
GameObject* Bones(GameObject* root, bool bodies) {
    std::vector<GameObject*> made;
    for (const auto& bone : kBones) {
        GameObject* part = GameObject::Create(bone[0], *root->scene());
        engine::Transform* parent = root->transform();
        for (GameObject* earlier : made) {
            if (earlier->name() == bone[1]) {
                parent = earlier->transform();
            }
        }
        part->transform()->SetParent(parent, false);
        // Every bone sits 0.3 above its parent, so heights add up along the chain: metarig at 0.3,
        // hips at 0.6. The corpse test relies on that 0.6.
        part->transform()->SetLocalPosition(Vector3(0, 0.3f, 0));
        // The metarig is a plain joint without a body. Gravity is off on the others so that a
        // bone's velocity is exactly what the death gave it, with no fall mixed in.
        if (bodies && std::string(bone[0]) != "metarig") {
            part->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        }
        made.push_back(part);
    }
    return root;
}

class NpcHealthTest : public testing_support::SceneFixture {
protected:
    NpcHealthTest() {
        engine::LayerMask::SetLayerName(kBigDynamic, "BigDynamic");
        engine::LayerMask::SetLayerName(kSmallDynamic, "SmallDynamic");
        engine::World::ConstructionScope scope(world());
        pool = Create("Pools")->AddComponent<PoolManager>();
        ragdoll = Bones(world().CreateTemplate("Ragdoll"), true);
        ragdoll->AddComponent<RagdollRoot>();
        wakeUper = world().CreateTemplate("RagdollWakeUper");
        wakeUper->AddComponent<RagdollWakeUper>();

        npcTemplate = world().CreateTemplate("Npc");
        auto* body = npcTemplate->AddComponent<engine::Rigidbody>();
        // Without gravity an NPC keeps the velocity a test sets, so the fling test measures that
        // speed alone and not a drop through a scene that has no floor.
        body->SetUseGravity(false);
        auto* root = npcTemplate->AddComponent<BaseNPC>();
        // The living model has the same bone names as the ragdoll but no bodies, which lets a test
        // compare the corpse's pose with the place where the NPC stood.
        GameObject* model = Bones(GameObject::Create("Model", *npcTemplate->scene()), false);
        model->transform()->SetParent(npcTemplate->transform(), false);
        root->RootModel = model;
        auto* status = npcTemplate->AddComponent<HumanoidStatusNPC>();
        status->Ragdoll = ragdoll;
        status->RagdollWakeUper = wakeUper;
        // Civilian is the starting faction of every copy; tests that need another one set it on
        // the copy and leave the template alone.
        status->Faction = Faction::Civilian;

        player = Create("Robot")->AddComponent<Player>();
        player->Faction = Faction::Player;
        Create("Players")->AddComponent<PlayerManager>()->Player = player;
        Create("Interactions")->AddComponent<PlayerInteractionsManager>();
        pickups = Create("Pickups")->AddComponent<PickUpManager>();
        GameObject* money = world().CreateTemplate("Money");
        money->AddComponent<MoneyMark>();
        pickups->Pickups.emplace_back(money->AddComponent<MoneyPickup>());
        GameObject* energy = world().CreateTemplate("Energy");
        energy->AddComponent<EnergyMark>();
        pickups->Pickups.emplace_back(energy->AddComponent<EnergyPickup>());
        using Size = PickUpManager::HealthPackType;
        // One template per pack size, all with the same mark, so that counting HealthMark finds a
        // pack whatever size was drawn.
        for (Size size : {Size::Small, Size::Medium, Size::Large}) {
            GameObject* health = world().CreateTemplate("Health");
            health->AddComponent<HealthMark>();
            auto* pack = health->AddComponent<HealthPickup>();
            pack->HealthPackType = size;
            pickups->Pickups.emplace_back(pack);
        }
    }

    // An NPC from the pool standing at position, facing +z.
    HumanoidStatusNPC* Npc(const Vector3& position = Vector3::zero) {
        return pool->GetFromPool<HumanoidStatusNPC>(npcTemplate, position,
                                                    engine::Quaternion::identity);
    }

    // Hands the NPC a made-up collision with a single contact. OnCollisionEnter is called
    // directly, so no physics step is involved and the speed and normal are exactly those passed
    // in.
    static void Collide(HumanoidStatusNPC* npc, int layer, const Vector3& relativeVelocity,
                        const Vector3& normal) {
        GameObject* other = GameObject::Create("Other");
        other->SetLayer(layer);
        engine::Collision collision;
        collision.SetCollider(other->AddComponent<engine::BoxCollider>());
        collision.SetRelativeVelocity(relativeVelocity);
        engine::ContactPoint contact;
        contact.normal = normal;
        collision.AddContact(contact);
        npc->OnCollisionEnter(collision);
    }

    // The copies taken from the pools that carry T.
    template <class T> std::vector<T*> Taken() const {
        // The pool writes into a buffer of fixed size and returns how many entries it filled; the
        // resize cuts off the unused nulls. 256 is well above the 44 deaths of the largest test
        // here.
        std::vector<T*> items(256, nullptr);
        items.resize(static_cast<std::size_t>(pool->GetItemInUse<T>(items)));
        return items;
    }

    PoolManager* pool = nullptr;
    GameObject* ragdoll = nullptr;
    GameObject* wakeUper = nullptr;
    GameObject* npcTemplate = nullptr;
    Player* player = nullptr;
    PickUpManager* pickups = nullptr;
};

// One collision and its expected outcome. The speed is in metres per second along the contact
// normal, and fromBehind chooses the side the other object comes from.
struct KnockCase {
    const char* name;
    int layer;
    bool fromBehind;
    float speed;
    bool knocked;
};

TEST_F(NpcHealthTest, ACollisionKnocksDownByItsImpactTimesItsFactors) {
    // The pairs close in on the limit from both sides. They fit a limit of 10 with a factor of 2
    // from behind and 3 for the big layer: 5.0 x 2 = 10 knocks and 4.9 x 2 = 9.8 does not, 3.4 x 3
    // = 10.2 knocks and 3.3 x 3 = 9.9 does not. The plain 9.9 from the front stays just under it.
    for (const KnockCase& c : {KnockCase{"car from behind", 0, true, 5.0f, true},
                               KnockCase{"slower car from behind", 0, true, 4.9f, false},
                               KnockCase{"big one from the front", kBigDynamic, false, 3.4f, true},
                               KnockCase{"slower big one", kBigDynamic, false, 3.3f, false},
                               KnockCase{"car from the front", 0, false, 9.9f, false}}) {
        HumanoidStatusNPC* npc = Npc();
        // Enough health to survive the knock, so that a ragdoll here means a knock-down and not a
        // death. It is set on each pass because the pool may hand back the copy used before.
        npc->Health->Current = 50.0f;
        // The other side's motion relative to the NPC, along the contact normal.
        const Vector3 direction = c.fromBehind ? Vector3::forward : Vector3::back;
        Collide(npc, c.layer, direction * c.speed, direction);
        EXPECT_EQ(npc->currentRagdoll != nullptr, c.knocked) << c.name;
        EXPECT_EQ(npc->Health->Current < 50.0f, c.knocked) << c.name;
        if (c.knocked) {
            EXPECT_FALSE(npc->gameObject()->activeSelf()) << c.name;
            EXPECT_NE(npc->currentWakeUper, nullptr) << c.name << ": able to get up";
        }
        pool->ReturnToPool(npc->gameObject());
    }
}

TEST_F(NpcHealthTest, ASeparatingContactNeitherHealsNorKnocksDown) {
    HumanoidStatusNPC* npc = Npc();
    npc->Health->Current = 50.0f;
    // Velocity and normal point opposite ways, so the speed along the normal is -12. Taken as
    // damage, that would raise the 50 health; taken without its sign, it would be far over what
    // knocks down on the big layer.
    Collide(npc, kBigDynamic, Vector3::back * 12.0f, Vector3::forward);
    EXPECT_FLOAT_EQ(npc->Health->Current, 50.0f);
    EXPECT_EQ(npc->currentRagdoll, nullptr);
}

TEST_F(NpcHealthTest, AKillingCollisionLeavesOneCorpseAndNoKnockDown) {
    HumanoidStatusNPC* npc = Npc();
    npc->Health->Current = 5.0f;
    // A frontal 20 is both strong enough to knock down and more than the 5 health left. If the
    // knock-down still ran after the death, a second ragdoll would be in use and the count below
    // would be 2.
    Collide(npc, 0, Vector3::back * 20.0f, Vector3::back);
    EXPECT_TRUE(npc->Dead);
    EXPECT_EQ(Taken<RagdollRoot>().size(), 1u) << "one corpse";
}

TEST_F(NpcHealthTest, AFlungNpcFallsButNeverInItsFirstTwoSeconds) {
    HumanoidStatusNPC* npc = Npc();
    // The speed is over the limit from the first frame, so only the grace period can hold the fall
    // back. The two runs add up to 2.2 s and so enclose its end at 2 s.
    npc->GetComponent<engine::Rigidbody>()->SetVelocity({9, 0, 0});
    RunFor(1.9f);
    EXPECT_EQ(npc->currentRagdoll, nullptr) << "still in its grace after the enable";
    RunFor(0.3f);
    EXPECT_NE(npc->currentRagdoll, nullptr);

    // The second NPC stands 50 m away, clear of the first one and its ragdoll. Four seconds is
    // twice the grace, so a missing ragdoll can only come from the speed.
    HumanoidStatusNPC* walker = Npc({0, 0, 50});
    walker->GetComponent<engine::Rigidbody>()->SetVelocity({7, 0, 0});
    RunFor(4.0f);
    EXPECT_EQ(walker->currentRagdoll, nullptr) << "7 m/s is no fall";
}

TEST_F(NpcHealthTest, AKillingHitStartsTheCorpsesBonesAtAFifthOfTheCappedDamage) {
    HumanoidStatusNPC* npc = Npc({3, 0, 0});
    // The hit of 100 is cut to 30 before the fifth is taken, which gives the bones 6 m/s along the
    // hit direction. Without the cap they would start at 20.
    npc->OnHit(DamageType::Bullet, nullptr, 100.0f, Vector3::zero, Vector3(1, 0, 0), 0.0f);
    ASSERT_TRUE(npc->Dead);
    EXPECT_FALSE(npc->gameObject()->activeSelf()) << "back in its pool";
    ASSERT_EQ(Taken<RagdollRoot>().size(), 1u);
    GameObject* corpse = Taken<RagdollRoot>().front()->gameObject();
    engine::Transform* hips = corpse->transform()->Find("metarig/hips");
    ASSERT_NE(hips, nullptr);
    EXPECT_NE(hips->GetComponent<RagdollMark>(), nullptr) << "marked dead";
    EXPECT_EQ(hips->GetComponentInChildren<RagdollWakeUper>(), nullptr) << "no get-up";
    // Each body of the ragdoll is checked, not just the hips, since a bone left at rest would hold
    // the others back through the skeleton.
    for (engine::Rigidbody* bone : corpse->GetComponentsInChildren<engine::Rigidbody>()) {
        EXPECT_EQ(bone->velocity(), Vector3(6, 0, 0)) << bone->gameObject()->name();
        EXPECT_EQ(bone->gameObject()->layer(), kSmallDynamic) << bone->gameObject()->name();
    }
    EXPECT_EQ(hips->position(), Vector3(3, 0.6f, 0)) << "posed as the body stood";
}

TEST_F(NpcHealthTest, AWeakPlayerGetsAHealthPackForFourDrawsOfEleven) {
    // 20 of 100 counts as weak, while the next test shows that 26 of 100 does not. The two values
    // enclose the share of health at which the drop changes from health to money.
    player->Health->Max = 100.0f;
    player->Health->Current = 20.0f;
    constexpr int kills = 44;
    // The game's generator and a private one start from the same seed, so the loop below can
    // predict the drops. This holds as long as spawning and dying take no other draws from the
    // shared generator.
    engine::Random::InitState(7);
    engine::RandomGenerator expected(7);
    int packs = 0;
    for (int i = 0; i < kills; ++i) {
        // The upper bound is excluded, so the draw is 0 to 10 and four of the eleven values give a
        // pack. A pack costs a second draw for its size, which has to be replayed as well, or all
        // later predictions would be one draw off.
        if (expected.Range(0, 11) <= 3) {
            ++packs;
            (void)expected.Range(0, 3);
        }
    }
    for (int i = 0; i < kills; ++i) {
        Npc()->Die();
    }
    EXPECT_EQ(static_cast<int>(Taken<HealthMark>().size()), packs);
    // These two bounds keep the exact comparison honest: a seed that gave no packs, or a pack
    // every time, would not exercise both branches.
    EXPECT_GT(packs, 0);
    EXPECT_LT(packs, kills);
    EXPECT_TRUE(Taken<MoneyMark>().empty());
}

TEST_F(NpcHealthTest, AHealthyPlayerGetsMoneyBesideTheNpc) {
    player->Health->Max = 100.0f;
    player->Health->Current = 26.0f;
    HumanoidStatusNPC* npc = Npc({10, 0, 0});
    // The turn separates the NPC's own right from the world's x axis. After a yaw of 90 degrees
    // right points along -z, so the drop lands at (10, 0, 0) + (0, 0, -1).
    npc->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    npc->Die();
    ASSERT_EQ(Taken<MoneyMark>().size(), 1u);
    const Vector3 at = Taken<MoneyMark>().front()->transform()->position();
    EXPECT_LT((at - Vector3(10, 0, -1)).magnitude(), 1e-4f) << "at its position + right";

    // In a transformers game only a robot drops, and it drops energy.
    Create("Game")->AddComponent<GameManager>()->IsTransformersGame = true;
    // This NPC is no robot, so it drops nothing: the money count stays at the one from the first
    // death and no energy appears.
    Npc()->Die();
    EXPECT_EQ(Taken<MoneyMark>().size(), 1u);
    EXPECT_TRUE(Taken<EnergyMark>().empty());
}

TEST_F(NpcHealthTest, DrowningCostsTwelveAPassAndABossAHundredTimesMore) {
    struct Case {
        Faction faction;
        float lost;
    };
    for (const Case& c : {Case{Faction::Civilian, 6.0f}, Case{Faction::Boss, 600.0f}}) {
        HumanoidStatusNPC* npc = Npc();
        npc->Faction = c.faction;
        // The health is high enough for the boss to live through a loss of 600, so the full loss
        // can be read off instead of stopping at death.
        npc->Health->Max = npc->Health->Current = 5000.0f;
        // The second argument scales the damage: 12 x 0.5 = 6 for the civilian, and a hundred
        // times that, 600, for the boss.
        npc->Drowning(-1.5f, 0.5f);
        EXPECT_FLOAT_EQ(npc->Health->Current, 5000.0f - c.lost);
        EXPECT_TRUE(npc->IsInWater);
        EXPECT_FLOAT_EQ(npc->LastWaterHeight, -1.5f);
        pool->ReturnToPool(npc->gameObject());
    }
}

TEST_F(NpcHealthTest, AnArmouredNpcDriverTakesOnlyInstantDamage) {
    GameObject* riderTemplate = world().CreateTemplate("Rider");
    auto* riderHealth = riderTemplate->AddComponent<HumanoidStatusNPC>();
    // Init takes health and faction over from the rider's template, which is why the cases below
    // start at 80 and a hit of 30 that gets through leaves 50.
    riderHealth->Health->Max = riderHealth->Health->Current = 80.0f;
    riderHealth->Faction = Faction::Police;
    GameObject* seat = Create("Seat");
    auto* rider = seat->AddComponent<DummyDriver>();
    rider->DriverNPC = riderTemplate;
    struct Case {
        bool armoured;
        DamageType type;
        float left;
    };
    for (const Case& c :
         {Case{true, DamageType::Bullet, 80.0f}, Case{true, DamageType::Explosion, 80.0f},
          Case{true, DamageType::Instant, 50.0f}, Case{false, DamageType::Bullet, 50.0f}}) {
        auto* status = Create("DriverStatus")->AddComponent<DriverStatus>();
        // The second argument means the driver can be hurt, hence the negation. A new status for
        // each case keeps the damage of one from reaching the next.
        status->Init(seat, !c.armoured);
        EXPECT_EQ(status->Faction, Faction::Police);
        status->OnHit(c.type, nullptr, 30.0f, Vector3::zero, Vector3::forward, 0.0f);
        EXPECT_FLOAT_EQ(status->Health->Current, c.left) << static_cast<int>(c.type);
    }
    auto* status = Create("DriverStatus")->AddComponent<DriverStatus>();
    status->Init(seat, false);
    // Armour filters hits but does not stop a direct Die, which also has to reach the dummy driver
    // on the seat.
    status->Die();
    EXPECT_TRUE(rider->DriverDead) << "the rider dies at the wheel";
}

TEST_F(NpcHealthTest, ABodyPartScalesEveryHitButMelee) {
    HumanoidStatusNPC* npc = Npc();
    npc->Health->Max = npc->Health->Current = 1000.0f;
    // The head is a separate object tied to the NPC only by RerouteEntity, so any health the NPC
    // loses must have passed through it. With a factor of 2, a hit of 10 costs 20, but a melee hit
    // stays at 10.
    auto* head = Create("Head")->AddComponent<BodyPartDamageReciever>();
    head->RerouteEntity = npc;
    head->DamageCounter = 2.0f;
    struct Case {
        DamageType type;
        float lost;
    };
    for (const Case& c : {Case{DamageType::Bullet, 20.0f}, Case{DamageType::MeleeHit, 10.0f},
                          Case{DamageType::Explosion, 20.0f}}) {
        // The losses add up over the cases, so each one is measured from the health just before
        // its own hit.
        const float before = npc->Health->Current;
        head->OnHit(c.type, nullptr, 10.0f, Vector3::zero, Vector3::forward, 0.0f);
        EXPECT_FLOAT_EQ(before - npc->Health->Current, c.lost) << static_cast<int>(c.type);
    }
}

TEST_F(NpcHealthTest, ThePlayersKillsAreCountedByWeaponAndFaction) {
    auto* statistics = Create("Statistics")->AddComponent<StatisticsManager>();
    // A plain HitEntity as the killer shows that the counters look at who killed and not merely at
    // the death.
    auto* stranger = Create("Stranger")->AddComponent<HitEntity>();
    Npc()->Die(stranger);
    EXPECT_EQ(statistics->GetStatistics("CivilianFactionsKills"), 0) << "not the player's kill";
    Npc()->Die(player);
    HumanoidStatusNPC* gang = Npc();
    gang->Faction = Faction::Gang;
    gang->Die(player);
    EXPECT_EQ(statistics->GetStatistics("CivilianFactionsKills"), 1);
    EXPECT_EQ(statistics->GetStatistics("GangFactionsKills"), 1);
    // The weapon counter ignores the victim's faction, so it holds the civilian and the gang
    // member together; the stranger's kill is missing here too.
    EXPECT_EQ(statistics->GetStatistics("NoneWeaponHumanKills"), 2) << "bare-handed";
}

} // namespace
