/*
 * Loads the real game scene and drives the player's change between robot and vehicle form,
 * checking the parts it relies on, health, shield size, parenting, pooling and controls. A call to
 * Transform, or a press of the on-screen button, only starts the change; the form switches during
 * later steps, so the tests run the world for seconds before they look at currentForm. The same
 * call leads both ways, depending on the current form. The vehicle is a pooled object the robot
 * rides inside, and it shares the player's health object while in use.
 */
#include "content/Content.h"
#include "content/Masks.h"
#include "content/scenes/PlayerBody.h"
#include "content/scenes/Vehicles.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ButtonHandler.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerDieManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PowerShield.h"
#include "game/characters/TransformationButtonManager.h"
#include "game/characters/Transformer.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/driving/BallCarController.h"
#include "game/input/ControlsPanelManager.h"
#include "game/input/Joystick.h"
#include "game/vehicles/DrivableBallForTransformer.h"
#include "game/vehicles/DrivableCarForTransformer.h"
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <memory>

namespace {

using Game::Character::CharacterController::Player;

// Googletest builds a new fixture for each test, so each one starts from a freshly loaded scene.
// The preferences and the profile are reached through static calls and outlive a fixture, which is
// why they are cleared on both sides of a test.
class TransformationContentTest : public testing_support::SceneFixture {
protected:
    TransformationContentTest() {
        // Clearing comes before the load, so that nothing an earlier test stored can shape the
        // scene as it starts.
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        // The scene is asked for by name, so the content has to be registered with the world
        // first.
        content::RegisterContent(world());
        world().LoadScene("Game");
        RunFor(0.5f);
        robot = engine::GameObject::Find(content::scenes::PlayerObject);
    }
    // This body runs before the base fixture is torn down; it leaves clean preferences for
    // whichever test follows, even when an assertion ended this one early.
    ~TransformationContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // The middle of a HUD widget, where a finger lands on it.
    static engine::Vector2 Middle(const engine::GameObject& widget) {
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 40) and
        // (180, 120) give (140, 80). The widget must carry a RectTransform, as the result is used
        // unchecked.
        const auto corners = widget.GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // A finger on the widget for a few frames, then up.
    void Press(const engine::GameObject& widget, int frames = 2) {
        // Began and Ended must name the same finger. The steps between them let the game see the
        // finger down, and the one after the release lets it see the finger lifted, so the default
        // press takes three steps.
        engine::InputFeed::TouchBegan(5, Middle(widget));
        for (int i = 0; i < frames; ++i) {
            Step();
        }
        engine::InputFeed::TouchEnded(5);
        Step();
    }

    // Found by path and not owned. It stays null if the scene lacks the object, so the tests that
    // use it assert it first. The ball test asks PlayerManager instead, because it switches the
    // player.
    engine::GameObject* robot = nullptr;
};

// Checks the wiring at rest, with no change started. A break here explains failures in the tests
// below, which depend on these links.
TEST_F(TransformationContentTest, TheRobotCarriesItsTransformationParts) {
    ASSERT_NE(robot, nullptr);
    auto* transformer = robot->GetComponent<Transformer>();
    auto* body = robot->GetComponent<Player>();
    ASSERT_NE(transformer, nullptr);
    EXPECT_EQ(body->Transformer.get(), transformer);
    EXPECT_TRUE(transformer->inited);
    EXPECT_TRUE(transformer->isPlayer);
    EXPECT_EQ(transformer->SpaceCheckMask, content::masks::SpaceCheckMask);
    EXPECT_EQ(transformer->robotModel->name(), "Robot");

    engine::GameObject* model = transformer->transformationModel.get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), "TransformationModel");
    EXPECT_FALSE(model->activeSelf());
    auto* animator = model->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->avatar(), nullptr) << "the body must take the robot's avatar";
    // The other half of that handover: the robot must have an avatar to give.
    EXPECT_NE(robot->GetComponent<engine::Animator>()->avatar(), nullptr);
    auto controller = std::dynamic_pointer_cast<engine::AnimatorController>(
        animator->runtimeAnimatorController());
    ASSERT_NE(controller, nullptr);
    using Kind = engine::AnimatorControllerParameterType;
    // Parameters are found by the hash of their name, so the spelling must match the controller's
    // letter for letter; a mismatch gives null and stops at the assertions below.
    const auto* transformating =
        controller->FindParameter(engine::Animator::StringToHash("Transformating"));
    const auto* speed = controller->FindParameter(engine::Animator::StringToHash("SpeedMultipler"));
    ASSERT_NE(transformating, nullptr);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(transformating->type, Kind::Bool);
    EXPECT_EQ(speed->type, Kind::Float);
    const engine::AnimatorState* state =
        controller->layers()[0].stateMachine->FindState("Transformation");
    ASSERT_NE(state, nullptr);
    // The state takes its playback speed from this parameter, so the parameter's value decides how
    // long the change lasts.
    EXPECT_EQ(state->speedParameter, "SpeedMultipler");
    auto clip = std::dynamic_pointer_cast<engine::AnimationClip>(state->motion);
    ASSERT_NE(clip, nullptr);
    // At normal speed the clip ends after 3.54 s, so the 4 s the other tests wait leaves 0.46 s to
    // spare.
    EXPECT_FLOAT_EQ(clip->length(), 3.54f);

    ASSERT_NE(transformer->transformationCollider, nullptr);
    EXPECT_FALSE(transformer->transformationCollider->gameObject()->activeSelf());

    engine::GameObject* button = transformer->transformationButton.get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->name(), "Transformation");
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(TransformationButtonManager::Instance()->ButtonImage->transform()->parent(),
              button->transform());

    engine::GameObject* form = transformer->carPrefab.get();
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form->GetComponent<DrivableCarForTransformer>(), nullptr);
    EXPECT_NE(form->GetComponentInChildren<VehicleStatus>(true), nullptr);
}

TEST_F(TransformationContentTest, TheRobotDrivesAsItsVehicleAndComesBackWithTheSameHealth) {
    ASSERT_NE(robot, nullptr);
    auto* transformer = robot->GetComponent<Transformer>();
    auto* body = robot->GetComponent<Player>();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    transformer->Transform();
    // The flag is already set when the call returns, before any step has run; the form itself
    // follows later.
    ASSERT_TRUE(transformer->transformating);
    RunFor(4.0f);
    ASSERT_EQ(transformer->currentForm, TransformerForm::Car);
    engine::GameObject* car = transformer->car.get();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(interactions->inVehicle);
    EXPECT_EQ(robot->transform()->parent(), car->transform());
    auto* status = car->GetComponentInChildren<VehicleStatus>();
    // The hit lands on the vehicle's status, yet the loss is read from the player's health below,
    // which shows that damage to the vehicle reaches the player.
    status->OnHit(Game::Character::CharacterController::DamageType::Instant, nullptr, 25.0f,
                  engine::Vector3::zero, engine::Vector3::zero, 0.0f);
    const float health = body->Health->Current;
    EXPECT_LT(health, body->Health->Max);

    RunFor(1.5f);
    transformer->Transform();
    RunFor(4.0f);
    EXPECT_EQ(transformer->currentForm, TransformerForm::Robot);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(robot->transform()->parent(), nullptr);
    EXPECT_TRUE(transformer->robotModel->activeSelf());
    EXPECT_TRUE(body->enabled()) << "controllable again";
    // Only the slow regeneration on top (the driving controller keeps it going in the car).
    EXPECT_GE(body->Health->Current, health);
    // With 75 left after the hit, anything from 75 to just under 76.5 passes. The upper bound
    // catches a return that refills the health, the lower one a return that loses some.
    EXPECT_LT(body->Health->Current, health + 1.5f);
    // The vehicle must let go of the player's health object on the way back, or later changes
    // through its status would still reach the player.
    EXPECT_NE(status->Health, body->Health);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(TransformationContentTest, PressingTheOnScreenButtonTransforms) {
    ASSERT_NE(robot, nullptr);
    auto* transformer = robot->GetComponent<Transformer>();
    engine::GameObject* button = transformer->transformationButton.get();
    ASSERT_NE(button, nullptr);
    auto* handler = button->GetComponent<engine::ButtonHandler>();
    ASSERT_NE(handler, nullptr) << "the transformation button holds the Action slot";
    EXPECT_EQ(handler->Name, "Action");
    // Sets the button's state directly rather than through a touch, so this covers the path from
    // the handler to the transformer without depending on where the button lies. It stays down for
    // two steps so the game can notice it.
    handler->SetDownState();
    Step();
    Step();
    handler->SetUpState();
    EXPECT_TRUE(transformer->transformating);
    RunFor(4.0f);
    EXPECT_EQ(transformer->currentForm, TransformerForm::Car);
}

// shieldCondition must follow the form both ways: 0 as the robot, 1 as the vehicle, then 0 again.
TEST_F(TransformationContentTest, TheShieldTakesTheSizeOfEachForm) {
    ASSERT_NE(robot, nullptr);
    auto* transformer = robot->GetComponent<Transformer>();
    PowerShield* shield = robot->GetComponent<Player>()->powerShield.get();
    ASSERT_NE(shield, nullptr);
    EXPECT_FLOAT_EQ(shield->shieldCondition, 0.0f);
    transformer->Transform();
    RunFor(4.0f);
    ASSERT_EQ(transformer->currentForm, TransformerForm::Car);
    EXPECT_FLOAT_EQ(shield->shieldCondition, 1.0f) << "the vehicle's size";
    RunFor(1.5f);
    transformer->Transform();
    RunFor(4.0f);
    ASSERT_EQ(transformer->currentForm, TransformerForm::Robot);
    EXPECT_FLOAT_EQ(shield->shieldCondition, 0.0f) << "back to the robot's size";
}

TEST_F(TransformationContentTest, ADeathInCarFormPutsTheVehicleAwayAndTheRobotComesBack) {
    ASSERT_NE(robot, nullptr);
    auto* transformer = robot->GetComponent<Transformer>();
    auto* body = robot->GetComponent<Player>();
    transformer->Transform();
    RunFor(4.0f);
    // Kept from before the death, so the pool can be asked about this very object afterwards.
    engine::GameObject* car = transformer->car.get();
    ASSERT_NE(car, nullptr);
    body->Die();
    RunFor(4.0f);
    EXPECT_FALSE(PoolManager::Instance().IsInUse(car));
    EXPECT_EQ(transformer->currentForm, TransformerForm::Robot);
    // The robot is back in its own form and no longer dead before Continue is called; control and
    // the missing parent are checked only after it.
    EXPECT_FALSE(body->Dead);
    EXPECT_TRUE(transformer->robotModel->activeSelf());
    PlayerDieManager::Instance()->Continue();
    RunFor(5.0f);
    EXPECT_TRUE(body->enabled());
    EXPECT_EQ(robot->transform()->parent(), nullptr);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// The ball robot, as the shop's model switch puts it in: its transformation button turns it
// into its ball, the move stick rolls the ball along the view, the ball's jump button lifts it,
// and it comes back as the robot where the ball stopped, with the ball back in its pool.
TEST_F(TransformationContentTest, TheBallRobotRollsAsItsBallAndJumps) {
    PlayerManager* players = PlayerManager::Instance();
    ASSERT_NE(players, nullptr);
    // The clear lane, away from the tower and the parked car.
    players->SwitchPlayer(world().GetTemplate(content::scenes::BallRobot),
                          engine::Vector3(-42.0f, 0.0f, -45.0f));
    RunFor(1.0f);
    // Read after the switch, since the player is now the ball robot and no longer the object the
    // fixture found.
    Player* body = players->Player.get();
    ASSERT_NE(body, nullptr);
    auto* transformer = body->GetComponent<Transformer>();
    ASSERT_NE(transformer, nullptr);
    EXPECT_EQ(transformer->TransformerType, TransformerType::Ball);
    engine::GameObject* button = transformer->transformationButton.get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy());

    Press(*button);
    EXPECT_TRUE(transformer->transformating);
    RunFor(4.0f);
    // Car stands for the vehicle form in general; the ball robot reports it too, and the component
    // checked below tells the two apart.
    ASSERT_EQ(transformer->currentForm, TransformerForm::Car);
    engine::GameObject* form = transformer->car.get();
    ASSERT_NE(form, nullptr);
    auto* ball = form->GetComponent<DrivableBallForTransformer>();
    ASSERT_NE(ball, nullptr) << "the ball robot's form is the ball";
    EXPECT_EQ(PoolManager::Instance().PrefabOf(form),
              world().GetTemplate(content::scenes::RobotBallForm));
    EXPECT_TRUE(PlayerInteractionsManager::Instance()->inVehicle);
    auto* controller = dynamic_cast<BallCarController*>(ball->controller.get());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(ball->GetVehicleStatus()->Health, body->Health) << "one health in both forms";
    RunFor(1.0f);
    EXPECT_TRUE(controller->OnGround());

    engine::Transform* panel =
        ControlsPanelManager::Instance()->GetControlPanel(ControlsType::Ball);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
    const auto* stick = panel->Find("MoveJoystick")->GetComponent<Joystick>();
    const engine::Vector2 knob = Middle(*stick->Base);
    // The view is flattened and brought back to length 1, so a dot product with it gives metres
    // along the ground: (0, -0.6, 0.8) becomes (0, 0, 0.8), then (0, 0, 1).
    engine::Vector3 view = controller->lookObject->forward();
    view.y = 0.0f;
    view = view.normalized();
    const engine::Vector3 from = ball->transform()->position();
    engine::InputFeed::TouchBegan(8, knob);
    Step();
    engine::InputFeed::TouchMoved(8, knob + engine::Vector2(0, 200));
    RunFor(0.5f);
    const engine::Vector3 moved = ball->transform()->position() - from;
    // Only movement along the view counts, so sideways drift cannot help. Five metres in half a
    // second means an average above 10 m/s.
    EXPECT_GT(engine::Vector3::Dot(moved, view), 5.0f) << "m rolled along the view";
    // The stick pulled back brakes it.
    engine::InputFeed::TouchMoved(8, knob - engine::Vector2(0, 200));
    // Stops as soon as the forward speed is down to 2 m/s, because a stick held back longer could
    // send the ball rolling the other way. The limit of 60 steps keeps a ball that never brakes
    // from hanging the test.
    for (int i = 0; i < 60 && engine::Vector3::Dot(ball->MainRigidbody()->velocity(), view) > 2.0f;
         ++i) {
        Step();
    }
    engine::InputFeed::TouchEnded(8);
    EXPECT_LT(engine::Vector3::Dot(ball->MainRigidbody()->velocity(), view), 2.0f);

    // On the ground, it jumps.
    RunFor(0.5f);
    ASSERT_TRUE(controller->OnGround());
    engine::Rigidbody* shell = ball->MainRigidbody();
    // The centre: the root turns about it as the ball rolls.
    const float ground = shell->worldCenterOfMass().y;
    engine::Transform* jump = panel->Find("Jump");
    ASSERT_NE(jump, nullptr);
    float highest = ground;
    // The button is held for 30 steps, far longer than a tap, so that a jump pushing again on each
    // step would show up as too much height.
    engine::InputFeed::TouchBegan(5, Middle(*jump->gameObject()));
    for (int i = 0; i < 30; ++i) {
        Step();
        highest = std::max(highest, shell->worldCenterOfMass().y);
    }
    engine::InputFeed::TouchEnded(5);
    // Keeps sampling after the release, because the peak may come later and the ball may have
    // landed again by the end.
    for (int i = 0; i < 30; ++i) {
        Step();
        highest = std::max(highest, shell->worldCenterOfMass().y);
    }
    // One push of 250 m/s² for a step: about 5 m/s up, so a little over a metre.
    EXPECT_GT(highest - ground, 0.6f) << "the jump lifts the ball";
    // At 5 m/s under ordinary gravity the rise is 25 / 19.62, about 1.3 m, well inside the bounds.
    // Two pushes would give 10 m/s and about 5 m, which fails.
    EXPECT_LT(highest - ground, 3.0f) << "one push for one press";

    // The ball's own transformation button turns it back.
    engine::Transform* back = panel->Find("Transformation");
    ASSERT_NE(back, nullptr);
    // Taken before the button is pressed, as the ball goes back to its pool during the change.
    // Height is dropped here and for the robot, since a ball's centre and a robot's position need
    // not be equally high.
    engine::Vector3 stopped = shell->worldCenterOfMass();
    stopped.y = 0.0f;
    Press(*back->gameObject());
    EXPECT_TRUE(transformer->transformating);
    RunFor(4.0f);
    EXPECT_EQ(transformer->currentForm, TransformerForm::Robot);
    EXPECT_FALSE(PlayerInteractionsManager::Instance()->inVehicle);
    EXPECT_FALSE(PoolManager::Instance().IsInUse(form)) << "the ball back in its pool";
    // Stopped, the shell has the controller's standard friction.
    const auto& shellMaterial = ball->GetVehicleStatus()->MainCollider->sharedMaterial();
    ASSERT_NE(shellMaterial, nullptr);
    EXPECT_EQ(shellMaterial->name(), "StandardFriction");
    engine::Vector3 standing = body->transform()->position();
    standing.y = 0.0f;
    EXPECT_LT(engine::Vector3::Distance(standing, stopped), 1.0f)
        << "the robot stands where the ball was";
    EXPECT_TRUE(body->enabled());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace
