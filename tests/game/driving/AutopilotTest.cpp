// The chasing autopilot: its sensor boxes, the drop when it has caught a still target, the
// turn back, the unsticking manoeuvre, its pushes; the tank's gun and the police siren.

#include "game/driving/Autopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/ai/DriverLeaving.h"
#include "game/characters/CarTransformer.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/Transformer.h"
#include "game/characters/VehicleStatus.h"
#include "game/driving/AutoPilotGunController.h"
#include "game/driving/CollisionTrigger.h"
#include "game/driving/PoliceSiren.h"
#include "game/driving/TransformerAutopilot.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/SteeringWheels.h"
#include "game/weapons/RangeWeaponProjectile.h"
#include "tests/game/driving/VehicleFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using driving_tests::VehicleFixture;
using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Player;
using Sensor = CollisionTrigger::Sensor;

// The constructor names this area "Water", the lake in the drop test is baked with it, and the
// destructor resets the names. The naming and the baking must use the same number, or the lake
// would count as ordinary ground.
constexpr int kWaterArea = 3;

// The autopilot's protected steps, reachable for the push tests.
class OpenAutopilot : public Autopilot {
public:
    using Autopilot::SteeringFixedUpdate;
    using Autopilot::ThrottleFixedUpdate;
};

// Stands in for a real launcher, so that a shot only raises a number the gun tests can read.
// Nothing here sets the count back to zero, and a pooled launcher may come back with old shots on
// it, so the tests compare with a reading taken beforehand.
class CountingLauncher : public RangeWeaponProjectile {
public:
    void Attack(HitEntity* /*owner*/, const Vector3& /*direction*/) override { ++attacks; }
    int attacks = 0;
};

// An unrotated box for the navigation bake, given by its centre and full size. A centre at y =
// -0.5 with a height of 1 therefore puts the walkable top at y = 0, where the vehicles are placed.
// Area 0 is the default for plain ground.
engine::NavMeshBuildSource Box(const Vector3& center, const Vector3& size, int area = 0) {
    engine::NavMeshBuildSource source;
    source.shape = engine::NavMeshBuildSourceShape::Box;
    source.transform = engine::Matrix4x4::TRS(center, engine::Quaternion::identity, Vector3::one);
    source.size = size;
    source.area = area;
    return source;
}

// Holds the templates the tests draw from: car, tank, autopilot, and a driver with its model and
// hit box. A test places the player first, takes a vehicle with Chaser, adds a driver with Seat if
// it needs one, and then steps the world or calls the autopilot directly.
class AutopilotTest : public VehicleFixture {
protected:
    AutopilotTest() {
        engine::NavMesh::SetAreaName(kWaterArea, "Water");
        DriverLeaving::Install();
        engine::World::ConstructionScope scope(world());
        GameObject* playerObject = Create("Robot");
        playerBody = playerObject->AddComponent<engine::Rigidbody>();
        playerBody->SetUseGravity(false);
        // Kinematic and without gravity, the player stays exactly where PlayerAt puts him, so
        // distances and angles in the tests stay as computed.
        playerBody->SetIsKinematic(true);
        player = playerObject->AddComponent<Player>();
        player->rigidbody = playerBody;
        Create("Players")->AddComponent<PlayerManager>()->Player = player;
        Create("Interactions")->AddComponent<PlayerInteractionsManager>();

        autopilotTemplate = AutopilotTemplate<OpenAutopilot>("Autopilot");
        AddWheels(*carTemplate);
        carTemplate->GetComponent<engine::Rigidbody>()->SetMass(1500.0f);
        tankTemplate = world().CreateTemplate("Tank");
        BuildCar<DrivableTank>(*tankTemplate);
        AddWheels(*tankTemplate);
        // The same mass as the car, on a body made by the same BuildCar. The turning test divides
        // the tank's spin by the car's, and that ratio equals the ratio of their torques only
        // while both bodies resist turning equally.
        tankTemplate->GetComponent<engine::Rigidbody>()->SetMass(1500.0f);
        auto* tank = tankTemplate->GetComponent<DrivableTank>();
        tank->Tower = Child(*tankTemplate, "Tower");
        tank->Tower->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        // The gun hangs under the tower and the muzzle under the gun, so turning the tower carries
        // both along.
        tank->MainGun = Child(*tank->Tower, "MainGun");
        tank->MainGunOut = Child(*tank->MainGun, "MainGunOut");

        seatedTemplate = world().CreateTemplate("Seated");
        Child(*Child(*seatedTemplate, "metarig"), "hips");
        GameObject* hitBox = world().CreateTemplate("DriverStatus");
        hitBox->AddComponent<DriverStatus>();
        driverTemplate = world().CreateTemplate("Driver");
        auto* driver = driverTemplate->AddComponent<DummyDriver>();
        driver->DriverModel = seatedTemplate;
        driver->DriverVehStatusPrefab = hitBox;
    }
    // The driver behaviour, the navigation data and the area names are set through static calls
    // and outlive the world of one test. They are cleared here so that the next test does not
    // start with this one's lake or drivers.
    ~AutopilotTest() override {
        DummyDriver::InstallBehaviour(nullptr);
        engine::NavMesh::RemoveAllNavMeshData();
        engine::NavMesh::ResetAreaNames();
    }

    // Builds an autopilot of the given type with its five sensor boxes and its navigation agent.
    // The plain, opened and transformer autopilots share this layout, so a sensor added here
    // reaches the tests of all three.
    template <class Pilot> GameObject* AutopilotTemplate(const char* name) {
        GameObject* root = world().CreateTemplate(name);
        auto* pilot = root->AddComponent<Pilot>();
        GameObject* triggers = Child(*root, "Triggers");
        for (Sensor kind : {Sensor::Front, Sensor::Right, Sensor::Left, Sensor::RightBlocking,
                            Sensor::LeftBlocking}) {
            GameObject* box = Child(*triggers, "Sensor");
            auto* collider = box->AddComponent<engine::BoxCollider>();
            // A trigger reports overlaps without pushing back. A solid box in front of the car
            // would shove the very obstacle it is meant to notice.
            collider->SetIsTrigger(true);
            // Only a starting size. UpdateSensors sizes the boxes from the vehicle's dimensions
            // and speed, as the first test checks.
            collider->SetSize({1.0f, 1.0f, 1.0f});
            box->AddComponent<CollisionTrigger>()->SensorType = kind;
        }
        pilot->Triggers = triggers;
        GameObject* agent = Child(*root, "Agent");
        pilot->NavMeshAgent = agent->AddComponent<engine::NavMeshAgent>();
        agent->SetActive(false);
        return root;
    }

    // Adds two wheels 0.8 m either side of the middle and 1.4 m ahead of the origin. SteerAngle
    // and MotorTorque look for this SteeringWheels component among the vehicle's children and read
    // its first wheel, so a vehicle without it cannot be used with them.
    static void AddWheels(GameObject& root) {
        GameObject* wheels = Child(root, "AutopilotWheels");
        auto* steering = wheels->AddComponent<SteeringWheels>();
        for (float x : {-0.8f, 0.8f}) {
            GameObject* wheel = Child(*wheels, "Wheel", {x, 0.3f, 1.4f});
            steering->Wheels.emplace_back(wheel->AddComponent<engine::WheelCollider>());
        }
    }

    // A vehicle from the template at position, facing +z, its autopilot chasing from a
    // standstill unless `rolling`.
    OpenAutopilot* Chaser(GameObject* vehicleTemplate, const Vector3& position,
                          bool rolling = false) {
        GameObject* vehicle =
            pool->GetFromPool(vehicleTemplate, position, engine::Quaternion::identity);
        GameObject* object = pool->GetFromPool(autopilotTemplate);
        // The autopilot becomes a child of the vehicle before InitChase receives that vehicle's
        // body, the same order the gun and transformer tests keep.
        object->transform()->SetParent(vehicle->transform(), false);
        auto* pilot = object->GetComponent<OpenAutopilot>();
        pilot->InitChase(vehicle->GetComponent<engine::Rigidbody>());
        // The velocity is cleared after InitChase, so that whatever speed that call leaves on the
        // body is gone. Tests that measure a start from rest depend on this order.
        if (!rolling) {
            pilot->Root()->SetVelocity(Vector3::zero);
        }
        return pilot;
    }

    // Puts a pooled driver into the vehicle: first as its child, then through InitDriver, which
    // ties the two together. The returned driver lets a test check whether he is still inside, or
    // hit him.
    DummyDriver* Seat(DrivableVehicle& vehicle) {
        GameObject* object = pool->GetFromPool(driverTemplate);
        object->transform()->SetParent(vehicle.transform(), false);
        auto* driver = object->GetComponent<DummyDriver>();
        driver->InitDriver(&vehicle);
        return driver;
    }

    // Transform and body are both written, so that code reading either one finds the player at the
    // new place at once, without a physics step in between.
    void PlayerAt(const Vector3& position) {
        playerBody->transform()->SetPosition(position);
        playerBody->SetPosition(position);
    }

    // Bakes the given boxes together with a floor that covers x from -250 to 250 and z from -250
    // to 150, its top at y = 0. A lake starting at z = 150 thus joins the floor without a gap. The
    // function has to return void, because ASSERT_NE leaves it with a bare return.
    void BakeFloor(std::vector<engine::NavMeshBuildSource> extra = {}) {
        extra.push_back(Box({0, -0.5f, -50}, {500, 1, 400}));
        auto data = engine::NavMeshBuilder::BuildNavMeshData({}, extra);
        ASSERT_NE(data, nullptr);
        engine::NavMesh::AddNavMeshData(data);
    }

    static engine::BoxCollider* SensorBox(Autopilot& pilot, Sensor kind) {
        return pilot.sensors.at(kind).get();
    }

    // The angle of the first wheel in degrees, positive to the right: a target at positive x gives
    // a positive angle when the car faces +z.
    static float SteerAngle(Autopilot& pilot) {
        return pilot.Vehicle()
            ->GetComponentInChildren<SteeringWheels>()
            ->Wheels.front()
            ->steerAngle();
    }

    // The torque on the first wheel. Its sign is what tells the reversing phase of the unsticking
    // manoeuvre from the forward one.
    static float MotorTorque(Autopilot& pilot) {
        return pilot.Vehicle()
            ->GetComponentInChildren<SteeringWheels>()
            ->Wheels.front()
            ->motorTorque();
    }

    Player* player = nullptr;
    // The same body that player->rigidbody refers to, kept apart so that PlayerAt can move it.
    engine::Rigidbody* playerBody = nullptr;
    GameObject* autopilotTemplate = nullptr;
    GameObject* tankTemplate = nullptr;
    GameObject* seatedTemplate = nullptr;
    GameObject* driverTemplate = nullptr;
};

// The front box is 1.2 times the forward speed long, between 0 and 60 m, so 10 m/s gives 12 m and
// 80 m/s stays at 60. The side boxes are half as long, and the blocking boxes are 3 m longer than
// those: 3 + 6 = 9 m at 10 m/s. Reversing counts as standing, which leaves 0, 0 and 3.
TEST_F(AutopilotTest, SensorBoxesGrowWithTheForwardSpeedAndNeverBelowTheirBase) {
    PlayerAt({0, 0, 500});
    OpenAutopilot* pilot = Chaser(carTemplate, {});
    struct Case {
        float speed;
        float front;
        float side;
        float blocking;
    };
    for (const Case& c : {Case{0, 0, 0, 3}, Case{-10, 0, 0, 3}, Case{10, 12, 6, 9},
                          Case{50, 60, 30, 33}, Case{80, 60, 30, 33}}) {
        // The speed is written straight into the autopilot and no frame is stepped before the
        // checks, so the body's real speed of zero cannot replace it.
        pilot->speed = c.speed;
        pilot->UpdateSensors();
        const std::string label = "at " + std::to_string(c.speed) + " m/s";
        EXPECT_NEAR(SensorBox(*pilot, Sensor::Front)->size().z, c.front, 1e-3f) << label;
        // A centre at half the length means that the box begins at the autopilot's origin and
        // reaches only forward.
        EXPECT_NEAR(SensorBox(*pilot, Sensor::Front)->center().z, c.front / 2, 1e-3f) << label;
        EXPECT_NEAR(SensorBox(*pilot, Sensor::Left)->size().z, c.side, 1e-3f) << label;
        EXPECT_NEAR(SensorBox(*pilot, Sensor::RightBlocking)->size().z, c.blocking, 1e-3f) << label;
    }
    // The widths from the vehicle's 2.5 m, every box as high as its 2 m.
    EXPECT_NEAR(SensorBox(*pilot, Sensor::Front)->size().x, 1.25f, 1e-4f);
    EXPECT_NEAR(SensorBox(*pilot, Sensor::Right)->size().x, 0.625f, 1e-4f);
    // The front box covers 0.625 m either side of the middle. A side box 0.625 m wide around
    // 0.9375 runs from 0.625 to 1.25, so it touches the front box inside and ends level with the
    // vehicle's flank.
    EXPECT_NEAR(SensorBox(*pilot, Sensor::Right)->center().x, 0.9375f, 1e-4f);
    EXPECT_NEAR(SensorBox(*pilot, Sensor::Left)->center().x, -0.9375f, 1e-4f);
    EXPECT_NEAR(SensorBox(*pilot, Sensor::LeftBlocking)->center().x, -1.75f, 1e-4f);
    // Half of the 2 m height, so the box stands on the level of the vehicle's origin instead of
    // reaching below it.
    EXPECT_NEAR(SensorBox(*pilot, Sensor::RightBlocking)->center().y, 1.0f, 1e-4f);
}

// Ten metres away, closing at 4 m/s is too slow to matter and 5 m/s is enough, so the limit lies
// between 0.4 and 0.5 m/s for each metre of distance. The sensor callback is called by hand and no
// frame is stepped, so the distance is still 10 m in each case.
TEST_F(AutopilotTest, ABodyAheadCountsOnlyWhenItClosesFastEnoughForItsDistance) {
    PlayerAt({0, 0, 500});
    OpenAutopilot* pilot = Chaser(carTemplate, {});
    GameObject* other = Create("Other");
    other->transform()->SetPosition({0, 0, 10});
    auto* body = other->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    auto* collider = other->AddComponent<engine::BoxCollider>();
    GameObject* wall = Create("Wall");
    auto* wallCollider = wall->AddComponent<engine::BoxCollider>();
    for (auto [closing, seen] :
         {std::pair{4.0f, false}, std::pair{5.0f, true}, std::pair{-3.0f, false}}) {
        body->SetVelocity({0, 0, -closing});
        // Cleared before each case, since the last one expects false right after a case that has
        // set the flag.
        pilot->frontS = false;
        pilot->OnSensorStay(collider, Sensor::Front);
        EXPECT_EQ(pilot->frontS, seen) << "closing at " << closing;
    }
    pilot->OnSensorStay(wallCollider, Sensor::LeftBlocking);
    EXPECT_TRUE(pilot->leftBlockS) << "a collider without a body always counts";
    pilot->rightS = false;
    // The sensor boxes start inside the vehicle, so its own collider overlaps them. Counting it
    // would make the autopilot avoid itself for good.
    pilot->OnSensorStay(pilot->Vehicle()->GetComponent<engine::BoxCollider>(), Sensor::Right);
    EXPECT_FALSE(pilot->rightS) << "its own body is no obstacle";
}

TEST_F(AutopilotTest, AStoppedCarStillSeesTheParkedCarBesideIt) {
    // A tank stopped near a still target: it never drops its passengers, it stays working.
    PlayerAt({0, 0, 10});
    OpenAutopilot* pilot = Chaser(tankTemplate, {});
    GameObject* parked = Create("Parked");
    // The parked box spans x from 1.75 to 2.25 and z from 1 to 2. The right blocking sensor of a
    // standing vehicle is centred at x = 1.75 and still reaches 3 m forward, so the two overlap
    // even at zero speed.
    parked->transform()->SetPosition({2.0f, 1.0f, 1.5f});
    parked->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    parked->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1, 1});
    RunFor(0.6f);
    // Repeated for ten seconds because a single early check would pass even if the flag faded once
    // both bodies had been at rest for a while.
    for (int second = 1; second <= 10; ++second) {
        RunFor(1.0f);
        EXPECT_TRUE(pilot->rightBlockS) << "after " << second << " s";
        EXPECT_TRUE(pilot->IsWorking());
    }
}

// Each case brings a vehicle at 8 m/s to about 12 m from a still player and lets it stop. Only a
// car on dry road with free doors lets its passengers out. Water on the route, blocked doors or
// being a tank keeps the driver inside and the chase going, with another try at most two seconds
// away.
TEST_F(AutopilotTest, AStillTargetNearbyIsLinedUpAndTheDropTriedEveryTwoSeconds) {
    // A lake far off: a chase from its shore plans across water.
    BakeFloor({Box({0, -0.5f, 200}, {500, 1, 100}, kWaterArea)});
    struct Case {
        const char* name;
        bool tank;
        bool water;
        bool wall;
        bool drops;
    };
    for (const Case& c : {Case{"open road", false, false, false, true},
                          Case{"water ahead", false, true, false, false},
                          Case{"doors blocked", false, false, true, false},
                          Case{"tank", true, false, false, false}}) {
        // The lake reaches from z = 150 to 250, so a start at 190 and a destination 60 m to the
        // side both lie in it and the whole route is water. From the origin the same route stays
        // on the floor.
        const Vector3 start = c.water ? Vector3{0, 0, 190} : Vector3::zero;
        PlayerAt(start + Vector3{3, 0, 12});
        // Facing +x, the player looks away to the car's right. Lining up with him therefore needs
        // a right turn, which the positive steering angle below confirms.
        player->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
        OpenAutopilot* pilot = Chaser(c.tank ? tankTemplate : carTemplate, start);
        pilot->Root()->SetVelocity({0, 0, 8});
        DrivableVehicle* vehicle = pilot->Vehicle();
        DummyDriver* driver = Seat(*vehicle);
        // The path ahead: across the water, or along the dry road.
        ASSERT_TRUE(pilot->NavMeshAgent->SetDestination(start + Vector3{-60, 0, 0}));
        std::vector<GameObject*> walls;
        if (c.wall) {
            // The walls fill 1.4 to 1.8 m on either side and the vehicle's flank is at 1.25 m,
            // which leaves 0.15 m: room to drive between them, but not to open a door and step
            // out.
            for (float x : {-1.6f, 1.6f}) {
                GameObject* wall = Create("Wall");
                wall->SetLayer(driving_tests::StaticLayer);
                wall->transform()->SetPosition({x, 1, 0});
                wall->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 3, 30});
                walls.push_back(wall);
            }
            // The field is a bit mask of layers, hence the shift. The walls count as blocking only
            // because they were put on this same layer.
            pilot->DropPassengersBlockingLayer = 1 << driving_tests::StaticLayer;
        }
        Step();
        if (!c.wall && !c.tank) {
            EXPECT_GT(SteerAngle(*pilot), 0.0f) << c.name << ": lines up with the target";
        }
        // Three seconds are enough to brake from 8 m/s and to make at least one attempt at the
        // drop. The wait after a refused attempt then stands somewhere above 0 and up to 2 s.
        RunFor(3.0f);
        EXPECT_LT(pilot->Vehicle()->MainRigidbody()->velocity().magnitude(), 0.5f)
            << c.name << ": stopped";
        // A drop changes three things together: the exit flag is set, the autopilot stops working
        // and the driver is no longer in the vehicle. A refused drop leaves all three as they
        // were.
        EXPECT_EQ(pilot->DriverExit, c.drops) << c.name;
        EXPECT_EQ(pilot->IsWorking(), !c.drops) << c.name;
        EXPECT_EQ(driver->InVehicle, !c.drops) << c.name;
        if (!c.drops) {
            EXPECT_GT(pilot->exitBlockTime, 0.0f) << c.name << ": tried, tries again";
            EXPECT_LE(pilot->exitBlockTime, 2.0f) << c.name;
        }
        for (GameObject* wall : walls) {
            // Destroyed at once, so that the next case, which starts at the same spot, does not
            // find its doors blocked by these walls.
            engine::Object::DestroyImmediate(wall);
        }
        // The autopilot is shut down and handed back before the vehicle it is a child of, and both
        // go back so that the next case can draw from the pool again.
        pilot->DeInit();
        pool->ReturnToPool(pilot->gameObject());
        pool->ReturnToPool(vehicle->gameObject());
    }
}

// The player is 21 m behind and 1 m to the right, so the shortest way round is a right turn at the
// full 60 degrees.
TEST_F(AutopilotTest, ATargetBehindGivesAFullLockAtATenthOfTheCruisingSpeed) {
    PlayerAt({1, 0, -21});
    OpenAutopilot* pilot = Chaser(carTemplate, {});
    Step();
    EXPECT_NEAR(SteerAngle(*pilot), 60.0f, 0.5f);
    // A tenth of 100 km/h wanted from a standstill: full throttle until 10 km/h.
    EXPECT_GT(MotorTorque(*pilot), 0.0f);
    // While the target stays behind it the car creeps round; facing it, it speeds up.
    int behind = 0;
    // The point chased lies 5 m in front of the player, here at (1, 0, -16), and not at the player
    // himself.
    const Vector3 chasePoint = playerBody->position() + Vector3::forward * 5.0f;
    for (int frame = 0; frame < 90; ++frame) {
        const engine::Transform* car = pilot->Root()->transform();
        // Taken before the step, because the autopilot decides from the pose at the start of the
        // frame. Taken afterwards, the frame in which the car comes round would be judged by the
        // wrong limit.
        const bool wasBehind = Vector3::Dot(car->forward(), chasePoint - car->position()) < 0.0f;
        Step();
        if (wasBehind) {
            ++behind;
            // The factor 3.6 turns m/s into km/h. The limit is the wanted 10 km/h with 1 km/h to
            // spare for overshoot.
            EXPECT_LT(std::abs(pilot->speed) * 3.6f, 11.0f) << "frame " << frame;
        }
    }
    // Makes sure the speed limit was really checked: if the car had turned at once, the loop would
    // have passed without testing anything.
    EXPECT_GT(behind, 10);
}

TEST_F(AutopilotTest, StallsAddUpToThreeSecondsThenItReversesAwayAndDrivesOn) {
    PlayerAt({20, 0, 22});
    OpenAutopilot* pilot = Chaser(carTemplate, {});
    // A kinematic body does not answer to the drive forces, so the car stands still under
    // throttle, which is what counts as a stall.
    pilot->Root()->SetIsKinematic(true);
    RunFor(2.0f);
    EXPECT_FALSE(pilot->IsStacked());
    // Rolling for a while does not reset the stall time.
    pilot->Root()->SetIsKinematic(false);
    // The body has to be dynamic again before it is given a velocity, as a kinematic one would not
    // roll with it.
    pilot->Root()->SetVelocity({0, 0, 5});
    Step();
    const float stalled = pilot->stackTimer;
    EXPECT_GT(stalled, 1.9f);
    pilot->Root()->SetIsKinematic(true);
    // About one second of stall is missing after the first two, and 60 frames of 1/30 s allow
    // twice that. The bound ends the loop if the manoeuvre never starts. The body stays kinematic
    // from here on, so the car does not turn and the target remains on its right throughout.
    for (int frame = 0; frame < 60 && !pilot->IsStacked(); ++frame) {
        Step();
    }
    ASSERT_TRUE(pilot->IsStacked());
    EXPECT_GT(pilot->stackTimer, 2.9f);
    // The target is to the right: the reverse steers left, the forward phase right.
    float reverse = 0.0f;
    float forward = 0.0f;
    while (pilot->IsStacked()) {
        Step();
        // The step may have ended the manoeuvre, and then torque and steering already belong to
        // normal driving and must not be counted in either phase.
        if (!pilot->IsStacked()) {
            break;
        }
        if (MotorTorque(*pilot) < 0.0f) {
            reverse += 1.0f / 30.0f;
            EXPECT_LT(SteerAngle(*pilot), 0.0f);
        } else {
            forward += 1.0f / 30.0f;
            EXPECT_GT(SteerAngle(*pilot), 0.0f);
        }
        // The two phases take 3 s together, so this stops a manoeuvre that does not end instead of
        // looping forever.
        ASSERT_LT(reverse + forward, 5.0f);
    }
    // The tolerance of 0.15 s is between four and five frames, for the frames in which a phase
    // begins and ends.
    EXPECT_NEAR(reverse, 2.0f, 0.15f);
    EXPECT_NEAR(forward, 1.0f, 0.15f);
}

TEST_F(AutopilotTest, BrakingPushesThreeTimesHarderAndATankTurnsWith2000TimesTheTorque) {
    PlayerAt({0, 0, 500});
    OpenAutopilot* car = Chaser(carTemplate, {});
    // With the autopilot's own work switched off, the push measured below comes from the direct
    // call alone.
    car->isWorking = false;
    engine::Rigidbody* body = car->Root();
    // Gives body and autopilot the same speed, applies one throttle step and returns the change in
    // forward velocity. The sign of the speed against that of the throttle decides between driving
    // and braking, so both places must agree.
    const auto push = [&](float speed, float throttle) {
        body->SetVelocity({0, 0, speed});
        car->speed = speed;
        car->ThrottleFixedUpdate(throttle, 0.02f);
        Step();
        return body->velocity().z - speed;
    };
    const float accelerate = push(10.0f, 1.0f);
    const float brake = push(10.0f, -1.0f);
    EXPECT_GT(accelerate, 0.0f);
    // At 10 m/s forward, full reverse throttle is braking and takes off three times what full
    // throttle adds, to within 5% of the latter.
    EXPECT_NEAR(brake, -3.0f * accelerate, 0.05f * accelerate);

    const auto turn = [&](GameObject* vehicleTemplate) {
        OpenAutopilot* pilot = Chaser(vehicleTemplate, {50, 0, 0});
        pilot->isWorking = false;
        pilot->speed = 1.0f;
        // One direct steering step from rest, so the yaw rate after it is proportional to the
        // torque applied.
        pilot->SteeringFixedUpdate(1.0f, 0.02f);
        Step();
        return pilot->Root()->angularVelocity().y;
    };
    const float carTurn = turn(carTemplate);
    const float tankTurn = turn(tankTemplate);
    EXPECT_GT(carTurn, 0.0f);
    EXPECT_NEAR(tankTurn / carTurn, 2000.0f, 20.0f);
}

// The lock falls in a straight line from 60 degrees at rest to 0 at 1.2 times the top speed: 1.2 x
// 100 / 3.6 = 33.3 m/s, with 30 degrees at half of that. At twice that speed the same line would
// give -60, steering the wrong way, so it has to stop at zero.
TEST_F(AutopilotTest, TheWheelLockShrinksToNothingAtTopSpeedAndStaysThere) {
    PlayerAt({0, 0, 500});
    OpenAutopilot* pilot = Chaser(carTemplate, {});
    const float top = 1.2f * 100.0f / 3.6f;
    for (auto [speed, angle] : {std::pair{0.0f, 60.0f}, std::pair{top / 2, 30.0f},
                                std::pair{top, 0.0f}, std::pair{2 * top, 0.0f}}) {
        pilot->speed = speed;
        pilot->SteeringFixedUpdate(1.0f, 0.02f);
        EXPECT_NEAR(SteerAngle(*pilot), angle, 1e-3f) << "at " << speed << " m/s";
    }
    // With speed and top speed both zero, the share of the top speed would be 0 / 0. The
    // comparison with 0 also catches NaN, which equals nothing.
    pilot->Vehicle()->MaxSpeed = 0.0f;
    pilot->speed = 0.0f;
    pilot->SteeringFixedUpdate(1.0f, 0.02f);
    EXPECT_EQ(SteerAngle(*pilot), 0.0f) << "no top speed, no lock, no NaN";
}

// Adds a tank autopilot that carries a gun controller, and parks manned or unmanned tanks with it.
class GunTest : public AutopilotTest {
protected:
    GunTest() {
        engine::World::ConstructionScope scope(world());
        launcherTemplate = world().CreateTemplate("Launcher");
        launcherTemplate->AddComponent<CountingLauncher>();
        gunPilotTemplate = AutopilotTemplate<Autopilot>("TankAutopilot");
        auto* gun = gunPilotTemplate->AddComponent<AutoPilotGunController>();
        gun->LauncherPrefab = launcherTemplate;
        gun->m_AutoPilot = gunPilotTemplate->GetComponent<Autopilot>();
    }

    // A tank parked at the origin, facing +z, its autopilot armed (or not, without a driver).
    AutoPilotGunController* ParkedTank(bool seated) {
        GameObject* vehicle = pool->GetFromPool(tankTemplate, {}, engine::Quaternion::identity);
        if (seated) {
            // The driver is seated before InitChase, because the gun starts with the chase and
            // stays off in a tank that has no driver.
            Seat(*vehicle->GetComponent<DrivableTank>());
        }
        GameObject* object = pool->GetFromPool(gunPilotTemplate);
        object->transform()->SetParent(vehicle->transform(), false);
        auto* pilot = object->GetComponent<Autopilot>();
        pilot->InitChase(vehicle->GetComponent<engine::Rigidbody>());
        // The tank must not drive off towards the player, or the distances of the cases would
        // change. The gun fires regardless, so it does not depend on this flag.
        pilot->isWorking = false;
        pilot->Root()->SetVelocity(Vector3::zero);
        return object->GetComponent<AutoPilotGunController>();
    }

    // Returns -1 when the gun holds no launcher, which keeps that apart from a launcher that has
    // not fired yet.
    static int Attacks(AutoPilotGunController& gun) {
        auto* launcher = dynamic_cast<CountingLauncher*>(gun.tankWeapon.get());
        return launcher != nullptr ? launcher->attacks : -1;
    }

    GameObject* launcherTemplate = nullptr;
    GameObject* gunPilotTemplate = nullptr;
};

// Range and direction both count. A player at (20, 20) is only 28.3 m away but 45 degrees off the
// bow, so no shot falls; at (10, 20) he is 22.4 m away and 27 degrees off, and the gun fires.
// Straight ahead, the limit lies between 29 and 31 m.
TEST_F(GunTest, TheTurretFiresOnlyWithinThirtyMetresAhead) {
    struct Case {
        Vector3 at;
        bool fires;
    };
    for (const Case& c : {Case{{0, 0, 31}, false}, Case{{0, 0, 29}, true}, Case{{20, 0, 20}, false},
                          Case{{10, 0, 20}, true}}) {
        PlayerAt(c.at);
        AutoPilotGunController* gun = ParkedTank(true);
        ASSERT_TRUE(gun->IsInit());
        const float before = gun->MainGun->transform()->rotation().eulerAngles().y;
        const int attacks = Attacks(*gun);
        Step(3);
        EXPECT_EQ(Attacks(*gun) > attacks, c.fires) << c.at.x << ", " << c.at.z;
        // Checked for both players off to the side, including the one not fired at: the turret
        // turns even while it holds its fire.
        if (c.at.x > 0) {
            EXPECT_GT(gun->inputSteer, 0.0f) << "the turret turns to the player";
            EXPECT_NE(gun->MainGun->transform()->rotation().eulerAngles().y, before);
        }
        gun->m_AutoPilot->DeInit();
        EXPECT_FALSE(gun->IsInit()) << "stopped with the autopilot";
        EXPECT_FALSE(gun->tankWeapon) << "its launcher back in the pool";
    }
}

TEST_F(GunTest, TheGunIsSilentAfterTheDropTheDriversDeathOrWithNoDriver) {
    // Twenty metres straight ahead is a place where a manned tank does fire, so the silence below
    // comes from the missing driver or from the flags.
    PlayerAt({0, 0, 20});
    AutoPilotGunController* unmanned = ParkedTank(false);
    EXPECT_FALSE(unmanned->IsInit()) << "no driver, no gun";
    for (bool killed : {false, true}) {
        AutoPilotGunController* gun = ParkedTank(true);
        (killed ? gun->m_AutoPilot->DriverWasKilled : gun->m_AutoPilot->DriverExit) = true;
        const int attacks = Attacks(*gun);
        Step(3);
        EXPECT_EQ(Attacks(*gun), attacks) << (killed ? "killed" : "dropped");
    }
}

// Adds a police car whose two lights and two marks are driven by the siren component.
class SirenTest : public AutopilotTest {
protected:
    SirenTest() {
        engine::World::ConstructionScope scope(world());
        policeTemplate = world().CreateTemplate("PoliceCar");
        BuildCar(*policeTemplate);
        auto* siren = policeTemplate->AddComponent<PoliceSiren>();
        siren->BlueLight = Child(*policeTemplate, "BlueLight");
        siren->RedLight = Child(*policeTemplate, "RedLight");
        siren->BlueMark = Child(*policeTemplate, "BlueMark");
        siren->RedMark = Child(*policeTemplate, "RedMark");
        // All four start dark in the template, so a part found lit later was switched on by the
        // siren.
        for (GameObject* part : {siren->BlueLight.get(), siren->RedLight.get(),
                                 siren->BlueMark.get(), siren->RedMark.get()}) {
            part->SetActive(false);
        }
    }

    // The two lights take turns, so a working siren shows exactly one, and 0 or 2 means that the
    // alternation is broken.
    static int Lit(const PoliceSiren& siren) {
        return static_cast<int>(siren.BlueLight->activeSelf()) +
               static_cast<int>(siren.RedLight->activeSelf());
    }
    static bool Dark(const PoliceSiren& siren) {
        return !siren.BlueLight->activeSelf() && !siren.RedLight->activeSelf() &&
               !siren.BlueMark->activeSelf() && !siren.RedMark->activeSelf();
    }

    GameObject* policeTemplate = nullptr;
};

TEST_F(SirenTest, TheSirenFlashesWhileTheOfficerSitsAndGoesDarkWhenHeLeaves) {
    GameObject* car = pool->GetFromPool(policeTemplate);
    DummyDriver* officer = Seat(*car->GetComponent<DrivableCar>());
    auto* siren = car->GetComponent<PoliceSiren>();
    // The siren does not start at once after the driver sits down: it is still off after 0.15 s
    // and running by 0.25 s.
    RunFor(0.15f);
    EXPECT_FALSE(siren->Working());
    RunFor(0.1f);
    ASSERT_TRUE(siren->Working());
    EXPECT_EQ(Lit(*siren), 1);
    const bool phase = siren->RedLightPhase();
    RunFor(0.5f);
    EXPECT_NE(siren->RedLightPhase(), phase) << "flips every 0.5 s";
    EXPECT_EQ(Lit(*siren), 1);
    int markFlips = 0;
    bool mark = siren->RedMarkPhase();
    // A window of 30 frames holds exactly two changes of a 15-frame phase, wherever in the phase
    // it begins.
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        markFlips += siren->RedMarkPhase() != mark;
        mark = siren->RedMarkPhase();
    }
    EXPECT_EQ(markFlips, 2) << "a mark phase lasts 15 frames";

    officer->InitOutOfVehicle(true, player, false);
    Step();
    EXPECT_FALSE(siren->Working());
    EXPECT_TRUE(Dark(*siren)) << "dark at once";
    // A running siren has one light on at every moment, so a single look after the wait is enough
    // to show that it did not start again.
    RunFor(4.0f);
    EXPECT_TRUE(Dark(*siren)) << "and stays dark";
}

TEST_F(SirenTest, ACarWithoutAnOfficerNeverFlashesAndAReturnedOneStops) {
    GameObject* empty = pool->GetFromPool(policeTemplate);
    RunFor(1.0f);
    EXPECT_FALSE(empty->GetComponent<PoliceSiren>()->Working());
    // Placed 20 m away so that it does not stand inside the empty car.
    GameObject* car = pool->GetFromPool(policeTemplate, {20, 0, 0}, engine::Quaternion::identity);
    Seat(*car->GetComponent<DrivableCar>());
    RunFor(0.3f);
    auto* siren = car->GetComponent<PoliceSiren>();
    ASSERT_TRUE(siren->Working());
    // No frame is stepped after the return, so the siren has to go dark within the call itself and
    // not at some later update.
    pool->ReturnToPool(car);
    EXPECT_FALSE(siren->Working());
    EXPECT_TRUE(Dark(*siren));
}

// The car keeps its starting speed here, as otherwise the stop at the end would prove nothing. The
// player is 200 m off, which rules out an ordinary drop beside a target that has been caught.
TEST_F(AutopilotTest, ADriverKilledAtTheWheelStopsTheChaseAndDropsHisPassengers) {
    PlayerAt({0, 0, 200});
    OpenAutopilot* pilot = Chaser(carTemplate, {}, true);
    DummyDriver* driver = Seat(*pilot->Vehicle());
    Step();
    // The damage is far more than the driver can take, and the checks follow without a step:
    // death, exit and stop all happen inside this one call.
    driver->DriverStatus->OnHit(Game::Character::CharacterController::DamageType::Bullet, nullptr,
                                1000.0f, Vector3::zero, Vector3::forward, 0.0f);
    EXPECT_TRUE(driver->DriverDead);
    EXPECT_TRUE(pilot->DriverExit);
    EXPECT_TRUE(pilot->DriverWasKilled);
    EXPECT_FALSE(pilot->IsWorking());
    EXPECT_LT(pilot->Root()->velocity().magnitude(), 0.01f) << "the car stops";
}

TEST_F(AutopilotTest, ATransformerCarBecomesItsRobotWithTheCarsHealthAndLeaves) {
    GameObject* robotTemplate = world().CreateTemplate("Robot/Wild");
    robotTemplate->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    robotTemplate->AddComponent<HumanoidStatusNPC>();
    robotTemplate->AddComponent<Transformer>();
    GameObject* carForm = world().CreateTemplate("TransformerCar");
    BuildCar(*carForm);
    carForm->GetComponent<engine::Rigidbody>()->SetMass(1500.0f);
    carForm->AddComponent<CarTransformer>()->NPCRobotPrefab = robotTemplate;
    GameObject* pilotTemplate = AutopilotTemplate<TransformerAutopilot>("TransformerAutopilot");

    PlayerAt({0, 0, 10});
    GameObject* car = pool->GetFromPool(carForm, {}, engine::Quaternion::identity);
    VehicleStatus* status = StatusOf(car->GetComponent<DrivableCar>());
    // Set before the change, so that the robot's health can be told from that of a fresh one.
    status->Health->Current = status->Health->Max / 2;
    GameObject* object = pool->GetFromPool(pilotTemplate);
    object->transform()->SetParent(car->transform(), false);
    auto* pilot = object->GetComponent<TransformerAutopilot>();
    pilot->InitChase(car->GetComponent<engine::Rigidbody>());
    pilot->DropPassangers();
    EXPECT_TRUE(pilot->DriverExit);
    // Handed back to the pool, the object still exists, which is why the autopilot can be read on
    // the next lines.
    EXPECT_FALSE(pool->IsInUse(object)) << "the autopilot returns itself";
    GameObject* robot = pilot->transformer.get();
    ASSERT_NE(robot, nullptr);
    auto* robotHealth = robot->GetComponent<HumanoidStatusNPC>();
    EXPECT_FLOAT_EQ(robotHealth->Health->Current, status->Health->Max / 2) << "half health";
    // Damaging the robot separates its health from the car's. If both shared one health object,
    // restoring the car on its return would also heal the robot, and the last check would fail.
    robotHealth->OnHit(Game::Character::CharacterController::DamageType::Bullet, nullptr, 10.0f,
                       Vector3::zero, Vector3::forward, 0.0f);
    const float left = robotHealth->Health->Current;
    EXPECT_LT(left, status->Health->Max / 2);
    // The robot takes the car over; the car back in its pool comes out whole, the robot not.
    pool->ReturnToPool(car);
    GameObject* again = pool->GetFromPool(carForm);
    EXPECT_FLOAT_EQ(StatusOf(again->GetComponent<DrivableCar>())->Health->Current,
                    status->Health->Max);
    EXPECT_FLOAT_EQ(robotHealth->Health->Current, left) << "the car's return heals no robot";
}

} // namespace
