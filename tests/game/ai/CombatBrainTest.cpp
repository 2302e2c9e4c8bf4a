// The combat brain's choices every 0.5 s: by temperament, the target it picks and what it keeps
// through the pool; and the driver's turn on the spot.

#include "game/npc/SmartHumanoidController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/RegistryRules.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/HitEntity.h"
#include "game/core/PoolManager.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/NPCLinks.h"
#include "tests/support/SceneFixture.h"

#include <cmath>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Type = BaseNPC::NPCControllerType;

// Standing only: the driver's turn is the test's concern, not the walk.
constexpr const char* kStandGraph = R"({
  "name": "Stand",
  "parameters": [ {"name": "Forward", "type": "Float"}, {"name": "Turn", "type": "Float"} ],
  "clips": [ {"name": "Idle", "length": 1.0, "loop": true} ],
  "layers": [ { "name": "Base Layer", "weight": 1, "stateMachine": {
    "defaultState": "Idle", "states": [ {"name": "Idle", "motion": "Idle"} ] } } ]
})";

// Shares one world across the helpers: a pool manager, a faction table and two controller
// templates. Take builds a gang NPC that knows both templates, Fight switches it to the smart one,
// and Someone supplies targets. Each test then adds targets, lets time run and reads the brain's
// choice back.
class CombatBrainTest : public testing_support::SceneFixture {
protected:
    CombatBrainTest() {
        RegistryRules::Install();
        // Components are added while the fixture is still being constructed, so the scope names
        // the world they belong to until the constructor ends.
        engine::World::ConstructionScope scope(world());
        pools = Create("Pools")->AddComponent<PoolManager>();
        auto* factions = Create("Factions")->AddComponent<FactionsManager>();
        // These relations decide who may be a target: a Civilian is hostile to the Gang and so a
        // valid enemy, while Police are its friends. Every NPC from Take is Gang, so changing a
        // row changes what the target tests mean.
        EXPECT_TRUE(factions->LoadFactionsTable(R"({"NpcRelations": [
            {"First": "Gang", "Second": "Civilian", "Relations": "Hostile"},
            {"First": "Civilian", "Second": "Gang", "Relations": "Hostile"},
            {"First": "Police", "Second": "Gang", "Relations": "Friendly"}]})"));
        // Both brains have the same class; an NPC tells them apart only by the Simple or Smart key
        // that Take gives them. Only the smart one gets an animation controller.
        quiet = Create("Brain/Quiet")->AddComponent<SmartHumanoidController>();
        GameObject* brainObject = Create("Brain/Smart");
        smart = brainObject->AddComponent<SmartHumanoidController>();
        smart->AnimationController = brainObject->AddComponent<SmartHumanoidAnimationController>();
    }
    ~CombatBrainTest() override { RegistryRules::Uninstall(); }

    // Builds a new template per call, a Gang NPC at 100 of 100 health with the given temperament
    // and a 2 s sprint, and returns the pool's NPC made from it. Tests change health on the
    // returned NPC, not on the template.
    HumanoidNPC* Take(ActionType temperament, const Vector3& at) {
        GameObject* npcTemplate = Create("Gangster");
        auto* root = npcTemplate->AddComponent<HumanoidNPC>();
        root->Controllers = {{Type::Simple, quiet}, {Type::Smart, smart}};
        auto* links = npcTemplate->AddComponent<SpecificNPCLinks>();
        links->SmartActionType = temperament;
        links->SmartSprintTime = 2.0f;
        root->SpecificNpcLinks = links;
        auto* status = npcTemplate->AddComponent<BaseStatusNPC>();
        status->Faction = Faction::Gang;
        status->Health->Max = 100.0f;
        status->Health->Current = 100.0f;
        root->StatusNpc = status;
        // Switched off before the pool takes it, so that the template does not act in the scene
        // beside the NPC under test.
        npcTemplate->SetActive(false);
        HumanoidNPC* npc = pools->GetFromPool(root, at, engine::Quaternion::identity);
        return npc;
    }
    // ChangeController hands back a general controller, so the cast gives null if the Smart entry
    // is of another class. Targets can be added only once this has returned a brain.
    static SmartHumanoidController* Fight(HumanoidNPC* npc) {
        return dynamic_cast<SmartHumanoidController*>(npc->ChangeController(Type::Smart));
    }
    // Creates a bare target with a faction and no collider; tests hand it to the brain directly
    // instead of having it seen. The default Civilian is hostile to the Gang, so a target is a
    // valid enemy unless a test says otherwise.
    HitEntity* Someone(const char* name, const Vector3& at, Faction faction = Faction::Civilian) {
        GameObject* object = Create(name);
        object->transform()->SetPosition(at);
        auto* entity = object->AddComponent<HitEntity>();
        entity->Faction = faction;
        return entity;
    }

    PoolManager* pools = nullptr;
    SmartHumanoidController* quiet = nullptr;
    SmartHumanoidController* smart = nullptr;
};

// With a maximum of 100, health points equal percent: 31 still fights, while exactly 30 already
// flees, so the limit itself belongs to flight.
TEST_F(CombatBrainTest, ANeutralFightsAbove30PercentAndFleesAtIt) {
    struct Case {
        float health;
        ActionState state;
    };
    for (const Case& c : {Case{31.0f, ActionState::Enemy}, Case{30.0f, ActionState::RunOut}}) {
        HumanoidNPC* npc = Take(ActionType::Neutral, {0, 0, 0});
        npc->StatusNpc->Health->Current = c.health;
        SmartHumanoidController* brain = Fight(npc);
        ASSERT_NE(brain, nullptr);
        brain->AddPersonalTarget(Someone("Rival", {0, 0, 10}));
        // Just longer than the 0.5 s between choices, so at least one choice has been made before
        // the state is read.
        RunFor(0.6f);
        EXPECT_EQ(brain->CurrentActionState(), c.state) << c.health;
        // Gives the brain back before the next case. A reused brain keeps its personal targets, so
        // the second case may still know the first Rival; that changes nothing here, as both stand
        // at the same spot and only the state is compared.
        npc->DeInit();
    }
}

TEST_F(CombatBrainTest, ACowardSprintsAwayForItsSprintTimeThenRuns) {
    HumanoidNPC* npc = Take(ActionType::Coward, {0, 0, 0});
    SmartHumanoidController* brain = Fight(npc);
    brain->AddPersonalTarget(Someone("Rival", {0, 0, 10}));
    RunFor(0.6f);
    EXPECT_EQ(brain->CurrentActionState(), ActionState::RunOut) << "at once, at full health";
    EXPECT_TRUE(brain->MoveToDestination());
    // While the sprint lasts, the speed is 2.5 times RunSpeed, not a separate fixed value.
    EXPECT_FLOAT_EQ(brain->MoveSpeed(), 2.5f * brain->RunSpeed);
    // The sprint was already on at the check above, so another 2 s outlasts the 2 s that Take sets
    // in SmartSprintTime. Changing that value means changing this wait.
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(brain->MoveSpeed(), brain->RunSpeed) << "after 2 s";
}

TEST_F(CombatBrainTest, AnAgressiveOneFightsAtAnyHealth) {
    HumanoidNPC* npc = Take(ActionType::Agressive, {0, 0, 0});
    // 5 of 100 is far below the 30 percent at which a neutral NPC would flee, so only the
    // temperament can explain the fight.
    npc->StatusNpc->Health->Current = 5.0f;
    SmartHumanoidController* brain = Fight(npc);
    brain->AddPersonalTarget(Someone("Rival", {0, 0, 10}));
    RunFor(0.6f);
    EXPECT_EQ(brain->CurrentActionState(), ActionState::Enemy);
}

// Two separate fights: the first sets a personal target at 30 m against a sight target at 5 m, the
// second compares two sight targets at the same range.
TEST_F(CombatBrainTest, AGrudgeBeatsANearerSightTargetAndOfEqualRangesTheLaterWins) {
    HumanoidNPC* npc = Take(ActionType::Agressive, {0, 0, 0});
    SmartHumanoidController* brain = Fight(npc);
    HitEntity* near = Someone("Near", {0, 0, 5});
    HitEntity* grudge = Someone("Grudge", {0, 0, 30});
    brain->AddTarget(near, false);
    brain->AddPersonalTarget(grudge);
    RunFor(0.6f);
    EXPECT_EQ(brain->EnemyTarget(), grudge);

    // The second NPC stands at x = 50 with targets of its own. First, at z = 8, and Later, at x =
    // 58, are both exactly 8 m away, so only the order of adding can decide.
    HumanoidNPC* other = Take(ActionType::Agressive, {50, 0, 0});
    SmartHumanoidController* second = Fight(other);
    HitEntity* first = Someone("First", {50, 0, 8});
    HitEntity* later = Someone("Later", {58, 0, 0});
    second->AddTarget(first, false);
    second->AddTarget(later, false);
    RunFor(0.6f);
    EXPECT_EQ(second->EnemyTarget(), later);
}

// The checks follow the adds with no time run between them, so a friend must be refused at once
// and not merely passed over at the next choice.
TEST_F(CombatBrainTest, FriendsAndItsOwnHealthAreNeverTargets) {
    HumanoidNPC* npc = Take(ActionType::Agressive, {0, 0, 0});
    SmartHumanoidController* brain = Fight(npc);
    HitEntity* cop = Someone("Cop", {0, 0, 5}, Faction::Police);
    brain->AddTarget(cop, false);
    // The friend is offered as a grudge as well as by sight, since the two kinds are added by
    // different calls and both must refuse it.
    brain->AddPersonalTarget(cop);
    // An NPC's status is itself a HitEntity, so nothing in the types stops a brain from being
    // given its own body as a target.
    brain->AddTarget(npc->StatusNpc.get(), false);
    EXPECT_FALSE(brain->HasTarget(cop));
    EXPECT_FALSE(brain->HasTarget(npc->StatusNpc.get()));
}

TEST_F(CombatBrainTest, AReusedBrainKeepsItsGrudgesButNotWhatItSaw) {
    HumanoidNPC* npc = Take(ActionType::Agressive, {0, 0, 0});
    SmartHumanoidController* brain = Fight(npc);
    HitEntity* grudge = Someone("Grudge", {0, 0, 30});
    HitEntity* seen = Someone("Seen", {0, 0, 5});
    brain->AddPersonalTarget(grudge);
    brain->AddTarget(seen, false);
    // Returns the NPC and its brain to the pool. The pointer stays usable because a pooled brain
    // is kept and not destroyed, which is what lets the checks below compare it.
    npc->DeInit();
    ASSERT_FALSE(brain->IsInited());
    HumanoidNPC* next = Take(ActionType::Agressive, {10, 0, 0});
    // The new NPC must receive the very same brain; with a different one, the two checks below
    // would say nothing about what is kept through the pool.
    EXPECT_EQ(Fight(next), brain) << "the same pooled brain";
    EXPECT_TRUE(brain->HasPersonalTarget(grudge));
    EXPECT_FALSE(brain->HasTarget(seen));
}

TEST_F(CombatBrainTest, WithEveryTargetGoneItSearchesThenReturnsToItsQuietBrain) {
    HumanoidNPC* npc = Take(ActionType::Agressive, {0, 0, 0});
    SmartHumanoidController* brain = Fight(npc);
    HitEntity* rival = Someone("Rival", {0, 0, 10});
    brain->AddPersonalTarget(rival);
    brain->InitBackToDummyLogic();
    RunFor(0.6f);
    ASSERT_EQ(brain->EnemyTarget(), rival);
    // Hidden, not destroyed: the pointer stays valid, yet the brain must treat an inactive target
    // as gone.
    rival->gameObject()->SetActive(false);
    // One tick runs the 0.5 s timer down, then 3 s of searching.
    RunFor(3.0f);
    EXPECT_EQ(npc->CurrentControllerType(), Type::Smart) << "still searching";
    // Brings the time since the rival vanished to 4.5 s, past the rest of the timer and the 3 s
    // search, which end by about 3.5 s. The check before it, at 3.0 s, falls inside the search.
    RunFor(1.5f);
    EXPECT_EQ(npc->CurrentControllerType(), Type::Simple) << "back to the quiet brain";
    EXPECT_FALSE(brain->IsInited());
}

// One angle on each side of the 100 degree limit. The body keeps its default rotation, facing +z,
// so the angle of the look point is also the angle it would have to turn.
TEST_F(CombatBrainTest, AStandingNpcTurnsOnTheSpotOnlyForALookPointBeyond100Degrees) {
    for (const float degrees : {90.0f, 120.0f}) {
        GameObject* object = Create("Body");
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(
            engine::AnimatorControllerLoader::FromJson(kStandGraph));
        auto* npc = object->AddComponent<HumanoidNPC>();
        npc->NPCAnimator = animator;
        auto* driver = Create("Driver")->AddComponent<SmartHumanoidAnimationController>();
        driver->Init(npc);
        const float radians = degrees * 3.14159265f / 180.0f;
        SmartHumanoidAnimationController::Input input;
        // Puts the look point 10 m away on a circle around the body: 90 degrees gives (10, 0, 0),
        // and 120 gives about (8.7, 0, -5), partly behind it. CamMove is left alone, so the body
        // is standing.
        input.LookPos = Vector3(std::sin(radians), 0.0f, std::cos(radians)) * 10.0f;
        driver->Move(input);
        EXPECT_EQ(driver->TurnAmount() != 0.0f, degrees > 100.0f) << degrees;
        // In radians, as the move's own turn: no spin.
        EXPECT_LT(std::fabs(driver->TurnAmount()), 3.2f) << degrees;
        driver->DeInit();
    }
}

TEST_F(CombatBrainTest, WithNoMoveOnTheGroundTheDriverHoldsTheBodyStillOnHighFriction) {
    GameObject* ground = Create("Ground");
    // The box is 1 m high and centred at -0.5, so its top lies at y = 0, exactly where the body
    // stands.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
    GameObject* object = Create("Body");
    object->transform()->SetPosition({0, 0.0f, 0});
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimatorControllerLoader::FromJson(kStandGraph));
    auto* body = object->AddComponent<engine::Rigidbody>();
    GameObject* model = Create("Model");
    // The capsule sits on a child model that is handed over as RootModel, so the driver has to
    // find the collider there and not on the body's own object.
    model->transform()->SetParent(object->transform(), false);
    auto* capsule = model->AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter({0, 0.9f, 0});
    auto* npc = object->AddComponent<HumanoidNPC>();
    npc->NPCAnimator = animator;
    npc->NPCRigidbody = body;
    npc->RootModel = model;
    auto* driver = Create("Driver")->AddComponent<SmartHumanoidAnimationController>();
    driver->GroundLayerMask = 1; // Default: the ground's layer
    // Two separate materials, because the checks below compare pointers to tell which one is on
    // the capsule.
    driver->HighFrictionMaterial = std::make_shared<engine::PhysicMaterial>();
    driver->ZeroFrictionMaterial = std::make_shared<engine::PhysicMaterial>();
    driver->Init(npc);
    // Gives the body a slide to lose: without a starting speed, the zero velocity checked below
    // would prove nothing.
    body->SetVelocity({2, 0, 1});
    SmartHumanoidAnimationController::Input input;
    input.LookPos = Vector3(0, 0, 10);
    driver->Move(input);
    EXPECT_TRUE(driver->OnGround());
    EXPECT_EQ(capsule->sharedMaterial(), driver->HighFrictionMaterial);
    EXPECT_EQ(body->velocity(), Vector3::zero) << "no slide";
    // Any camera move counts as walking, and the driver must then swap to the zero friction
    // material so that the capsule does not stick to the ground.
    input.CamMove = Vector3(0, 0, 1);
    driver->Move(input);
    EXPECT_EQ(capsule->sharedMaterial(), driver->ZeroFrictionMaterial) << "walking";
    driver->DeInit();
    // The capsule had no material before Init, so null here means that DeInit put the collider
    // back as it was.
    EXPECT_EQ(capsule->sharedMaterial(), nullptr);
}

TEST_F(CombatBrainTest, ARobotSeesAPlayerOrRobotColliderWithin5mAhead) {
    // The mask is installed for the whole class, not for one driver. The value 1 selects layer 0,
    // where the walls stay since no layer is set on them.
    SmartHumanoidAnimationController::InstallShootingLayerMask([] { return 1; });
    struct Case {
        const char* tag;
        float ahead;
        bool seen;
    };
    // The first two cases show both accepted tags, the third that nearness alone is not enough,
    // and the last that the tag alone is not enough.
    for (const Case& c : {Case{"Player", 4.0f, true}, Case{"Robot", 4.0f, true},
                          Case{"Untagged", 4.0f, false}, Case{"Player", 6.0f, false}}) {
        GameObject* wall = Create("Wall");
        wall->SetTag(c.tag);
        wall->transform()->SetPosition({0, 3, c.ahead});
        // The box is 0.5 m deep, so its near face is at 3.75 m or 5.75 m, clearly on either side
        // of the 5 m limit.
        wall->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 0.5f});
        GameObject* object = Create("Driver");
        object->SetTag("Robot");
        auto* driver = object->AddComponent<SmartHumanoidAnimationController>();
        // The driver looks ahead during its own update, so a step must pass before the result can
        // be read.
        Step();
        EXPECT_EQ(driver->HasRobotInFront(), c.seen) << c.tag << " " << c.ahead;
        // Both objects go, and a step follows, so that a wall from one case cannot be seen by the
        // driver of the next.
        engine::Object::Destroy(wall);
        engine::Object::Destroy(object);
        Step();
    }
    // Removes the shared mask again so that it does not reach tests that run later.
    SmartHumanoidAnimationController::InstallShootingLayerMask(nullptr);
}

} // namespace
