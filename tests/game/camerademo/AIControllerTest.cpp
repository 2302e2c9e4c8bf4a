// The demo's click-to-move brain: it walks a Human body through its animation controller to
// clicked points, to enemies it then attacks, and along the stick under the RPG preset.

#include "game/camerademo/AIController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/render/Shader.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camerademo/RTSProjector.h"
#include "game/characters/AnimationController.h"
#include "game/characters/Human.h"
#include "game/characters/SurfaceSensor.h"
#include "game/core/PoolManager.h"
#include "game/input/InputManager.h"
#include "game/npc/EntityManager.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/LocomotionAnimator.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Game::Character::CameraManager;
using Game::Character::CharacterController::AIController;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::AnimState;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Human;
using Game::Character::Input::InputManager;
using Game::Character::Input::InputPreset;
using Game::Character::Input::InputType;
using Game::Character::Modes::Modes;

// Each test gets a freshly built scene from the fixture constructor, writes the input slots by
// hand, steps frames and then reads what came out at the other end: the brain's target, the agent,
// the animation controller, the marker and the body's position. Nothing moves or reacts until Step
// or RunFor is called, so every write to a slot must be followed by one before its effect is
// checked. The layer number below ties the ground to the two masks that look for it; if they
// differed, the body would not find its floor.
constexpr int kGroundLayer = 8;

// A camera mode that does nothing but say what it is.
class StillMode : public Game::Character::Modes::CameraMode {
public:
    // Public so that one class can play both modes: the start mode keeps this default and the
    // fixture sets the other to Dead.
    Modes::Type type = Modes::Type::ThirdPerson;
    [[nodiscard]] Modes::Type Type() const override { return type; }
    // Leaves the camera where the test puts it, which the stick test relies on when it turns the
    // camera by hand.
    void GameUpdate() override {}
};

// A 60 m ground with a wall and its navigation mesh, the camera rig (its input slots hold what a
// test writes: no preset polls them), the ground marker, and a Human body at the origin with an
// animated locomotion, a planning-only agent, a weapon holder and the brain.
class AIControllerTest : public testing_support::SceneFixture {
protected:
    // The order matters: the colliders come before the navigation mesh, the camera rig and marker
    // before the body, and the brain last, after the components on the body it works with. The
    // closing RunFor lets everything start up and settle before a test begins.
    AIControllerTest() : SceneFixture(Frames(0.02f)) {
        Create("Pool")->AddComponent<PoolManager>();
        GameObject* ground = Create("Ground");
        ground->SetLayer(kGroundLayer);
        // The box is 1 m high and centred at -0.5, so its top lies at y = 0, the height the tests
        // expect the body to keep.
        ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
        ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(60, 1, 60));
        // A wall west of the body, across the straight way to (-12, 0, 0).
        GameObject* wall = Create("Wall");
        // With the size below, the wall fills x from -6.5 to -5.5 and z from -5 to 5, and stands
        // on the ground from y = 0 to 3.
        wall->transform()->SetPosition(Vector3(-6, 1.5f, 0));
        wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 3, 10));
        // Built once both colliders are in place and before the body exists, so the mesh can
        // reflect the wall but not the body's own capsule.
        ground->AddComponent<engine::NavMeshSurface>()->BuildNavMesh();

        GameObject* rig = Create("GameCamera");
        const auto child = [&](const char* name) {
            GameObject* object = Create(name);
            object->transform()->SetParent(rig->transform());
            return object;
        };
        start = child("StartMode")->AddComponent<StillMode>();
        dead = child("DeadMode")->AddComponent<StillMode>();
        dead->type = Modes::Type::Dead;
        slots = child("CameraInput")->AddComponent<InputManager>();
        GameObject* view = child("CameraManager");
        view->transform()->SetPosition(Vector3(0, 3, -6));
        cameras = view->AddComponent<CameraManager>();
        cameras->VelixCamera = view->AddComponent<engine::Camera>();
        // The reset test expects to come back to this mode after the dead one.
        cameras->ActivateModeOnStart = start;

        GameObject* markerObject = Create("RTSProjector");
        projector = markerObject->AddComponent<engine::Projector>();
        projector->SetMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Diffuse")));
        // Starts hidden, so that a visible marker in a test can only come from a click.
        projector->SetEnabled(false);
        markerObject->AddComponent<RTSProjector>();

        robot = Create("Robot");
        robot->SetTag("Player");
        auto* rigidbody = robot->AddComponent<engine::Rigidbody>();
        rigidbody->SetMass(80.0f);
        // Keeps physics contacts from tipping the capsule over; turning is left to the character
        // code.
        rigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        auto* capsule = robot->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        animator = robot->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(engine::AnimatorControllerLoader::FromJson(
            testing_support::LocomotionControllerJson()));
        GameObject* sensorObject = Create("Sensor");
        // Parented without keeping its world position, then placed 0.5 m above the body's origin,
        // so it travels with the body.
        sensorObject->transform()->SetParent(robot->transform(), false);
        sensorObject->transform()->SetLocalPosition(Vector3(0, 0.5f, 0));
        sensorObject->AddComponent<Game::Character::SurfaceSensor>()->SurfaceLayerMask.value =
            1 << kGroundLayer;
        // The ground mask, 1 << 8 = 256, is set before Initialization, and the animator already
        // has its controller by then.
        controller = robot->AddComponent<AnimationController>();
        controller->advancedSettings.GroundLayerMask = 1 << kGroundLayer;
        controller->Initialization();
        holder = robot->AddComponent<WeaponController>();
        holder->currentWeapon = Create("Fists")->AddComponent<MeleeWeapon>();
        body = robot->AddComponent<Human>();
        body->Initialization(true, true);
        // The agent only plans: the body walks by its own root motion.
        agent = robot->AddComponent<engine::NavMeshAgent>();
        agent->SetUpdatePosition(false);
        agent->SetUpdateRotation(false);
        // Left off on purpose: the first test shows that the brain switches it on.
        agent->SetEnabled(false);
        brain = robot->AddComponent<AIController>();
        RunFor(0.5f);
    }

    // Gives a reference into the manager's own array, indexed by the enum's value, so a write here
    // is what the game code reads on the next frame.
    Game::Character::Input::Input& Slot(InputType type) {
        return slots->GetInputArray()[static_cast<std::size_t>(type)];
    }
    // A click holds the waypoint for one frame.
    void Click(const Vector3& point) {
        // Only Valid is cleared after the step; Value keeps the old point, so readers must check
        // Valid first.
        Slot(InputType::WaypointPos).Valid = true;
        Slot(InputType::WaypointPos).Value = point;
        Step();
        Slot(InputType::WaypointPos).Valid = false;
    }
    // Unlike Click, this does not step: the caller must run a frame between press and release or
    // the press is never seen.
    void Press(InputType type, bool held) {
        Slot(type).Valid = held;
        Slot(type).Value = held;
    }
    [[nodiscard]] Vector3 Position() const { return robot->transform()->position(); }
    // Drops the height of both points, so (3, 1, 0) and (0, 0, 4) are 5 m apart.
    [[nodiscard]] static float Flat(const Vector3& a, const Vector3& b) {
        return Vector3::Distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
    }
    void ExpectNoError() {
        // The count gives the verdict; the loop then adds each message as its own failure, since a
        // bare number would not tell what went wrong.
        EXPECT_EQ(log().Count(engine::LogLevel::Error) + log().Count(engine::LogLevel::Exception),
                  0);
        for (const auto& entry : log().Entries()) {
            if (entry.level == engine::LogLevel::Error ||
                entry.level == engine::LogLevel::Exception) {
                ADD_FAILURE() << entry.message;
            }
        }
    }

    // Set once by the constructor and never freed by the fixture.
    StillMode* start = nullptr;
    StillMode* dead = nullptr;
    InputManager* slots = nullptr;
    CameraManager* cameras = nullptr;
    engine::Projector* projector = nullptr;
    GameObject* robot = nullptr;
    engine::Animator* animator = nullptr;
    AnimationController* controller = nullptr;
    WeaponController* holder = nullptr;
    Human* body = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    AIController* brain = nullptr;
};

TEST_F(AIControllerTest, ACreatedBrainTakesItsBodyAndSwitchesItsAgentOn) {
    EXPECT_EQ(brain->animController.get(), controller);
    EXPECT_EQ(brain->human.get(), body);
    EXPECT_EQ(brain->inputManager.get(), slots);
    EXPECT_TRUE(agent->enabled());

    // Switching the brain off takes the agent with it, and switching it on again makes the body's
    // own position the target, so no old goal is resumed.
    brain->Activate(false);
    EXPECT_FALSE(brain->enabled());
    EXPECT_FALSE(agent->enabled());
    brain->Activate(true);
    EXPECT_TRUE(agent->enabled());
    EXPECT_EQ(brain->targetPos, Position());
}

TEST_F(AIControllerTest, AClickWalksTheBodyThereByItsLocomotionUnderAWhiteMarker) {
    // 10 m from the origin, since 6² + 8² = 100.
    const Vector3 goal(6, 0, 8);
    Click(goal);
    EXPECT_TRUE(projector->enabled());
    EXPECT_EQ(projector->material()->color(), engine::Color::white);
    EXPECT_EQ(brain->targetPos, goal);

    // A second click within 1 m of the target changes nothing.
    projector->SetEnabled(false);
    // The offset is about 0.85 m long, just inside the limit. The marker was hidden by hand first,
    // so that an accepted click would show it again.
    Click(goal + Vector3(0.6f, 0, 0.6f));
    EXPECT_EQ(brain->targetPos, goal);
    EXPECT_FALSE(projector->enabled());

    RunFor(1.0f);
    EXPECT_GT(controller->GetForwardAmount(), 0.5f) << "the body runs by its animation";
    EXPECT_GT(Flat(Position(), Vector3::zero), 2.0f);
    // Five seconds in all to cover at least 8.5 of the 10 m, then stop.
    RunFor(4.0f);
    EXPECT_LT(Flat(Position(), goal), 1.5f);
    EXPECT_NEAR(controller->GetForwardAmount(), 0.0f, 0.05f) << "and stands once there";
    EXPECT_NEAR(Position().y, 0.0f, 0.05f);
    ExpectNoError();
}

TEST_F(AIControllerTest, AClickBehindTheWallWalksTheBodyRoundItAlongThePath) {
    const Vector3 goal(-12, 0, 0);
    Click(goal);
    float widest = 0.0f;
    for (int i = 0; i < 400; ++i) {
        Step();
        // The peak is sampled on each frame because the goal itself lies at z = 0, so the final
        // position says nothing about the detour. A straight walk would stay near 0, while the
        // wall ends at 5.
        widest = std::max(widest, std::abs(Position().z));
    }
    EXPECT_LT(Flat(Position(), goal), 1.5f);
    EXPECT_GT(widest, 4.5f) << "round the end of the wall, not into it";
    ExpectNoError();
}

TEST_F(AIControllerTest, AClickOnAnEnemyWalksToItAndAttacksItWithin5Metres) {
    GameObject* enemyObject = Create("Enemy");
    enemyObject->transform()->SetPosition(Vector3(0, 0, 12));
    auto* enemy = enemyObject->AddComponent<HitEntity>();
    enemy->Initialization(true, true);

    // Half a metre beside the enemy: the click must pick the enemy, not just the point.
    Click(Vector3(0.5f, 0, 12));
    EXPECT_EQ(brain->enemyTarget.get(), enemy);
    EXPECT_EQ(projector->material()->color(), engine::Color::red);
    // Still about 12 m away, out of reach.
    EXPECT_FALSE(brain->attackEnemy);

    // Stops on the frame the attack begins, so the distance read below is the one at which it was
    // triggered. The limit of 300 frames ends the loop if it never comes, which the ASSERT then
    // reports.
    for (int i = 0; i < 300 && !brain->attackEnemy; ++i) {
        Step();
    }
    ASSERT_TRUE(brain->attackEnemy);
    Step();
    const float distance = Flat(Position(), enemyObject->transform()->position());
    EXPECT_LT(distance, 5.0f);
    EXPECT_GT(distance, 4.0f) << "it attacks as soon as the enemy is within reach";
    EXPECT_EQ(holder->attackTargetParameters.Victim, enemy);
    EXPECT_TRUE(agent->isStopped());
    RunFor(1.0f);
    EXPECT_NEAR(controller->GetForwardAmount(), 0.0f, 0.05f) << "it stands while attacking";

    // A dead enemy is forgotten and the walk ends.
    enemy->Die();
    // The death is only noticed when the brain next updates, hence one frame before the checks.
    Step();
    EXPECT_FALSE(brain->enemyTarget);
    EXPECT_FALSE(brain->attackEnemy);
    EXPECT_FALSE(agent->hasPath());
    ExpectNoError();
}

TEST_F(AIControllerTest, UnderTheRPGPresetTheStickSteersTheBodyRelativeToTheCamera) {
    // The camera looks along +x, tilted down: forward on the stick is +x on the ground.
    cameras->VelixCamera->transform()->SetRotation(engine::Quaternion::Euler(30, 90, 0));
    // Stays held for the whole test, so the preset is the only thing that changes between the two
    // halves.
    Slot(InputType::Move).Valid = true;
    Slot(InputType::Move).Value = Vector2(0, 1);

    slots->InputPreset = InputPreset::ThirdPerson;
    RunFor(1.0f);
    EXPECT_LT(Flat(Position(), Vector3::zero), 0.1f) << "the stick is the RPG preset's";

    slots->InputPreset = InputPreset::RPG;
    RunFor(2.0f);
    EXPECT_TRUE(brain->stickMove);
    EXPECT_FALSE(projector->enabled()) << "no marker for the stick";
    EXPECT_GT(Position().x, 3.0f);
    // No sideways drift: world +z would mean the stick was read without the camera's heading.
    EXPECT_NEAR(Position().z, 0.0f, 0.5f);
    ExpectNoError();
}

TEST_F(AIControllerTest, ADeadOrRemoteBodyTakesNoClicksAndResetBringsItBack) {
    body->SetRemote(true);
    Click(Vector3(0, 0, 8));
    EXPECT_EQ(brain->targetPos, Vector3::zero);
    body->SetRemote(false);

    // Leaves the start mode first, so that finding it again below proves the reset restored it.
    cameras->SetMode(dead, false);
    body->Die();
    Step();
    EXPECT_EQ(controller->CurAnimState(), AnimState::Death);
    Click(Vector3(0, 0, 8));
    EXPECT_EQ(brain->targetPos, Vector3::zero);

    Press(InputType::Reset, true);
    // One frame of the button revives the body and restores the camera mode; the animation state
    // needs the further step below to leave Death.
    Step();
    Press(InputType::Reset, false);
    EXPECT_FALSE(body->IsDead());
    EXPECT_EQ(cameras->GetCurrentCameraMode(), start);
    Step();
    EXPECT_EQ(controller->CurAnimState(), AnimState::Move);
    // The same click that was refused twice. It lies 8 m from the old target, so the 1 m rule
    // cannot be why it was ignored before.
    Click(Vector3(0, 0, 8));
    EXPECT_EQ(brain->targetPos, Vector3(0, 0, 8));
}

} // namespace
