/*
 * Follows a vehicle through entry, driving, leaving, collisions, exit spots and its return to the
 * pool. Drive attaches a controller and switches the wheels on; GetOut detaches it at once, while
 * the leaving event and the wheel switch wait until that controller finishes. The tests take
 * pooled cars, act on them directly or let time run, then compare flags, event counts and active
 * objects. Where a delay matters, the time is run to just before the limit and then just past it.
 */
#include "game/vehicles/DrivableVehicle.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "game/camera/IgnoreCollision.h"
#include "game/characters/CarTransformer.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/core/SectorManager.h"
#include "game/vehicles/DrivableCarForTransformer.h"
#include "game/vehicles/TrafficDriver.h"
#include "tests/game/driving/VehicleFixture.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using driving_tests::VehicleFixture;
using engine::GameObject;
using engine::Vector3;

class DrivableVehicleTest : public VehicleFixture {};

TEST_F(DrivableVehicleTest, EntryIsRefusedFromTwentyMetresASecondAndForARobotsTrafficCar) {
    struct Case {
        float speed;
        bool enterable;
    };
    DrivableCar* car = TakeCar();
    // The limit itself is refused: 19.9 m/s still lets the driver in and 20.0 does not.
    for (const Case c :
         {Case{0.0f, true}, Case{19.9f, true}, Case{20.0f, false}, Case{35.0f, false}}) {
        car->MainRigidbody()->SetVelocity({0, 0, c.speed});
        EXPECT_EQ(car->IsAbleToEnter(), c.enterable) << c.speed << " m/s";
    }

    // A traffic car that is a robot's form is never entered through the door.
    GameObject* robotsCar = world().CreateTemplate("RobotsTrafficCar");
    BuildCar(*robotsCar);
    // No speed is set on this car, so the refusal comes from the added component and not from the
    // speed limit.
    robotsCar->AddComponent<CarTransformer>();
    auto* traffic = pool->GetFromPool(robotsCar)->GetComponent<DrivableCar>();
    EXPECT_FALSE(traffic->IsAbleToEnter());

    // The player's own car form is, at any speed.
    GameObject* formTemplate = world().CreateTemplate("CarForm");
    BuildCar(*formTemplate);
    // Removed at once, so the template holds a single kind of drivable vehicle before its
    // replacement is added and before any copy is taken.
    engine::Object::DestroyImmediate(formTemplate->GetComponent<DrivableCar>());
    auto* form = formTemplate->AddComponent<DrivableCarForTransformer>();
    form->VehicleControllerPrefab = controllerTemplate;
    auto* ownForm = pool->GetFromPool(formTemplate)->GetComponent<DrivableCarForTransformer>();
    // Twice the speed at which an ordinary car refuses entry.
    ownForm->MainRigidbody()->SetVelocity({0, 0, 40});
    EXPECT_TRUE(ownForm->IsAbleToEnter());
    EXPECT_FALSE(ownForm->HasEnterAnimation());
}

TEST_F(DrivableVehicleTest, ADoorAnimationBlocksEntryForHalfItsTimeAndThenGoesBack) {
    DrivableCar* car = TakeCar();
    // Opening the door is enough to bring in the model piece; nobody has to be driving.
    car->OpenVehicleDoor(VehicleDoor::LeftDoor, true);
    ASSERT_TRUE(car->vehicleSpecific);
    // The raw pointer is kept because the car drops its own reference when the animation ends, and
    // the piece is still checked after that.
    VehicleSpecific* piece = car->vehicleSpecific.get();
    EXPECT_FALSE(car->IsAbleToEnter());
    // The animation lasts 3 s and blocks entry for the first 1.5 s. The checks fall at 1.4 s, 1.6
    // s and 3.2 s, so entry is free again while the piece is still out.
    RunFor(1.4f);
    EXPECT_FALSE(car->IsAbleToEnter()) << "half of 3 s not yet over";
    RunFor(0.2f);
    EXPECT_TRUE(car->IsAbleToEnter());
    EXPECT_TRUE(piece->gameObject()->activeSelf()) << "the door still moves";
    RunFor(1.6f);
    EXPECT_FALSE(car->vehicleSpecific);
    EXPECT_FALSE(piece->gameObject()->activeSelf()) << "back in its pool";
}

TEST_F(DrivableVehicleTest, InitWithoutAControllerTemplateThrowsItsName) {
    DrivableCar* car = TakeCar();
    // Cleared on this one car, so the template and other copies keep their controller.
    car->VehicleControllerPrefab = nullptr;
    car->gameObject()->SetName("Coupe");
    // The exception is caught by hand because its text is compared too, and the text has to begin
    // with the object's current name.
    try {
        car->Init();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Coupe DrivableVehicle is missing VehicleControllerPrefab");
    }
    // Unlike Init, Drive must not throw here; an exception would fail the test before the next
    // check.
    car->Drive(nullptr);
    EXPECT_FALSE(car->controller) << "Drive does nothing without the template";
}

TEST_F(DrivableVehicleTest, DrivingSwapsSubstrateForWheelsAndRaisesEnteredAndLeft) {
    DrivableCar* car = TakeCar();
    VehicleStatus* status = StatusOf(car);
    ASSERT_NE(status, nullptr);
    // A car nobody drives rests on this collider. Driving switches it off and the wheels on, and
    // leaving reverses both.
    EXPECT_TRUE(car->VehicleSubstrateColider->activeSelf());
    car->Drive(nullptr);
    ASSERT_TRUE(car->controller);
    // GetOut clears the car's reference, so this pointer is what lets the test look at the
    // controller afterwards.
    VehicleController* controller = car->controller.get();
    EXPECT_EQ(controller->transform()->parent(), car->transform());
    EXPECT_TRUE(controller->IsInitialized);
    ASSERT_TRUE(controller->VehicleSpecific) << "the model piece taken from its pool";
    EXPECT_EQ(controller->VehicleSpecific->transform()->parent(), controller->transform());
    EXPECT_TRUE(car->Wheels->activeSelf());
    EXPECT_FALSE(car->VehicleSubstrateColider->activeSelf());
    EXPECT_EQ(Events().GetIntoVehicleCount, 1);
    EXPECT_NE(status->GetComponent<Game::Character::Collision::IgnoreCollision>(), nullptr);

    car->GetOut();
    EXPECT_FALSE(car->controller);
    EXPECT_FALSE(controller->gameObject()->activeSelf()) << "an idle controller finishes at once";
    EXPECT_FALSE(controller->VehicleSpecific);
    EXPECT_TRUE(car->VehicleSubstrateColider->activeSelf());
    EXPECT_FALSE(car->Wheels->activeSelf());
    EXPECT_EQ(Events().GetOutVehicleCount, 1);
    // The component that ignores collisions is looked for only after a step, since its removal is
    // not promised within GetOut itself.
    Step();
    EXPECT_EQ(status->GetComponent<Game::Character::Collision::IgnoreCollision>(), nullptr);
}

// Finishes its drive a while after it is told to, as the car's door animation does.
class LateController : public VehicleController {
public:
    // Only the end is put off: the callback is handed to a routine, and the base class runs the
    // real finish 3 s later.
    void DeInit(std::function<void()> callbackAfterDeInit) override {
        StartRoutine(Finish(std::move(callbackAfterDeInit)));
    }

private:
    // The callback is taken by value because a coroutine keeps such parameters in its own frame. A
    // reference would dangle once DeInit has returned and the wait is still running.
    engine::Routine Finish(std::function<void()> callback) {
        co_await engine::WaitForSeconds(3.0f);
        // The qualified name calls the base version. A plain call would reach the override again
        // and start another wait each time, without ever finishing.
        VehicleController::DeInit(std::move(callback));
    }
};

TEST_F(DrivableVehicleTest, GetOutClearsTheControllerAtOnceAndReportsLeavingWhenItFinishes) {
    GameObject* late = world().CreateTemplate("LateController");
    late->AddComponent<LateController>();
    DrivableCar* car = TakeCar();
    // Set on the copy before Drive, which is when the controller is made from it.
    car->VehicleControllerPrefab = late;
    car->Drive(nullptr);
    car->GetOut();
    EXPECT_FALSE(car->controller);
    // The controller that is still finishing moves to oldController, which leaves the main slot
    // free for a new drive.
    EXPECT_TRUE(car->oldController);
    RunFor(2.9f);
    EXPECT_EQ(Events().GetOutVehicleCount, 0);
    EXPECT_TRUE(car->Wheels->activeSelf());
    RunFor(0.2f);
    EXPECT_EQ(Events().GetOutVehicleCount, 1);
    EXPECT_FALSE(car->Wheels->activeSelf());
    EXPECT_FALSE(car->oldController);

    // Back in before the last drive has finished: the late finish leaves the new drive alone.
    car->Drive(nullptr);
    // The second leaving would finish 3 s from here. The car is entered again after 1 s, and the
    // run of 2.5 s ends at 3.5 s, past that moment.
    car->GetOut();
    RunFor(1.0f);
    car->Drive(nullptr);
    ASSERT_TRUE(car->controller);
    RunFor(2.5f);
    EXPECT_TRUE(car->controller);
    EXPECT_TRUE(car->controller->gameObject()->activeSelf());
    EXPECT_TRUE(car->Wheels->activeSelf()) << "the wheels stay on under the driver";
    // Three calls to Drive give three entries. Only the first leaving was reported, because the
    // second was overtaken by a new drive.
    EXPECT_EQ(Events().GetIntoVehicleCount, 3);
    EXPECT_EQ(Events().GetOutVehicleCount, 1) << "no vehicle-left after the vehicle-entered";
}

TEST_F(DrivableVehicleTest, OnlyAnApproachAtSevenMetresASecondOrMoreDamages) {
    GameObject* wall = Create("Wall");
    wall->SetLayer(driving_tests::BuildingLayer);
    auto* wallBox = wall->AddComponent<engine::BoxCollider>();
    struct Case {
        float along;
        bool damaging;
        float damage;
        float own;
    };
    // Speed counts only when it is positive, that is, closing in. At 6.9 nothing happens, at 8 the
    // damage is 8 x 10 = 80, and at -8 the two are parting. The flag decides only whether the car
    // itself is hurt, never the other one.
    for (const Case c : {Case{6.9f, true, 0, 0}, Case{8.0f, true, 80, 80}, Case{8.0f, false, 80, 0},
                         Case{-8.0f, true, 0, 0}}) {
        DrivableCar* car = TakeCar({0, 0, 0});
        DrivableCar* other = TakeCar({0, 0, 5});
        car->DamagingFromCollision = c.damaging;
        VehicleStatus* mine = StatusOf(car);
        VehicleStatus* theirs = StatusOf(other);
        // Room for the hits without smoke or fire.
        mine->Health->Setup(1000.0f, 1000.0f);
        theirs->Health->Setup(1000.0f, 1000.0f);
        const std::string label = std::to_string(c.along) + (c.damaging ? " damaging" : "");
        // Against the other car: its health takes the hit.
        car->OnCollisionEnter(Contact(other->GetComponent<engine::Collider>(), {0, 0, c.along},
                                      {0, 0, 1}, {0, 0, 2}));
        EXPECT_FLOAT_EQ(theirs->Health->Current, 1000.0f - c.damage) << label;
        EXPECT_FLOAT_EQ(mine->Health->Current, 1000.0f) << label;
        // Against a wall: its own only when it is damaged by collisions.
        car->OnCollisionEnter(Contact(wallBox, {0, 0, c.along}, {0, 0, 1}, {0, 0, 2}));
        EXPECT_FLOAT_EQ(mine->Health->Current, 1000.0f - c.own) << label;
        EXPECT_LE(mine->Health->Current, 1000.0f) << "a collision never heals";
        // Both cars go back before the next row takes two more at the same places.
        pool->ReturnToPool(car->gameObject());
        pool->ReturnToPool(other->gameObject());
    }
}

TEST_F(DrivableVehicleTest, ExitsGoLeftThenRightThenOverTheRoof) {
    DrivableCar* car = TakeCar();
    // Each wall is 0.2 thick, so at x = 1.2 it fills 1.1 to 1.3 and stands between the car and the
    // exit spot at 1.5.
    auto wall = [this](float x) {
        GameObject* object = Create("Wall");
        object->transform()->SetPosition({x, 1, 0});
        object->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 2, 4});
        return object;
    };
    // The mask holds layer 0 alone, which leaves out the robot put on layer 13 further down.
    const int mask = 1 << 0;
    Vector3 offset;
    // The result says whether the left side is blocked, not whether there is no way out. The
    // offset is filled in either way and names the exit to use.
    EXPECT_FALSE(car->IsDoorBlockedOffset(mask, nullptr, offset, true));
    EXPECT_EQ(offset, Vector3(-1.5f, 0, 0));
    GameObject* left = wall(-1.2f);
    // A step follows every change to the walls, before the exits are asked about again.
    Step();
    EXPECT_TRUE(car->IsDoorBlockedOffset(mask, nullptr, offset, true));
    EXPECT_EQ(offset, Vector3(1.5f, 0, 0)) << "right × ExitRightMinDistance";
    GameObject* right = wall(1.2f);
    Step();
    EXPECT_TRUE(car->IsDoorBlockedOffset(mask, nullptr, offset, true));
    EXPECT_EQ(offset, Vector3(0, 3, 0)) << "world up × 3";
    engine::Object::DestroyImmediate(left);
    engine::Object::DestroyImmediate(right);
    Step();

    // No room for the player's capsule at the left exit spot: not out to the left.
    GameObject* robot = Create("Robot");
    robot->SetLayer(13);
    robot->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* capsule = robot->AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(2.0f);
    auto* body = robot->AddComponent<Game::Character::CharacterController::Player>();
    body->collider = capsule;
    Create("Players")->AddComponent<PlayerManager>()->Player = body;
    GameObject* low = Create("LowRoof");
    // The slab covers x from -2 to -1 and y from 1.1 to 1.3, right over the left exit spot at
    // -1.5.
    low->transform()->SetPosition({-1.5f, 1.2f, 0});
    low->AddComponent<engine::BoxCollider>()->SetSize({1, 0.2f, 1});
    Step();
    EXPECT_TRUE(car->IsDoorBlockedOffset(mask, nullptr, offset, false));
    EXPECT_EQ(offset, Vector3(1.5f, 0, 0));
    // With true as the last argument the room at the spot is not considered, only the way across,
    // so the slab does not block the left.
    EXPECT_FALSE(car->IsDoorBlockedOffset(mask, nullptr, offset, true)) << "only across";
}

TEST_F(DrivableVehicleTest, AParkedCarOutsideTheActiveSectorsGoesBackAtTheTenSecondTick) {
    GameObject* camera = Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    Create("Sectors")->AddComponent<SectorManager>();
    Step();
    DrivableCar* near = TakeCar({5, 0, 5});
    DrivableCar* parked = TakeCar({5, 0, -5});
    DrivableCar* traffic = TakeCar({-5, 0, 5});
    // A driver parented under the car is what marks it as traffic; otherwise it is the same as the
    // parked one.
    GameObject* driver = Create("TrafficDriver");
    driver->AddComponent<Game::Traffic::TrafficDriver>();
    driver->transform()->SetParent(traffic->transform(), false);
    Step(); // the first ticks, in an active sector
    // Both cars are moved only after the first tick has run, so being outside is first noticed at
    // the tick ten seconds later. After 9 s the parked car is still there, and after 10.5 s it is
    // gone.
    parked->transform()->SetPosition({350, 0, 350});
    traffic->transform()->SetPosition({350, 0, -350});
    RunFor(9.0f);
    EXPECT_TRUE(parked->gameObject()->activeSelf());
    RunFor(1.5f);
    EXPECT_FALSE(parked->gameObject()->activeSelf()) << "pooled at the next tick";
    EXPECT_TRUE(traffic->gameObject()->activeSelf()) << "traffic pools its own cars";
    EXPECT_TRUE(near->gameObject()->activeSelf());
}

} // namespace
