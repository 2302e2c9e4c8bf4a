/*
 * Exercises getting into and out of vehicles: which one is offered, the walk to its door, the
 * delayed buttons, and leaving on foot, by a jump or as a ragdoll. The base fixture wires one body
 * to the interactions manager and builds vehicles on demand. Many tests skip the walk with Seat(),
 * set a speed, leave and let simulated time pass, while the door-walk tests add a navigation mesh
 * and a component that moves the body. The state under test is split: the manager holds the chosen
 * vehicle and whether the body is seated, while the body holds the walk, its timer and the
 * jump-out.
 */
#include "game/characters/PlayerInteractionsManager.h"

#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ai/DriverLeaving.h"
#include "game/camera/CameraManager.h"
#include "game/characters/AnimationController.h"
#include "game/characters/CharacterSensor.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/SuperKick.h"
#include "game/characters/Transformer.h"
#include "game/core/PoolManager.h"
#include "game/driving/HelicopterController.h"
#include "game/ui/InGameLogManager.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSetup.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Player;

// After the body's own step (which runs the walk), moves the body along the walk's move
// vector at walking speed, as the locomotion would, and notes the steering.
class WalkDriver : public engine::Component {
public:
    void FixedUpdate() override {
        Player* walker = body.get();
        if (walker == nullptr || !walker->MoveToCar) {
            return;
        }
        // The agent is enabled only for the walk, so a steering target is sampled only while there
        // is a path to follow.
        if (walker->agent && walker->agent->enabled()) {
            steeringAhead.push_back(Vector3::Distance(walker->agent->steeringTarget(),
                                                      walker->transform()->position()));
        }
        engine::Transform* transform = walker->transform();
        // A move vector of length one gives 3 m/s times a 0.02 s step, or 0.06 m a step, so 8 m
        // take about 2.7 s.
        transform->SetPosition(transform->position() + walker->move * 3.0f * 0.02f);
    }

    engine::Ptr<Player> body;
    // How far ahead of the body the steering target lay, step by step.
    std::vector<float> steeringAhead;
};

class VehicleInteractionsTest : public testing_support::SceneFixture {
protected:
    VehicleInteractionsTest() {
        engine::World::ConstructionScope scope(world());
        Create("Pools")->AddComponent<PoolManager>();
        controllerTemplate = world().CreateTemplate("CarController");
        controllerTemplate->AddComponent<VehicleController>();
        helicopterControllerTemplate = world().CreateTemplate("HelicopterController");
        // Up in the air: its ground ray finds nothing.
        helicopterControllerTemplate->AddComponent<HelicopterController>();
        statusTemplate = world().CreateTemplate("DriverStatus");
        statusTemplate->AddComponent<DriverStatus>();
        ragdollTemplate = world().CreateTemplate("Ragdoll");
        GameObject* ragdollRig = engine::GameObject::Create("metarig");
        ragdollRig->transform()->SetParent(ragdollTemplate->transform(), false);
        GameObject* ragdollHips = engine::GameObject::Create("hips");
        ragdollHips->transform()->SetParent(ragdollRig->transform(), false);
        // With gravity off, the hips keep the velocity they were thrown with, which the jump-out
        // tests read some time after the throw.
        ragdollHips->AddComponent<engine::Rigidbody>()->SetUseGravity(false);

        GameObject* robot = Create("Robot");
        // The base fixture has no floor, so a body with gravity would fall away from the distances
        // the tests set up.
        robot->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        robot->AddComponent<engine::CapsuleCollider>();
        body = robot->AddComponent<Player>();
        controller = robot->AddComponent<AnimationController>();
        body->animController = controller;
        body->DriverStatusPrefab = statusTemplate;
        body->Ragdoll = ragdollTemplate;
        GameObject* model = Create("Model");
        model->transform()->SetParent(robot->transform(), false);
        // The player's model has the same metarig and hips names as the ragdoll template and the
        // driver skeletons.
        GameObject* rig = Create("metarig");
        rig->transform()->SetParent(model->transform(), false);
        Create("hips")->transform()->SetParent(rig->transform(), false);
        // The model is handed over once its rig is complete, so the hips are already there if they
        // are looked up.
        body->SetRootModel(model);

        players = Create("Players")->AddComponent<PlayerManager>();
        players->Player = body;
        players->AnimationController = controller;
        manager = Create("Interactions")->AddComponent<PlayerInteractionsManager>();
        manager->GetInVehicleButton = Button("GetIn");
        manager->GetOutVehicleButton = Button("GetOut");
    }

    engine::ui::Button* Button(const char* name) {
        GameObject* object = Create(name);
        object->AddComponent<engine::ui::Image>();
        // Buttons start hidden, so a test that finds one active knows the manager has shown it.
        object->SetActive(false);
        return object->AddComponent<engine::ui::Button>();
    }

    // A vehicle of kind T at position, facing +z, with a door 1.8 m to its left, the far
    // door, the pulled-out place and a driver skeleton.
    template <class T> T* Vehicle(const Vector3& position, GameObject* controllerPrefab = nullptr) {
        GameObject* object = Create("Vehicle");
        object->transform()->SetPosition(position);
        auto* rigidbody = object->AddComponent<engine::Rigidbody>();
        rigidbody->SetUseGravity(false);
        object->AddComponent<engine::BoxCollider>()->SetSize({2, 1.5f, 4});
        T* vehicle = object->AddComponent<T>();
        // The order matters: tests use index 0 as the door to walk to. The collider is 2 m wide,
        // so its side lies 1 m from the centre and a door at 1.8 m stands 0.8 m clear of it.
        for (const Vector3& local : {Vector3(-1.8f, 0, 0), Vector3(1.8f, 0, 0),
                                     Vector3(-1.8f, 0, 0.5f), Vector3(-1.8f, 0, 1)}) {
            GameObject* point = Create("EnterPoint");
            point->transform()->SetParent(object->transform(), false);
            point->transform()->SetLocalPosition(local);
            vehicle->VehiclePoints.EnterFromPositions.emplace_back(point->transform());
        }
        // The model piece is a pooled template the controller takes under itself.
        GameObject* piece =
            world().CreateTemplate("Specific" + std::to_string(++specificTemplates));
        auto* specific = piece->AddComponent<VehicleSpecific>();
        GameObject* seat = engine::GameObject::Create("DriverSkeleton");
        seat->transform()->SetParent(piece->transform(), false);
        GameObject* rig = engine::GameObject::Create("metarig");
        rig->transform()->SetParent(seat->transform(), false);
        engine::GameObject::Create("hips")->transform()->SetParent(rig->transform(), false);
        specific->Skeleton = seat->transform();
        specific->PlayerDriverStatusPosition = {0, 1, 0};
        vehicle->VehicleSpecificPrefab = specific;
        vehicle->ExitLeftMinDistance = 1.5f;
        vehicle->ExitRightMinDistance = 1.5f;
        // Without a controller prefab the vehicle gets the car's, which also serves the
        // motorcycles; the helicopter test passes its own.
        vehicle->VehicleControllerPrefab = controllerPrefab ? controllerPrefab : controllerTemplate;
        return vehicle;
    }

    // Seats the body at once (no walk), ready to leave.
    void Seat(DrivableVehicle* vehicle) {
        manager->LastDrivableVehicle = vehicle;
        manager->InteractionWithVehicle();
        // These two flags are cleared so that no movement to the seat or animation tweak left over
        // from entering is still running when the test goes on.
        manager->MovePlayerToVehicle = false;
        controller->tweakStart = false;
        // A fatal assertion returns only from this helper; the calling test carries on after it.
        ASSERT_TRUE(manager->inVehicle);
    }

    void SetForwardSpeed(DrivableVehicle* vehicle, float metresPerSecond) {
        // The speed runs along the vehicle's facing, so a negative value means reversing. Vehicles
        // here are not rotated, so 20 gives a velocity of 20 along z.
        vehicle->MainRigidbody()->SetVelocity(vehicle->transform()->forward() * metresPerSecond);
    }

    int specificTemplates = 0;
    GameObject* controllerTemplate = nullptr;
    GameObject* helicopterControllerTemplate = nullptr;
    GameObject* statusTemplate = nullptr;
    GameObject* ragdollTemplate = nullptr;
    Player* body = nullptr;
    AnimationController* controller = nullptr;
    PlayerManager* players = nullptr;
    PlayerInteractionsManager* manager = nullptr;
};

struct OfferCase {
    const char* name;
    // In metres from the body, in the order the vehicles are reported, which decides the outcome
    // as much as the distances do.
    std::vector<float> distances;
    int offered;      // index of the vehicle offered
    std::size_t kept; // candidates left after the tick
};

class VehicleOfferTest : public VehicleInteractionsTest,
                         public testing::WithParamInterface<OfferCase> {};

TEST_P(VehicleOfferTest, TheLastNotFartherThanTheFirstIsOffered) {
    const OfferCase& c = GetParam();
    std::vector<DrivableCar*> cars;
    for (std::size_t i = 0; i < c.distances.size(); ++i) {
        // Side by side along z so that each stands at its distance from the body at the origin.
        const float angle = 0.6f * static_cast<float>(i);
        // Sine and cosine of one angle keep the distance exact while spreading the cars out: the
        // second at 2 m stands near x 1.13 and z 1.65.
        cars.push_back(Vehicle<DrivableCar>(
            {c.distances[i] * std::sin(angle), 0, c.distances[i] * std::cos(angle)}));
        manager->NewNearestVehicle(cars.back());
    }
    // The first car is reported a second time; the candidate count would be one too high if
    // duplicates were kept.
    manager->NewNearestVehicle(cars.front()); // listed once only
    Step();
    EXPECT_EQ(manager->LastDrivableVehicle.get(), cars[static_cast<std::size_t>(c.offered)]);
    EXPECT_EQ(manager->NearestVehicles().size(), c.kept);
    EXPECT_TRUE(manager->GetInVehicleButton->gameObject()->activeSelf());
}

// With 3, 2 and 2.5, each later car is compared with the first: 2 passes, then 2.5 passes too and
// replaces it, so index 2 is offered although index 1 is nearest. With 7 and 5, the car at 7 m is
// out of range and dropped, which leaves one candidate, index 1 of the original list.
INSTANTIATE_TEST_SUITE_P(Cases, VehicleOfferTest,
                         testing::Values(OfferCase{"ComparedWithTheFirst", {3, 2, 2.5f}, 2, 3},
                                         OfferCase{"FarFirstIsDropped", {7, 5}, 1, 1}),
                         [](const testing::TestParamInfo<OfferCase>& info) {
                             return info.param.name;
                         });

// Three scenarios run in one world, so waits started in one could reach into the next; the times
// below are counted from the latest get-in or get-out.
TEST_F(VehicleInteractionsTest, ButtonsChangeFiveSecondsAfterEachGetInOrGetOutEachOnItsOwnWait) {
    auto* car = Vehicle<DrivableCar>({0, 0, 3});
    Seat(car);
    manager->GetOutFromVehicle(false);
    manager->NewNearestVehicle(car); // the sensor still touches it
    EXPECT_FALSE(manager->inVehicle);
    EXPECT_TRUE(manager->outFromCar);
    EXPECT_FALSE(manager->GetInVehicleButton->gameObject()->activeSelf());
    // The checks at 4.5 s and 5.5 s bracket the five-second wait.
    RunFor(4.5f);
    EXPECT_FALSE(manager->GetInVehicleButton->gameObject()->activeSelf()) << "not before 5 s";
    RunFor(1.0f);
    EXPECT_TRUE(manager->GetInVehicleButton->gameObject()->activeSelf());
    EXPECT_FALSE(manager->outFromCar);

    // A get-in 2 s after a get-out: the get-out's delayed switch must not hide the get-out
    // button once the new one has shown it.
    controller->isGetinOutState = false;
    Seat(car);
    manager->GetOutFromVehicle(false);
    manager->NewNearestVehicle(car);
    // The get-out's switch is due 5 s after it and the get-in's at 7 s. The checks fall at 7.5 s
    // and 12.5 s, after both have run, so a late hide would show.
    RunFor(2.0f);
    // An exit sets this flag for as long as it runs. Clearing it by hand keeps the next seating
    // independent of whether that exit has finished.
    controller->isGetinOutState = false;
    Seat(car);
    RunFor(5.5f);
    EXPECT_TRUE(manager->GetOutVehicleButton->gameObject()->activeSelf());
    RunFor(5.0f);
    EXPECT_TRUE(manager->GetOutVehicleButton->gameObject()->activeSelf());
    EXPECT_FALSE(manager->GetInVehicleButton->gameObject()->activeSelf());

    // Each switch keeps its own wait: a switch asked 1 s after the get-in (the vehicle's
    // explosion resets the buttons so) does not stop the get-in's, which still shows the
    // get-out button 5 s after the get-in; the later one hides it 1 s after that.
    manager->GetOutFromVehicle(false);
    // This lets the get-out's own switch run out first, so the get-out button is known to be
    // hidden when the next get-in starts its wait.
    RunFor(5.5f);
    controller->isGetinOutState = false;
    Seat(car);
    ASSERT_FALSE(manager->GetOutVehicleButton->gameObject()->activeSelf());
    RunFor(1.0f);
    manager->SwitchInOutVehicleButtons(true, false, true);
    // Counted from the get-in, its switch is due at 5 s and the one asked at 1 s is due at 6 s.
    // The checks come at 5.2 s and 6.2 s, so each sees the effect of one switch only.
    RunFor(4.2f);
    EXPECT_TRUE(manager->GetOutVehicleButton->gameObject()->activeSelf()) << "the get-in's switch";
    RunFor(1.0f);
    EXPECT_FALSE(manager->GetOutVehicleButton->gameObject()->activeSelf()) << "the later one";
}

struct ExitCase {
    const char* name;
    VehicleType kind;
    float speed; // m/s
    // Kept apart from the ragdoll flag because a jump need not end in one: a motorcycle at 10 m/s
    // is left by a jump with the body still in control.
    bool jump;
    bool ragdoll;
};

class VehicleExitTest : public VehicleInteractionsTest,
                        public testing::WithParamInterface<ExitCase> {};

// Checks the moment of leaving first, then the state 1.5 s later. The vehicle gives up its
// controller and the driver status at once, whichever way the body leaves.
TEST_P(VehicleExitTest, JumpsOutAboveTheKindsSpeed) {
    const ExitCase& c = GetParam();
    DrivableVehicle* vehicle = nullptr;
    if (c.kind == VehicleType::Car) {
        vehicle = Vehicle<DrivableCar>({0, 0, 3});
    } else {
        vehicle = Vehicle<DrivableMotorcycle>({0, 0, 3});
    }
    Seat(vehicle);
    SetForwardSpeed(vehicle, c.speed);
    manager->GetOutFromVehicle(false);
    // Read straight after the call, because the routine has ended by the time the later checks
    // run.
    EXPECT_EQ(body->jumpOutRoutine.valid(), c.jump);
    EXPECT_EQ(controller->isGetinOutState, true) << "an exit runs either way";
    EXPECT_FALSE(vehicle->controller) << "the controller went back";
    EXPECT_FALSE(body->initiatedDriverStatusGO) << "the driver status went back";
    RunFor(1.5f);
    EXPECT_EQ(body->CurrentRagdoll() != nullptr, c.ragdoll);
    EXPECT_FALSE(controller->isGetinOutState);
    // However the exit went, the body must end up detached, or it would go on moving with the
    // vehicle.
    EXPECT_EQ(body->transform()->parent(), nullptr);
}

// The cases bracket each limit. A car is jumped from somewhere between 10 and 20 m/s, always with
// a ragdoll here; a motorcycle is jumped from between 5 and 10 m/s, and the ragdoll comes only
// between 10 and 25 m/s. The reversing case shows that the size of the speed counts, not its sign.
INSTANTIATE_TEST_SUITE_P(
    Kinds, VehicleExitTest,
    testing::Values(ExitCase{"CarFast", VehicleType::Car, 20, true, true},
                    ExitCase{"CarSlow", VehicleType::Car, 10, false, false},
                    ExitCase{"CarReversingFast", VehicleType::Car, -20, true, true},
                    ExitCase{"MotorbikeVeryFast", VehicleType::Motorbike, 25, true, true},
                    ExitCase{"MotorbikeFast", VehicleType::Motorbike, 10, true, false},
                    ExitCase{"MotorbikeSlow", VehicleType::Motorbike, 5, false, false}),
    [](const testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

TEST_F(VehicleInteractionsTest, ARagdollJumpOutCarriesThreeTimesTheCarsSpeed) {
    auto* car = Vehicle<DrivableCar>({0, 0, 3});
    Seat(car);
    SetForwardSpeed(car, 20);
    manager->GetOutFromVehicle(false);
    RunFor(1.2f);
    ASSERT_NE(body->CurrentRagdoll(), nullptr);
    const auto* hips = body->GetRagdollHips()->GetComponent<engine::Rigidbody>();
    const Vector3 velocity = hips->velocity();
    // The car's 20 m/s times three gives 60 along z, while the upward part stays a small 0.2 and
    // is not scaled with the speed.
    EXPECT_NEAR(velocity.z, 60.0f, 0.5f);
    EXPECT_NEAR(velocity.y, 0.2f, 0.05f);
}

// Leaving in the air depends on height rather than speed: the helicopter stands still at 20 m, yet
// the body jumps, stays out of a ragdoll and turns round.
TEST_F(VehicleInteractionsTest, AHelicopterInTheAirIsLeftByAJumpThatEndsFacingBack) {
    auto* helicopter = Vehicle<DrivableHelicopter>({0, 20, 3}, helicopterControllerTemplate);
    GameObject* rig = Create("GameCamera");
    auto* camera = rig->AddComponent<engine::Camera>();
    // The camera starts at right angles to the direction expected at the end, so the last check
    // cannot pass unless it was turned.
    rig->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    auto* cameras = rig->AddComponent<Game::Character::CameraManager>();
    cameras->CameraTarget = rig->transform();
    cameras->VelixCamera = camera;
    Seat(helicopter);
    // Facing +z, the body starts exactly opposite to the expected end, with a dot product of -1.
    body->transform()->SetRotation(engine::Quaternion::identity);
    manager->GetOutFromVehicle(false);
    ASSERT_TRUE(body->jumpOutRoutine.valid());
    RunFor(3.0f);
    EXPECT_EQ(body->CurrentRagdoll(), nullptr);
    // Above 0.99 means within about 8 degrees of straight back.
    EXPECT_GT(Vector3::Dot(body->transform()->forward(), Vector3::back), 0.99f);
    EXPECT_GT(Vector3::Dot(camera->transform()->forward(), Vector3::back), 0.99f)
        << "the camera looks the way the body turned";
}

// Dying at speed goes through the same jump-out as leaving, so the ragdoll again carries three
// times 20 m/s.
TEST_F(VehicleInteractionsTest, DyingInAFastCarJumpsOutOnce) {
    auto* car = Vehicle<DrivableCar>({0, 0, 3});
    Seat(car);
    SetForwardSpeed(car, 20);
    manager->DieInCar();
    EXPECT_TRUE(body->jumpOutRoutine.valid());
    RunFor(1.5f);
    ASSERT_NE(body->CurrentRagdoll(), nullptr);
    // A second jump-out would have thrown the ragdoll with the car's speed once more.
    const auto* hips = body->GetRagdollHips()->GetComponent<engine::Rigidbody>();
    EXPECT_NEAR(hips->velocity().z, 60.0f, 0.5f);
    EXPECT_FALSE(body->jumpOutRoutine.valid());
}

// Getting in hides the weapon, logs the vehicle's name and switches a radio on before the
// vehicle is driven; getting out switches it off while the controller is still attached and
// shows the weapon again once the body is out.
TEST_F(VehicleInteractionsTest, GettingInHidesTheWeaponLogsTheNameAndSwitchesTheRadio) {
    GameObject* rowTemplate = world().CreateTemplate("LogRow");
    auto* messages = Create("Log")->AddComponent<InGameLogManager>();
    messages->TextSample = rowTemplate->AddComponent<engine::ui::Text>();
    auto* weapons = body->gameObject()->AddComponent<WeaponController>();
    body->weaponController = weapons;
    GameObject* gun = Create("Gun");
    gun->transform()->SetParent(body->transform(), false);
    weapons->currentWeapon = gun->AddComponent<Weapon>();
    struct Switch {
        bool on;
        bool driven;
    };
    std::vector<Switch> radio;
    DrivableVehicle* current = nullptr;
    // The listener captures by reference, so it sees whichever vehicle the test has put in current
    // and notes whether that one has its controller at the moment of the switch.
    manager->RadioSwitchEvent.Add([&](bool on) {
        radio.push_back({on, current != nullptr && current->controller});
    });

    auto* car = Vehicle<DrivableCar>({0, 0, 3});
    // Name and radio are set on the template, so this has to happen before the body is seated and
    // the controller takes the model piece.
    car->VehicleSpecificPrefab->Name = VehicleList::CrossCoupe;
    car->VehicleSpecificPrefab->HasRadio = true;
    // This must be set before seating, because the radio event fires during it and the listener
    // would otherwise see no vehicle.
    current = car;
    Seat(car);
    EXPECT_FALSE(gun->activeSelf());
    ASSERT_EQ(messages->MessageStack().size(), 1u);
    EXPECT_EQ(messages->MessageStack().front()->text(), "CrossCoupe");
    manager->GetOutFromVehicle(false);
    EXPECT_FALSE(gun->activeSelf()) << "hidden while the exit animation runs";
    RunFor(1.5f);
    EXPECT_TRUE(gun->activeSelf());
    ASSERT_EQ(radio.size(), 2u);
    EXPECT_TRUE(radio[0].on);
    EXPECT_FALSE(radio[0].driven) << "on before the vehicle is driven";
    EXPECT_FALSE(radio[1].on);
    EXPECT_TRUE(radio[1].driven) << "off before the vehicle is left";

    // A vehicle without a radio leaves it alone, at once or not.
    auto* quiet = Vehicle<DrivableCar>({10, 0, 3});
    quiet->VehicleSpecificPrefab->HasRadio = false;
    current = quiet;
    manager->InstantEnterVehicle(quiet, false);
    manager->InstantExitVehicle();
    // Still the two entries from the first car, so neither entering nor leaving the quiet one
    // raised the event.
    EXPECT_EQ(radio.size(), 2u);
    // Moves the first car well away from the quiet one before it is used again, now through the
    // instant calls.
    car->transform()->SetPosition({20, 0, 3});
    current = car;
    manager->InstantEnterVehicle(car, false);
    manager->InstantExitVehicle();
    ASSERT_EQ(radio.size(), 4u);
    // One instant round trip adds exactly two entries, on and then off, like the animated one.
    EXPECT_TRUE(radio[2].on && !radio[3].on);
}

// Every 0.1 s on foot the body's transformer counts a use; none while seated, and a body
// without a transformer is left alone.
TEST_F(VehicleInteractionsTest, TheOfferTickCountsTheTransformersUseOnFootOnly) {
    RunFor(0.5f);
    auto* transformer = Create("Transformer")->AddComponent<Transformer>();
    // The component's own updates are switched off, which leaves the offer tick to move the
    // counter.
    transformer->SetEnabled(false);
    body->Transformer = transformer;
    RunFor(1.0f);
    const int onFoot = transformer->usecounter;
    // One second at 0.1 s a tick is ten uses; one either way is allowed because the run may start
    // anywhere between two ticks.
    EXPECT_GE(onFoot, 9);
    EXPECT_LE(onFoot, 11);
    Seat(Vehicle<DrivableCar>({0, 0, 3}));
    RunFor(1.0f);
    EXPECT_EQ(transformer->usecounter, onFoot);
}

TEST_F(VehicleInteractionsTest, ADelayedDriverStatusStaysInactiveForItsDelay) {
    auto* bike = Vehicle<DrivableMotorcycle>({0, 0, 3});
    DriverLeaving::Install();
    auto* rider = Create("Rider")->AddComponent<DummyDriver>();
    rider->transform()->SetParent(bike->transform());
    rider->DriverModel = world().CreateTemplate("RiderModel");
    // The rider has to occupy the bike before the body is seated; pulling him out is what this
    // test's delay covers, so he is put back before each later seating.
    rider->InitDriver(bike);
    Seat(bike);
    GameObject* status = body->initiatedDriverStatusGO.get();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(bike->CurrentDriver.get(), body->InitiatedDriverStatus.get());
    EXPECT_EQ(status->transform()->parent(), bike->transform());
    EXPECT_FALSE(status->activeSelf());
    EXPECT_FALSE(rider->InVehicle) << "pulled out";
    // The checks at 1.9 s and 2.1 s bracket a delay of two seconds.
    RunFor(1.9f);
    EXPECT_FALSE(status->activeSelf());
    RunFor(0.2f);
    EXPECT_TRUE(status->activeSelf());

    // Leaving before the delay returns it inactive; a seat taken again within the first
    // delay is woken by its own delay only.
    manager->GetOutFromVehicle(false);
    RunFor(0.5f);
    controller->isGetinOutState = false;
    rider->InitDriver(bike);
    Seat(bike);
    manager->GetOutFromVehicle(false);
    EXPECT_FALSE(body->initiatedDriverStatusGO);
    RunFor(0.5f);
    controller->isGetinOutState = false;
    rider->InitDriver(bike);
    Seat(bike);
    // This seat is taken 0.5 s after the second one. After 1.5 s the second seat's delay has run
    // out while this one is only 1.5 s old, so a stale wake-up would show here; 0.6 s later its
    // own delay has passed.
    GameObject* third = body->initiatedDriverStatusGO.get();
    ASSERT_NE(third, nullptr);
    RunFor(1.5f); // past the delay of the seat taken 2 s ago
    EXPECT_FALSE(third->activeSelf());
    RunFor(0.6f);
    EXPECT_TRUE(third->activeSelf());
}

TEST_F(VehicleInteractionsTest, TheSensorReportsVehiclesAsCandidatesOrAsObstaclesOnTheWay) {
    GameObject* sensor = Create("CharacterSensor");
    sensor->transform()->SetParent(body->transform(), false);
    auto* sphere = sensor->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    // The car's box is 4 m long and centred at z 3, so its near face is at z 1, well inside this
    // radius.
    sphere->SetRadius(3.0f);
    sensor->AddComponent<Game::Character::CharacterSensor>();
    auto* car = Vehicle<DrivableCar>({0, 0, 3});
    body->CarToMove = car->VehiclePoints.EnterFromPositions[0];
    RunFor(0.3f); // a physics step to report it, then the offer's next 0.1 s tick
    ASSERT_EQ(manager->NearestVehicles().size(), 1u);
    EXPECT_EQ(manager->LastDrivableVehicle.get(), car);
    EXPECT_TRUE(manager->GetInVehicleButton->gameObject()->activeSelf());
    EXPECT_FALSE(car->HasObstacle());
    // The same contact now means something else: during a walk a touched vehicle is something to
    // steer around, not one to offer.
    body->MoveToCar = true;
    Step(2);
    EXPECT_TRUE(car->HasObstacle()) << "kept out of the path to its door";
}

// Calls the walk step directly, so no mesh or agent is needed and the timer can be placed just
// short of its end.
TEST_F(VehicleInteractionsTest, AVehicleDrivingOffEitherWayHoldsTheWalksTimeOut) {
    auto* car = Vehicle<DrivableCar>({0, 0, 5});
    manager->LastDrivableVehicle = car;
    body->CarToMove = car->VehiclePoints.EnterFromPositions[0];
    for (const float speed : {3.0f, -3.0f}) { // 10.8 km/h forward, then in reverse
        body->MoveToCar = true;
        // Just under the ten-second limit: without the hold, the next step could run the time out
        // and seat the body in a moving vehicle.
        body->MoveToCarTimer = 9.99f;
        SetForwardSpeed(car, speed);
        body->MoveToCarStep({0, 0});
        EXPECT_EQ(body->MoveToCarTimer, 0.0f) << speed;
        EXPECT_TRUE(body->MoveToCar);
    }
    SetForwardSpeed(car, 0.0f);
    // The same timer value with the car at rest, so the speed alone makes the difference between
    // holding and seating.
    body->MoveToCarTimer = 9.99f;
    body->MoveToCarStep({0, 0});
    EXPECT_FALSE(body->MoveToCar) << "parked: the time-out seats the body";
    EXPECT_TRUE(manager->inVehicle);
}

// Adds a floor to navigate on, an agent and the component that moves the body. The vehicle is set
// as the chosen one directly, so no offer has to come first.
class DoorWalkTest : public VehicleInteractionsTest {
protected:
    DoorWalkTest() {
        engine::NavMeshBuildSource floor;
        floor.shape = engine::NavMeshBuildSourceShape::Box;
        // The box is 1 m thick and centred at -0.5, so its top lies at height 0, where the body
        // and the door stand. It reaches 30 m each way.
        floor.transform =
            engine::Matrix4x4::TRS({0, -0.5f, 0}, engine::Quaternion::identity, Vector3::one);
        floor.size = {60, 1, 60};
        const std::vector<engine::NavMeshBuildSource> sources{floor};
        auto data =
            engine::NavMeshBuilder::BuildNavMeshData(engine::NavMeshBuildSettings{}, sources);
        engine::NavMesh::AddNavMeshData(data);
        auto* agent = body->gameObject()->AddComponent<engine::NavMeshAgent>();
        // The agent only plans the path. If it also moved or turned the body, it would compete
        // with the walk.
        agent->SetUpdatePosition(false);
        agent->SetUpdateRotation(false);
        // Left off until a walk begins; ending the walk switches it off again.
        agent->SetEnabled(false);
        body->agent = agent;
        walker = Create("Walker")->AddComponent<WalkDriver>();
        walker->body = body;
        // The car parked 8 m from the body's side door, the door between.
        car = Vehicle<DrivableCar>({9.8f, 0, 0});
        manager->LastDrivableVehicle = car;
    }

    // Seconds until the body sits, or the limit.
    float SecondsToSit(float limit) {
        float t = 0.0f;
        // Counts simulated time, not real time. If the body never sits, the result is about the
        // limit, so callers also check that it is seated.
        for (; t < limit && !manager->inVehicle; t += world().settings().frameTime) {
            Step();
        }
        return t;
    }

    WalkDriver* walker = nullptr;
    DrivableCar* car = nullptr;
};

TEST_F(DoorWalkTest, TheBodyWalksToTheDoorAndSitsWellBeforeTheTimeOut) {
    manager->GetIntoVehicle();
    ASSERT_TRUE(body->MoveToCar);
    EXPECT_TRUE(car->HasObstacle()) << "the car is kept out of the path";
    const float seconds = SecondsToSit(12.0f);
    EXPECT_TRUE(manager->inVehicle);
    // The 8 m take about 2.7 s at walking speed, so 6 s leaves room for turning and still rules
    // out a seating by the ten-second time-out.
    EXPECT_LT(seconds, 6.0f);
    // Steered by the path's corners from the second step on, not by the agent's own place.
    ASSERT_GT(walker->steeringAhead.size(), 50u);
    // The first sample is skipped because the path is not yet followed then. Fifty steps cover
    // about 3 m of the 8, so the door is still some 5 m ahead and a target closer than 1 m would
    // mean steering by the agent's own position.
    for (std::size_t i = 1; i < 50; ++i) {
        EXPECT_GT(walker->steeringAhead[i], 1.0f) << "step " << i;
    }
    EXPECT_FALSE(car->HasObstacle());
    EXPECT_TRUE(manager->IsDrivingAVehicle());
    EXPECT_EQ(body->transform()->parent(), car->transform());
}

TEST_F(DoorWalkTest, NoVehicleIsEnteredWhileAKickIsUnderWay) {
    Game::Character::SuperKick::isInKickState = true;
    manager->GetIntoVehicle();
    // The flag is static and shared by every test in the process, so it is cleared before any
    // check. The second call then succeeds with nothing else changed.
    Game::Character::SuperKick::isInKickState = false;
    EXPECT_FALSE(body->MoveToCar);
    manager->GetIntoVehicle();
    EXPECT_TRUE(body->MoveToCar);
}

TEST_F(DoorWalkTest, TouchingMoveEndsTheWalkAndFreesTheObstacles) {
    manager->GetIntoVehicle();
    Step(10);
    ASSERT_TRUE(body->MoveToCar);
    body->MoveToCarStep({1, 0}); // the step with the move input touched
    EXPECT_FALSE(body->MoveToCar);
    EXPECT_FALSE(car->HasObstacle());
    EXPECT_FALSE(body->agent->enabled());
    // Longer than the ten-second time-out, which shows that an abandoned walk cannot seat the body
    // later.
    RunFor(12.0f);
    EXPECT_FALSE(manager->inVehicle);
}

TEST_F(DoorWalkTest, ABlockedDoorWaitsForTheTimeOut) {
    GameObject* wall = Create("Wall");
    wall->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 2, 0.2f});
    // At x 8.6 the wall stands between the door at 8 and the car's side at 8.8, so the body can
    // reach the door but the way from there to the car is blocked.
    wall->transform()->SetPosition({9.8f - 1.2f, 1.0f, 0.0f});
    // Bit 0 selects layer 0, the layer a new object is on unless it is changed.
    body->BlockedLayerMask = 1 << 0;
    manager->GetIntoVehicle();
    const float seconds = SecondsToSit(12.0f);
    EXPECT_TRUE(manager->inVehicle);
    // Slightly under ten seconds, to allow for the size of a step. An earlier seating would mean
    // the wall had been ignored.
    EXPECT_GE(seconds, 9.9f);
}

} // namespace
