/*
 * Builds the drivable cars, the transformer's ball, their wrecks and the helper templates they
 * refer to. RegisterVehicleTemplates ties a builder to each template name; the car and ball
 * builders then look up the controller, model piece, smoke, wreck and blast by name, so
 * registration comes before a vehicle is built. A vehicle is a rigid body with a shell, standing
 * on a substrate while its wheels are off, with named points for seat, doors and camera.
 * BuildVehicles goes last: it sets up the navigation mesh and the player's seat object and parks
 * one car in the scene.
 */
#include "content/scenes/Vehicles.h"

#include "content/Layers.h"
#include "content/Masks.h"
#include "content/scenes/Audio.h"
#include "content/scenes/Drivers.h"
#include "content/scenes/Explosions.h"
#include "content/scenes/Friction.h"
#include "content/scenes/PlayerBody.h"
#include "content/scenes/Robot.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "game/camera/Modes.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/Player.h"
#include "game/characters/VehicleStatus.h"
#include "game/characters/WaterSensor.h"
#include "game/driving/BallCarController.h"
#include "game/driving/CarController.h"
#include "game/vehicles/CarSetup.h"
#include "game/vehicles/DestroyedCar.h"
#include "game/vehicles/DrivableBallForTransformer.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableCarForTransformer.h"
#include "game/vehicles/SimpleWheelController.h"
#include "game/vehicles/SteeringWheels.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSetup.h"
#include "game/vehicles/VehicleSource.h"
#include "game/weapons/Explosion.h"

#include <string>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

// Parents first without keeping the world pose and then sets the local position, so `local` counts
// from the root wherever the root stands.
GameObject* Child(GameObject& root, const char* name, const Vector3& local) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(root.transform(), false);
    child->transform()->SetLocalPosition(local);
    return child;
}

// An empty child used purely as a position, handed back as the transform that the vehicle fields
// hold.
engine::Transform* Point(GameObject& root, const char* name, const Vector3& local) {
    return Child(root, name, local)->transform();
}

std::shared_ptr<engine::AnimatorController> DoorsController() {
    const engine::TextAsset* asset = engine::Resources::LoadText("Animators/CarDoors");
    if (asset == nullptr) {
        engine::Log::Error("Vehicles: no text asset Animators/CarDoors");
        // A missing asset is logged and gives null; BuildDoors then leaves the animator without a
        // controller and still builds the doors.
        return nullptr;
    }
    return engine::AnimatorControllerLoader::FromJson(asset->text);
}

// The doors swing on their own bones under the animator; the piece's template keeps them
// closed, and a piece back in the pool takes their places from it.
void BuildDoors(GameObject& root, CarSpecific& specific) {
    GameObject* doors = Child(root, "Doors", Vector3::zero);
    auto* animator = doors->AddComponent<engine::Animator>();
    if (auto controller = DoorsController()) {
        animator->SetRuntimeAnimatorController(controller);
    }
    // The hinges sit at 0.9 m to either side, on the faces of the 1.8 m wide shell.
    Child(*doors, "DoorLeft", {-0.9f, 0.6f, 0.8f});
    Child(*doors, "DoorRight", {0.9f, 0.6f, 0.8f});
    specific.CarAnimator = animator;
}

// The model piece: the name shown on entry and the "metarig/hips" seat of the driver.
void BuildCarSpecific(GameObject& root, VehicleList name) {
    auto* specific = root.AddComponent<CarSpecific>();
    specific->GetOutAnimationTime = 3.0f;
    BuildDoors(root, *specific);
    // One light on each side at the rear (z = -2.0), built switched off; the piece keeps them in a
    // list so they can be lit together.
    for (float x : {-0.6f, 0.6f}) {
        GameObject* light = Child(root, "Taillight", {x, 0.8f, -2.0f});
        light->SetActive(false);
        specific->Taillights.emplace_back(light);
    }
    specific->Name = name;
    for (const char* clip :
         {"CarEngine1", "CarEngine2", "CarEngine3", "CarEngine4", "CarEngine5", "CarEngine6"}) {
        specific->EngineSounds.push_back(content::audio::Clip(clip));
    }
    specific->GearShiftSound = content::audio::Clip("CarGearShift1");
    specific->BrakeSound = content::audio::Clip("CarBrake1");
    // The seat has the same local position as DriverPosition in BuildTunedCar; move the two
    // together, or the skeleton and the driver's point part.
    GameObject* seat = Child(root, "DriverSkeleton", {-0.4f, 0.35f, 0.2f});
    BuildRobotBones(*seat);
    specific->Skeleton = seat->transform();
    specific->PlayerDriverStatusPosition = {-0.4f, 1.0f, 0.2f};
    // The same 1.5 by 2.0 by 4.2 as the source box that BuildTunedCar gives a car.
    specific->MaxHeight = 1.5f;
    specific->MaxWidth = 2.0f;
    specific->MaxLength = 4.2f;
}

void BuildSmoke(GameObject& root) {
    // A particle system with its default settings; the three smoke levels and the sparks share
    // this builder.
    root.AddComponent<engine::ParticleSystem>();
}

// The wreck: a body of about the car's mass, its four wheels bodies of their own.
void BuildWreck(GameObject& root) {
    root.SetLayer(layers::BigDynamic);
    root.AddComponent<engine::Rigidbody>()->SetMass(1200.0f);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize({1.8f, 1.2f, 4.0f});
    // Half of the 1.2 height is 0.6, so the box stands exactly on the root's ground level.
    box->SetCenter({0.0f, 0.6f, 0.0f});
    auto* wreck = root.AddComponent<DestroyedCar>();
    // The wheel centres match those of the driven car, so the wreck appears with its wheels where
    // they were.
    for (const Vector3& local : {Vector3(-0.8f, 0.35f, 1.4f), Vector3(-0.8f, 0.35f, -1.4f),
                                 Vector3(0.8f, 0.35f, 1.4f), Vector3(0.8f, 0.35f, -1.4f)}) {
        GameObject* wheel = Child(root, "Wheel", local);
        wheel->SetLayer(layers::SmallDynamic);
        // The radius equals the height of the wheel's centre, so the sphere just touches y = 0.
        wheel->AddComponent<engine::SphereCollider>()->SetRadius(0.35f);
        auto* body = wheel->AddComponent<engine::Rigidbody>();
        // Two wheels at x = -0.8 go to the left list and two at 0.8 to the right, each as a
        // separate 20 kg body.
        body->SetMass(20.0f);
        (local.x < 0.0f ? wreck->LeftWheels : wreck->RightWheels).emplace_back(body);
    }
}

// Found by the player's sensor; also the shape of the navigation obstacle.
void BuildSource(GameObject& root, const Vector3& size, const Vector3& center) {
    // The trigger gets a child object, so it can have another layer than the solid shell.
    GameObject* source = Child(root, "Source", Vector3::zero);
    source->SetLayer(layers::IgnoreRaycast);
    auto* box = source->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    // A trigger reports overlaps without pushing, so the player can stand inside it beside the
    // vehicle.
    box->SetIsTrigger(true);
    source->AddComponent<VehicleSource>();
}

// A half-metre trigger cube at the given point; the component is returned so the vehicle can hold
// it.
Game::Character::WaterSensor* BuildWaterSensor(GameObject& root, const Vector3& local) {
    GameObject* water = Child(root, "WaterSensor", local);
    water->SetLayer(layers::IgnoreRaycast);
    auto* box = water->AddComponent<engine::BoxCollider>();
    box->SetSize({0.5f, 0.5f, 0.5f});
    box->SetIsTrigger(true);
    return water->AddComponent<Game::Character::WaterSensor>();
}

// The health: smoke as it runs low, the car's wreck and its own blast.
void BuildStatus(GameObject& root, engine::World& world, engine::Collider& shell,
                 const Vector3& smokeLocal) {
    GameObject* smokePoint = Child(root, "SmokePoint", smokeLocal);
    GameObject* health = Child(root, "VehicleStatus", Vector3::zero);
    auto* status = health->AddComponent<VehicleStatus>();
    // The shell is passed in because its shape differs: a box for the car, a sphere for the ball.
    status->MainCollider = &shell;
    status->SmokePoint = smokePoint;
    // Pairs each smoke state with its template; the three smoke names must be registered for these
    // to be found.
    status->CarSmokes = {
        {VehicleStatus::SmokeState::Low, world.GetTemplate(CarSmokeLow)},
        {VehicleStatus::SmokeState::Medium, world.GetTemplate(CarSmokeMedium)},
        {VehicleStatus::SmokeState::Critical, world.GetTemplate(CarSmokeCritical)},
    };
    // The ball goes through here as well, so it leaves the same wreck and blast as the cars.
    status->DestroyReplace = world.GetTemplate(TestCarWreck);
    status->Explosion = world.GetTemplate(TestCarExplosion);
    status->ReplacementDestroyTime = 5.0f;
}

// The body collider slides on the zero material; the controller gives the shell the default
// one back when it stops.
void SetFrictionMaterials(::CarController& controller) {
    // With Minimum the lower friction of the two touching surfaces counts: against ground of 0.6
    // the result is 0, so the shell slides on whatever it touches.
    controller.minFrictionMaterial =
        Friction("ZeroFriction", 0.0f, engine::PhysicMaterialCombine::Minimum);
    controller.standartFrictionMaterial =
        Friction("StandardFriction", 0.6f, engine::PhysicMaterialCombine::Average);
}

// Every car kind on the city car's frame, with its model piece.
struct CarKind {
    // The template name of the whole car; the name of its model piece is inside the tuning.
    const char* name;
    VehicleList model;
    CarTuning tuning;
};

// The tuning values are given by position, so a change to CarTuning's field order has to be
// carried into these rows. Of the rows written out here, only the police car sets the two trailing
// flags.
constexpr CarKind kCarKinds[] = {
    {TestCar, VehicleList::Universal, CityCarTuning},
    {Taxi, VehicleList::Taxi, {1500.0f, 0.05f, 0.5f, 120.0f, TaxiSpecific}},
    {PoliceCar,
     VehicleList::Police,
     {1500.0f, 0.05f, 0.5f, 140.0f, PoliceCarSpecific, false, true}},
    {SportsCar, VehicleList::Musclecar, {1300.0f, 0.03f, 0.6f, 160.0f, SportsCarSpecific}},
    {Van, VehicleList::Van, {3000.0f, 0.05f, 1.0f, 100.0f, VanSpecific}},
    {Ambulance, VehicleList::Ambulance, {3000.0f, 0.05f, 1.0f, 100.0f, AmbulanceSpecific}},
    {FireTruck, VehicleList::Firetruck, {3000.0f, 0.05f, 1.0f, 100.0f, FireTruckSpecific}},
};

} // namespace

// Used both by the registered templates and directly for the parked car, so it takes a bare root
// and adds everything itself. The template for the tuning's piece must exist already.
void BuildTunedCar(GameObject& root, engine::World& world, const CarTuning& tuning) {
    root.SetLayer(layers::BigDynamic);
    auto* rigidbody = root.AddComponent<engine::Rigidbody>();
    rigidbody->SetMass(tuning.mass);
    rigidbody->SetDrag(tuning.drag);
    rigidbody->SetAngularDrag(0.05f);
    // The shell rides on the wheels, 0.6 m above the root.
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize({1.8f, 0.6f, 4.0f});
    // Centre 0.9 and half height 0.3 put the shell between 0.6 and 1.2 m, leaving the space below
    // to the wheels or the substrate.
    box->SetCenter({0.0f, 0.9f, 0.0f});
    // Both kinds are handled through the DrivableCar pointer from here on, so the rest of the
    // set-up is shared.
    DrivableCar* car = tuning.transformerForm ? root.AddComponent<DrivableCarForTransformer>()
                                              : root.AddComponent<DrivableCar>();

    // The box is 0.1 m larger than the shell at each side and end, and reaches from the ground to
    // 1.5 m.
    BuildSource(root, {2.0f, 1.5f, 4.2f}, {0.0f, 0.75f, 0.0f});
    car->WaterSensor = BuildWaterSensor(root, {0.0f, 0.75f, 0.0f});

    // Parked, the substrate stands in for the wheels.
    GameObject* substrate = Child(root, "Substrate", Vector3::zero);
    substrate->SetLayer(layers::BigDynamic);
    auto* substrateBox = substrate->AddComponent<engine::BoxCollider>();
    substrateBox->SetSize({1.8f, 0.6f, 4.0f});
    // Spans 0 to 0.6 m and so meets the underside of the shell, letting the parked car rest on the
    // ground without wheels.
    substrateBox->SetCenter({0.0f, 0.3f, 0.0f});
    GameObject* wheels = Child(root, "Wheels", Vector3::zero);
    // Sits on the root and not under "Wheels", so it stays active while the wheels are switched
    // off.
    auto* steering = root.AddComponent<SteeringWheels>();
    // The front pair comes first, then the rear pair, left before right in both.
    for (const Vector3& local : {Vector3(-0.8f, 0.35f, 1.4f), Vector3(0.8f, 0.35f, 1.4f),
                                 Vector3(-0.8f, 0.35f, -1.4f), Vector3(0.8f, 0.35f, -1.4f)}) {
        GameObject* wheel = Child(*wheels, "Wheel", local);
        wheel->SetLayer(layers::BigDynamic);
        auto* collider = wheel->AddComponent<engine::WheelCollider>();
        collider->SetRadius(0.35f);
        collider->SetSuspensionDistance(0.3f);
        engine::JointSpring spring;
        spring.spring = 35000.0f;
        spring.damper = 4500.0f;
        // Rests halfway along the 0.3 m of travel, leaving 0.15 m to move either way.
        spring.targetPosition = 0.5f;
        collider->SetSuspensionSpring(spring);
        collider->SetMass(20.0f);
        Child(*wheel, "WheelModel", Vector3::zero);
        wheel->AddComponent<SimpleWheelController>();
        // Only the wheels at z = 1.4 steer; the rear pair at -1.4 is left out.
        if (local.z > 0.0f) {
            steering->Wheels.emplace_back(collider);
        }
    }
    // The car starts parked: the wheels are off while the substrate is on. They are switched off
    // as one group, after the four are built.
    wheels->SetActive(false);
    car->VehicleSubstrateColider = substrate;
    car->Wheels = wheels;
    car->Acceleration = tuning.acceleration;
    car->MaxSpeed = tuning.maxSpeed;

    car->CameraTarget = Point(root, "CameraTarget", {0.0f, 1.5f, 0.0f});
    // At 0.5 m the centre of mass lies below the shell's underside at 0.6, which helps the car
    // stay upright in turns.
    car->VehiclePoints.CenterOfMass = Point(root, "CenterOfMass", {0.0f, 0.5f, 0.0f});
    car->VehiclePoints.DriverPosition = Point(root, "DriverPosition", {-0.4f, 0.35f, 0.2f});
    car->VehiclePoints.TrafficDriverPosition =
        Point(root, "TrafficDriverPosition", {-0.4f, 0.35f, 0.2f});
    // Door 0 on the driver's (left) side, 1 on the other, 2 where a driver pulled out by
    // force stands, 3 beside the seat where a living driver pulled out by the player stood, 4
    // where a dead driver falls.
    car->VehiclePoints.EnterFromPositions = {
        Point(root, "EnterPoint0", {-1.6f, 0.0f, 0.3f}),
        Point(root, "EnterPoint1", {1.6f, 0.0f, 0.3f}),
        Point(root, "EnterPoint2", {-2.2f, 0.0f, 0.6f}),
        Point(root, "EnterPoint3", {-1.6f, 0.0f, 1.2f}),
        Point(root, "EnterPoint4", {-1.8f, 0.0f, -0.6f}),
    };
    car->VehiclePoints.JumpOutPosition = Point(root, "JumpOutPoint", {-2.4f, 0.3f, 0.0f});
    // Here CarController is the template's name, a constant; the class of the same name is written
    // ::CarController in this namespace.
    car->VehicleControllerPrefab = world.GetTemplate(CarController);
    // The lookup is used without a check, so the piece has to be registered before a car is built
    // from it.
    car->VehicleSpecificPrefab = world.GetTemplate(tuning.piece)->GetComponent<VehicleSpecific>();
    car->ExitLeftMinDistance = 1.5f;
    car->ExitRightMinDistance = 1.5f;
    // The smoke rises from z = 1.8, near the front end of the shell at 2.0.
    BuildStatus(root, world, *box, {0.0f, 1.0f, 1.8f});
    if (tuning.siren) {
        BuildPoliceSiren(root);
    }
}

// Follows the same steps as BuildTunedCar with a sphere for shell and substrate, and fills the
// same vehicle fields.
void BuildBall(GameObject& root, engine::World& world) {
    root.SetLayer(layers::BigDynamic);
    auto* rigidbody = root.AddComponent<engine::Rigidbody>();
    rigidbody->SetMass(800.0f);
    auto* sphere = root.AddComponent<engine::SphereCollider>();
    sphere->SetRadius(BallRadius);
    // Lifted by its own radius, so the ball touches the ground at the root's origin, as the cars
    // do.
    sphere->SetCenter({0.0f, BallRadius, 0.0f});
    auto* ball = root.AddComponent<DrivableBallForTransformer>();

    BuildSource(root, {1.6f, 1.6f, 1.6f}, {0.0f, BallRadius, 0.0f});
    ball->WaterSensor = BuildWaterSensor(root, {0.0f, BallRadius, 0.0f});

    GameObject* substrate = Child(root, "Substrate", Vector3::zero);
    substrate->SetLayer(layers::BigDynamic);
    auto* substrateSphere = substrate->AddComponent<engine::SphereCollider>();
    substrateSphere->SetRadius(BallRadius);
    // The same sphere as the shell, so the parked ball rests at the same height.
    substrateSphere->SetCenter({0.0f, BallRadius, 0.0f});
    // The ball finds the ground with its own ray; its one wheel is only the steering entry
    // the car's set-up expects, hanging clear of the ground inside the shell.
    GameObject* wheels = Child(root, "Wheels", Vector3::zero);
    auto* steering = root.AddComponent<SteeringWheels>();
    GameObject* wheel = Child(*wheels, "Wheel", {0.0f, BallRadius, 0.0f});
    wheel->SetLayer(layers::BigDynamic);
    auto* collider = wheel->AddComponent<engine::WheelCollider>();
    collider->SetRadius(0.2f);
    // The wheel reaches at most 0.2 + 0.05 = 0.25 m below the ball's centre; BallRadius has to
    // stay larger than that for it to hang clear.
    collider->SetSuspensionDistance(0.05f);
    Child(*wheel, "WheelModel", Vector3::zero);
    wheel->AddComponent<SimpleWheelController>();
    steering->Wheels.emplace_back(collider);
    // The ball is handed the steering component directly, which the car builder does not do.
    ball->steeringWheels = steering;
    wheels->SetActive(false);
    ball->VehicleSubstrateColider = substrate;
    ball->Wheels = wheels;
    ball->Acceleration = 0.6f;
    ball->MaxSpeed = 160.0f;

    ball->CameraTarget = Point(root, "CameraTarget", {0.0f, 1.5f, 0.0f});
    // In the middle of the sphere, so the ball has no heavy side and rolls evenly.
    ball->VehiclePoints.CenterOfMass = Point(root, "CenterOfMass", {0.0f, BallRadius, 0.0f});
    ball->VehiclePoints.DriverPosition = Point(root, "DriverPosition", {0.0f, 0.2f, 0.0f});
    ball->VehiclePoints.TrafficDriverPosition =
        Point(root, "TrafficDriverPosition", {0.0f, 0.2f, 0.0f});
    // Five points in the same index order as the car's, set closer in because the ball is
    // narrower.
    ball->VehiclePoints.EnterFromPositions = {
        Point(root, "EnterPoint0", {-1.2f, 0.0f, 0.0f}),
        Point(root, "EnterPoint1", {1.2f, 0.0f, 0.0f}),
        Point(root, "EnterPoint2", {-1.8f, 0.0f, 0.3f}),
        Point(root, "EnterPoint3", {-1.2f, 0.0f, 0.8f}),
        Point(root, "EnterPoint4", {-1.4f, 0.0f, -0.6f}),
    };
    ball->VehiclePoints.JumpOutPosition = Point(root, "JumpOutPoint", {-2.0f, 0.3f, 0.0f});
    ball->VehicleControllerPrefab = world.GetTemplate(BallController);
    // As with the cars, the piece must be registered first, since the result is used unchecked.
    ball->VehicleSpecificPrefab =
        world.GetTemplate(RobotBallFormSpecific)->GetComponent<VehicleSpecific>();
    ball->ExitLeftMinDistance = 1.5f;
    ball->ExitRightMinDistance = 1.5f;
    BuildStatus(root, world, *sphere, {0.0f, BallRadius, 0.0f});
}

// Ties names to builders. The builders look up other templates by name when they run, so those
// names have to be registered by then.
void RegisterVehicleTemplates(engine::World& world) {
    world.RegisterTemplate(CarController, [](GameObject& root) {
        // The leading colons pick the class; without them the name would mean the template
        // constant used just above.
        auto* controller = root.AddComponent<::CarController>();
        // Looked up inside the builder, because the sparks are registered further down.
        controller->ScratchParticles = engine::World::Current().GetTemplate(CarSparks);
        SetFrictionMaterials(*controller);
        // The field holds a plain integer, so the enum value needs the cast.
        controller->CameraModeType =
            static_cast<int>(Game::Character::Modes::Modes::Type::ThirdPersonVehicle);
        controller->ConfigName = "Default";
    });
    world.RegisterTemplate(DriverStatusTemplate, [](GameObject& root) {
        root.SetLayer(layers::Character);
        root.AddComponent<DriverStatus>();
    });
    // The transformer's car form has a piece of its own and no row in the table, so it is
    // registered separately.
    world.RegisterTemplate(RobotCarFormSpecific, [](GameObject& root) {
        BuildCarSpecific(root, VehicleList::CrossCoupe);
    });
    for (const char* smoke : {CarSmokeLow, CarSmokeMedium, CarSmokeCritical}) {
        // Three names with one look: they remain separate templates so that each smoke state has
        // its own.
        world.RegisterTemplate(smoke, BuildSmoke);
    }
    world.RegisterTemplate(TestCarWreck, BuildWreck);
    world.RegisterTemplate(CarSparks, BuildSmoke);
    // The car's own blast, started only with the short form (see CarExplosion).
    world.RegisterTemplate(TestCarExplosion, [](GameObject& root) {
        BuildExplosion(root, 8.0f, 100.0f, 2000.0f, true);
    });
    // Each row yields two templates, the model piece and then the car that refers to it by name.
    for (const CarKind& kind : kCarKinds) {
        const VehicleList model = kind.model;
        world.RegisterTemplate(kind.tuning.piece,
                               [model](GameObject& root) { BuildCarSpecific(root, model); });
        const CarTuning tuning = kind.tuning;
        // The tuning is copied into the builder, while the world is held by reference and so must
        // outlive its templates.
        world.RegisterTemplate(
            kind.name, [&world, tuning](GameObject& root) { BuildTunedCar(root, world, tuning); });
    }
    world.RegisterTemplate(BallController, [](GameObject& root) {
        // The ball's controller takes the same sparks, friction, camera mode and configuration as
        // the car's, then adds its jump and its ground mask.
        auto* controller = root.AddComponent<BallCarController>();
        controller->ScratchParticles = engine::World::Current().GetTemplate(CarSparks);
        SetFrictionMaterials(*controller);
        controller->CameraModeType =
            static_cast<int>(Game::Character::Modes::Modes::Type::ThirdPersonVehicle);
        controller->ConfigName = "Default";
        controller->jumpPower = 250;
        // The ball's own shell is on BigDynamic: a ray from its centre must not stop there.
        controller->GroundLayerMask = masks::GroundLayerMask & ~(1 << layers::BigDynamic);
    });
    // Reuses the car piece builder, so the ball's piece also gets doors, taillights, engine sounds
    // and a seat skeleton.
    world.RegisterTemplate(RobotBallFormSpecific,
                           [](GameObject& root) { BuildCarSpecific(root, VehicleList::Ball); });
    world.RegisterTemplate(RobotBallForm, [&world](GameObject& root) { BuildBall(root, world); });
}

void BuildVehicles(engine::Scene& scene) {
    // A missing ground is logged and costs only the navigation mesh; the player and the car below
    // are still handled.
    if (GameObject* ground = GameObject::Find("Ground")) {
        // Baked from the static colliders the first time an agent needs the mesh. Over the
        // 600 m city, 0.3 m voxels keep the bake to a fraction of a second and still leave a
        // pavement's width walkable round a building.
        auto* surface = ground->AddComponent<engine::NavMeshSurface>();
        // The voxel size counts only with this flag on. At 0.3 m, a 600 m side is 2000 voxels.
        surface->buildSettings.overrideVoxelSize = true;
        surface->buildSettings.voxelSize = 0.3f;
    } else {
        engine::Log::Error("Vehicles: no Ground to put the navigation mesh on");
    }
    // The seat object the player leaves in a vehicle it drives.
    if (GameObject* robot = GameObject::FindWithTag("Player")) {
        // Filled in only when empty, so a seat object chosen elsewhere is kept.
        if (auto* body = robot->GetComponent<Game::Character::CharacterController::Player>();
            body != nullptr && !body->DriverStatusPrefab) {
            body->DriverStatusPrefab = engine::World::Current().GetTemplate(DriverStatusTemplate);
        }
    }
    // Built in place as a scene object instead of from the TestCar template, but with the same
    // builder. The parts it looks up must therefore be registered before BuildVehicles runs.
    GameObject* car = GameObject::Create(TestCar, scene);
    car->transform()->SetPosition({6.0f, 0.0f, 12.0f});
    BuildTunedCar(*car, engine::World::Current(), CityCarTuning);
}

} // namespace content::scenes
