// The quiet brains: standing or walking to a point by root motion, the front sensor, and the
// hand-over to the combat brain on a hit.

#include "game/ai/SimpleHumanoidController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/ai/RegistryRules.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/core/PoolManager.h"
#include "game/npc/DummyNPCSensor.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "tests/support/SceneFixture.h"

#include <cmath>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Player;
using Type = BaseNPC::NPCControllerType;

// Idle, or walking at 1.4 m/s by root motion while "Walk" is set.
constexpr const char* kQuietGraph = R"({
  "name": "Quiet",
  "parameters": [ {"name": "Walk", "type": "Bool"} ],
  "clips": [ {"name": "Idle", "length": 1.0, "loop": true},
             {"name": "Walk", "length": 1.0, "loop": true,
              "rootMotion": {"velocity": [0, 0, 1.4]}} ],
  "layers": [ { "name": "Base Layer", "weight": 1, "stateMachine": {
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "motion": "Idle", "transitions": [ {"to": "Walk",
        "conditions": [ {"parameter": "Walk", "mode": "If"} ], "hasExitTime": false,
        "duration": 0.0} ]},
      {"name": "Walk", "motion": "Walk", "transitions": [ {"to": "Idle",
        "conditions": [ {"parameter": "Walk", "mode": "IfNot"} ], "hasExitTime": false,
        "duration": 0.0} ]} ] } } ]
})";

class QuietBrainsTest : public testing_support::SceneFixture {
protected:
    QuietBrainsTest() {
        RegistryRules::Install();
        engine::World::ConstructionScope scope(world());
        Create("Pools")->AddComponent<PoolManager>();
        player = Create("Robot")->AddComponent<Player>();
        Create("Players")->AddComponent<PlayerManager>()->Player = player;
        GameObject* brainTemplate = Create("Brain/Simple");
        simple = brainTemplate->AddComponent<SimpleHumanoidController>();
        GameObject* front = Create("Front");
        front->transform()->SetParent(brainTemplate->transform(), false);
        simple->ObstacleSensor = front->AddComponent<DummyNPCSensor>();
        smart = Create("Brain/Smart")->AddComponent<SmartHumanoidController>();
    }
    ~QuietBrainsTest() override { RegistryRules::Uninstall(); }

    HumanoidNPC* Npc(const Vector3& at) {
        GameObject* object = Create("Pedestrian");
        object->transform()->SetPosition(at);
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(
            engine::AnimatorControllerLoader::FromJson(kQuietGraph));
        animator->SetApplyRootMotion(true);
        auto* root = object->AddComponent<HumanoidNPC>();
        root->NPCAnimator = animator;
        root->Controllers = {{Type::Simple, simple}, {Type::Smart, smart}};
        object->AddComponent<BaseStatusNPC>();
        root->Init();
        return root;
    }
    static SimpleHumanoidController* Brain(HumanoidNPC* npc) {
        return dynamic_cast<SimpleHumanoidController*>(npc->CurrentController());
    }

    Player* player = nullptr;
    SimpleHumanoidController* simple = nullptr;
    SmartHumanoidController* smart = nullptr;
};

TEST_F(QuietBrainsTest, AStandingNpcNeitherTurnsNorWalks) {
    HumanoidNPC* npc = Npc({2, 0, 3});
    SimpleHumanoidController* brain = Brain(npc);
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->MovePoint, Vector3(2, 0, 3)) << "its own position";
    const engine::Quaternion start = npc->transform()->rotation();
    RunFor(1.0f);
    EXPECT_FALSE(brain->IsMoving());
    EXPECT_EQ(npc->transform()->rotation(), start) << "no turn towards its own feet";
    brain->SetMovePoint({2, 0, 13});
    RunFor(0.2f);
    EXPECT_EQ(npc->transform()->rotation(), start) << "facing its point: no turn";
}

TEST_F(QuietBrainsTest, AWalkerTurnsToItsPointWalksThereAndStopsWithinTheStoppingDistance) {
    HumanoidNPC* npc = Npc({0, 0, 0});
    SimpleHumanoidController* brain = Brain(npc);
    brain->MoveToPoint({6, 0, 0});
    RunFor(8.0f);
    const Vector3 at = npc->transform()->position();
    EXPECT_NEAR(at.x, 6.0f, 1.1f);
    EXPECT_LE(Vector3::Distance(at, {6, 0, 0}), 1.05f) << "stopped within 1 m";
    EXPECT_FALSE(brain->IsMoving());
    EXPECT_FALSE(npc->NPCAnimator->GetBool("Walk"));
    EXPECT_GT(npc->transform()->forward().x, 0.9f) << "facing the point";
}

TEST_F(QuietBrainsTest, SomethingInFrontHoldsTheWalkerForASecond) {
    HumanoidNPC* npc = Npc({0, 0, 0});
    SimpleHumanoidController* brain = Brain(npc);
    brain->MoveToPoint({0, 0, 20});
    RunFor(0.5f);
    ASSERT_TRUE(brain->IsMoving());
    brain->ObstacleSensor->OnTriggerStay(nullptr);
    Step();
    EXPECT_FALSE(brain->IsMoving());
    const Vector3 held = npc->transform()->position();
    RunFor(0.8f);
    EXPECT_LT(Vector3::Distance(npc->transform()->position(), held), 0.05f);
    RunFor(0.4f);
    EXPECT_TRUE(brain->IsMoving()) << "a second after the last stay";
}

TEST_F(QuietBrainsTest, AHitWithNoKnownAttackerHuntsThePlayer) {
    HumanoidNPC* npc = Npc({0, 0, 0});
    SimpleHumanoidController* brain = Brain(npc);
    npc->StatusNpc->OnHit(DamageType::Bullet, nullptr, 1.0f, Vector3::zero, Vector3::forward, 0.0f);
    EXPECT_FALSE(brain->IsInited());
    EXPECT_FALSE(brain->gameObject()->activeSelf()) << "the quiet brain went back to its pool";
    auto* fighter = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
    ASSERT_NE(fighter, nullptr);
    EXPECT_TRUE(fighter->HasPersonalTarget(player));
    EXPECT_TRUE(fighter->BackToDummyLogicArmed());
    npc->StatusNpc->OnHit(DamageType::Bullet, nullptr, 1.0f, Vector3::zero, Vector3::forward, 0.0f);
    EXPECT_EQ(npc->CurrentController(), fighter) << "the old brain no longer listens";
}

} // namespace
