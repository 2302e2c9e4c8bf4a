#include "content/Content.h"
#include "content/scenes/Vehicles.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerDieManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/core/BaseProfile.h"
#include "game/quests/GameEventManager.h"
#include "game/ui/InGameLogManager.h"
#include "game/ui/MenuPanelManager.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSetup.h"
#include "tests/support/SceneFixture.h"

namespace {

class VehiclesContentTest : public testing_support::SceneFixture {
protected:
    VehiclesContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        RunFor(0.5f);
    }
    ~VehiclesContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }
};

TEST_F(VehiclesContentTest, TheWaterNavigationAreaIsNamed) {
    EXPECT_EQ(engine::NavMesh::GetAreaFromName("Water"), content::WaterNavArea);
}

TEST_F(VehiclesContentTest, TheTestCarHasItsDoorsSeatAndController) {
    engine::GameObject* object = engine::GameObject::Find(content::scenes::TestCar);
    ASSERT_NE(object, nullptr);
    auto* car = object->GetComponent<DrivableCar>();
    ASSERT_NE(car, nullptr);
    const auto& doors = car->VehiclePoints.EnterFromPositions;
    ASSERT_EQ(doors.size(), 5u);
    for (std::size_t i : {0u, 1u, 2u, 3u, 4u}) {
        EXPECT_TRUE(doors[i]) << "door " << i;
    }
    EXPECT_TRUE(car->PointOnTheLeft(doors[1]->position())) << "door 1 on the other side";
    EXPECT_TRUE(car->VehiclePoints.JumpOutPosition);
    ASSERT_TRUE(car->VehicleSpecificPrefab && car->VehicleSpecificPrefab->PlayerSkeleton());
    EXPECT_NE(car->VehicleSpecificPrefab->PlayerSkeleton()->Find("metarig/hips"), nullptr);
    EXPECT_TRUE(world().IsTemplate(car->VehicleSpecificPrefab->gameObject()))
        << "the model piece is pooled, not a part of the car";
    ASSERT_TRUE(car->VehicleControllerPrefab);
    EXPECT_NE(car->VehicleControllerPrefab->GetComponent<VehicleController>(), nullptr);
    EXPECT_TRUE(car->IsAbleToEnter());

    engine::GameObject* status = world().GetTemplate(content::scenes::DriverStatusTemplate);
    ASSERT_NE(status, nullptr);
    EXPECT_NE(status->GetComponent<DriverStatus>(), nullptr);
    engine::GameObject* robot = engine::GameObject::FindWithTag("Player");
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(robot->GetComponent<Game::Character::CharacterController::Player>()
                  ->DriverStatusPrefab.get(),
              status);
    engine::GameObject* ground = engine::GameObject::Find("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_NE(ground->GetComponent<engine::NavMeshSurface>(), nullptr);
}

TEST_F(VehiclesContentTest, TheInteractionButtonsAndTheDeathScreenAreWired) {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    ASSERT_NE(interactions, nullptr);
    ASSERT_TRUE(interactions->GetInVehicleButton && interactions->GetOutVehicleButton &&
                interactions->GetInMetroButton);
    EXPECT_FALSE(interactions->GetInVehicleButton->gameObject()->activeSelf());
    const SpritesForGetInButton& sprites = interactions->GetInSprites;
    EXPECT_TRUE(sprites.Car && sprites.Motorbike && sprites.Bicycle && sprites.Tank &&
                sprites.Copter && sprites.Mech && sprites.Boat);

    PlayerDieManager* death = PlayerDieManager::Instance();
    ASSERT_NE(death, nullptr);
    EXPECT_TRUE(death->HospitalRessurectPoint && death->PoliceRessurectPoint);
    EXPECT_EQ(death->Ports.size(), 2u);
    ASSERT_TRUE(death->Links.MenuManager && death->Links.DeadPanel && death->Links.BlackScreen &&
                death->Links.DeadMessageText && death->diePanel);
    EXPECT_FALSE(death->diePanel->activeSelf());

    // The death screen runs in the scene: black, the message, then the continue button, which
    // brings the HUD back.
    death->OnPlayerDie();
    RunFor(3.0f);
    EXPECT_GT(death->Links.BlackScreen->color().a, 0.99f);
    EXPECT_EQ(death->Links.DeadMessageText->text(), death->DeadMessage);
    ASSERT_TRUE(death->diePanel->activeSelf());
    auto* button = death->diePanel->GetComponentInChildren<engine::ui::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    RunFor(3.0f);
    EXPECT_FALSE(death->diePanel->activeSelf());
    EXPECT_FALSE(death->DeadEventTriggered());
    EXPECT_EQ(death->Links.BlackScreen->color().a, 0.0f);
    EXPECT_FALSE(death->Links.DeadPanel->gameObject()->activeSelf());
}

TEST_F(VehiclesContentTest, TheRobotWalksToTheParkedCarGetsInAndOut) {
    auto* car = engine::GameObject::Find(content::scenes::TestCar)->GetComponent<DrivableCar>();
    engine::GameObject* robot = engine::GameObject::FindWithTag("Player");
    ASSERT_NE(robot, nullptr);
    const engine::Vector3 door = car->VehiclePoints.EnterFromPositions[0]->position();
    robot->transform()->SetPosition(door + engine::Vector3(0, 0, -8));
    RunFor(1.0f);
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    interactions->LastDrivableVehicle = car;
    interactions->GetIntoVehicle();
    auto* body = robot->GetComponent<Game::Character::CharacterController::Player>();
    ASSERT_TRUE(body->MoveToCar);
    float seconds = 0.0f;
    for (; seconds < 12.0f && !interactions->inVehicle; seconds += 1.0f / 30.0f) {
        Step();
    }
    EXPECT_TRUE(interactions->inVehicle);
    EXPECT_LT(seconds, 9.0f) << "walked there, not seated by the time-out";
    // The log reveals the car's name on the HUD.
    Step();
    const InGameLogManager& messages = InGameLogManager::Instance();
    ASSERT_EQ(messages.ShowedMessage().size(), 1u);
    EXPECT_EQ(messages.ShowedMessage().front()->text(), car->VehicleSpecificPrefab->Name);
    EXPECT_TRUE(messages.ShowedMessage().front()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(interactions->IsDrivingAVehicle());
    EXPECT_TRUE(body->initiatedDriverStatusGO);
    RunFor(4.0f);
    interactions->GetOutFromVehicle(false);
    RunFor(3.0f);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(robot->transform()->parent(), nullptr);
    EXPECT_FALSE(car->controller);
    EXPECT_TRUE(body->enabled()) << "controllable again";
}

TEST_F(VehiclesContentTest, ARobotKilledAtTheWheelComesBackAtTheHospital) {
    auto* car = engine::GameObject::Find(content::scenes::TestCar)->GetComponent<DrivableCar>();
    engine::GameObject* robot = engine::GameObject::FindWithTag("Player");
    auto* body = robot->GetComponent<Game::Character::CharacterController::Player>();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    RunFor(1.0f);
    interactions->InstantEnterVehicle(car, false);
    RunFor(1.0f);
    ASSERT_TRUE(interactions->inVehicle);
    body->Die();
    EXPECT_FALSE(interactions->inVehicle);
    PlayerDieManager* death = PlayerDieManager::Instance();
    EXPECT_TRUE(death->dieInCar);
    RunFor(4.0f);
    ASSERT_TRUE(death->diePanel->activeSelf());
    EXPECT_FALSE(body->Dead);
    EXPECT_LT(engine::Vector3::Distance(robot->transform()->position(),
                                        death->HospitalRessurectPoint->transform()->position()),
              0.5f);
    death->Continue();
    RunFor(5.0f);
    EXPECT_EQ(GameEventManager::Instance()->Event->LastDethType,
              SuicideAchievment::DethType::CarAccident);
}

} // namespace
