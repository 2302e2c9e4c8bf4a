/*
 * Drives the pooled tank in the loaded "Game" scene and checks wheels, exhaust, steering,
 * collisions and leaving as physics and the touch panel produce them. Tank takes the vehicle
 * without a driver, Drive seats the player and returns the controller attached by that ride, and
 * Press and Release each advance one frame so the panel can read the finger. Time moves with Step
 * and RunFor alone, so a change to input or velocity needs some frames before its effect is
 * checked. Preferences, profile stages and the sound switch outlive a test and have to be put
 * back.
 */
#include "content/Content.h"
#include "content/scenes/Tanks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/core/SoundManager.h"
#include "game/driving/TankController.h"
#include "game/input/ControlsPanelManager.h"
#include "game/quests/GameEventManager.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/DrivableTankForTransformer.h"
#include "tests/support/CountingEvents.h"
#include "tests/support/SceneFixture.h"

#include <cmath>

namespace {

using engine::Vector2;
using engine::Vector3;

// The tank on the clear lane of "Game", driven with its panel's buttons and stick.
class TanksContentTest : public testing_support::SceneFixture {
protected:
    TanksContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        RunFor(0.5f);
        // Called before any ride, so the counter is in place when a vehicle is left; the leaving
        // test calls OnHub again to read its count.
        testing_support::CountingEvents::OnHub();
    }
    ~TanksContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // Taking the tank is kept apart from entering it, so a test can examine or push an empty one.
    // Null means that the pool gave nothing or the object has no DrivableTank.
    DrivableTank* Tank(const char* name = content::scenes::TestTank) {
        engine::GameObject* taken = PoolManager::Instance().GetFromPool(
            world().GetTemplate(name), Vector3(-38, 0, -40), engine::Quaternion::identity);
        return taken != nullptr ? taken->GetComponent<DrivableTank>() : nullptr;
    }
    // In and settled on its wheels.
    TankController* Drive(DrivableTank* tank) {
        // The tank must not be null here. The result is null when the ride attached a controller
        // of another kind, which the tests check before using it.
        PlayerInteractionsManager::Instance()->InstantEnterVehicle(tank, false);
        RunFor(2.0f);
        return dynamic_cast<TankController*>(tank->controller.get());
    }

    Vector2 Middle(const char* path) {
        engine::Transform* panel =
            ControlsPanelManager::Instance()->GetControlPanel(ControlsType::Tank);
        engine::Transform* part = panel != nullptr ? panel->Find(path) : nullptr;
        // Reports a missing panel or path without ending the test, as a function returning a value
        // cannot use ASSERT; the touch then falls on the origin.
        EXPECT_NE(part, nullptr) << path;
        if (part == nullptr) {
            return {};
        }
        const auto corners = part->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    void Press(int finger, const char* path) {
        // The finger stays down until Release is called with the same number, so two controls can
        // be held together, as the stick on 9 and the brake on 8 below.
        engine::InputFeed::TouchBegan(finger, Middle(path));
        Step();
    }
    void Release(int finger) {
        engine::InputFeed::TouchEnded(finger);
        Step();
    }
    // Signed: rolling backwards is negative, and sliding sideways or bouncing adds nothing.
    static float ForwardSpeed(DrivableTank* tank) {
        return Vector3::Dot(tank->MainRigidbody()->velocity(), tank->transform()->forward());
    }
};

TEST_F(TanksContentTest, TheHullRestsOnItsWheelsAndIdleBrakesHoldIt) {
    DrivableTank* tank = Tank();
    ASSERT_NE(tank, nullptr);
    TankController* controller = Drive(tank);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->ConfigName, "Tank");
    ASSERT_EQ(controller->allWheelColliders.size(), 12u);
    for (const auto& wheel : controller->allWheelColliders) {
        EXPECT_TRUE(wheel->isGrounded());
        // With neither gas nor stick, each wheel holds with 500, a fifth of the 2500 used for
        // braking on purpose.
        EXPECT_FLOAT_EQ(wheel->brakeTorque(), 2500.0f / 5.0f) << "idle below 25, no steer";
        EXPECT_FLOAT_EQ(wheel->motorTorque(), 0.0f);
    }
    EXPECT_LT(tank->MainRigidbody()->velocity().magnitude(), 0.2f);
    EXPECT_FLOAT_EQ(tank->MainRigidbody()->maxAngularVelocity(), 5.0f);
    // Both exhausts were taken at the outlet; the normal one smokes at rest.
    ASSERT_TRUE(controller->initedNormalExhaustGas && controller->initedHeavyExhaustGas);
    EXPECT_EQ(controller->initedNormalExhaustGas->transform()->parent(),
              tank->ExhaustGasPoint->transform());
    EXPECT_TRUE(controller->initedNormalExhaustGas->emission().enabled);
    EXPECT_FALSE(controller->initedHeavyExhaustGas->emission().enabled);
    EXPECT_EQ(controller->wheelParticles.size(), 12u);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(TanksContentTest, GasDrivesItForwardAndBrakeFirstBrakesThenReverses) {
    DrivableTank* tank = Tank();
    TankController* controller = Drive(tank);
    ASSERT_NE(controller, nullptr);
    Press(8, "VerticalButtons/Gas");
    RunFor(4.0f);
    const float fast = ForwardSpeed(tank);
    EXPECT_GT(fast, 5.0f) << "m/s after 4 s of gas";
    // A tank moving at 10 m/s shows 30. The whole velocity counts here, not just its forward part.
    EXPECT_NEAR(controller->ShownSpeed(), tank->MainRigidbody()->velocity().magnitude() * 3.0f,
                0.5f)
        << "shown as |v| x 3";
    EXPECT_GT(controller->allWheelColliders.front()->rpm(), 50.0f);
    // The track texture scrolls with the wheels and the wheel models stand on the ground.
    const Vector2 scrolled = tank->TrackObjectLeft->material()->GetTextureOffset("_BumpMap");
    EXPECT_GT(std::abs(scrolled.x), 0.0f);
    // Both maps have to move by the same offset, or the relief would slide over the colours of the
    // track.
    EXPECT_EQ(scrolled.x, tank->TrackObjectLeft->material()->GetTextureOffset("_MainTex").x);
    EXPECT_NEAR(tank->WheelTransformLeft[0]->position().y, 0.45f, 0.1f);
    EXPECT_TRUE(controller->initedHeavyExhaustGas->emission().enabled) << "under load";
    Release(8);

    // Full reverse at speed: the first wheel turns above 50 rpm, so it brakes instead.
    Press(8, "VerticalButtons/Brake");
    // Three frames are enough for the button to act but too few for the tank to slow below 50 rpm,
    // where the same button starts to reverse.
    RunFor(0.1f);
    EXPECT_FALSE(controller->Reversing());
    for (const auto& wheel : controller->allWheelColliders) {
        // Full brake with no motor torque: the wheels are not driven backwards against their own
        // brakes.
        EXPECT_FLOAT_EQ(wheel->brakeTorque(), 2500.0f);
        EXPECT_FLOAT_EQ(wheel->motorTorque(), 0.0f);
    }
    float seconds = 0.0f;
    // Counts frames of 1/30 s until the tank stops, giving up after 10 s so that failing brakes
    // end in a failed check, not an endless loop.
    for (; seconds < 10.0f && ForwardSpeed(tank) > 0.0f; seconds += 1.0f / 30.0f) {
        Step();
    }
    // Asks for a mean deceleration above 1.5 m/s²: from 9 m/s, for example, the tank must stand
    // within 6 s.
    EXPECT_LT(seconds, fast / 1.5f) << "s to stop from " << fast << " m/s";
    // The finger has not moved since the braking began; the slower wheels alone turn braking into
    // reverse.
    RunFor(3.0f);
    EXPECT_TRUE(controller->Reversing());
    EXPECT_LT(ForwardSpeed(tank), -1.0f) << "below 50 rpm the same input reverses";
    Release(8);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(TanksContentTest, TheStickPivotsTheHullAtTheCapAndSteersAboveTheTopSpeed) {
    DrivableTank* tank = Tank();
    TankController* controller = Drive(tank);
    ASSERT_NE(controller, nullptr);
    const Vector2 knob = Middle("MoveJoystick");
    // The finger lands on the stick one frame before it moves, so the panel sees a drag that began
    // on the stick and not a touch 200 to its right.
    engine::InputFeed::TouchBegan(9, knob);
    Step();
    engine::InputFeed::TouchMoved(9, knob + Vector2(200, 0));
    RunFor(3.0f);
    const engine::Rigidbody* hull = tank->MainRigidbody();
    const float yawRate = Vector3::Dot(hull->angularVelocity(), Vector3::up);
    EXPECT_GT(yawRate, 0.5f) << "turns right in place";
    EXPECT_LT(yawRate, 1.1f) << "the steering stops adding at 1 rad/s";
    // Hardly any travel, which tells a pivot on the spot from driving round in a curve.
    EXPECT_LT(hull->velocity().magnitude(), 2.0f);

    // Above the top speed the wheels let go, the steering still acts.
    controller->MaxSpeed = -1.0f;
    // Every speed, even standstill, is above a top speed of -1, so this case is reached without
    // having to drive fast.
    RunFor(0.1f);
    for (const auto& wheel : controller->allWheelColliders) {
        EXPECT_FLOAT_EQ(wheel->motorTorque(), 0.0f);
    }
    EXPECT_GT(Vector3::Dot(hull->angularVelocity(), Vector3::up), 0.5f);
    engine::InputFeed::TouchEnded(9);
    Step();
}

TEST_F(TanksContentTest, RollingBackMirrorsTheSteeringAndNoGroundNoTurn) {
    DrivableTank* tank = Tank();
    TankController* controller = Drive(tank);
    ASSERT_NE(controller, nullptr);
    const Vector2 knob = Middle("MoveJoystick");
    engine::InputFeed::TouchBegan(9, knob);
    Step();
    engine::InputFeed::TouchMoved(9, knob + Vector2(200, 0));
    // Rolling backwards on its own (no reverse input): the first wheels turn below -10 rpm.
    engine::Rigidbody* hull = tank->MainRigidbody();
    hull->SetVelocity(tank->transform()->forward() * -6.0f);
    RunFor(0.1f);
    // These two checks secure the precondition: unless both sides really roll backwards with no
    // reverse input, the mirrored value below would prove nothing.
    ASSERT_LT(controller->WheelCollidersLeft.front()->rpm(), -10.0f);
    ASSERT_LT(controller->WheelCollidersRight.front()->rpm(), -10.0f);
    EXPECT_FALSE(controller->Reversing());
    // The stick is still held to the right, which counts as +1 when nothing is mirrored.
    EXPECT_FLOAT_EQ(controller->steerInput, -1.0f) << "mirrored";
    // Reversing on purpose keeps the stick's sense.
    Press(8, "VerticalButtons/Brake");
    // The wheels already turn backwards, far below 50 rpm, so the button reverses at once without
    // a braking phase.
    RunFor(0.1f);
    EXPECT_TRUE(controller->Reversing());
    EXPECT_FLOAT_EQ(controller->steerInput, 1.0f);
    Release(8);

    // Lifted clear of the ground, the stick turns nothing.
    hull->SetVelocity(Vector3::zero);
    hull->SetAngularVelocity(Vector3::zero);
    // Falling freely for the 11 frames that follow costs about 0.7 m of these 6, so the wheels
    // stay clear of the ground until the check.
    hull->SetPosition(tank->transform()->position() + Vector3(0, 6, 0));
    Step(); // the wheels learn they are off the ground
    // Cleared a second time because the wheels may still have counted as grounded during the last
    // step, letting the held stick add some spin.
    hull->SetAngularVelocity(Vector3::zero);
    RunFor(0.3f);
    ASSERT_FALSE(controller->WheelCollidersLeft[2]->isGrounded());
    ASSERT_FALSE(controller->WheelCollidersRight[2]->isGrounded());
    EXPECT_LT(std::abs(Vector3::Dot(hull->angularVelocity(), Vector3::up)), 0.01f);
    engine::InputFeed::TouchEnded(9);
    Step();
}

TEST_F(TanksContentTest, RunningOverAnNpcHurtsItByAHundredOwnedByTheDriver) {
    DrivableTank* tank = Tank();
    ASSERT_NE(Drive(tank), nullptr);
    engine::GameObject* npc = engine::GameObject::Create("Walker");
    auto* health = npc->AddComponent<BaseStatusNPC>();
    health->Health->Setup(500.0f, 500.0f);
    // Read back from the NPC, so the check measures the loss itself: 500 before, 400 after.
    const float before = health->Health->Current;
    npc->transform()->SetPosition(tank->transform()->position() + Vector3(0, 0, 8));
    auto* capsule = npc->AddComponent<engine::CapsuleCollider>();
    engine::Collision contact;
    // The contact carries nothing but the capsule, so the tank has to reach the NPC's health
    // through that collider.
    contact.SetCollider(capsule);
    engine::ContactPoint point;
    // Half a metre up and 3.6 m ahead along world z, the way the tank faces after being placed
    // without rotation; the normal points back at it.
    point.point = tank->transform()->position() + Vector3(0, 0.5f, 3.6f);
    point.normal = Vector3::back;
    contact.AddContact(point);
    // The collision is handed over directly, so the damage depends neither on the tank's speed nor
    // on the frame in which the bodies would meet.
    tank->OnCollisionSpecific(contact);
    EXPECT_FLOAT_EQ(health->Health->Current, before - 100.0f);
    ASSERT_TRUE(tank->CurrentDriver);
    EXPECT_EQ(health->LastHitOwner.get(), tank->CurrentDriver.get());
}

TEST_F(TanksContentTest, LeavingBrakesHardReturnsTheEffectsAndDropsTheSoundListener) {
    DrivableTank* tank = Tank();
    TankController* controller = Drive(tank);
    ASSERT_NE(controller, nullptr);
    // The exhaust and a copy of the wheel list are taken before leaving, because the ride's end
    // returns the effects and detaches the controller from the tank.
    engine::GameObject* exhaust = controller->initedNormalExhaustGas->gameObject();
    const auto wheels = controller->allWheelColliders;
    PlayerInteractionsManager::Instance()->GetOutFromVehicle(false);
    RunFor(1.0f);
    EXPECT_FALSE(tank->controller);
    for (const auto& wheel : wheels) {
        // Ten times the full brake of 2500, so the abandoned tank stays where it was left.
        EXPECT_FLOAT_EQ(wheel->brakeTorque(), 25000.0f);
    }
    EXPECT_FALSE(exhaust->activeSelf()) << "back in its pool";
    EXPECT_TRUE(controller->wheelParticles.empty());
    EXPECT_EQ(testing_support::CountingEvents::OnHub().GetOutVehicleCount, 1);
    const float volume = controller->currentVolume;
    // A controller still listening would be told of both changes. The switch is static, so it ends
    // unmuted for whatever runs next.
    SoundManager::SetGameSoundMuted(true);
    SoundManager::SetGameSoundMuted(false);
    EXPECT_FLOAT_EQ(controller->currentVolume, volume) << "no listener left after the ride";
}

TEST_F(TanksContentTest, TheRobotsTankFormIsEnteredAtAnySpeed) {
    DrivableTank* tank = Tank(content::scenes::RobotTankForm);
    // The cast gives null for a missing tank as well as for one of the wrong type, so this one
    // check covers both.
    ASSERT_NE(dynamic_cast<DrivableTankForTransformer*>(tank), nullptr);
    // 25 m/s is set on an empty tank, since the question is whether it may be entered while
    // moving.
    tank->MainRigidbody()->SetVelocity(Vector3(0, 0, 25));
    EXPECT_TRUE(tank->IsAbleToEnter());
    EXPECT_TRUE(tank->IsControlsPlayerAnimations());
    EXPECT_FALSE(tank->HasEnterAnimation());
    EXPECT_FALSE(tank->HasExitAnimation());
    // A separate copy made straight from the template, so that removing its controller prefab does
    // not spoil a tank that goes back to the pool.
    engine::GameObject* bare =
        world().Instantiate(*world().GetTemplate(content::scenes::RobotTankForm));
    auto* form = bare->GetComponent<DrivableTankForTransformer>();
    form->VehicleControllerPrefab = nullptr;
    try {
        form->Init();
        // Reached if Init returns normally; without this line a missing exception would let the
        // test pass unnoticed.
        ADD_FAILURE() << "no controller template";
    } catch (const std::runtime_error& error) {
        // The message must begin with the object's name, which tells whoever reads the log which
        // vehicle is set up wrongly.
        EXPECT_EQ(std::string(error.what()),
                  bare->name() + " DrivableVehicle is missing VehicleControllerPrefab");
    }
}

} // namespace
