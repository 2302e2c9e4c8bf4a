// The entity registry with the game's rules: kill reports, area alarms, look-ups and the
// clean-up around a point.

#include "game/ai/RegistryRules.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/HitEntity.h"
#include "game/characters/LevelManager.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/RagdollStatus.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/EntityManager.h"
#include "game/npc/NPCLinks.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/npc/SmartHumanoidController.h"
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

// An NPC that remembers who alarmed it.
class WatchfulNPC : public BaseStatusNPC {
public:
    // Records the disturber first and then passes the alarm on, so the NPC still reacts as an
    // ordinary one does.
    void OnStatusAlarm(HitEntity* disturber) override {
        alarms.push_back(disturber);
        BaseStatusNPC::OnStatusAlarm(disturber);
    }
    // One entry for each call, in order of arrival and with repeats kept, so the size is the
    // number of alarms. The pointers are not owned.
    std::vector<HitEntity*> alarms;
};

// Sets up the managers the rules work with, a registered player, and helpers that build NPCs and
// plain entities. Preferences, reset stages and the installed rules are reached through static
// calls, so the constructor clears or installs them and the destructor removes the rules and
// resets the preferences for the next test.
class RegistryRulesTest : public testing_support::SceneFixture {
protected:
    RegistryRulesTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        RegistryRules::Install();
        engine::World::ConstructionScope scope(world());
        pool = Create("Pools")->AddComponent<PoolManager>();
        Create("Info")->AddComponent<PlayerInfoManager>();
        Create("Levels")->AddComponent<LevelManager>();
        factions = Create("Factions")->AddComponent<FactionsManager>();
        // Police and civilians become friends here, which the area alarm test depends on. This is
        // an EXPECT because the ASSERT macros of GoogleTest cannot be used in a constructor.
        EXPECT_TRUE(factions->LoadFactionsTable(R"({"NpcRelations": [
            {"First": "Police", "Second": "Civilian", "Relations": "Friendly"}]})"));
        player = Create("Robot")->AddComponent<Player>();
        player->Faction = Faction::Player;
        players = Create("Players")->AddComponent<PlayerManager>();
        players->Player = player;
        players->PlayerSignlineMask = 1 << 0;
        Create("Interactions")->AddComponent<PlayerInteractionsManager>();
        // Two separate steps: the first enters the player among the entities, the second makes it
        // the one that Player() returns.
        EntityManager::Instance().Register(player, player);
        EntityManager::Instance().RegisterPlayer(player);
    }
    ~RegistryRulesTest() override {
        RegistryRules::Uninstall();
        engine::PlayerPrefs::Reset();
    }

    // Builds an NPC at the given place with a combat brain and a temperament. Init comes last,
    // after the faction, the controllers and the links have been filled in.
    WatchfulNPC* Npc(const char* name, Faction faction, ActionType temperament,
                     const Vector3& position) {
        GameObject* object = Create(name);
        object->transform()->SetPosition(position);
        auto* root = object->AddComponent<BaseNPC>();
        root->Controllers = {{BaseNPC::NPCControllerType::Smart, SmartBrain()}};
        root->SpecificNpcLinks = object->AddComponent<SpecificNPCLinks>();
        root->SpecificNpcLinks->SmartActionType = temperament;
        auto* npc = object->AddComponent<WatchfulNPC>();
        npc->Faction = faction;
        npc->Init();
        return npc;
    }

    // The combat brain template every NPC here takes when alarmed.
    SmartHumanoidController* SmartBrain() {
        // Made on first use and then shared, so the NPCs of one test all refer to the same brain
        // template.
        if (smartBrain == nullptr) {
            smartBrain = Create("Brain/Smart")->AddComponent<SmartHumanoidController>();
        }
        return smartBrain;
    }

    // A plain entity that is neither an NPC nor a vehicle. Initialization puts it in the registry,
    // so callers can move it afterwards and look-ups still find it at its new place. It also
    // serves as a bystander or a knocked-down body.
    HitEntity* Attacker(const char* name, Faction faction) {
        auto* entity = Create(name)->AddComponent<HitEntity>();
        entity->Faction = faction;
        entity->Initialization(true, true);
        return entity;
    }

    int Experience() const {
        // A running total; a test has to compare it before and after an action.
        return PlayerInfoManager::Instance()->GetInfoValue(PlayerInfoType::Experience);
    }

    PoolManager* pool = nullptr;
    FactionsManager* factions = nullptr;
    Player* player = nullptr;
    PlayerManager* players = nullptr;
    SmartHumanoidController* smartBrain = nullptr;
};

TEST_F(RegistryRulesTest, OneAttackersAlarmsComeAtMostEveryTwoSeconds) {
    // The victim is bold and the bystander is a coward, so the bystander is alarmed although it is
    // no friend of the victim.
    WatchfulNPC* victim = Npc("Victim", Faction::Gang, ActionType::Agressive, {0, 0, 0});
    WatchfulNPC* bystander = Npc("Bystander", Faction::Civilian, ActionType::Coward, {5, 0, 0});
    HitEntity* attacker = Attacker("Attacker", Faction::Rednecks);
    const auto hit = [&] {
        victim->OnHit(DamageType::Bullet, attacker, 1.0f, Vector3::zero, Vector3::forward, 0.0f);
    };
    hit();
    EXPECT_EQ(bystander->alarms.size(), 1u) << "the first alarm always passes";
    RunFor(1.5f);
    hit();
    EXPECT_EQ(bystander->alarms.size(), 1u) << "1.5 s later: dropped";
    // 1.5 + 0.5 = 2 s after the first alarm, but just 0.5 s after the dropped one. The third hit
    // passes, so a dropped alarm does not start the interval again.
    RunFor(0.5f);
    hit();
    EXPECT_EQ(bystander->alarms.size(), 2u) << "2 s after the first";
    // Stops the test here if nothing was recorded, because back() on an empty vector is undefined.
    ASSERT_FALSE(bystander->alarms.empty());
    EXPECT_EQ(bystander->alarms.back(), attacker);
}

// One NPC of the area alarm test. The last field is a count and not a flag, because a single alarm
// can reach the same NPC twice, as the police friend's row expects.
struct AlarmCase {
    const char* name;
    Faction faction;
    ActionType temperament;
    Vector3 position;
    std::size_t alarms;
};

// The victim is a cowardly civilian at the origin, where the player stands; the police are
// friends of civilians.
TEST_F(RegistryRulesTest, WhoAnAreaAlarmReachesAndHowOften) {
    // Stands across the line from the origin to the coward at z = -15. That NPC is within range,
    // so the wall is what keeps the alarm from it.
    GameObject* wall = Create("Wall");
    wall->transform()->SetPosition({0, 0, -10});
    wall->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 1});
    WatchfulNPC* victim = Npc("Victim", Faction::Civilian, ActionType::Coward, {0, 0, 0});
    // Friends of the victim are alarmed whatever their temperament, strangers when they are
    // cowards, and the player's side not at all. A distance of exactly 20 still counts as within
    // range, while 20.5 does not.
    const std::vector<AlarmCase> cases = {
        {"police friend", Faction::Police, ActionType::Neutral, {3, 0, 0}, 2},
        {"civilian friend", Faction::Civilian, ActionType::Agressive, {0, 0, 4}, 1},
        {"cowardly stranger", Faction::Gang, ActionType::Coward, {-4, 0, 0}, 1},
        {"bold stranger", Faction::Gang, ActionType::Agressive, {4, 0, 4}, 0},
        {"coward at the range", Faction::Gang, ActionType::Coward, {20, 0, 0}, 1},
        {"coward beyond it", Faction::Gang, ActionType::Coward, {-20.5f, 0, 0}, 0},
        {"coward behind a wall", Faction::Gang, ActionType::Coward, {0, 0, -15}, 0},
        {"player's side", Faction::Player, ActionType::Coward, {2, 0, 2}, 0},
    };
    std::vector<WatchfulNPC*> npcs;
    for (const AlarmCase& c : cases) {
        npcs.push_back(Npc(c.name, c.faction, c.temperament, c.position));
    }
    HitEntity* attacker = Attacker("Attacker", Faction::Rednecks);
    EntityManager::Instance().OverallAlarm(attacker, victim, Vector3::zero,
                                           BaseStatusNPC::AlarmShoutRange);
    EXPECT_EQ(victim->alarms.size(), 1u) << "the victim only as a coward";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The NPCs were added in the order of the table, so the same index gives an NPC and its
        // expected count.
        EXPECT_EQ(npcs[i]->alarms.size(), cases[i].alarms) << cases[i].name;
    }

    // The disturber itself is never alarmed, though it stands among them.
    WatchfulNPC* cowardlyAttacker =
        Npc("Cowardly attacker", Faction::Gang, ActionType::Coward, {1, 0, 1});
    // By the rules of the table a Gang coward about 1.4 from the centre would be alarmed, so the
    // empty list shows that the disturber is passed over.
    EntityManager::Instance().OverallAlarm(cowardlyAttacker, victim, Vector3::zero, 20.0f);
    EXPECT_TRUE(cowardlyAttacker->alarms.empty());
}

// One kill and its expected results. The last field is how often the player kill event fires for
// it.
struct KillCase {
    const char* name;
    bool byPlayer;
    bool friendly;
    int experience;
    int callbacks;
};

TEST_F(RegistryRulesTest, KillsReportExperienceAndThePlayersKills) {
    // Raises the Mafia's relations with the player so that a Mafia NPC counts as a friend. The
    // Gang's are left alone, and its NPCs serve as foes.
    factions->ChangePlayerRelations(Faction::Mafia, 20.0f);
    HitEntity* stranger = Attacker("Stranger", Faction::Gang);
    int callbacks = 0;
    std::vector<HitEntity*> reported;
    EntityManager::Instance().PlayerKillEvent.Add([&](HitEntity* killed) {
        ++callbacks;
        reported.push_back(killed);
    });
    GameObject* npcTemplate = world().CreateTemplate("Npc");
    // The fraction is dropped when experience is granted: 150.7 gives 150.
    npcTemplate->AddComponent<BaseStatusNPC>()->ExperienceForAKill = 150.7f;
    for (const KillCase& c : {KillCase{"a foe by the player", true, false, 150, 1},
                              KillCase{"a friend by the player", true, true, 0, 1},
                              KillCase{"a foe by another", false, false, 0, 0}}) {
        // Each round gets the same NPC back from the pool, so its faction has to be set anew every
        // time.
        auto* npc = pool->GetFromPool<BaseStatusNPC>(npcTemplate);
        npc->Faction = c.friendly ? Faction::Mafia : Faction::Gang;
        // Read just before the kill, because experience from earlier rounds stays in the total.
        const int before = Experience();
        callbacks = 0;
        npc->Die(c.byPlayer ? static_cast<HitEntity*>(player) : stranger);
        EXPECT_EQ(Experience() - before, c.experience) << c.name;
        EXPECT_EQ(callbacks, c.callbacks) << c.name;
        // The killed mark is kept while the NPC lies in its pool and is cleared when it is taken
        // out again, as the second half of the round checks.
        EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(npc)) << c.name;
        EXPECT_FALSE(npc->gameObject()->activeSelf()) << c.name << ": back in its pool";

        auto* again = pool->GetFromPool<BaseStatusNPC>(npcTemplate);
        ASSERT_EQ(again, npc) << "the same NPC comes out of the pool";
        EXPECT_FALSE(EntityManager::Instance().EntityWasKilled(again)) << c.name;
        // Puts the NPC back so that the next round can take it again.
        pool->ReturnToPool(again->gameObject());
    }
}

TEST_F(RegistryRulesTest, FindTakesTheStrictlyNearestAndTheFirstOfATie) {
    EntityManager& registry = EntityManager::Instance();
    // Far from the player at the origin, so within the radius of 3 there are just the entities
    // this test places.
    const Vector3 from(100, 0, 0);
    HitEntity* atRadius = Attacker("At the radius", Faction::Gang);
    atRadius->transform()->SetPosition(from + Vector3(0, 0, 3));
    EXPECT_EQ(registry.Find(from, 3.0f, "Player"), nullptr) << "exactly r away is outside";
    HitEntity* first = Attacker("First", Faction::Gang);
    first->transform()->SetPosition(from + Vector3(2, 0, 0));
    // First and second are both exactly 2 away, on opposite sides, so the order of registration
    // decides between them.
    HitEntity* second = Attacker("Second", Faction::Gang);
    second->transform()->SetPosition(from + Vector3(-2, 0, 0));
    EXPECT_EQ(registry.Find(from, 3.0f, "Player"), first);
    // Takes the entity out of the registry. The initialization that follows enters it again behind
    // the second one, and the tie turns round.
    registry.OnDeath(first);
    first->Initialization(false, true);
    EXPECT_EQ(registry.Find(from, 3.0f, "Player"), second) << "registered again: now the later";
    EXPECT_EQ(registry.Player(), player);
    player->SetRemote(true);
    EXPECT_EQ(registry.Player(), nullptr) << "a remote body is never the player";
}

TEST_F(RegistryRulesTest, ClearingAroundAPointPoolsEnemiesAndEndsTheFarRagdollsLater) {
    GameObject* npcTemplate = world().CreateTemplate("Npc");
    npcTemplate->AddComponent<BaseStatusNPC>();
    GameObject* carTemplate = world().CreateTemplate("Car");
    // The health entity sits on a child of the car, so the test can tell whether the whole car
    // goes back to the pool or just the part with the status.
    GameObject* carStatus = GameObject::Create("Status", *carTemplate->scene());
    carStatus->transform()->SetParent(carTemplate->transform());
    carStatus->AddComponent<VehicleStatus>();
    GameObject* ragdollTemplate = world().CreateTemplate("Ragdoll");
    ragdollTemplate->AddComponent<RagdollStatus>();
    GameObject* wakeUperTemplate = world().CreateTemplate("RagdollWakeUper");
    wakeUperTemplate->AddComponent<RagdollWakeUper>();

    // Takes a copy from the pool at a given place. A copy with a vehicle status is initialized by
    // hand here; for other templates the search finds none and the step is skipped.
    const auto take = [&](GameObject* prefab, const Vector3& position) {
        GameObject* object = pool->GetFromPool(prefab, position, engine::Quaternion::identity);
        if (auto* status = object->GetComponentInChildren<VehicleStatus>()) {
            status->Initialization(true, true);
        }
        return object;
    };
    // The radius below is 260, so this NPC at 259 is just inside and the next one at 261 is just
    // outside.
    GameObject* nearNpc = take(npcTemplate, {0, 0, 259});
    GameObject* farNpc = take(npcTemplate, {0, 0, 261});
    GameObject* car = take(carTemplate, {-250, 0, 0});
    HitEntity* other = Attacker("Other kind", Faction::Gang);
    other->transform()->SetPosition({10, 0, 0});

    // A knocked-down body lying as a ragdoll, its controller under the hips.
    const auto lay = [&](const Vector3& position) {
        // The body is not moved; just the ragdoll is placed. Both bodies therefore stand at the
        // same spot, and the different outcomes come from where the ragdolls lie.
        HitEntity* body = Attacker("Body", Faction::Civilian);
        GameObject* ragdoll = take(ragdollTemplate, position);
        auto* controller = pool->GetFromPool<RagdollWakeUper>(wakeUperTemplate);
        controller->transform()->SetParent(ragdoll->transform(), false);
        controller->Init(body->gameObject(), 100.0f, 50.0f, {}, Faction::Civilian);
        body->gameObject()->SetActive(false);
        return controller;
    };
    RagdollWakeUper* nearRagdoll = lay({100, 0, 0});
    RagdollWakeUper* farRagdoll = lay({300, 0, 0});
    // Fetched before the clean-up, because the controller goes back to its pool and the body's
    // death must still be checked afterwards.
    auto* farBody = dynamic_cast<HitEntity*>(farRagdoll->mainHitEntity.get());
    ASSERT_NE(farBody, nullptr);

    EntityManager::Instance().ReturnToPoolAllEnemiesAroundPoint(Vector3::zero, 260.0f);
    EXPECT_FALSE(nearNpc->activeSelf()) << "an NPC within the radius goes at once";
    EXPECT_FALSE(car->activeSelf()) << "a vehicle by its health entity's parent";
    EXPECT_TRUE(farNpc->activeSelf());
    EXPECT_TRUE(other->gameObject()->activeSelf()) << "other kinds stay";
    EXPECT_TRUE(farRagdoll->gameObject()->activeSelf()) << "a far ragdoll ends only later";

    // The checks come at 0.1 and 0.25 s after the call, so the far ragdoll has to end between
    // those two times.
    RunFor(0.1f);
    EXPECT_TRUE(farRagdoll->gameObject()->activeSelf());
    RunFor(0.15f);
    EXPECT_FALSE(farRagdoll->gameObject()->activeSelf()) << "its controller went back";
    EXPECT_TRUE(farBody->Dead) << "ended as dead, with the died callbacks";
    EXPECT_TRUE(nearRagdoll->gameObject()->activeSelf()) << "ragdolls near the point stay";
    // The near controller still holds its knocked-down body, so that ragdoll was not ended either.
    EXPECT_TRUE(nearRagdoll->mainObject);
}

} // namespace
