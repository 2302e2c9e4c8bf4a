#include "content/Content.h"
#include "content/Masks.h"
#include "content/scenes/PlayerBody.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ButtonHandler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerDieManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PowerShield.h"
#include "game/characters/TransformationButtonManager.h"
#include "game/characters/Transformer.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/DrivableCarForTransformer.h"
#include "tests/support/SceneFixture.h"

#include <memory>

namespace {

using Game::Character::CharacterController::Player;

class TransformationContentTest : public testing_support::SceneFixture {
protected:
    TransformationContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        RunFor(0.5f);
        robot = engine::GameObject::Find(content::scenes::PlayerObject);
    }
    ~TransformationContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    engine::GameObject* robot = nullptr;
};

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
    EXPECT_NE(robot->GetComponent<engine::Animator>()->avatar(), nullptr);
    auto controller = std::dynamic_pointer_cast<engine::AnimatorController>(
        animator->runtimeAnimatorController());
    ASSERT_NE(controller, nullptr);
    using Kind = engine::AnimatorControllerParameterType;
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
    EXPECT_EQ(state->speedParameter, "SpeedMultipler");
    auto clip = std::dynamic_pointer_cast<engine::AnimationClip>(state->motion);
    ASSERT_NE(clip, nullptr);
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
    ASSERT_TRUE(transformer->transformating);
    RunFor(4.0f);
    ASSERT_EQ(transformer->currentForm, TransformerForm::Car);
    engine::GameObject* car = transformer->car.get();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(interactions->inVehicle);
    EXPECT_EQ(robot->transform()->parent(), car->transform());
    auto* status = car->GetComponentInChildren<VehicleStatus>();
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
    EXPECT_LT(body->Health->Current, health + 1.5f);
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
    handler->SetDownState();
    Step();
    Step();
    handler->SetUpState();
    EXPECT_TRUE(transformer->transformating);
    RunFor(4.0f);
    EXPECT_EQ(transformer->currentForm, TransformerForm::Car);
}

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
    engine::GameObject* car = transformer->car.get();
    ASSERT_NE(car, nullptr);
    body->Die();
    RunFor(4.0f);
    EXPECT_FALSE(PoolManager::Instance().IsInUse(car));
    EXPECT_EQ(transformer->currentForm, TransformerForm::Robot);
    EXPECT_FALSE(body->Dead);
    EXPECT_TRUE(transformer->robotModel->activeSelf());
    PlayerDieManager::Instance()->Continue();
    RunFor(5.0f);
    EXPECT_TRUE(body->enabled());
    EXPECT_EQ(robot->transform()->parent(), nullptr);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace
