// The quiet brains: standing or walking to a point by root motion, the front sensor, and the
// hand-over to the combat brain on a hit.

#include "game/ai/SimpleHumanoidController.h"

#include "game/ai/PedestrianHumanoidController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/ai/RegistryRules.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/city/RoadMap.h"
#include "game/city/TrafficManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/npc/DummyNPCSensor.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <memory>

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

// Places NPCs whose animator really walks them: the brain sets the "Walk" flag, the graph changes
// state, and root motion moves the object at 1.4 m/s. Npc builds and starts one, Brain gives its
// running quiet brain, and tests then steer that copy and step time. The members simple and smart
// are templates, so changing them does not reach a brain already running.
class QuietBrainsTest : public testing_support::SceneFixture {
protected:
    QuietBrainsTest() {
        RegistryRules::Install();
        engine::World::ConstructionScope scope(world());
        Create("Pools")->AddComponent<PoolManager>();
        player = Create("Robot")->AddComponent<Player>();
        // Where a brain can find the player when a hit names no attacker; the hunt test depends on
        // it.
        Create("Players")->AddComponent<PlayerManager>()->Player = player;
        GameObject* brainTemplate = Create("Brain/Simple");
        simple = brainTemplate->AddComponent<SimpleHumanoidController>();
        GameObject* front = Create("Front");
        front->transform()->SetParent(brainTemplate->transform(), false);
        // Set on the template, so a running copy has a sensor that a test can trigger by hand.
        simple->ObstacleSensor = front->AddComponent<DummyNPCSensor>();
        smart = Create("Brain/Smart")->AddComponent<SmartHumanoidController>();
    }
    ~QuietBrainsTest() override { RegistryRules::Uninstall(); }

    HumanoidNPC* Npc(const Vector3& at) {
        GameObject* object = Create("Pedestrian");
        // Placed before Init, because the brain takes the NPC's position at its start as its first
        // MovePoint.
        object->transform()->SetPosition(at);
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(
            engine::AnimatorControllerLoader::FromJson(kQuietGraph));
        // The Walk clip's velocity moves the object through this switch. Without it the state
        // would change and the NPC would stay where it is.
        animator->SetApplyRootMotion(true);
        auto* root = object->AddComponent<HumanoidNPC>();
        root->NPCAnimator = animator;
        root->Controllers = {{Type::Simple, simple}, {Type::Smart, smart}};
        object->AddComponent<BaseStatusNPC>();
        // Called by hand, as this object does not come from a pool. It comes last because starting
        // the quiet brain needs the links, and the animator and status should be in place by then.
        root->Init();
        return root;
    }
    // Null when another type runs. Tests keep the pointer after a change of brain in order to look
    // at the copy that went back to the pool.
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
    // From (2, 0, 3) the new point lies straight along +z, the way the NPC already faces, so a
    // rotation that changes would be a wrong turn.
    brain->SetMovePoint({2, 0, 13});
    RunFor(0.2f);
    EXPECT_EQ(npc->transform()->rotation(), start) << "facing its point: no turn";
}

// The point lies at a right angle to the NPC's first heading. To come within 1 m it has to cover
// about 5 m, which takes about 3.6 s at 1.4 m/s; the 8 s leave room for the turn.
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
    // Calls the sensor's handler directly, with no collider in the scene. A single call stands for
    // one contact, so the second of holding runs from here.
    brain->ObstacleSensor->OnTriggerStay(nullptr);
    Step();
    EXPECT_FALSE(brain->IsMoving());
    const Vector3 held = npc->transform()->position();
    RunFor(0.8f);
    // At walking speed it would have covered about 1.1 m in this time, far beyond the 0.05 m
    // allowed.
    EXPECT_LT(Vector3::Distance(npc->transform()->position(), held), 0.05f);
    // Now 1.2 s after the contact, past the one second of holding.
    RunFor(0.4f);
    EXPECT_TRUE(brain->IsMoving()) << "a second after the last stay";
}

TEST_F(QuietBrainsTest, AHitWithNoKnownAttackerHuntsThePlayer) {
    HumanoidNPC* npc = Npc({0, 0, 0});
    SimpleHumanoidController* brain = Brain(npc);
    // The null attacker is the point of the test: the brain has no one to blame and must turn to
    // the player instead.
    npc->StatusNpc->OnHit(DamageType::Bullet, nullptr, 1.0f, Vector3::zero, Vector3::forward, 0.0f);
    EXPECT_FALSE(brain->IsInited());
    EXPECT_FALSE(brain->gameObject()->activeSelf()) << "the quiet brain went back to its pool";
    auto* fighter = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
    ASSERT_NE(fighter, nullptr);
    EXPECT_TRUE(fighter->HasPersonalTarget(player));
    EXPECT_TRUE(fighter->BackToDummyLogicArmed());
    // A second hit on an NPC already fighting. If the pooled quiet brain still reacted to hits, it
    // would change the controller again.
    npc->StatusNpc->OnHit(DamageType::Bullet, nullptr, 1.0f, Vector3::zero, Vector3::forward, 0.0f);
    EXPECT_EQ(npc->CurrentController(), fighter) << "the old brain no longer listens";
}

// A sidewalk along z from a dead end at the start, through a bend-free middle point, to a
// dead end 20 m on.
class PedestrianTest : public QuietBrainsTest {
protected:
    PedestrianTest() {
        GameObject* camera = Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->transform()->SetPosition({50, 0, 50});
        Create("Sectors")->AddComponent<SectorManager>();
        traffic = Create("Traffic")->AddComponent<TrafficManager>();
        auto map = std::make_shared<RoadMap>();
        // The order of Add gives the indices: 0 at z 40, 1 at z 50, 2 at z 60. Links name the
        // neighbour by index and are entered from both sides, so a walker can go either way; the
        // two ends have one link each.
        map->Add({Vector3(40, 0, 40), {{1, 0.0f}}});
        map->Add({Vector3(40, 0, 50), {{0, 0.0f}, {2, 0.0f}}});
        map->Add({Vector3(40, 0, 60), {{1, 0.0f}}});
        traffic->m_RoadMapPedestrian = map;
        GameObject* brainTemplate = Create("Brain/Pedestrian");
        pedestrian = brainTemplate->AddComponent<PedestrianHumanoidController>();
        GameObject* front = Create("Front");
        front->transform()->SetParent(brainTemplate->transform(), false);
        front->transform()->SetLocalPosition({0, 1, 0.8f});
        auto* box = front->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        // With its centre 0.8 m ahead and a depth of 0.6 m, the box reaches from 0.5 m to 1.1 m in
        // front of the walker, at heights from 0.5 m to 1.5 m.
        box->SetSize({0.6f, 1.0f, 0.6f});
        pedestrian->ObstacleSensor = front->AddComponent<DummyNPCSensor>();
        // One frame with the camera, sectors and road map in place before the first walker asks
        // for its nearest point.
        Step();
    }

    // Npc has already started the Simple brain, so the pedestrian link is added afterwards and the
    // change asked for explicitly. The body has to be in place first, as the walker's contact with
    // the front box depends on physics.
    HumanoidNPC* Walker(const Vector3& at) {
        HumanoidNPC* npc = Npc(at);
        npc->Controllers.push_back({Type::Pedestrian, pedestrian});
        auto* body = npc->gameObject()->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        // Keeps the body awake while the walker stands, so contacts go on being reported during a
        // long wait.
        body->SetSleepThreshold(0.0f);
        // Turning about the vertical axis stays free, which the walker needs in order to face its
        // point; tipping over and moving up or down are blocked.
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                             engine::RigidbodyConstraints::FreezeRotationZ |
                             engine::RigidbodyConstraints::FreezePositionY);
        npc->NPCRigidbody = body;
        npc->QuietControllerType = Type::Pedestrian;
        npc->ChangeController(Type::Pedestrian);
        return npc;
    }
    // Returns a reference into the map itself. Tests compare addresses with the points the brain
    // holds, so a copy here would never match.
    RoadMapPoint& Point(int index) { return (*traffic->m_RoadMapPedestrian)[index]; }

    TrafficManager* traffic = nullptr;
    PedestrianHumanoidController* pedestrian = nullptr;
};

TEST_F(PedestrianTest, AWalkerTakesTheNextSegmentWithinHalfASecondOfItsLanesEnd) {
    HumanoidNPC* npc = Walker({40.2f, 0, 40.5f});
    auto* brain = dynamic_cast<PedestrianHumanoidController*>(npc->CurrentController());
    ASSERT_NE(brain, nullptr);
    ASSERT_EQ(brain->CurrentFromPoint(), &Point(0)) << "the nearest point of its sector";
    ASSERT_EQ(brain->CurrentToPoint(), &Point(1));
    EXPECT_NEAR(brain->MovePoint.x, 40.15f, 1e-3f) << "lane 1, half a lane right of travel";
    EXPECT_NEAR(brain->MovePoint.z, 50.0f, 1e-3f);
    float arrived = -1.0f;
    // Ends when the brain moves on to the next segment, or after 600 frames so that a stuck walker
    // fails the test and does not hang it.
    for (int frame = 0; frame < 600 && brain->CurrentFromPoint() != &Point(1); ++frame) {
        Step();
        // Records the first stop only. The walker has to be moving after the first step, since a
        // late start would be taken for an arrival and fail the position check.
        if (arrived < 0.0f && !brain->IsMoving()) {
            arrived = engine::Time::time();
            EXPECT_GT(npc->transform()->position().z, 48.5f) << "stopped at the lane's end";
        }
    }
    ASSERT_GE(arrived, 0.0f);
    EXPECT_EQ(brain->CurrentFromPoint(), &Point(1));
    // Point 1 links to both 0 and 2, so this shows that the walker does not choose the way it came
    // from.
    EXPECT_EQ(brain->CurrentToPoint(), &Point(2)) << "on, not back";
    EXPECT_LE(engine::Time::time() - arrived, 0.5f + 1e-3f);
    RunFor(1.0f);
    EXPECT_TRUE(brain->IsMoving());
    EXPECT_GT(npc->transform()->position().z, 50.0f);
}

TEST_F(PedestrianTest, AWalkerBlockedByAWallStandsAndTurnsBackAfterFourAndAHalfToFiveSeconds) {
    GameObject* wall = Create("Wall");
    // The near face is at z 44.9. With a sensor reach of 1.1 m the walker should stop near z 43.8,
    // and at 4 m wide the wall covers its lane at x 40.15.
    wall->transform()->SetPosition({40, 1, 45});
    wall->AddComponent<engine::BoxCollider>()->SetSize({4, 2, 0.2f});
    HumanoidNPC* npc = Walker({40.2f, 0, 40.5f});
    auto* brain = dynamic_cast<PedestrianHumanoidController*>(npc->CurrentController());
    ASSERT_NE(brain, nullptr);
    float stopped = -1.0f;
    for (int frame = 0; frame < 600 && brain->CurrentToPoint() == &Point(1); ++frame) {
        Step();
        // The first half second is left out, so a walker that has not set off yet is not taken for
        // one that was stopped.
        if (stopped < 0.0f && engine::Time::time() > 0.5f && !brain->IsMoving()) {
            stopped = engine::Time::time();
        }
    }
    ASSERT_GE(stopped, 0.0f);
    EXPECT_LT(npc->transform()->position().z, 45.0f) << "stood before the wall";
    EXPECT_EQ(brain->CurrentToPoint(), &Point(0)) << "back the way it came";
    const float waited = engine::Time::time() - stopped;
    // Measured from the first stop to the change of target, with 0.05 s of slack for the frames in
    // which both are noticed.
    EXPECT_GE(waited, 4.5f - 0.05f);
    EXPECT_LE(waited, 5.0f + 0.05f);
    // From about z 43.8 it needs less than 1 m to get below 43; 3 s at 1.4 m/s allow up to 4.2 m,
    // which leaves time to turn round.
    RunFor(3.0f);
    EXPECT_LT(npc->transform()->position().z, 43.0f) << "walking back";
}

} // namespace
