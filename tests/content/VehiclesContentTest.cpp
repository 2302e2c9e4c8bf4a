/*
 * Drives the vehicle content of the loaded Game scene end to end: the wiring of prefabs and
 * buttons, getting in and out, driving, drowning, dying and wreck handling. A fixture clears saved
 * state, registers the content and loads the scene before a test body starts. The tests then act
 * through PlayerInteractionsManager or simulated touches, advance time with Step and RunFor, and
 * read the result from the car, its controller and the singleton managers. Order matters: a
 * vehicle's controller and model piece are read only after entry, and a pointer needed after the
 * exit is taken before it. Speeds are in km/h and are checked against bands around tuned values.
 */
#include "content/Content.h"
#include "content/scenes/Vehicles.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraManager.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerDieManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/driving/BallCarController.h"
#include "game/driving/CarController.h"
#include "game/input/ControlsPanelManager.h"
#include "game/input/Joystick.h"
#include "game/quests/GameEventManager.h"
#include "game/ui/DangerIndicator.h"
#include "game/ui/InGameLogManager.h"
#include "game/ui/MenuPanelManager.h"
#include "game/vehicles/CarSetup.h"
#include "game/vehicles/DestroyedCar.h"
#include "game/vehicles/DrivableBallForTransformer.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSetup.h"
#include "tests/support/CountingEvents.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>

namespace {

// Shared set-up for the vehicle tests. PlayerPrefs and the BaseProfile reset stages outlive a
// single test's world, so they are cleared on both sides of the test to keep one test's state from
// reaching the next.
class VehiclesContentTest : public testing_support::SceneFixture {
protected:
    VehiclesContentTest() {
        // Both clears come before the scene loads, so that whatever reads preferences or profile
        // stages during loading starts from an empty state.
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        // Half a second of simulation lets the scene's objects start up before a test looks at
        // them.
        RunFor(0.5f);
        testing_support::CountingEvents::OnHub();
    }
    // A derived destructor runs before its base's, so this clean-up happens while the SceneFixture
    // part still exists.
    ~VehiclesContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // Precondition: the test car is present in the scene. The Find result is dereferenced without
    // a check, so a missing car ends in a crash here and not in a failed expectation.
    DrivableCar* ParkedCar() {
        return engine::GameObject::Find(content::scenes::TestCar)->GetComponent<DrivableCar>();
    }
    // Finds the player's robot by tag, with the same precondition as ParkedCar: an object tagged
    // Player must exist.
    Game::Character::CharacterController::Player* Robot() {
        return engine::GameObject::FindWithTag("Player")
            ->GetComponent<Game::Character::CharacterController::Player>();
    }
};

// The area is reachable both by name and by the constant, and the two must give the same index, or
// agents and surfaces set up in different ways would disagree about water.
TEST_F(VehiclesContentTest, TheWaterNavigationAreaIsNamed) {
    EXPECT_EQ(engine::NavMesh::GetAreaFromName("Water"), content::WaterNavArea);
}

TEST_F(VehiclesContentTest, TheTestCarHasItsDoorsSeatAndController) {
    engine::GameObject* object = engine::GameObject::Find(content::scenes::TestCar);
    ASSERT_NE(object, nullptr);
    auto* car = object->GetComponent<DrivableCar>();
    ASSERT_NE(car, nullptr);
    const auto& doors = car->VehiclePoints.EnterFromPositions;
    // An assertion and not an expectation, because the indexing below would run past the end of a
    // shorter list. Door 0 is also the spot the get-in tests measure their starting positions
    // from.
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
    // The prefab is held through a more general type. The cast gives null if the piece is not a
    // CarSpecific, which is the type that carries the engine, gear and brake sounds.
    const auto* piece = dynamic_cast<const CarSpecific*>(car->VehicleSpecificPrefab.get());
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->EngineSounds.size(), 6u) << "an engine loop a gear";
    for (const auto& clip : piece->EngineSounds) {
        EXPECT_NE(clip, nullptr);
    }
    EXPECT_NE(piece->GearShiftSound, nullptr);
    EXPECT_NE(piece->BrakeSound, nullptr);
    ASSERT_TRUE(car->VehicleControllerPrefab);
    EXPECT_NE(car->VehicleControllerPrefab->GetComponent<VehicleController>(), nullptr);
    EXPECT_TRUE(car->IsAbleToEnter());

    engine::GameObject* status = world().GetTemplate(content::scenes::DriverStatusTemplate);
    ASSERT_NE(status, nullptr);
    EXPECT_NE(status->GetComponent<DriverStatus>(), nullptr);
    engine::GameObject* robot = engine::GameObject::FindWithTag("Player");
    ASSERT_NE(robot, nullptr);
    // Compares addresses: the robot must point at the very template registered in the world, not
    // at a copy with the same content.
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
    // Hidden at the start of the scene. The tap test later expects the same button to be active
    // once the robot stands beside the car.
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
    // The fade to black is checked with a small margin, while the fade back below is compared with
    // exactly 0, so the screen has to finish fully transparent and not merely close to it.
    EXPECT_GT(death->Links.BlackScreen->color().a, 0.99f);
    EXPECT_EQ(death->Links.DeadMessageText->text(), death->DeadMessage);
    ASSERT_TRUE(death->diePanel->activeSelf());
    // The button is looked up by type, so the first Button found under the panel has to be the
    // continue button. Its click event is invoked directly, without a touch.
    auto* button = death->diePanel->GetComponentInChildren<engine::ui::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    RunFor(3.0f);
    EXPECT_FALSE(death->diePanel->activeSelf());
    // The flag must drop again after the continue button, along with the panels, so that the
    // manager is not left in its death state.
    EXPECT_FALSE(death->DeadEventTriggered());
    EXPECT_EQ(death->Links.BlackScreen->color().a, 0.0f);
    EXPECT_FALSE(death->Links.DeadPanel->gameObject()->activeSelf());
}

TEST_F(VehiclesContentTest, TheRobotWalksToTheParkedCarGetsInAndOut) {
    auto* car = engine::GameObject::Find(content::scenes::TestCar)->GetComponent<DrivableCar>();
    engine::GameObject* robot = engine::GameObject::FindWithTag("Player");
    ASSERT_NE(robot, nullptr);
    const engine::Vector3 door = car->VehiclePoints.EnterFromPositions[0]->position();
    // Starts 8 m from door 0 along z, far enough that the robot has to walk to the car.
    robot->transform()->SetPosition(door + engine::Vector3(0, 0, -8));
    RunFor(1.0f);
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // GetIntoVehicle takes no argument, so the car to enter must be set here first.
    interactions->LastDrivableVehicle = car;
    interactions->GetIntoVehicle();
    auto* body = robot->GetComponent<Game::Character::CharacterController::Player>();
    ASSERT_TRUE(body->MoveToCar);
    float seconds = 0.0f;
    // The loop runs to 12 s, past the 9 s limit checked below. A robot seated late therefore still
    // passes the inVehicle check and fails on the time, which tells a slow entry from one that
    // never happened.
    for (; seconds < 12.0f && !interactions->inVehicle; seconds += 1.0f / 30.0f) {
        Step();
    }
    EXPECT_TRUE(interactions->inVehicle);
    EXPECT_LT(seconds, 9.0f) << "walked there, not seated by the time-out";
    // The log reveals the car's name on the HUD.
    Step();
    const InGameLogManager& messages = InGameLogManager::Instance();
    // Asserted first because front() on an empty list is undefined. Exactly one message also shows
    // that the entry was logged once.
    ASSERT_EQ(messages.ShowedMessage().size(), 1u);
    EXPECT_EQ(messages.ShowedMessage().front()->text(), "Universal");
    EXPECT_TRUE(messages.ShowedMessage().front()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(interactions->IsDrivingAVehicle());
    EXPECT_TRUE(body->initiatedDriverStatusGO);
    // Gives the get-in time to finish before the get-out is requested.
    RunFor(4.0f);
    interactions->GetOutFromVehicle(false);
    RunFor(3.0f);
    EXPECT_FALSE(interactions->inVehicle);
    // A seated robot is a child of the car, so a null parent shows that he was really released and
    // will not be carried along when the car moves.
    EXPECT_EQ(robot->transform()->parent(), nullptr);
    EXPECT_FALSE(car->controller);
    EXPECT_TRUE(body->enabled()) << "controllable again";
}

// Steps until the doors play "LeftOpen" (at most `seconds`); the widest swing of the left door
// on the way, in degrees.
struct DoorWatch {
    // Sticky: a single sample in the LeftOpen state sets it, and later samples cannot clear it.
    bool leftOpen = false;
    float widest = 0.0f;
};

TEST_F(VehiclesContentTest, TheCityCarsDoorsSwingOnGetInAndOutAndGoBackClosedWithThePiece) {
    DrivableCar* car = ParkedCar();
    auto* body = Robot();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    body->transform()->SetPosition(car->VehiclePoints.EnterFromPositions[0]->position() +
                                   engine::Vector3(0, 0, -8));
    RunFor(1.0f);
    interactions->LastDrivableVehicle = car;
    interactions->GetIntoVehicle();
    // Waits for the controller and not for inVehicle, because the animated doors belong to the
    // model piece that the controller holds.
    for (float seconds = 0.0f; seconds < 12.0f && !car->controller; seconds += 1.0f / 30.0f) {
        Step();
    }
    ASSERT_TRUE(car->controller);
    // One more step after the controller appears, before its model piece is read.
    Step();
    auto* piece = dynamic_cast<CarSpecific*>(car->controller->VehicleSpecific.get());
    ASSERT_NE(piece, nullptr);
    ASSERT_TRUE(piece->CarAnimator);
    engine::Animator& doors = *piece->CarAnimator;
    // This pointer is used until the end of the test, even after the piece has gone back to the
    // pool. That works only because pooling deactivates the object and does not destroy it.
    engine::Transform* left = doors.transform()->Find("DoorLeft");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(doors.transform()->Find("DoorRight"), nullptr);
    // The closed pose is read from the prefab, which the car in the scene does not animate, so it
    // stays a fixed reference while the live door swings.
    const engine::Transform* closed =
        car->VehicleSpecificPrefab->GetComponent<CarSpecific>()->CarAnimator->transform()->Find(
            "DoorLeft");
    ASSERT_NE(closed, nullptr);
    // Samples before stepping, so the state at the moment of the call is included. At 1/30 s a
    // step, a 2 s watch takes about 60 samples and keeps the largest angle between the live door
    // and the closed one.
    const auto watch = [&](float seconds) {
        DoorWatch seen;
        for (float t = 0.0f; t < seconds; t += 1.0f / 30.0f) {
            seen.leftOpen |= doors.GetCurrentAnimatorStateInfo(0).IsName("LeftOpen");
            seen.widest = std::max(seen.widest, engine::Quaternion::Angle(left->localRotation(),
                                                                          closed->localRotation()));
            Step();
        }
        return seen;
    };
    EXPECT_TRUE(doors.GetBool("EnterInCar"));
    const DoorWatch in = watch(2.0f);
    EXPECT_TRUE(in.leftOpen);
    EXPECT_GT(in.widest, 45.0f) << "the driver's door swung open";
    // Lets the get-in animation run out, so that the second swing measured below belongs to the
    // get-out alone.
    RunFor(4.0f);

    // Taken before the exit because car->controller is empty once the robot is out, while the
    // checks below still need to look at the controller itself.
    VehicleController* controller = car->controller.get();
    interactions->GetOutFromVehicle(false);
    // Checked with no step in between: the get-out call itself must clear the flag that drives the
    // door animation.
    EXPECT_FALSE(doors.GetBool("EnterInCar"));
    const DoorWatch out = watch(2.0f);
    EXPECT_TRUE(out.leftOpen);
    EXPECT_GT(out.widest, 45.0f);
    ASSERT_EQ(controller->VehicleSpecific.get(), piece) << "the controller waits for the doors";
    EXPECT_TRUE(piece->gameObject()->activeSelf());
    // Left ajar as a door stopped mid-swing would be.
    left->SetLocalPosition(closed->localPosition() + engine::Vector3(0.2f, 0, 0));
    left->SetLocalRotation(engine::Quaternion::Euler(0, -40, 0));
    // Together with the 2 s already watched this makes 3.5 s since the get-out was requested, just
    // past the 3 s for which the controller keeps the piece.
    RunFor(1.5f);
    EXPECT_FALSE(controller->VehicleSpecific) << "let go after the get-out animation's 3 s";
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(piece->gameObject()->activeSelf()) << "the piece is back in the pool";
    // The offset of 0.2 and the 40 degrees set above must be undone on the way into the pool, or
    // the next car to take this piece would show a door hanging open.
    EXPECT_LT(engine::Vector3::Distance(left->localPosition(), closed->localPosition()), 1e-4f);
    EXPECT_LT(engine::Quaternion::Angle(left->localRotation(), closed->localRotation()), 0.01f);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(VehiclesContentTest, ARobotKilledAtTheWheelComesBackAtTheHospital) {
    auto* car = engine::GameObject::Find(content::scenes::TestCar)->GetComponent<DrivableCar>();
    engine::GameObject* robot = engine::GameObject::FindWithTag("Player");
    auto* body = robot->GetComponent<Game::Character::CharacterController::Player>();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    RunFor(1.0f);
    // Seats the robot directly, without the walk to the door, so the test can start from the
    // driving state.
    interactions->InstantEnterVehicle(car, false);
    RunFor(1.0f);
    ASSERT_TRUE(interactions->inVehicle);
    body->Die();
    // No step has run since Die, so the death must take the robot out of the vehicle within the
    // same call.
    EXPECT_FALSE(interactions->inVehicle);
    PlayerDieManager* death = PlayerDieManager::Instance();
    EXPECT_TRUE(death->dieInCar);
    RunFor(4.0f);
    ASSERT_TRUE(death->diePanel->activeSelf());
    // The robot is already alive and standing at the hospital while the panel is still up.
    // Continue only closes the screen; it does not bring him back.
    EXPECT_FALSE(body->Dead);
    EXPECT_LT(engine::Vector3::Distance(robot->transform()->position(),
                                        death->HospitalRessurectPoint->transform()->position()),
              0.5f);
    death->Continue();
    RunFor(5.0f);
    // Read after the screen has closed. The death has to be reported as a car accident even though
    // Die was called directly, because the robot was at the wheel.
    EXPECT_EQ(testing_support::CountingEvents::OnHub().LastDethType, DethType::CarAccident);
}

TEST_F(VehiclesContentTest, APlayerTapsIntoTheParkedCarDrivesItAndTapsOut) {
    DrivableCar* car = ParkedCar();
    auto* body = Robot();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    testing_support::CountingEvents& events = testing_support::CountingEvents::OnHub();
    const engine::Vector3 nearTheDoor =
        car->VehiclePoints.EnterFromPositions[0]->position() + engine::Vector3(-1, 0, 0);
    // The transform and the rigidbody are moved together so that they agree on the position. The
    // distance assertion below then confirms that a second of physics left the robot there.
    body->transform()->SetPosition(nearTheDoor);
    body->GetComponent<engine::Rigidbody>()->SetPosition(nearTheDoor);
    RunFor(1.0f);
    ASSERT_LT(engine::Vector3::Distance(body->transform()->position(), nearTheDoor), 0.5f);
    engine::ui::Button* getIn = interactions->GetInVehicleButton.get();
    ASSERT_TRUE(getIn->gameObject()->activeInHierarchy()) << "offered within 6 m";
    Tap(*getIn);
    float seconds = 0.0f;
    for (; seconds < 12.0f && !interactions->inVehicle; seconds += 1.0f / 30.0f) {
        Step();
    }
    ASSERT_TRUE(interactions->inVehicle);
    RunFor(5.5f); // the get-out button comes after the get-in
    ASSERT_TRUE(car->controller);
    // Exactly one event: a count of two would mean that one tap had entered the car twice.
    EXPECT_EQ(events.GetIntoVehicleCount, 1);
    // Wheels and substrate collider swap roles. A driven car stands on its wheels with the
    // substrate off, and the exit at the end of this test must turn the wheels off again.
    EXPECT_TRUE(car->Wheels->activeSelf());
    EXPECT_FALSE(car->VehicleSubstrateColider->activeSelf());
    auto* camera = Game::Character::CameraManager::Instance();
    EXPECT_EQ(camera->CameraTarget.get(), car->transform()) << "the camera follows the car";
    ASSERT_TRUE(car->controller->VehicleSpecific);
    EXPECT_EQ(car->controller->VehicleSpecific->Name, VehicleList::Universal);

    // The pedal stick pushed up drives the car forward.
    engine::Transform* panel = ControlsPanelManager::Instance()->GetControlPanel(ControlsType::Car);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy()) << "the car's panel is shown";
    engine::Transform* pedal = panel->Find("Pedal");
    ASSERT_NE(pedal, nullptr);
    const auto* stick = pedal->GetComponent<Joystick>();
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre of the stick. With
    // corners at (100, 100) and (300, 300) the touch lands at (200, 200).
    const auto corners = stick->Base->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const engine::Vector2 knob((corners[0].x + corners[2].x) * 0.5f,
                               (corners[0].y + corners[2].y) * 0.5f);
    engine::InputFeed::TouchBegan(8, knob);
    // The stick needs a step to take hold of the touch at its centre; the move that follows is
    // then read as a push away from it.
    Step();
    engine::InputFeed::TouchMoved(8, knob + engine::Vector2(0, 120));
    RunFor(3.0f);
    EXPECT_GT(car->Speed(), 10.0f) << "km/h after 3 s of throttle";
    // Lifting the finger ends the touch, so that finger id 8 is free again, and the car gets 4 s
    // without throttle before the next part.
    engine::InputFeed::TouchEnded(8);
    RunFor(4.0f);

    // Shot at while driving (armour piercing, through the robot's bullet defence): the driver
    // is hurt, the car is not.
    VehicleStatus* status = car->GetVehicleStatus();
    // Taken before the hit, since the robot's health need not be at its maximum here. The vehicle
    // is compared with its maximum instead.
    const float before = body->Health->Current;
    status->OnHit(Game::Character::CharacterController::DamageType::Bullet, nullptr, 10.0f,
                  car->transform()->position(), engine::Vector3::forward, 1.0f);
    EXPECT_LT(body->Health->Current, before);
    EXPECT_FLOAT_EQ(status->Health->Current, status->Health->Max);

    engine::ui::Button* getOut = interactions->GetOutVehicleButton.get();
    ASSERT_TRUE(getOut->gameObject()->activeInHierarchy());
    Tap(*getOut);
    RunFor(4.0f);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(car->controller);
    EXPECT_EQ(events.GetOutVehicleCount, 1);
    EXPECT_FALSE(car->Wheels->activeSelf()) << "parked on its substrate again";
    // The camera target must go back to the robot, or the view would stay on the parked car.
    EXPECT_EQ(camera->CameraTarget.get(), body->transform());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(VehiclesContentTest, DeepWaterStopsTheEngineAndWarnsTheDriverUntilTheCarIsOut) {
    DrivableCar* car = ParkedCar();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    interactions->InstantEnterVehicle(car, false);
    RunFor(1.0f);
    ASSERT_TRUE(car->controller);
    // The same controller is checked before and after the water, so the engine has to be switched
    // off and on again on one object, without a re-entry.
    VehicleController* controller = car->controller.get();
    DangerIndicator* danger = DangerIndicator::Instance();
    ASSERT_NE(danger, nullptr);
    EXPECT_FALSE(danger->IsActive());
    // Into the lake, well below its surface, held there.
    car->MainRigidbody()->SetIsKinematic(true);
    car->transform()->SetPosition({70, -4, 12});
    float seconds = 0.0f;
    // The counter rises by 0.02 a step, so the wait gives up after about 100 steps. The assertion
    // after the loop tells a detected depth from a wait that ran out.
    for (; seconds < 2.0f && !car->DeepInWater; seconds += 0.02f) {
        Step();
    }
    ASSERT_TRUE(car->DeepInWater);
    // One further step lets the controller and the indicator react to the flag that has just
    // changed.
    Step();
    EXPECT_FALSE(controller->EngineEnabled());
    EXPECT_TRUE(danger->IsActive());
    EXPECT_EQ(danger->Text->text(), "You are drowning.");
    // At least one and not exactly one, because the event may be raised again while the car stays
    // under water.
    EXPECT_GE(testing_support::CountingEvents::OnHub().VehicleDrawingCount, 1);

    // The body is still kinematic, so the car stays where it is put and does not sink or drift
    // during the second wait.
    car->transform()->SetPosition({6, 0, 12});
    for (seconds = 0.0f; seconds < 2.0f && car->DeepInWater; seconds += 0.02f) {
        Step();
    }
    ASSERT_FALSE(car->DeepInWater);
    Step();
    EXPECT_TRUE(controller->EngineEnabled());
    EXPECT_FALSE(danger->IsActive());
}

TEST_F(VehiclesContentTest, ACarDestroyedWithThePlayerInsideThrowsItOutDeadToTheLeft) {
    DrivableCar* car = ParkedCar();
    auto* body = Robot();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    interactions->InstantEnterVehicle(car, false);
    RunFor(1.0f);
    ASSERT_EQ(body->transform()->parent(), car->transform());
    // Seat and direction are recorded before the car dies, because the robot is moved and detached
    // by the call below.
    const engine::Vector3 seat = body->transform()->position();
    const engine::Vector3 left = -car->transform()->right();
    VehicleStatus* status = car->GetVehicleStatus();
    // Calls the death handler directly, without dealing damage. The checks that follow run before
    // any step, so the ejection, the death and the wreck must all come from this one call.
    status->OnDieEventCaller();
    EXPECT_EQ(body->transform()->parent(), nullptr);
    // The robot lands one unit to the car's left. If the car's right is (1, 0, 0) and the seat is
    // at (2, 1, 5), he is expected at (1, 1, 5).
    EXPECT_LT(engine::Vector3::Distance(body->transform()->position(), seat + left), 0.05f);
    EXPECT_TRUE(body->Dead);
    auto* wreck = engine::FindObjectOfType<DestroyedCar>();
    ASSERT_NE(wreck, nullptr);
    EXPECT_TRUE(wreck->gameObject()->activeSelf());
    RunFor(5.5f);
    // The wreck pointer is still read here, so the wreck has to be deactivated and not destroyed
    // when its 5 s are over.
    EXPECT_FALSE(wreck->gameObject()->activeSelf()) << "the wreck is gone after 5 s";
}

// The city car's tuning, a guard with a tolerance: the numbers it was tuned to (0-100 km/h in
// about 9 s, 100-0 in about 3.1 s) scaled to the test ground's length.
TEST_F(VehiclesContentTest, TheCityCarPicksUpSpeedAndBrakesAsTuned) {
    DrivableCar* car = ParkedCar();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // Transform and rigidbody get the same start on the clear lane, and the car is placed before
    // the robot is seated, so he enters it at its new position.
    car->transform()->SetPositionAndRotation({-42, 0, -45}, engine::Quaternion::identity);
    car->MainRigidbody()->SetPosition({-42, 0, -45});
    interactions->InstantEnterVehicle(car, false);
    RunFor(2.0f);
    engine::Transform* pedal =
        ControlsPanelManager::Instance()->GetControlPanel(ControlsType::Car)->Find("Pedal");
    const auto* stick = pedal->GetComponent<Joystick>();
    const auto corners = stick->Base->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const engine::Vector2 knob((corners[0].x + corners[2].x) * 0.5f,
                               (corners[0].y + corners[2].y) * 0.5f);
    engine::InputFeed::TouchBegan(8, knob);
    Step();
    engine::InputFeed::TouchMoved(8, knob + engine::Vector2(0, 200));
    RunFor(5.0f);
    // Tuned: 100 km/h in about 9 s, so a little over half of it after 5 s.
    EXPECT_GT(car->Speed(), 42.0f);
    EXPECT_LT(car->Speed(), 65.0f);
    // The same finger slides from full up to full down without lifting, which turns throttle into
    // braking. The start point for the stopping distance is taken before any step with the new
    // position.
    engine::InputFeed::TouchMoved(8, knob - engine::Vector2(0, 200));
    const engine::Vector3 from = car->transform()->position();
    float stop = 0.0f;
    // Ends just above standstill, at 0.5 km/h. If the car never stops, the 10 s cap ends the loop
    // and the 2.5 s limit below fails.
    for (; stop < 10.0f && car->Speed() > 0.5f; stop += 1.0f / 30.0f) {
        Step();
    }
    engine::InputFeed::TouchEnded(8);
    const float distance = engine::Vector3::Distance(from, car->transform()->position());
    // Tuned: 100-0 in about 3.1 s and 42 m, so about half the time from half the speed.
    EXPECT_LT(stop, 2.5f);
    // Stopping distance grows with the square of the speed: 42 m from 100 km/h becomes about 10.5
    // m from 50, and about 17.7 m from 65, the highest speed accepted above.
    EXPECT_LT(distance, 18.0f);
    EXPECT_TRUE(interactions->inVehicle);
}

// The robot's ball form on the clear lane: the ground ray sees the ground, not the ball's own
// shell, and the move stick pushed up rolls it along the camera's view.
TEST_F(VehiclesContentTest, TheBallFormRollsAlongTheCamerasViewWithTheMoveStick) {
    const engine::Vector3 start(-42, 0, -45);
    // The ball does not stand in the scene; it is taken from the pool at the start of the lane and
    // then entered like a car.
    engine::GameObject* taken = PoolManager::Instance().GetFromPool(
        world().GetTemplate(content::scenes::RobotBallForm), start, engine::Quaternion::identity);
    ASSERT_NE(taken, nullptr);
    auto* ball = taken->GetComponent<DrivableBallForTransformer>();
    ASSERT_NE(ball, nullptr);
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    interactions->InstantEnterVehicle(ball, false);
    RunFor(2.0f);
    auto* controller = dynamic_cast<BallCarController*>(ball->controller.get());
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->OnGround()) << "resting on the ground, seen through its own shell";
    ASSERT_TRUE(controller->lookObject);
    // The camera's forward direction is flattened and brought back to length 1, so that a dot
    // product with it gives metres along the ground. For example (0, -0.6, 0.8) becomes (0, 0,
    // 0.8) and then (0, 0, 1). It is taken before the roll, since the view may change with it.
    engine::Vector3 view = controller->lookObject->forward();
    view.y = 0.0f;
    view = view.normalized();

    engine::Transform* panel =
        ControlsPanelManager::Instance()->GetControlPanel(ControlsType::Ball);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy()) << "the ball's panel is shown";
    const auto* stick = panel->Find("MoveJoystick")->GetComponent<Joystick>();
    const auto corners = stick->Base->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const engine::Vector2 knob((corners[0].x + corners[2].x) * 0.5f,
                               (corners[0].y + corners[2].y) * 0.5f);
    const engine::Vector3 from = ball->transform()->position();
    engine::InputFeed::TouchBegan(8, knob);
    Step();
    engine::InputFeed::TouchMoved(8, knob + engine::Vector2(0, 200));
    RunFor(1.0f);
    engine::InputFeed::TouchEnded(8);
    const engine::Vector3 moved = ball->transform()->position() - from;
    // Splits the movement into a part along the view and a part across it. With a view of (0, 0,
    // 1) and a movement of (1, 0, 6), the ball went 6 m along and 1 m sideways, which is within
    // the permitted 20 percent, 1.2 m.
    const float along = engine::Vector3::Dot(moved, view);
    EXPECT_GT(along, 5.0f) << "m along the view in 1 s";
    EXPECT_LT(
        std::abs(engine::Vector3::Dot(moved, engine::Vector3::Cross(engine::Vector3::up, view))),
        along * 0.2f)
        << "and little sideways";
    EXPECT_GT(ball->Speed(), 10.0f) << "km/h";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// The driving controllers' friction materials: the zero one for the body collider, the
// standard one the shell gets back when the vehicle stops.
TEST_F(VehiclesContentTest, TheCarAndBallControllersCarryTheirFrictionMaterials) {
    for (const char* name : {content::scenes::CarController, content::scenes::BallController}) {
        SCOPED_TRACE(name);
        // The ball's template is asked for the general CarController as well, so one loop can
        // check both kinds. The leading :: names the global class, apart from the scene constant
        // of the same name.
        const auto* controller = world().GetTemplate(name)->GetComponent<::CarController>();
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(controller->minFrictionMaterial && controller->standartFrictionMaterial);
        EXPECT_FLOAT_EQ(controller->minFrictionMaterial->dynamicFriction(), 0.0f);
        EXPECT_FLOAT_EQ(controller->minFrictionMaterial->staticFriction(), 0.0f);
        // The combine mode matters as much as the zero: against a surface of 0.6, Minimum gives 0,
        // while Average would still leave 0.3 of friction.
        EXPECT_EQ(controller->minFrictionMaterial->frictionCombine(),
                  engine::PhysicMaterialCombine::Minimum);
        EXPECT_FLOAT_EQ(controller->standartFrictionMaterial->dynamicFriction(), 0.6f);
        EXPECT_FLOAT_EQ(controller->standartFrictionMaterial->staticFriction(), 0.6f);
        EXPECT_EQ(controller->standartFrictionMaterial->frictionCombine(),
                  engine::PhysicMaterialCombine::Average);
    }
}

// The other car kinds: the city car's frame with their own tuning, driven with the pedal for
// 5 s on the clear lane. After 5 s the sports car is well ahead of the city car's 52 km/h (71
// km/h when tuned), the taxi and the police car, with the city car's pull, are level with it,
// and the heavy van, ambulance and fire truck a little behind (44 km/h).
TEST_F(VehiclesContentTest, EveryCarKindPicksUpSpeedAsTuned) {
    // One car kind: its template name, the model piece it must carry, and the open speed band in
    // km/h expected after 5 s of full throttle.
    struct Case {
        const char* name;
        VehicleList piece;
        float low;
        float high;
    };
    // The bands leave room around the tuned speeds: 71 in 60 to 90, 52 in 42 to 65, 44 in 35 to
    // 50. The last two overlap, so they guard each kind's own tuning and not the order between
    // kinds.
    for (const Case& c : {Case{content::scenes::SportsCar, VehicleList::Musclecar, 60.0f, 90.0f},
                          Case{content::scenes::Taxi, VehicleList::Taxi, 42.0f, 65.0f},
                          Case{content::scenes::PoliceCar, VehicleList::Police, 42.0f, 65.0f},
                          Case{content::scenes::Van, VehicleList::Van, 35.0f, 50.0f},
                          Case{content::scenes::Ambulance, VehicleList::Ambulance, 35.0f, 50.0f},
                          Case{content::scenes::FireTruck, VehicleList::Firetruck, 35.0f, 50.0f}}) {
        // Adds the template's name to any failure message. A failed ASSERT leaves the whole test,
        // so the kinds after it are then not driven.
        SCOPED_TRACE(c.name);
        const engine::Vector3 start(-42, 0, -45);
        engine::GameObject* taken = PoolManager::Instance().GetFromPool(
            world().GetTemplate(c.name), start, engine::Quaternion::identity);
        ASSERT_NE(taken, nullptr);
        auto* car = taken->GetComponent<DrivableCar>();
        PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        interactions->InstantEnterVehicle(car, false);
        RunFor(2.0f);
        ASSERT_TRUE(car->controller && car->controller->VehicleSpecific);
        EXPECT_EQ(car->controller->VehicleSpecific->Name, c.piece);
        engine::Transform* pedal =
            ControlsPanelManager::Instance()->GetControlPanel(ControlsType::Car)->Find("Pedal");
        const auto* stick = pedal->GetComponent<Joystick>();
        const auto corners = stick->Base->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const engine::Vector2 knob((corners[0].x + corners[2].x) * 0.5f,
                                   (corners[0].y + corners[2].y) * 0.5f);
        engine::InputFeed::TouchBegan(8, knob);
        Step();
        engine::InputFeed::TouchMoved(8, knob + engine::Vector2(0, 200));
        RunFor(5.0f);
        engine::InputFeed::TouchEnded(8);
        // The finger is already up, but no step has run since, so this is still the speed at the
        // end of full throttle.
        EXPECT_GT(car->Speed(), c.low);
        EXPECT_LT(car->Speed(), c.high);
        // The seated robot is a child of the car, so he has to be out before the car goes back to
        // the pool, or he would go with it. The next kind also starts at the same spot and needs
        // it empty.
        interactions->InstantExitVehicle();
        RunFor(1.0f);
        PoolManager::Instance().ReturnToPool(taken);
        RunFor(0.5f);
    }
}

} // namespace
