/*
 * Assembles the tank from colliders, joints and named points, and registers it with the smaller
 * templates it depends on. The driving controller, gun controller and model piece are separate
 * templates: the hull keeps pointers to them and creates none of them itself. One builder makes
 * both the ordinary tank and the robot's tank form, which differ only in the vehicle component.
 * Many positions are tied to each other by plain numbers, so a change to the hull's size has to be
 * carried through the boxes, wheels and points. The tank starts out parked, with its wheel
 * colliders switched off.
 */
#include "content/scenes/Tanks.h"

#include "content/Layers.h"
#include "content/scenes/Audio.h"
#include "content/scenes/Robot.h"
#include "content/scenes/Vehicles.h"
#include "content/scenes/Weapons.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/JointTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "game/camera/Modes.h"
#include "game/characters/VehicleStatus.h"
#include "game/characters/WaterSensor.h"
#include "game/driving/TankController.h"
#include "game/driving/TankGunController.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/DrivableTankForTransformer.h"
#include "game/vehicles/VehicleSetup.h"
#include "game/vehicles/VehicleSource.h"

#include <memory>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

// Also the height of the wheel models and track objects above the root, which puts the bottom of a
// wheel model at the root's ground level.
constexpr float WheelRadius = 0.45f;
constexpr int WheelsPerSide = 6;

// The parent is set without keeping the world pose, and the position is written afterwards, so
// local is always an offset from root wherever root stands.
GameObject* Child(GameObject& root, const char* name, const Vector3& local) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(root.transform(), false);
    child->transform()->SetLocalPosition(local);
    return child;
}

engine::Transform* Point(GameObject& root, const char* name, const Vector3& local) {
    return Child(root, name, local)->transform();
}

// A track mesh whose material scrolls both its colour and its bump texture.
engine::Renderer* Track(GameObject& root, const char* name, float x) {
    // Each call makes a new material, so the left and right tracks can scroll at different rates.
    // With one shared material, moving one track's texture would move the other's too.
    GameObject* track = Child(root, name, {x, WheelRadius, 0.0f});
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Diffuse"));
    material->SetName(std::string(name) + "Material");
    material->SetTextureOffset("_MainTex", engine::Vector2(0.0f, 0.0f));
    material->SetTextureOffset("_BumpMap", engine::Vector2(0.0f, 0.0f));
    auto* renderer = track->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
}

// One side's road wheels (front to back), their models, track bones and two sprockets.
void Side(GameObject& wheels, GameObject& root, DrivableTank& tank, float x, bool left) {
    auto& colliders = left ? tank.WheelCollidersLeft : tank.WheelCollidersRight;
    auto& models = left ? tank.WheelTransformLeft : tank.WheelTransformsRight;
    auto& bones = left ? tank.TrackBoneTransformsLeft : tank.TrackBoneTransformsRight;
    auto& gears = left ? tank.UselessGearTransformsLeft : tank.UselessGearTransformsRight;
    // The wheels stand 1 m apart, from z = 2.5 for i = 0 to z = -2.5 for i = 5. A collider, a
    // model and a bone are appended on each pass, so the same index in the three lists means the
    // same place along the track.
    for (int i = 0; i < WheelsPerSide; ++i) {
        const float z = 2.5f - static_cast<float>(i);
        // Only the colliders go under the wheels object. Models, bones and sprockets hang from the
        // root, so they stay in view when the wheels object is inactive.
        GameObject* wheel = Child(wheels, "Wheel", {x, 0.6f, z});
        wheel->SetLayer(layers::BigDynamic);
        auto* collider = wheel->AddComponent<engine::WheelCollider>();
        collider->SetRadius(WheelRadius);
        collider->SetSuspensionDistance(0.2f);
        engine::JointSpring spring;
        // Shared evenly, 20000 kg on twelve wheels is about 1670 kg each, or some 16 kN under
        // earth gravity. At 200000 N/m that takes up about 0.08 m, well inside the 0.2 m of
        // travel. A heavier hull needs a stiffer spring to keep this margin.
        spring.spring = 200000.0f;
        spring.damper = 20000.0f;
        spring.targetPosition = 0.5f;
        collider->SetSuspensionSpring(spring);
        collider->SetMass(50.0f);
        colliders.emplace_back(collider);
        models.emplace_back(Point(root, "WheelModel", {x, WheelRadius, z}));
        bones.emplace_back(Point(root, "TrackBone", {x, 0.1f, z}));
    }
    // The sprockets sit higher than the road wheels and 0.8 m beyond the first and last of them.
    // They get no collider, so they carry no weight.
    gears.emplace_back(Point(root, "DriveSprocket", {x, 0.9f, 3.3f}));
    gears.emplace_back(Point(root, "IdlerSprocket", {x, 0.9f, -3.3f}));
}

// Emission starts off, so a fresh copy stays quiet until its user switches it on. The wheel dust
// and both exhausts are built by this one function.
void BuildDust(GameObject& root) {
    auto* particles = root.AddComponent<engine::ParticleSystem>();
    particles->emission().enabled = false;
}

// The controller's tuning: the engine and brake torques of a 20 t hull on twelve wheels.
void BuildTankController(GameObject& root) {
    auto* controller = root.AddComponent<TankController>();
    controller->CameraModeType =
        static_cast<int>(Game::Character::Modes::Modes::Type::ThirdPersonVehicle);
    controller->ConfigName = "Tank";
    controller->VehicleType = VehicleType::Tank;
    controller->EngineTorque = 2500.0f;
    controller->BrakeTorque = 2500.0f;
    // The curve is flat at 1 from 0 to 200, so over that range it leaves the 2500 of engine torque
    // unscaled.
    controller->EngineTorqueCurve = engine::AnimationCurve::Constant(0.0f, 200.0f, 1.0f);
    controller->TrackOffset = 0.1f;
    auto* loop = root.AddComponent<engine::AudioSource>();
    // The loop must not start by itself when the controller is created; the source and the clip
    // are handed over separately for the controller to use.
    loop->SetPlayOnAwake(false);
    controller->EngineRunningAudioSource = loop;
    controller->EngineRunningAudioClip = content::audio::Clip("TankEngine1");
    engine::World& world = engine::World::Current();
    controller->WheelSlipPrefab = world.GetTemplate(TankWheelDust);
    // The exhausts are kept as particle components, the wheel dust as a whole object. The template
    // pointers are dereferenced at once, so both exhaust templates have to be registered before
    // this builder runs.
    controller->NormalExhaustGas =
        world.GetTemplate(TankNormalExhaust)->GetComponent<engine::ParticleSystem>();
    controller->HeavyExhaustGas =
        world.GetTemplate(TankHeavyExhaust)->GetComponent<engine::ParticleSystem>();
}

// The turret's gun: the tank cannon under the muzzle, the defaults of the turret's traverse,
// kick and barrel limits.
void BuildTankGunController(GameObject& root) {
    auto* guns = root.AddComponent<TankGunController>();
    guns->LauncherPrefab = engine::World::Current().GetTemplate(TankCannonTemplate);
}

void BuildTankSpecific(GameObject& root) {
    auto* specific = root.AddComponent<VehicleSpecific>();
    specific->Name = VehicleList::Tank;
    // The seat has the same offset as the tank's DriverPosition point in BuildTank; move the two
    // together or the skeleton and the driver's point part ways.
    GameObject* seat = Child(root, "DriverSkeleton", {0.0f, 1.2f, 0.5f});
    BuildRobotBones(*seat);
    specific->Skeleton = seat->transform();
    // These repeat the hull's measurements in BuildTank: its box is 7.0 long and 3.4 wide, and the
    // turret's box ends at 2.35 + 0.25 = 2.6 above the ground.
    specific->MaxLength = 7.0f;
    specific->MaxHeight = 2.6f;
    specific->MaxWidth = 3.4f;
    specific->HasRadio = false;
}

} // namespace

// The root needs its rigidbody before the turret is made, because the hinge connects to it. World
// must already hold the controller, gun and model piece templates, as two of them are dereferenced
// here to reach their components.
void BuildTank(GameObject& root, engine::World& world, bool transformerForm) {
    root.SetLayer(layers::BigDynamic);
    auto* rigidbody = root.AddComponent<engine::Rigidbody>();
    rigidbody->SetMass(20000.0f);
    rigidbody->SetAngularDrag(0.05f);
    auto* box = root.AddComponent<engine::BoxCollider>();
    // Centred at 1.5 and 1.2 high, the box spans 0.9 to 2.1. The substrate below fills 0 to 0.9,
    // so the two meet without a gap, and the space under the hull is left to the wheels once the
    // substrate is off.
    box->SetSize({3.4f, 1.2f, 7.0f});
    box->SetCenter({0.0f, 1.5f, 0.0f});
    // Both branches give a DrivableTank pointer, so all the wiring that follows is shared by the
    // two forms.
    DrivableTank* tank = transformerForm ? root.AddComponent<DrivableTankForTransformer>()
                                         : root.AddComponent<DrivableTank>();
    tank->MaxSpeed = 80.0f;

    GameObject* source = Child(root, "Source", Vector3::zero);
    source->SetLayer(layers::IgnoreRaycast);
    auto* sourceBox = source->AddComponent<engine::BoxCollider>();
    // The trigger reaches 0.1 m past the hull on each side and at both ends, so something touching
    // the hull from outside is already within it. Being a trigger, it blocks nothing.
    sourceBox->SetSize({3.6f, 2.6f, 7.2f});
    sourceBox->SetCenter({0.0f, 1.3f, 0.0f});
    sourceBox->SetIsTrigger(true);
    source->AddComponent<VehicleSource>();

    GameObject* water = Child(root, "WaterSensor", {0.0f, 1.2f, 0.0f});
    water->SetLayer(layers::IgnoreRaycast);
    auto* waterBox = water->AddComponent<engine::BoxCollider>();
    // The sensor's box spans 0.95 to 1.45 above the ground, so shallow water passes beneath it and
    // only deeper water touches it.
    waterBox->SetSize({0.5f, 0.5f, 0.5f});
    waterBox->SetIsTrigger(true);
    tank->WaterSensor = water->AddComponent<Game::Character::WaterSensor>();

    // Parked, the substrate carries the hull; driven, the twelve road wheels do.
    GameObject* substrate = Child(root, "Substrate", Vector3::zero);
    substrate->SetLayer(layers::BigDynamic);
    auto* substrateBox = substrate->AddComponent<engine::BoxCollider>();
    substrateBox->SetSize({3.4f, 0.9f, 6.0f});
    substrateBox->SetCenter({0.0f, 0.45f, 0.0f});
    GameObject* wheels = Child(root, "Wheels", Vector3::zero);
    // Negative x is the left side. Side appends to the tank's lists, so it must run just once for
    // each side; a second run would double the wheels.
    Side(*wheels, root, *tank, -1.5f, true);
    Side(*wheels, root, *tank, 1.5f, false);
    // Switched off only after both sides are filled. The substrate stays active, which is the
    // parked state; having both active would let them carry the hull at once.
    wheels->SetActive(false);
    tank->VehicleSubstrateColider = substrate;
    tank->Wheels = wheels;
    tank->TrackObjectLeft = Track(root, "TrackLeft", -1.5f);
    tank->TrackObjectRight = Track(root, "TrackRight", 1.5f);
    tank->ExhaustGasPoint = Child(root, "ExhaustGasPoint", {0.8f, 1.8f, -3.5f});
    // The turret turns on its own light body: at 50 kg a shot's kick jolts the 20 t hull
    // (about 1 m/s) where a heavy turret would throw it.
    GameObject* tower = Child(root, "Tower", {0.0f, 2.35f, 0.0f});
    tower->SetLayer(layers::BigDynamic);
    auto* towerBody = tower->AddComponent<engine::Rigidbody>();
    towerBody->SetMass(50.0f);
    towerBody->SetAngularDrag(0.05f);
    auto* towerBox = tower->AddComponent<engine::BoxCollider>();
    towerBox->SetSize({2.5f, 0.5f, 3.0f});
    // The turret has its own rigidbody, so being a child of the hull does not hold it in place;
    // the hinge does. Turning about the up axis leaves traverse as its only freedom, and the
    // limits of 160 degrees to either side close off a 40 degree arc at the rear.
    auto* hinge = tower->AddComponent<engine::HingeJoint>();
    hinge->SetAxis(Vector3::up);
    hinge->SetConnectedBody(rigidbody);
    engine::JointLimits traverse;
    traverse.min = -160.0f;
    traverse.max = 160.0f;
    hinge->SetLimits(traverse);
    // The limits have no effect until they are enabled.
    hinge->SetUseLimits(true);
    tank->Tower = tower;
    // The gun starts at the front face of the turret's box, half of 3.0 from its centre. The
    // muzzle is 3 m further on, which puts it at (0, 2.45, 4.5) from the root with the turret
    // straight, 1 m ahead of the hull's front.
    tank->MainGun = Child(*tower, "MainGun", {0.0f, 0.1f, 1.5f});
    tank->MainGunOut = Child(*tank->MainGun, "MainGunOut", {0.0f, 0.0f, 3.0f});

    tank->CameraTarget = Point(root, "CameraTarget", {0.0f, 2.5f, 0.0f});
    // This point lies below the middle of the hull's box, and a low centre of mass resists rolling
    // over. It is only recorded here; this function does not apply it to the rigidbody.
    tank->VehiclePoints.CenterOfMass = Point(root, "CenterOfMass", {0.0f, 0.8f, 0.0f});
    tank->VehiclePoints.DriverPosition = Point(root, "DriverPosition", {0.0f, 1.2f, 0.5f});
    tank->VehiclePoints.TrafficDriverPosition =
        Point(root, "TrafficDriverPosition", {0.0f, 1.2f, 0.5f});
    // The hull's side is at 1.7, so 2.4 leaves 0.7 m for a person to stand. EnterPoint1 is the
    // only one on the right; the other four are spread along the left.
    tank->VehiclePoints.EnterFromPositions = {
        Point(root, "EnterPoint0", {-2.4f, 0.0f, 0.5f}),
        Point(root, "EnterPoint1", {2.4f, 0.0f, 0.5f}),
        Point(root, "EnterPoint2", {-3.0f, 0.0f, 0.8f}),
        Point(root, "EnterPoint3", {-2.4f, 0.0f, 1.5f}),
        Point(root, "EnterPoint4", {-2.6f, 0.0f, -0.8f}),
    };
    tank->VehiclePoints.JumpOutPosition = Point(root, "JumpOutPoint", {-3.0f, 0.3f, 0.0f});
    tank->VehicleControllerPrefab = world.GetTemplate(TankControllerTemplate);
    tank->GunController =
        world.GetTemplate(TankGunControllerTemplate)->GetComponent<TankGunController>();
    tank->VehicleSpecificPrefab =
        world.GetTemplate(TankSpecificTemplate)->GetComponent<VehicleSpecific>();
    tank->ExitLeftMinDistance = 2.4f;
    tank->ExitRightMinDistance = 2.4f;

    GameObject* smokePoint = Child(root, "SmokePoint", {0.0f, 2.2f, -2.5f});
    GameObject* health = Child(root, "VehicleStatus", Vector3::zero);
    auto* status = health->AddComponent<VehicleStatus>();
    // Only the hull's box is named as the main collider, not the turret, the substrate or the
    // triggers.
    status->MainCollider = box;
    status->SmokePoint = smokePoint;
    status->IsArmored = true;
    status->CarSmokes = {
        {VehicleStatus::SmokeState::Low, world.GetTemplate(CarSmokeLow)},
        {VehicleStatus::SmokeState::Medium, world.GetTemplate(CarSmokeMedium)},
        {VehicleStatus::SmokeState::Critical, world.GetTemplate(CarSmokeCritical)},
    };
    status->DestroyReplace = world.GetTemplate(TestCarWreck);
    status->Explosion = world.GetTemplate(TestCarExplosion);
    status->ReplacementDestroyTime = 5.0f;
}

// The dust and exhaust templates are registered ahead of the controller that looks them up. The
// two tank builders capture world by reference, so it has to outlive them.
void RegisterTankTemplates(engine::World& world) {
    world.RegisterTemplate(TankWheelDust, BuildDust);
    world.RegisterTemplate(TankNormalExhaust, BuildDust);
    world.RegisterTemplate(TankHeavyExhaust, BuildDust);
    world.RegisterTemplate(TankSpecificTemplate, BuildTankSpecific);
    world.RegisterTemplate(TankControllerTemplate, BuildTankController);
    world.RegisterTemplate(TankGunControllerTemplate, BuildTankGunController);
    world.RegisterTemplate(TestTank, [&world](GameObject& root) { BuildTank(root, world); });
    world.RegisterTemplate(RobotTankForm,
                           [&world](GameObject& root) { BuildTank(root, world, true); });
}

} // namespace content::scenes
