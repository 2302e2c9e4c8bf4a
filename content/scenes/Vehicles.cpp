#include "content/scenes/Vehicles.h"

#include "content/Layers.h"
#include "content/scenes/Robot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/camera/Modes.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/Player.h"
#include "game/characters/VehicleStatus.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSetup.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

engine::Transform* Point(GameObject& root, const char* name, const Vector3& local) {
    GameObject* point = GameObject::Create(name);
    point->transform()->SetParent(root.transform(), false);
    point->transform()->SetLocalPosition(local);
    return point->transform();
}

} // namespace

void BuildTestCar(GameObject& root, engine::World& world) {
    root.SetLayer(layers::BigDynamic);
    auto* rigidbody = root.AddComponent<engine::Rigidbody>();
    rigidbody->SetMass(1200.0f);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize({2.0f, 1.5f, 4.2f});
    box->SetCenter({0.0f, 0.75f, 0.0f});
    auto* car = root.AddComponent<DrivableCar>();
    car->CameraTarget = Point(root, "CameraTarget", {0.0f, 1.5f, 0.0f});
    // Door 0 on the driver's (left) side, 1 on the other, 3 beside the driver's seat where a
    // driver pulled out stood; 2 is not used by cars and repeats the main door.
    engine::Transform* mainDoor = Point(root, "EnterPoint0", {-1.6f, 0.0f, 0.3f});
    car->VehiclePoints.EnterFromPositions = {
        mainDoor,
        Point(root, "EnterPoint1", {1.6f, 0.0f, 0.3f}),
        mainDoor,
        Point(root, "EnterPoint3", {-1.6f, 0.0f, 1.2f}),
    };
    car->VehiclePoints.JumpOutPosition = Point(root, "JumpOutPoint", {-2.4f, 0.3f, 0.0f});
    car->DrivingControllerPrefab = world.GetTemplate(CarController);

    auto* specific = root.AddComponent<VehicleSpecific>();
    specific->Name = TestCar;
    GameObject* seat = GameObject::Create("DriverSkeleton");
    seat->transform()->SetParent(root.transform(), false);
    seat->transform()->SetLocalPosition({-0.4f, 0.35f, 0.2f});
    BuildRobotBones(*seat);
    specific->PlayerSkeleton = seat->transform();
    specific->PlayerDriverStatusPosition = {-0.4f, 1.0f, 0.2f};
    car->VehicleSpecificPrefab = specific;

    GameObject* health = GameObject::Create("VehicleStatus");
    health->transform()->SetParent(root.transform(), false);
    health->AddComponent<VehicleStatus>()->MainCollider = box;
}

void RegisterVehicleTemplates(engine::World& world) {
    world.RegisterTemplate(CarController, [](GameObject& root) {
        auto* controller = root.AddComponent<VehicleController>();
        controller->CameraModeType =
            static_cast<int>(Game::Character::Modes::Modes::Type::ThirdPersonVehicle);
        controller->ConfigName = "Default";
    });
    world.RegisterTemplate(DriverStatusTemplate, [](GameObject& root) {
        root.SetLayer(layers::Character);
        root.AddComponent<DriverStatus>();
    });
    world.RegisterTemplate(TestCar, [&world](GameObject& root) { BuildTestCar(root, world); });
}

void BuildVehicles(engine::Scene& scene) {
    if (GameObject* ground = GameObject::Find("Ground")) {
        // Baked from the static colliders the first time an agent needs the mesh.
        ground->AddComponent<engine::NavMeshSurface>();
    } else {
        engine::Log::Error("Vehicles: no Ground to put the navigation mesh on");
    }
    // The seat object the player leaves in a vehicle it drives.
    if (GameObject* robot = GameObject::FindWithTag("Player")) {
        if (auto* body = robot->GetComponent<Game::Character::CharacterController::Player>();
            body != nullptr && !body->DriverStatusPrefab) {
            body->DriverStatusPrefab = engine::World::Current().GetTemplate(DriverStatusTemplate);
        }
    }
    GameObject* car = GameObject::Create(TestCar, scene);
    car->transform()->SetPosition({6.0f, 0.0f, 12.0f});
    BuildTestCar(*car, engine::World::Current());
}

} // namespace content::scenes
