/*
 * Runs the character's AnimationController in the engine's physics: walking, jumping, falling,
 * gliding, super-flight, rope shots and wall climbing. A Driver component hands one input record
 * to Move in every physics step while it is switched on, and stores the velocity Move leaves
 * behind. Tests change that record, step the scene and compare the body, the state and the stored
 * velocities. Build comes first, since the other helpers rely on the robot, controller and filler
 * it makes. RopeMovesTest adds a rope and a camera to shoot from. Where single calls matter, tests
 * stop the driver and call Move or Reset themselves.
 */
#include "game/characters/AnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/ai/DriverLeaving.h"
#include "game/characters/ClimbingSensors.h"
#include "game/characters/Player.h"
#include "game/characters/Rope.h"
#include "game/characters/SurfaceSensor.h"
#include "game/characters/TargetManager.h"
#include "game/characters/Tweener.h"
#include "game/city/PseudoDynamicObject.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/weapons/Explosion.h"
#include "tests/support/LocomotionAnimator.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::AnimState;
using Game::Character::CharacterController::Player;

// The fixture registers names for these layers. The controller looks the wall layer up by its
// name, so number and name have to stay together.
constexpr int kGroundLayer = 8;
constexpr int kWallLayer = 10;
// Length of a frame and of a physics step alike, unless a fixture passes other settings. Many
// expected values below are built from it.
constexpr float kStep = 0.02f;

// Hands the same record to the controller in every physics step, as the player does.
class Driver : public engine::Component {
public:
    void FixedUpdate() override {
        if (controller != nullptr && driving) {
            controller->Move(record);
            // Taken right after Move and before the physics step integrates, so gravity of this
            // step is not in it yet. That is why tests can compare it closely with a speed the
            // controller has set.
            after.push_back(controller->rbody->velocity());
        }
    }
    AnimationController* controller = nullptr;
    AnimationController::Input record;
    // Switched off when a test calls Move or Reset by hand and no further step may change the
    // outcome.
    bool driving = true;
    std::vector<Vector3> after; // the body's velocity right after each step
};

// Counts the stays of whatever rests inside its trigger.
class StayCounter : public engine::Component {
public:
    // Stay messages come while the body in the trigger is awake, so their number tells whether it
    // went to sleep.
    void OnTriggerStay(engine::Collider* /*other*/) override { ++stays; }
    int stays = 0;
};

// A flat ground and a character assembled from code. A test may build the character more than
// once, destroying the previous one and stepping in between.
class AnimationControllerTest : public testing_support::SceneFixture {
protected:
    explicit AnimationControllerTest(engine::WorldSettings settings = Frames(kStep))
        : SceneFixture(settings) {
        engine::LayerMask::SetLayerName(kGroundLayer, "Ground");
        engine::LayerMask::SetLayerName(kWallLayer, "ComplexStaticObject");
        // Centred half a metre down and one metre thick, so its surface lies at y = 0. It reaches
        // 30 m to each side, and bodies placed further out fall freely.
        Box("Ground", Vector3(0, -0.5f, 0), Vector3(60, 1, 60), kGroundLayer);
    }

    GameObject* Box(const char* name, const Vector3& position, const Vector3& size, int layer) {
        GameObject* box = Create(name);
        box->SetLayer(layer);
        box->transform()->SetPosition(position);
        box->AddComponent<engine::BoxCollider>()->SetSize(size);
        return box;
    }

    // The body at `position`, set up and driven with an empty record.
    void Build(const Vector3& position = Vector3::zero) {
        robot = Create("Robot");
        robot->transform()->SetPosition(position);
        body = robot->AddComponent<engine::Rigidbody>();
        body->SetMass(80.0f);
        // Physics may not tip the capsule over; turning is left to the controller.
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        auto* capsule = robot->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        animator = robot->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(engine::AnimatorControllerLoader::FromJson(
            testing_support::LocomotionControllerJson()));
        player = robot->AddComponent<Player>();
        // The test drives the controller itself: the player's own step stays out.
        player->SetEnabled(false);
        GameObject* sensorObject = Create("Sensor");
        sensorObject->transform()->SetParent(robot->transform(), false);
        // The sensor sits half a metre above the feet.
        sensorObject->transform()->SetLocalPosition(Vector3(0, 0.5f, 0));
        sensor = sensorObject->AddComponent<Game::Character::SurfaceSensor>();
        sensor->SurfaceLayerMask.value = 1 << kGroundLayer;
        controller = robot->AddComponent<AnimationController>();
        // The masks are bit sets, so the layer number is shifted and not assigned as it stands.
        controller->advancedSettings.GroundLayerMask = 1 << kGroundLayer;
        controller->advancedSettings.highFrictionMaterial = Material("High", 1.0f);
        controller->advancedSettings.zeroFrictionMaterial = Material("Zero", 0.0f);
        GameObject* fill = Create("JumpFill");
        filler = fill->AddComponent<engine::ui::Image>();
        // The fill amount of this image holds the jump charge, so it must start empty or the first
        // jump would be too strong.
        filler->SetFillAmount(0.0f);
        controller->jumpPowerFiller = filler;
        // Called after the masks, materials and filler are set, and before the driver is given the
        // controller.
        controller->Initialization();
        driver = robot->AddComponent<Driver>();
        driver->controller = controller;
    }

    // Static and dynamic friction are equal, so a material grips the same whether the body rests
    // or slides.
    static std::shared_ptr<engine::PhysicMaterial> Material(const char* name, float friction) {
        auto material = std::make_shared<engine::PhysicMaterial>(name);
        material->SetStaticFriction(friction);
        material->SetDynamicFriction(friction);
        return material;
    }

    // A camera looking along `forward`, the one the flight steers by.
    void Camera(const Vector3& forward) {
        // The camera is made once and merely turned afterwards. The first call also gives it to
        // the controller, so Build has to come before it.
        if (camera == nullptr) {
            camera = Create("GameCamera");
            controller->cameraTransform = camera->transform();
        }
        camera->transform()->SetRotation(Quaternion::LookRotation(forward));
    }

    // Fills the record for moving ahead: camMove is a world direction along the body's forward,
    // and the y of inputMove carries the same amount. The look point lies 10 m along world z
    // whatever way the body faces. The values are taken once and do not follow a body that turns
    // later.
    void Forward(float amount, bool sprint = false) {
        driver->record.camMove = robot->transform()->forward() * amount;
        driver->record.inputMove = Vector3(0, amount, 0);
        driver->record.sprint = sprint;
        driver->record.lookPos = robot->transform()->position() + Vector3(0, 1, 10);
    }

    // Holds the jump for `steps`, sets the charge and releases it.
    void ChargeAndRelease(int steps, float charge) {
        driver->record.jump = true;
        Step(steps);
        // Overwrites what the held steps have charged, so the strength of the jump depends on
        // `charge` and not on `steps`.
        filler->SetFillAmount(charge);
        driver->record.jump = false;
        Step();
    }

    // The player's default move state asks for the flight and the controller takes it up in the
    // next step. Gravity and steering differ from then on, so call it once the body is where the
    // test wants it.
    void StartFlying() {
        controller->UseSuperFly = true;
        player->defMoveState = Player::MoveState::Fly;
        Step();
        ASSERT_TRUE(controller->IsSuperFlying);
    }

    GameObject* robot = nullptr;
    GameObject* camera = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Animator* animator = nullptr;
    Player* player = nullptr;
    Game::Character::SurfaceSensor* sensor = nullptr;
    AnimationController* controller = nullptr;
    engine::ui::Image* filler = nullptr;
    Driver* driver = nullptr;
};

TEST_F(AnimationControllerTest, InitialisationFindsTheBodyAndCentresTheCapsule) {
    Build();
    EXPECT_TRUE(controller->isPlayer);
    EXPECT_EQ(controller->player.get(), player);
    EXPECT_EQ(controller->MainAnimator.get(), animator);
    EXPECT_EQ(controller->SurfaceSensor.get(), sensor);
    EXPECT_FLOAT_EQ(controller->originalHeight, 1.8f);
    // Half of the 1.8 m height, which puts the bottom of the capsule at the body's origin.
    EXPECT_EQ(controller->capsule->center(), Vector3(0, 0.9f, 0));
    EXPECT_EQ(controller->ComplexObjectsLH, kWallLayer);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);

    // A body with another kind of collider must report an error and not crash on the failed cast.
    GameObject* boxBody = Create("BoxBody");
    boxBody->AddComponent<engine::BoxCollider>();
    boxBody->AddComponent<AnimationController>()->ComponentInitialize();
    EXPECT_TRUE(log().Contains(" collider cannot be cast to CapsuleCollider"));
}

TEST_F(AnimationControllerTest, StandingStillHoldsTheBodyAwakeWithoutGravityOrSliding) {
    // A little above the ground: without gravity only the stick brings it down.
    Build(Vector3(0, 0.05f, 0));
    GameObject* zone = Box("Zone", Vector3(0, 1, 0), Vector3(2, 2, 2), 0);
    // As a trigger the zone lets the body stand inside it and still reports the stays.
    zone->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* stays = zone->AddComponent<StayCounter>();
    RunFor(1.0f);
    const Vector3 start = robot->transform()->position();
    EXPECT_NEAR(start.y, 0.0f, 1e-3f);
    RunFor(4.0f);
    EXPECT_LT(Vector3::Distance(robot->transform()->position(), start), 1e-3f);
    EXPECT_FALSE(body->useGravity());
    EXPECT_TRUE(controller->AnimOnGround);
    EXPECT_EQ(controller->capsule->sharedMaterial(),
              controller->advancedSettings.highFrictionMaterial);
    EXPECT_FALSE(animator->GetBool("IsMoving"));
    // The ground stick's placement each step keeps the body from sleeping: stays go on.
    const int before = stays->stays;
    RunFor(1.0f);
    // One second holds 50 physics steps. A few may be missing, but a sleeping body would fall far
    // short of 45.
    EXPECT_GE(stays->stays - before, 45);
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(AnimationControllerTest, WalkingFollowsTheBlendsRootMotionAndOnlySprintUsesFullInput) {
    struct Case {
        bool sprint;
        float forward;
        float speed; // root motion of the blend at that forward amount
    };
    // Without sprint the same full input is held to 0.8, where the blend moves at 4 m/s; with
    // sprint it reaches 1.0 and 7 m/s.
    for (const Case c : {Case{false, 0.8f, 4.0f}, Case{true, 1.0f, 7.0f}}) {
        SCOPED_TRACE(c.sprint ? "sprint" : "run");
        Build(Vector3(c.sprint ? 10.0f : -10.0f, 0, -20));
        RunFor(0.5f);
        Forward(1.0f, c.sprint);
        // Leaves the forward amount time to settle, so that the second measured below holds no
        // acceleration.
        RunFor(1.5f);
        EXPECT_NEAR(controller->GetForwardAmount(), c.forward, 1e-3f);
        const Vector3 from = robot->transform()->position();
        RunFor(1.0f);
        const Vector3 moved = robot->transform()->position() - from;
        // Move in the physics step and the per-frame animator agree: the body covers the
        // clip's speed.
        EXPECT_NEAR(moved.z, c.speed, c.speed * 0.05f);
        EXPECT_NEAR(moved.x, 0.0f, 0.05f);
        EXPECT_NEAR(robot->transform()->position().y, 0.0f, 0.05f);
        EXPECT_EQ(controller->capsule->sharedMaterial(),
                  controller->advancedSettings.zeroFrictionMaterial);
        EXPECT_TRUE(animator->GetBool("IsMoving"));
        // Destroy takes effect with the step that follows, so the next round does not meet the old
        // body.
        engine::Object::Destroy(robot);
        Step();
    }
}

// Frames of 1/30 s over physics steps of 0.02 s: the animator's motion per frame and the
// controller's step still agree on the distance.
class AnimationControllerFrameRateTest : public AnimationControllerTest {
protected:
    // A frame of 1/30 s covers 1.67 physics steps, so some frames hold one step and others two.
    // Root motion handed over once per frame must be neither lost nor counted twice.
    AnimationControllerFrameRateTest() : AnimationControllerTest(Frames(1.0f / 30.0f, kStep)) {}
};

TEST_F(AnimationControllerFrameRateTest, TheBodyRunsAtTheClipsSpeed) {
    Build();
    RunFor(0.5f);
    Forward(1.0f);
    RunFor(1.5f);
    const Vector3 from = robot->transform()->position();
    RunFor(1.0f);
    EXPECT_NEAR(robot->transform()->position().z - from.z, 4.0f, 0.2f);
}

// Checks the launch speed for an empty and a full charge, then follows the body until the
// controller takes the jump for a fall.
TEST_F(AnimationControllerTest, AReleasedJumpRisesByItsChargeAndFallsIntoMoveAt3) {
    for (const float charge : {0.0f, 1.0f}) {
        SCOPED_TRACE(charge);
        Build(Vector3(charge * 20.0f, 0, 0));
        int jumps = 0;
        controller->JumpEvent.Add([&jumps] { ++jumps; });
        RunFor(0.5f);
        ChargeAndRelease(5, charge);
        const float expected = (charge + 0.3f) * 35.0f; // 10.5 empty, 45.5 full
        EXPECT_FLOAT_EQ(controller->jumpPower, expected);
        EXPECT_EQ(jumps, 1);
        EXPECT_EQ(controller->CurAnimState(), AnimState::Jump);
        // The driver's sample is used because the body's own velocity has already lost one step of
        // gravity.
        EXPECT_NEAR(driver->after.back().y, expected, 1e-3f);
        EXPECT_FLOAT_EQ(controller->JumpCharge(), 0.0f);
        // Up and down again: the jump becomes the fall once it sinks faster than 3 m/s.
        float lastFall = 0.0f;
        // The limit of 1000 steps is 20 s. The strongest jump rises for 45.5 / 9.81 = 4.6 s, so it
        // is reached only if the state never changes.
        for (int i = 0; i < 1000 && controller->CurAnimState() == AnimState::Jump; ++i) {
            lastFall = body->velocity().y;
            Step();
        }
        EXPECT_EQ(controller->CurAnimState(), AnimState::Move);
        EXPECT_LT(lastFall, -3.0f);
        // lastFall is the speed before the step that switched. It must be past -3 but by no more
        // than one and a half steps of gravity, about -3.29, which shows that the switch came
        // without delay.
        EXPECT_GT(lastFall, -3.0f - 9.81f * kStep * 1.5f);
        EXPECT_FALSE(controller->AnimOnGround);
        engine::Object::Destroy(robot);
        Step();
    }
}

// A jump released while something forbids it is not forgotten at once: its charge drains away, and
// if the obstacle goes in time the rest still jumps.
TEST_F(AnimationControllerTest, ARefusedJumpDrainsItsCharge) {
    enum class Refusal { AirTime, Ceiling, Aiming, Crouching, Stamina, State };
    for (const Refusal refusal : {Refusal::AirTime, Refusal::Ceiling, Refusal::Aiming,
                                  Refusal::Crouching, Refusal::Stamina, Refusal::State}) {
        SCOPED_TRACE(static_cast<int>(refusal));
        // Each round gets its own place, 8 m from the last, from x = -16 to 24.
        Build(Vector3(static_cast<float>(refusal) * 8.0f - 16.0f, 0, 10));
        GameObject* ceiling = nullptr;
        RunFor(0.5f);
        switch (refusal) {
        case Refusal::AirTime:
            break;
        case Refusal::Ceiling:
            // The capsule's top at 1.8: a ceiling 0.3 m above it.
            ceiling = Box("Ceiling", robot->transform()->position() + Vector3(0, 2.3f, 0),
                          Vector3(2, 0.2f, 2), kGroundLayer);
            break;
        case Refusal::Aiming:
            driver->record.AttackState.Aim = true;
            break;
        case Refusal::Crouching:
            driver->record.crouch = true;
            break;
        case Refusal::Stamina:
            // Just under the price of one jump, so the stamina alone stands in the way.
            player->stats.stamina.Current = player->StaminaPerJump - 0.1f;
            break;
        case Refusal::State:
            // A state of the animator from which the controller does not jump.
            animator->Play("Other");
            break;
        }
        driver->record.jump = true;
        // 60 steps are 1.2 s, enough to fill the charge to its limit of 1.
        Step(60);
        ASSERT_FLOAT_EQ(controller->JumpCharge(), 1.0f);
        if (refusal == Refusal::AirTime) {
            // Pretends the body was in the air just now, so the pause after landing starts again
            // at the release.
            controller->lastAirTime = engine::Time::time();
        }
        driver->record.jump = false;
        Step(10);
        EXPECT_NE(controller->CurAnimState(), AnimState::Jump);
        EXPECT_TRUE(controller->AnimOnGround);
        // The charge drains at 1.5 a second: ten steps are 0.2 s and take 0.3, leaving 0.7.
        EXPECT_NEAR(controller->JumpCharge(), 1.0f - 1.5f * 10 * kStep, 1e-3f);
        EXPECT_TRUE(controller->jumpPowerState);
        Step(30);
        if (refusal == Refusal::AirTime) {
            // Once the delay has passed, what is left of the charge jumps.
            EXPECT_EQ(controller->CurAnimState(), AnimState::Jump);
            // The pause ends after about 13 steps of draining, which leaves 0.61 and a jump of
            // (0.61 + 0.3) x 35 = 31.9. One step more or less changes that by 1.05, hence the
            // tolerance.
            EXPECT_NEAR(controller->jumpPower, (1.0f - 1.5f * 13 * kStep + 0.3f) * 35.0f, 1.1f);
        } else {
            // The remaining 0.7 needs 0.47 s, or 24 steps, so after 30 nothing is left to jump
            // with.
            EXPECT_FLOAT_EQ(controller->JumpCharge(), 0.0f);
            EXPECT_FALSE(controller->jumpPowerState);
        }
        engine::Object::Destroy(robot);
        if (ceiling != nullptr) {
            engine::Object::Destroy(ceiling);
        }
        Step();
    }
}

TEST_F(AnimationControllerTest, LandingReportsARecentSampleAndStopsTheBody) {
    // A free fall of 6 m ends at about 10.8 m/s, so the speed for a glide is passed only shortly
    // before the ground.
    Build(Vector3(0, 6, 0));
    std::optional<Vector3> reported;
    std::size_t landingStep = 0;
    controller->OnFallImpactCallback = [&](const Vector3& v) {
        reported = v;
        // The driver adds its sample after Move returns, so the present size is the index that the
        // landing step's sample will get.
        landingStep = driver->after.size();
    };
    std::vector<Vector3> before; // the body-space velocity each step starts from
    Forward(1.0f);
    driver->record.lookPos = Vector3(0, 1, 50);
    bool glided = false; // over 10 m/s only in the last metres: too low to glide
    for (int i = 0; i < 200 && !reported; ++i) {
        // Sampled before the step and turned into body space, the form in which the controller
        // reports the impact.
        before.push_back(robot->transform()->InverseTransformDirection(body->velocity()));
        Step();
        glided |= controller->IsGliding();
    }
    EXPECT_FALSE(glided);
    ASSERT_TRUE(reported.has_value());
    ASSERT_GE(before.size(), 6u);
    EXPECT_LT(reported->y, -5.0f);
    bool recent = false;
    // The report may be up to six steps old, but it must be one of the real samples. The velocity
    // after the landing is already zero and would say nothing about the impact.
    for (std::size_t i = before.size() - 6; i < before.size(); ++i) {
        recent |= Vector3::Distance(before[i], *reported) < 1e-3f;
    }
    EXPECT_TRUE(recent);
    EXPECT_GT(reported->z, 1.0f); // the air steering carried it forward
    const Vector3 after = driver->after[landingStep];
    // Move itself stops the body in the step that lands, both the fall and the forward speed.
    EXPECT_NEAR(after.x, 0.0f, 1e-4f);
    EXPECT_NEAR(after.z, 0.0f, 1e-4f);
    EXPECT_NEAR(after.y, 0.0f, 1e-4f);
}

TEST_F(AnimationControllerTest, AFallIsCappedAt110) {
    // The body falls beside the ground box. 110 m/s takes 11.2 s to reach and about 620 m, so
    // after 13 s it has long been at the limit and is still far up.
    Build(Vector3(500, 3000, 0));
    RunFor(13.0f);
    EXPECT_FALSE(controller->AnimOnGround);
    EXPECT_NEAR(driver->after.back().y, -110.0f, 1e-3f);
    // The limit is applied inside Move. The physics step then adds its gravity once, about 0.2
    // m/s, before the next Move cuts it again.
    EXPECT_GE(body->velocity().y, -110.0f - 9.81f * kStep - 1e-3f);
}

TEST_F(AnimationControllerTest, AMoveToTheSideTurnsTheBodyAndWalksItThere) {
    Build();
    RunFor(0.5f);
    driver->record.camMove = Vector3(1, 0, 0);
    driver->record.inputMove = Vector3(1, 0, 0);
    driver->record.lookPos = Vector3(50, 1, 0);
    RunFor(2.0f);
    EXPECT_LT(Vector3::Distance(robot->transform()->forward(), Vector3(1, 0, 0)), 0.05f);
    // The transform and the physics body are checked apart, as a turn given to one alone would be
    // undone by the other.
    EXPECT_LT(Vector3::Distance(body->rotation() * Vector3::forward, Vector3(1, 0, 0)), 0.05f);
    EXPECT_GT(robot->transform()->position().x, 2.0f);
    EXPECT_NEAR(robot->transform()->position().y, 0.0f, 0.05f);
}

TEST_F(AnimationControllerTest, CrouchingShrinksTheCapsuleStepByStepAndStandingRestoresIt) {
    Build();
    RunFor(0.3f);
    driver->record.crouch = true;
    Step(5);
    EXPECT_EQ(controller->CurAnimState(), AnimState::Crouch);
    // The height changes by 4 m a second: five steps take 0.4 m and leave 1.4 m.
    EXPECT_NEAR(controller->capsule->height(), 1.8f - 4.0f * 5 * kStep, 1e-4f);
    RunFor(1.0f);
    // A crouching capsule has 0.6 of its height, 1.08 m. The tolerance allows for stopping just
    // short of it.
    EXPECT_NEAR(controller->capsule->height(), 1.8f * 0.6f, 0.011f);
    // The centre has to follow at half the height, 0.54 m, or the capsule's bottom would leave the
    // ground.
    EXPECT_NEAR(controller->capsule->center().y, 1.8f * 0.6f * 0.5f, 1e-3f);
    EXPECT_TRUE(animator->GetBool("Crouch"));
    driver->record.crouch = false;
    RunFor(1.0f);
    EXPECT_EQ(controller->CurAnimState(), AnimState::Move);
    EXPECT_NEAR(controller->capsule->height(), 1.8f, 0.011f);
    EXPECT_NEAR(controller->capsule->center().y, 0.9f, 1e-3f);
}

TEST_F(AnimationControllerTest, AnAimingBodyFacesTheLookPointAtOnce) {
    Build();
    RunFor(0.5f);
    driver->record.AttackState.Aim = true;
    driver->record.lookPos = Vector3(10, 1, 0);
    // Two steps suffice for a quarter turn, whereas a walking body is given two seconds for the
    // same angle.
    Step(2);
    EXPECT_EQ(controller->CurAnimState(), AnimState::MoveAim);
    EXPECT_TRUE(controller->IsAming());
    EXPECT_LT(Vector3::Distance(robot->transform()->forward(), Vector3(1, 0, 0)), 0.02f);
    EXPECT_LT(Vector3::Distance(body->rotation() * Vector3::forward, Vector3(1, 0, 0)), 0.02f);
}

TEST_F(AnimationControllerTest, WithGravityFactorsTheAirNudgeKeepsAddingPastAirSpeed) {
    Build(Vector3(0, 0, -20));
    controller->useGravityMults = true;
    RunFor(0.5f);
    ChargeAndRelease(5, 1.0f); // 45.5 m/s straight up: seconds in the air
    RunFor(1.0f);
    ASSERT_FALSE(controller->AnimOnGround);
    const float before = body->velocity().z;
    RunFor(2.0f);
    ASSERT_FALSE(controller->AnimOnGround);
    // The body started at 45.5 m/s and rises for about 4.6 s. The measurement ends some 3 s after
    // the jump, so no glide can mix in.
    ASSERT_GT(body->velocity().y, 0.0f); // still rising: no glide yet
    // No air steering bounds it: 0.1 m/s a step, 100 steps in 2 s.
    EXPECT_NEAR(body->velocity().z - before, 10.0f, 0.5f);
    // Well past the air speed, so that speed is no limit while the gravity factors are on.
    EXPECT_GT(body->velocity().z, controller->airSpeed + 5.0f);
}

TEST_F(AnimationControllerTest, AFastFallFromHeightGlidesUntilTheLanding) {
    Build(Vector3(0, 40, 0));
    // No input at all: the glide must begin from the fall alone.
    Forward(0.0f);
    for (int i = 0; i < 200 && !controller->IsGliding(); ++i) {
        Step();
    }
    ASSERT_TRUE(controller->IsGliding());
    // The glide asks for a fall faster than 10 m/s, which takes about a second and 5 m, leaving
    // ample height out of 40 m.
    EXPECT_LT(body->velocity().y, -10.0f);
    EXPECT_TRUE(controller->flyCameraEnabled);
    Step();
    // Level forward at the glide speed; the fall is left to gravity.
    EXPECT_NEAR(driver->after.back().z, controller->superheroAirSpeed, 1e-3f);
    // The glide may not outlast the landing, and its camera has to be switched off with it.
    for (int i = 0; i < 300 && !controller->AnimOnGround; ++i) {
        Step();
    }
    EXPECT_TRUE(controller->AnimOnGround);
    EXPECT_FALSE(controller->IsGliding());
    EXPECT_FALSE(controller->flyCameraEnabled);
}

TEST_F(AnimationControllerTest, TheLookIsRecordedWithTheIdleWeights) {
    Build();
    // Five different values, so that two weights passed in the wrong order would show.
    controller->advancedSettings.IdlelookAtWeights = {0.7f, 0.1f, 0.9f, 0.2f, 0.4f};
    driver->record.lookPos = Vector3(3, 1.5f, 4);
    Step(3);
    const engine::AnimatorIKState& ik = animator->ikState();
    EXPECT_FLOAT_EQ(ik.lookAtWeight, 0.7f);
    EXPECT_FLOAT_EQ(ik.bodyWeight, 0.1f);
    EXPECT_FLOAT_EQ(ik.headWeight, 0.9f);
    EXPECT_FLOAT_EQ(ik.eyesWeight, 0.2f);
    EXPECT_FLOAT_EQ(ik.clampWeight, 0.4f);
    EXPECT_LT(Vector3::Distance(ik.lookAtPosition, Vector3(3, 1.5f, 4)), 1e-4f);
    GameObject* target = Create("Target");
    target->transform()->SetPosition(Vector3(-2, 2, 1));
    // A look target takes precedence over the look point, which is still in the record.
    controller->SetLookTarget(target->transform());
    Step();
    EXPECT_LT(Vector3::Distance(animator->ikState().lookAtPosition, Vector3(-2, 2, 1)), 1e-4f);
}

TEST_F(AnimationControllerTest, AMeleeAttackAnimatesAsAnAttackOrASmash) {
    using Game::Character::CharacterController::MeleeAttackState;
    Build();
    auto* targets = Create("Targets")->AddComponent<TargetManager>();
    RunFor(0.3f);
    driver->record.AttackState.MeleeAttackState = MeleeAttackState::PunchRight2;
    Step();
    // DoMelee and DoSmash exclude each other; Melee holds the number of the blow as the animator
    // knows it.
    EXPECT_TRUE(animator->GetBool("DoMelee"));
    EXPECT_FALSE(animator->GetBool("DoSmash"));
    EXPECT_EQ(animator->GetInteger("Melee"), static_cast<int>(MeleeAttackState::PunchRight2));
    EXPECT_TRUE(targets->HideCrosshair);
    driver->record.AttackState.MeleeAttackState = MeleeAttackState::None;
    Step();
    EXPECT_FALSE(animator->GetBool("DoMelee"));
    EXPECT_TRUE(targets->HideCrosshair) << "shown again one step after the attack";
    Step();
    EXPECT_FALSE(targets->HideCrosshair);

    // With a smash blast the attack plays as a smash, and the smash event starts the blast.
    Create("Pool")->AddComponent<PoolManager>();
    GameObject* blast = world().CreateTemplate("Blast");
    blast->AddComponent<Explosion>();
    // This prefab makes the difference: with it the attack plays as a smash.
    controller->SmashPrefab = blast;
    driver->record.AttackState.MeleeAttackState = MeleeAttackState::GroundSmash;
    Step();
    EXPECT_TRUE(animator->GetBool("DoSmash"));
    EXPECT_FALSE(animator->GetBool("DoMelee"));
    EXPECT_FALSE(controller->useIKLook);
    // Called by hand here, in place of the animation's event.
    controller->Smash();
    Explosion* fired = nullptr;
    // The search includes inactive objects and so may also return blasts that never went off. The
    // Fired count picks the one that did.
    for (Explosion* e : engine::FindObjectsOfType<Explosion>(true)) {
        if (e->Fired > 0) {
            fired = e;
        }
    }
    ASSERT_NE(fired, nullptr);
    // The blast starts at the character, so it must leave its own body out, and nothing else.
    ASSERT_EQ(fired->IgnoredObjects.size(), 1u);
    EXPECT_EQ(fired->IgnoredObjects[0].get(), robot);
}

TEST_F(AnimationControllerTest, FlightAndAttackSpeedsComeFromTheStats) {
    Build();
    // Without a table the stats read 0: the editor values stay.
    EXPECT_FLOAT_EQ(controller->SuperFlySpeed, 10.0f);
    EXPECT_FLOAT_EQ(controller->meleeWeaponAttackSpeedMultipler, 1.0f);
    // All six entries of a list are equal, so the result does not depend on the player's level in
    // the stat.
    player->stats.upgradeValues = Game::Character::Stats::UpgradeList::FromJson(R"({
        "SuperFlySpeedMult": [2, 2, 2, 2, 2, 2],
        "MeleeWeaponAttackSpeed": [1.5, 1.5, 1.5, 1.5, 1.5, 1.5]})");
    controller->UpdatePlayerStats();
    EXPECT_FLOAT_EQ(controller->SuperFlySpeed, 20.0f);
    EXPECT_FLOAT_EQ(controller->SuperFlyBackwardsSpeed, 10.0f);
    EXPECT_FLOAT_EQ(controller->SuperFlyStrafeSpeed, 10.0f);
    // The factor of 2 applies to the sprint, backward and sideways speeds too, not to the plain
    // one alone.
    EXPECT_FLOAT_EQ(controller->SuperFlySprintSpeed, 60.0f);
    EXPECT_FLOAT_EQ(controller->meleeWeaponAttackSpeedMultipler, 1.5f);
}

// ---- super-flight ----

TEST_F(AnimationControllerTest, NearTheGroundTheFlightPitchesAtMost5AndFliesLevel) {
    Build(Vector3(0, 1, 0));
    StartFlying();
    Camera(Vector3(0, -1, 1)); // looking down at 45 degrees
    // The look point is 20 m ahead, so these heights ask for 45 degrees down and about 56 degrees
    // up.
    for (const float lookHeight : {-20.0f, 30.0f}) {
        SCOPED_TRACE(lookHeight);
        Forward(1.0f, true);
        driver->record.lookPos = robot->transform()->position() + Vector3(0, lookHeight, 20);
        Step(5);
        const float pitch = robot->transform()->rotation().eulerAngles().x;
        EXPECT_LE(pitch, 5.0f + 1e-3f);
        // A positive angle is a nose turned down. Euler angles run from 0 to 360, so a body tilted
        // upwards would read near 360 and fail the upper bound.
        EXPECT_GE(pitch, -1e-2f);
    }
    // Forward without sprint along the downward camera: level.
    Forward(1.0f, false);
    Step(5);
    // The camera looks down at 45 degrees, but close to the ground that may not pull the flight
    // into it.
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-3f);
    EXPECT_GT(body->velocity().z, 1.0f);
    EXPECT_FALSE(body->useGravity());
}

TEST_F(AnimationControllerTest, FlyButtonsSwitchOncePerCooldownAndComeBack) {
    Build(Vector3(0, 10, 0));
    GameObject* up = Create("FlyUp");
    GameObject* down = Create("FlyDown");
    // Hidden at a toggle and shown again once the pause is over, whichever way the flight was
    // switched.
    controller->FlyInputs = {up, down};
    RunFor(1.2f);
    StartFlying();
    const float first = controller->FlyInputsCDstart;
    EXPECT_FALSE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf());
    RunFor(0.5f);
    // The second toggle falls inside the pause. The flight ends at once, but the start time stays,
    // so the buttons are not kept away for longer.
    player->defMoveState = Player::MoveState::Default; // the second toggle, within 1 s
    Step();
    EXPECT_FALSE(controller->IsSuperFlying);
    EXPECT_FALSE(up->activeSelf());
    EXPECT_FLOAT_EQ(controller->FlyInputsCDstart, first);
    // The two waits enclose the end of the pause: still hidden just under 1 s after the first
    // toggle, visible by about 1.04 s.
    while (engine::Time::time() < first + 0.98f) {
        Step();
    }
    EXPECT_FALSE(up->activeSelf());
    RunFor(0.06f);
    EXPECT_TRUE(up->activeSelf());
    EXPECT_TRUE(down->activeSelf());
}

TEST_F(AnimationControllerTest, FlyingIntoAWallSlidesAlongIt) {
    Build(Vector3(0, 10, 0));
    // The wall's face towards the body lies at z = 2.8, and the wall is tall enough for the body
    // to stay level with it.
    Box("Wall", Vector3(0, 10, 3), Vector3(20, 10, 0.4f), kWallLayer);
    StartFlying();
    Camera(Vector3(1, 0, 1));
    Forward(1.0f);
    // Replaces what Forward has set. The body pushes straight at the wall while the camera looks
    // along the diagonal, which gives the slide its direction.
    driver->record.camMove = Vector3(0, 0, 0.8f);
    driver->record.lookPos = Vector3(0, 11, 100);
    for (int i = 0; i < 100 && !controller->FlyNearWalls(); ++i) {
        Step();
    }
    ASSERT_TRUE(controller->FlyNearWalls());
    EXPECT_LT(Vector3::Distance(controller->collisionNormal, Vector3(0, 0, -1)), 0.05f);
    Step(10);
    EXPECT_EQ(controller->turnAnimMult, -1);
    // The part of the speed that goes into the wall is gone and the part along it remains.
    EXPECT_NEAR(body->velocity().z, 0.0f, 0.05f);
    EXPECT_GT(body->velocity().x, 1.0f);
    // Turned away from the wall, the contact ends and so does the slide.
    Camera(Vector3(0, 0, -1));
    driver->record.lookPos = Vector3(0, 11, -100);
    for (int i = 0; i < 100 && controller->FlyNearWalls(); ++i) {
        Step();
    }
    EXPECT_EQ(controller->collisionNormal, Vector3::zero);
    EXPECT_FALSE(controller->FlyNearWalls());
}

TEST_F(AnimationControllerTest, NoFlightExemptionOutlivesTheFlight) {
    Build(Vector3(0, 10, 0));
    controller->RDCollInvulOnFly = true;
    controller->RDExpInvulOnFly = true;
    StartFlying();
    EXPECT_TRUE(player->RDCollInvul());
    EXPECT_TRUE(player->RDExpInvul());
    // This setting switches the collision check off in flight, on top of raising the player's
    // protection.
    EXPECT_FALSE(controller->NeedCollisionCheckInCurrentState());
    // A knock-down in flight ends the flight without its stop; the step inside Reset starts it
    // again while the player still flies, and one stop then releases everything.
    controller->Reset();
    // If the restart raised the protection again without giving up the first hold, the single stop
    // below would leave it standing.
    ASSERT_TRUE(controller->IsSuperFlying);
    EXPECT_TRUE(player->RDCollInvul());
    player->defMoveState = Player::MoveState::Default;
    Step();
    EXPECT_FALSE(controller->IsSuperFlying);
    EXPECT_FALSE(player->RDCollInvul());
    EXPECT_FALSE(player->RDExpInvul());
    // Knocked down out of the flight for good: nothing is left raised either.
    StartFlying();
    EXPECT_TRUE(player->RDExpInvul());
    player->defMoveState = Player::MoveState::Default;
    controller->Reset();
    EXPECT_FALSE(controller->IsSuperFlying);
    EXPECT_FALSE(player->RDCollInvul());
    EXPECT_FALSE(player->RDExpInvul());
}

TEST_F(AnimationControllerTest, AProtectionSwitchedMidFlightLeavesOtherHoldersAlone) {
    Build(Vector3(0, 10, 0));
    // The protection counts its holders. The controller may give back what it has raised itself
    // and nothing more, or it would strip the player of someone else's.
    player->SetRDCollInvul(true); // another holder
    StartFlying();
    controller->SetCollisionInvulStatus(true);
    controller->SetCollisionInvulStatus(false);
    EXPECT_TRUE(player->RDCollInvul());
    // Raised again in flight and not switched off by hand: now the stop has to release it, and
    // once only.
    controller->SetCollisionInvulStatus(true);
    player->defMoveState = Player::MoveState::Default;
    Step();
    EXPECT_FALSE(controller->IsSuperFlying);
    EXPECT_TRUE(player->RDCollInvul());
    // With the last holder gone the protection ends, so the controller has left no hold of its
    // own.
    player->SetRDCollInvul(false);
    EXPECT_FALSE(player->RDCollInvul());

    // Raised by the start and released mid-flight: the stop does not release it again.
    player->SetRDExpInvul(true); // another holder
    controller->RDExpInvulOnFly = true;
    StartFlying();
    // Gives back the hold taken at the start of the flight. The stop that follows must remember
    // this and leave the other holder's in place.
    controller->SetExplosionInvulStatus(false);
    EXPECT_TRUE(player->RDExpInvul());
    player->defMoveState = Player::MoveState::Default;
    Step();
    EXPECT_TRUE(player->RDExpInvul());
    player->SetRDExpInvul(false);
    EXPECT_FALSE(player->RDExpInvul());
}

TEST_F(AnimationControllerTest, ResetReturnsToTheNeutralState) {
    Build();
    RunFor(0.5f);
    driver->record.die = true;
    Step();
    EXPECT_EQ(controller->CurAnimState(), AnimState::Death);
    // The record still says die, so another driven step would bring the death state back.
    driver->driving = false;
    sensor->SetAboveGround(false);
    // Set wrong on purpose, so that the true value checked below can only come from Reset.
    controller->AnimOnGround = false;
    controller->Reset();
    EXPECT_EQ(controller->CurAnimState(), AnimState::Move);
    EXPECT_FALSE(controller->input.die);
    EXPECT_TRUE(controller->AnimOnGround);
    EXPECT_FLOAT_EQ(controller->GetForwardAmount(), 0.0f);
    EXPECT_EQ(controller->prevFallVelocity, Vector3::zero);
}

// ---- rope, climbing and gliding ----

constexpr int kDragLayer = 12;

// The character with everything a rope shot needs. The shot follows the camera's ray, and the
// layer of what it hits decides between flying to a wall and dragging an object.
class RopeMovesTest : public AnimationControllerTest {
protected:
    // The body on the ground with a rope, wall climbing on, and a camera at head height.
    void BuildRoper() {
        engine::LayerMask::SetLayerName(kDragLayer, "SmallDynamic");
        Build();
        controller->useRope = true;
        controller->EnableClimbWalls = true;
        // Walls and loose objects have separate masks. Some tests put the wall layer on both to
        // see which use wins.
        controller->WallsLayerMask = 1 << kWallLayer;
        controller->DragLayerMask = 1 << kDragLayer;
        GameObject* ropeObject = Create("Rope");
        ropeObject->transform()->SetParent(robot->transform(), false);
        ropeObject->AddComponent<engine::LineRenderer>();
        rope = ropeObject->AddComponent<RopeNamespace::Rope>();
        controller->rope = rope;
        Camera(Vector3::forward);
        camera->transform()->SetPosition(Vector3(0, 1.5f, 0));
        // Past the first second, so the cool-down lets the first shot go.
        RunFor(1.2f);
    }

    void Aim(const Vector3& point) {
        // Looks from the camera's present place, so the camera must be positioned before aiming.
        camera->transform()->SetRotation(
            Quaternion::LookRotation(point - camera->transform()->position()));
    }

    // Holds the rope input for one step.
    void Shoot() {
        // The input is dropped after the step, so one call fires at most one shot.
        driver->record.shootRope = true;
        Step();
        driver->record.shootRope = false;
    }

    // A slab whose face towards the body is `steepness` degrees from the horizontal.
    GameObject* Wall(float steepness, int layer, float z = 12.0f) {
        GameObject* wall = Box("Wall", Vector3(0, 5, z), Vector3(20, 30, 1), layer);
        // A tilt of 90 less the steepness: 70 degrees leans the slab by 20, and 90 would leave it
        // upright.
        wall->transform()->SetRotation(Quaternion::Euler(90.0f - steepness, 0, 0));
        return wall;
    }

    // Sends the same ray as the shot, so a test knows the point and normal beforehand. The mask is
    // left at its default, so the first thing in the way counts.
    engine::RaycastHit HitFromCamera() {
        engine::RaycastHit hit;
        EXPECT_TRUE(engine::Physics::Raycast(camera->transform()->position(),
                                             camera->transform()->forward(), hit, 200.0f));
        return hit;
    }

    RopeNamespace::Rope* rope = nullptr;
};

TEST_F(RopeMovesTest, AShotInsideTheCooldownDoesNothing) {
    BuildRoper();
    Shoot();
    const float first = controller->cooldownStartTime;
    EXPECT_GT(first, 0.0f);
    // Nothing stands in front of the camera. A miss still starts the cool-down and still throws
    // the rope out.
    EXPECT_TRUE(rope->failShoot);
    EXPECT_EQ(rope->state, RopeNamespace::State::increasing);
    // The shot takes a step of its own, so the second one comes 0.9 s after the first and leaves
    // the start time alone. The third comes after 1.12 s and is let through.
    RunFor(0.9f - kStep);
    Shoot();
    EXPECT_EQ(controller->cooldownStartTime, first);
    RunFor(0.2f);
    Shoot();
    EXPECT_GT(controller->cooldownStartTime, first + 1.0f);
    EXPECT_FALSE(controller->ropeIsActive);
}

TEST_F(RopeMovesTest, NearHitsAndThePlayersOwnAreSkipped) {
    BuildRoper();
    // The near box begins 0.8 m from the camera, too close to count. The second is tagged as the
    // player's. The third is the first real target, with its face at z = 7.5.
    Box("Near", Vector3(0, 1.5f, 0.85f), Vector3(2, 2, 0.1f), kDragLayer);
    GameObject* own = Box("Own", Vector3(0, 1.5f, 3), Vector3(2, 2, 0.1f), kDragLayer);
    own->SetTag("Player");
    GameObject* crate = Box("Crate", Vector3(0, 1.5f, 8), Vector3(1, 1, 1), kDragLayer);
    Shoot();
    EXPECT_EQ(controller->ropeState, AnimationController::RopeShootState::DragStarting);
    EXPECT_TRUE(controller->ropeIsActive);
    EXPECT_NEAR(controller->target.point.z, 7.5f, 1e-3f);
    EXPECT_EQ(rope->movingTarget.get(), crate->transform());
}

TEST_F(RopeMovesTest, ASteepWallFliesTheBodyToHangBelowTheHit) {
    BuildRoper();
    Wall(70.0f, kWallLayer);
    Aim(Vector3(0, 6, 12));
    // Measured before the shot, while the camera is still where the rope is fired from.
    const engine::RaycastHit hit = HitFromCamera();
    Shoot();
    ASSERT_EQ(controller->ropeState, AnimationController::RopeShootState::FlyStarting);
    // The shot from the ground hops.
    EXPECT_NEAR(driver->after.back().y, 10.0f, 1e-3f);
    EXPECT_FALSE(body->useGravity());
    for (int i = 0; i < 200 && !controller->IsWallClimbing(); ++i) {
        Step();
    }
    ASSERT_TRUE(controller->IsWallClimbing());
    EXPECT_FALSE(controller->ropeIsActive);
    EXPECT_FALSE(body->useGravity());
    // The body hangs one metre below the hit and half a metre out along the wall's normal.
    const Vector3 expected = hit.point - Vector3::up + hit.normal * 0.5f;
    // Placed there, then a step of the climb presses it towards the wall.
    EXPECT_NEAR(Vector3::Distance(body->position(), expected), 0.0f, 0.02f);
    const Vector3 facing = body->rotation() * Vector3::forward;
    // The wall leans, but the body turns to it about the vertical axis alone and stays upright.
    EXPECT_NEAR(facing.z, 1.0f, 1e-4f);
    EXPECT_FALSE(rope->RopeEnabled());
}

TEST_F(RopeMovesTest, AWallNotSteepEnoughDragsWhenItIsOnTheDragLayers) {
    BuildRoper();
    // The wall is now on both masks, so its angle decides: 55 degrees is too flat to hang from,
    // and the shot turns into a drag.
    controller->DragLayerMask |= 1 << kWallLayer;
    Wall(55.0f, kWallLayer);
    Aim(Vector3(0, 6, 12));
    Shoot();
    EXPECT_EQ(controller->ropeState, AnimationController::RopeShootState::DragStarting);
    // A static wall has nothing to pull: the stage just ends.
    RunFor(0.6f);
    EXPECT_EQ(controller->ropeState, AnimationController::RopeShootState::Default);
    EXPECT_FALSE(controller->ropeIsActive);
    EXPECT_EQ(rope->state, RopeNamespace::State::dragDecreasing);
}

TEST_F(RopeMovesTest, InSuperFlightAWallIsNeverFlownTo) {
    BuildRoper();
    Wall(70.0f, kWallLayer);
    Aim(Vector3(0, 6, 12));
    // Set by hand, and ShootRope is called without a step, so the flight's own movement plays no
    // part.
    controller->IsSuperFlying = true;
    controller->ShootRope();
    EXPECT_EQ(controller->ropeState, AnimationController::RopeShootState::Default);
    EXPECT_TRUE(rope->failShoot);
    // The same wall on the drag layers is dragged.
    controller->DragLayerMask |= 1 << kWallLayer;
    // Moves the last shot into the past, as the cool-down would refuse a second one in the same
    // instant.
    controller->cooldownStartTime = -10.0f;
    controller->ShootRope();
    EXPECT_EQ(controller->ropeState, AnimationController::RopeShootState::DragStarting);
}

TEST_F(RopeMovesTest, ADraggedLooseObjectComesTowardsTheBodyAndUp) {
    BuildRoper();
    GameObject* crate = Box("Crate", Vector3(0, 1.5f, 10), Vector3(1, 1, 1), kDragLayer);
    // A loose object without a Rigidbody; the drag must give it one before it can pull.
    crate->AddComponent<PseudoDynamicObject>();
    Shoot();
    ASSERT_EQ(controller->ropeState, AnimationController::RopeShootState::DragStarting);
    // Kept from the moment of the shot, as the pull is worked out from this distance and the crate
    // moves later.
    const float distance = controller->targetDistance();
    for (int i = 0; i < 40 && controller->ropeState != AnimationController::RopeShootState::Default;
         ++i) {
        Step();
    }
    // The force becomes a speed in the next physics step.
    Step();
    auto* crateBody = crate->GetComponent<engine::Rigidbody>();
    ASSERT_NE(crateBody, nullptr);
    // Towards the body by the pull's curve, and up by 5 (less two steps of gravity).
    const float pull = AnimationController::ForceScale(distance);
    const Vector3 direction = controller->targetDirection();
    EXPECT_NEAR(crateBody->velocity().z, -pull * direction.z, 0.3f);
    // Two steps of gravity take about 0.4 from the lift, which the tolerance covers.
    EXPECT_NEAR(crateBody->velocity().y, 5.0f - pull * direction.y, 0.5f);
}

TEST_F(RopeMovesTest, BelowTheRopesCostTheButtonsHideButTheKeySlotStillShoots) {
    BuildRoper();
    GameObject* crate = Box("Crate", Vector3(0, 1.5f, 10), Vector3(1, 1, 1), kDragLayer);
    crate->AddComponent<PseudoDynamicObject>();
    GameObject* button = Create("RopeButton");
    controller->ShootRopeButtons = {button};
    controller->StaminaCost = 50.0f;
    // Far less than the rope's cost. That hides the button but does not stop a shot that arrives
    // through the record.
    player->stats.stamina.Current = 10.0f;
    Shoot();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_GT(controller->cooldownStartTime, 0.0f) << "the shot is not refused";
    EXPECT_EQ(controller->ropeState, AnimationController::RopeShootState::DragStarting);
    // 10 less 50 stops at 0 and does not turn negative.
    EXPECT_FLOAT_EQ(player->stats.stamina.Current, 0.0f) << "the cost within the stat's limits";
    player->stats.stamina.Current = 100.0f;
    // The refilled stamina does not bring the button back at once: it is still hidden after 0.4 s
    // and visible after 0.6 s.
    RunFor(0.4f);
    EXPECT_FALSE(button->activeSelf());
    RunFor(0.2f);
    EXPECT_TRUE(button->activeSelf());
}

TEST(ForceScaleTest, ThePullPeaksAtFiftyMetres) {
    // The checked points lie on 24 - (d - 50)² / 100: at 10 m that is 24 - 16 = 8, and at 99.5 m
    // it is 24 - 24.5 = -0.5.
    EXPECT_FLOAT_EQ(AnimationController::ForceScale(50.0f), 24.0f);
    EXPECT_FLOAT_EQ(AnimationController::ForceScale(10.0f), 8.0f);
    EXPECT_LT(AnimationController::ForceScale(99.5f), 0.0f);
}

TEST_F(AnimationControllerTest, AFastFallCloseAboveTheGroundDoesNotGlide) {
    Build(Vector3(0, 4, 0));
    Forward(0.0f);
    // 12 m/s is fast enough for a glide, so the small height is what prevents it.
    body->SetVelocity(Vector3(0, -12, 0));
    Step();
    EXPECT_FALSE(controller->IsGliding());
}

// The climbing sensors of the body: rays at 0.6 m and 1.6 m along its forward.
Game::Character::ClimbingSensors* AddClimbingSensors(GameObject& robot, int wallLayer) {
    GameObject* sensorsObject = GameObject::Create("ClimbingSensors");
    sensorsObject->transform()->SetParent(robot.transform(), false);
    // Makes a child at the given height, so the points move and turn with the body.
    auto point = [&](const char* name, float height) {
        GameObject* p = GameObject::Create(name);
        p->transform()->SetParent(sensorsObject->transform(), false);
        p->transform()->SetLocalPosition(Vector3(0, height, 0));
        return p->transform();
    };
    auto* sensors = sensorsObject->AddComponent<Game::Character::ClimbingSensors>();
    sensors->TopPoint = point("TopPoint", 1.6f);
    sensors->BottomPoint = point("BottomPoint", 0.6f);
    // The rays see this one layer, so the ground and the body itself cannot pass for a wall.
    sensors->HookLayerMask.value = 1 << wallLayer;
    return sensors;
}

TEST_F(RopeMovesTest, AtTheTopOfAWallTheBodyIsPulledOverInAFifthOfASecond) {
    BuildRoper();
    // The wall's top lies between the two sensors of a body hanging at 5 m.
    Box("Wall", Vector3(0, 3, 1.3f), Vector3(20, 7, 1), kWallLayer);
    controller->climbingSensors = AddClimbingSensors(*robot, kWallLayer);
    // Physics body and transform are moved together; otherwise the next step could start from the
    // old place.
    body->SetPosition(Vector3(0, 5, 0));
    body->transform()->SetPosition(Vector3(0, 5, 0));
    body->SetUseGravity(false);
    sensor->SetAboveGround(false);
    // Puts the body straight into the climb. With the driver off, Move runs exactly when the test
    // calls it.
    controller->animState = AnimState::WallClimb;
    driver->driving = false;
    controller->Move(driver->record);
    ASSERT_TRUE(controller->tweening);
    // A second pull-up waits for the first.
    controller->Move(driver->record);
    EXPECT_EQ(Game::Character::CharacterController::Tweener::Instance()->tweens.size(), 1u);
    // Ten steps are the fifth of a second the pull-up lasts.
    Step(10);
    EXPECT_FALSE(controller->tweening);
    // Over the top: the sensor's height and 1 / 1.5 m on (the body then settles on the edge).
    EXPECT_NEAR(robot->transform()->position().y, 6.6f, 0.05f);
    EXPECT_NEAR(robot->transform()->position().z, 1.0f / 1.5f, 0.05f);
}

TEST_F(RopeMovesTest, AnAirborneBodyAtAWallClingsFacesItAndJumpsOff) {
    BuildRoper();
    Box("Wall", Vector3(0, 10, 1.5f), Vector3(20, 20, 1), kWallLayer);
    auto* sensors = AddClimbingSensors(*robot, kWallLayer);
    controller->climbingSensors = sensors;
    body->transform()->SetPosition(Vector3(0, 5, 0));
    body->SetPosition(Vector3(0, 5, 0));
    // Marks the body as airborne by hand, since it was on the ground until just now.
    sensor->SetAboveGround(false);
    for (int i = 0; i < 10 && !controller->IsWallClimbing(); ++i) {
        Step();
    }
    ASSERT_TRUE(controller->IsWallClimbing());
    EXPECT_TRUE(controller->HasWall());
    EXPECT_FALSE(body->useGravity());
    // The climb presses the body into the wall, whose contact gives the normal to face.
    for (int i = 0; i < 30 && controller->WallNormal == Vector3::zero; ++i) {
        Step();
    }
    ASSERT_NEAR(controller->WallNormal.z, -1.0f, 1e-3f);
    EXPECT_FALSE(controller->reverseTurn);
    EXPECT_NEAR((body->rotation() * Vector3::forward).z, 1.0f, 1e-3f);
    // One step with the jump lets go. The sensors are disabled with it, or they would find the
    // wall again and the body would cling on at once.
    driver->record.jump = true;
    Step();
    driver->record.jump = false;
    EXPECT_FALSE(controller->IsWallClimbing());
    EXPECT_TRUE(sensors->disabled);
    Step();
    // The wall is in the direction of positive z, so the jump has to carry the body backwards.
    EXPECT_LT(body->velocity().z, -3.0f);
}

TEST_F(RopeMovesTest, ADraggedCarHasItsBrakesReleasedAndIsPulledByItsHookPoint) {
    BuildRoper();
    GameObject* car = Create("Car");
    car->SetLayer(kDragLayer - 3);
    car->transform()->SetPosition(Vector3(0, 1.5f, 10));
    car->AddComponent<DrivableCar>();
    auto* carBody = car->AddComponent<engine::Rigidbody>();
    carBody->SetMass(1000.0f);
    carBody->SetUseGravity(false);
    GameObject* shell = Create("Shell");
    shell->SetLayer(kDragLayer - 3);
    shell->transform()->SetParent(car->transform(), false);
    // The collider is on a child while the vehicle and its body are on the root. The rope hooks to
    // the child, but brakes and pull belong to the root.
    shell->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2, 1, 4));
    GameObject* wheelObject = Create("Wheel");
    wheelObject->transform()->SetParent(car->transform(), false);
    wheelObject->transform()->SetLocalPosition(Vector3(1, -0.5f, 1));
    auto* wheel = wheelObject->AddComponent<engine::WheelCollider>();
    // A brake left on would hold the car against the pull, so a value other than 0 is needed to
    // see it released.
    wheel->SetBrakeTorque(10.0f);
    controller->DragLayerMask = 1 << (kDragLayer - 3);
    Shoot();
    ASSERT_EQ(controller->ropeState, AnimationController::RopeShootState::DragStarting);
    EXPECT_EQ(rope->movingTarget.get(), shell->transform());
    // Just past the half second between the shot and the pull.
    RunFor(0.52f);
    EXPECT_EQ(wheel->brakeTorque(), 0.0f);
    Step();
    EXPECT_LT(carBody->velocity().z, -1.0f);
}

TEST_F(RopeMovesTest, AShotStraightUpMissesWithAFiniteRope) {
    BuildRoper();
    // An explicit up vector is given because looking along the usual one leaves the roll
    // undefined.
    camera->transform()->SetRotation(Quaternion::LookRotation(Vector3::up, Vector3::forward));
    Shoot();
    EXPECT_TRUE(rope->failShoot);
    const auto* line = rope->GetComponent<engine::LineRenderer>();
    ASSERT_GT(line->positionCount(), 0);
    const float end = line->GetPositions().back().z;
    EXPECT_TRUE(std::isfinite(end));
    EXPECT_GT(end, 100.0f);
    // The line's points are local to the rope. Its length along z must match the height of the
    // target above the rope, so the rope really points upwards.
    EXPECT_NEAR(rope->target().y, rope->transform()->position().y + end, 1e-2f);
}

TEST_F(RopeMovesTest, AFarDragLiftsAndPushesTheObjectSlightlyAway) {
    BuildRoper();
    // The crate's near face 99.5 m out.
    GameObject* crate = Box("Crate", Vector3(0, 1.5f, 100.0f), Vector3(1, 1, 1), kDragLayer);
    crate->AddComponent<PseudoDynamicObject>();
    Shoot();
    ASSERT_EQ(controller->ropeState, AnimationController::RopeShootState::DragStarting);
    const float distance = controller->targetDistance();
    EXPECT_NEAR(distance, 99.5f, 0.05f);
    ASSERT_LT(AnimationController::ForceScale(distance), 0.0f);
    RunFor(0.52f);
    Step();
    auto* crateBody = crate->GetComponent<engine::Rigidbody>();
    ASSERT_NE(crateBody, nullptr);
    // Past about 99 m the pull's curve is negative: the object moves along the rope, away.
    EXPECT_NEAR(crateBody->velocity().z, 0.51f, 0.02f);
    EXPECT_GT(crateBody->velocity().y, 4.0f);
}

TEST_F(RopeMovesTest, ADraggedMotorbikeDropsItsSeatedRider) {
    BuildRoper();
    GameObject* bike = Create("Bike");
    bike->transform()->SetPosition(Vector3(0, 1.5f, 10));
    auto* motorcycle = bike->AddComponent<DrivableMotorcycle>();
    auto* bikeBody = bike->AddComponent<engine::Rigidbody>();
    bikeBody->SetUseGravity(false);
    // Drag has to lift this lock so that the bike can tumble once its rider is gone.
    bikeBody->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    GameObject* riderObject = Create("Rider");
    riderObject->transform()->SetParent(bike->transform(), false);
    auto* rider = riderObject->AddComponent<DummyDriver>();
    DriverLeaving::Install();
    // The pool may already exist, and a second manager must not be added.
    if (!PoolManager::Exists()) {
        Create("Pools")->AddComponent<PoolManager>();
    }
    rider->DriverModel = world().CreateTemplate("RiderModel");
    rider->InitDriver(motorcycle);
    ASSERT_TRUE(rider->InVehicle);
    // Drag is called without a shot before it, so the hook point it pulls by is given here.
    controller->target.point = Vector3(0, 1.5f, 10);
    controller->Drag(*bike);
    EXPECT_FALSE(rider->InVehicle);
    EXPECT_FALSE(rider->HaveDriver()) << "thrown off";
    EXPECT_EQ(bikeBody->constraints(), engine::RigidbodyConstraints::None);
    Step();
    EXPECT_LT(bikeBody->velocity().z, -1.0f);
}

TEST_F(RopeMovesTest, AFlightEndsOnTheJumpAndAContactFinishesOrCancelsIt) {
    BuildRoper();
    Wall(70.0f, kWallLayer);
    Aim(Vector3(0, 6, 12));
    Shoot();
    // The loop ends as soon as the rope has drawn the body off, while there is still a flight to
    // break off.
    for (int i = 0; i < 40 && controller->ropeState != AnimationController::RopeShootState::Flying;
         ++i) {
        Step();
    }
    ASSERT_EQ(controller->ropeState, AnimationController::RopeShootState::Flying);
    EXPECT_TRUE(controller->flyCameraEnabled);
    // The jump lets go of the rope in mid-air: the body neither hangs on the wall nor keeps the
    // rope.
    driver->record.jump = true;
    Step();
    driver->record.jump = false;
    EXPECT_EQ(controller->ropeState, AnimationController::RopeShootState::Default);
    EXPECT_FALSE(controller->ropeIsActive);
    EXPECT_FALSE(controller->IsWallClimbing());
    EXPECT_FALSE(rope->RopeEnabled());

    // A contact with a wall of the walls' layers: a climbable face finishes at the contact,
    // any other cancels.
    GameObject* slab = Box("Slab", Vector3(5, 5, 5), Vector3(1, 1, 1), kWallLayer);
    struct Case {
        Vector3 normal;
        bool hangs;
    };
    // The same contact twice, differing in its normal: a face towards the body can be hung from, a
    // floor cannot.
    for (const Case c : {Case{Vector3(0, 0, -1), true}, Case{Vector3(0, 1, 0), false}}) {
        // The first case leaves the body hanging, so the flight is put back by hand each time.
        controller->animState = AnimState::Move;
        controller->ropeIsActive = true;
        controller->ropeState = AnimationController::RopeShootState::Flying;
        engine::Collision contact;
        contact.SetCollider(slab->GetComponent<engine::Collider>());
        engine::ContactPoint point;
        point.point = Vector3(5, 5, 4.5f);
        point.normal = c.normal;
        contact.AddContact(point);
        controller->OnCollisionEnter(contact);
        EXPECT_EQ(controller->IsWallClimbing(), c.hangs);
        EXPECT_EQ(controller->ropeState, AnimationController::RopeShootState::Default);
        EXPECT_FALSE(controller->ropeIsActive);
        if (c.hangs) {
            // Half a metre out from the contact along its normal: 4.5 - 0.5 = 4. Unlike at the end
            // of a full flight, the body is not lowered by a metre.
            EXPECT_NEAR(Vector3::Distance(body->position(), Vector3(5, 5, 4)), 0.0f, 1e-4f);
        }
    }
}

} // namespace
