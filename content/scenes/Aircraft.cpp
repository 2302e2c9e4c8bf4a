/*
 * Builds the helicopter and the plane in code and registers them, with their robot forms, as named
 * templates of the world. Both builders start from the frame template, which makes the body, the
 * sensing triggers, the boarding points and the health object, and then add what sets the kind
 * apart: rotors or engine, muzzles and speeds. Controllers, guns and cabin or seat pieces are
 * templates of their own, which a vehicle only refers to. A vehicle's builder looks them up while
 * it runs, together with the smoke, wreck and explosion templates, so all of them have to be
 * obtainable by then.
 */
#include "content/scenes/Aircraft.h"

#include "content/Layers.h"
#include "content/Masks.h"
#include "content/scenes/Audio.h"
#include "content/scenes/Robot.h"
#include "content/scenes/Vehicles.h"
#include "content/scenes/Weapons.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/camera/Modes.h"
#include "game/characters/VehicleStatus.h"
#include "game/characters/WaterSensor.h"
#include "game/driving/AircraftController.h"
#include "game/driving/AircraftGunController.h"
#include "game/driving/HelicopterController.h"
#include "game/driving/HelicopterGunController.h"
#include "game/vehicles/AircraftSetup.h"
#include "game/vehicles/DrivableAircraft.h"
#include "game/vehicles/DrivableAircraftForTransformer.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/DrivableHelicopterForTransformer.h"
#include "game/vehicles/HelicopterSetup.h"
#include "game/vehicles/VehicleSource.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

// Parenting with `false` drops the child's world pose, so `local` is measured from the root
// wherever the root already stands.
GameObject* Child(GameObject& root, const char* name, const Vector3& local) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(root.transform(), false);
    child->transform()->SetLocalPosition(local);
    return child;
}

engine::Transform* Point(GameObject& root, const char* name, const Vector3& local) {
    return Child(root, name, local)->transform();
}

// What every flying vehicle has: the body on "BigDynamic" with its shell, the detection box
// "Source", the water sensor, the points and the health.
template <class Root>
Root* Frame(GameObject& root, engine::World& world, float mass, const Vector3& size) {
    // The size given here drives nearly every position below, so another hull needs only other
    // arguments. The driver's place and the points' z offsets are fixed numbers and don't follow
    // it.
    root.SetLayer(layers::BigDynamic);
    auto* rigidbody = root.AddComponent<engine::Rigidbody>();
    rigidbody->SetMass(mass);
    rigidbody->SetAngularDrag(0.05f);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // Lifting the box by half its height puts its bottom at the root's origin: the helicopter's
    // height of 3 gives a centre at 1.5 and a box from 0 to 3.
    box->SetCenter({0.0f, size.y * 0.5f, 0.0f});
    // The body and the shell are added first, so both are already on the object when the vehicle
    // component is created.
    Root* vehicle = root.AddComponent<Root>();

    GameObject* source = Child(root, "Source", Vector3::zero);
    source->SetLayer(layers::IgnoreRaycast);
    auto* sourceBox = source->AddComponent<engine::BoxCollider>();
    // The trigger reaches past the shell by 0.2 at each side and end and by 0.1 above and below.
    // For the helicopter that is 3.4 x 3.2 x 10.4 around a shell of 3 x 3 x 10, so something
    // standing against the hull is already inside it.
    sourceBox->SetSize(size + Vector3(0.4f, 0.2f, 0.4f));
    sourceBox->SetCenter({0.0f, size.y * 0.5f, 0.0f});
    sourceBox->SetIsTrigger(true);
    source->AddComponent<VehicleSource>();

    // The sensor sits at 40% of the height, 1.2 up on the helicopter and 1.0 on the plane. With
    // its box of 0.5 it starts 0.25 below that, so wet ground under the hull doesn't touch it.
    GameObject* water = Child(root, "WaterSensor", {0.0f, size.y * 0.4f, 0.0f});
    water->SetLayer(layers::IgnoreRaycast);
    auto* waterBox = water->AddComponent<engine::BoxCollider>();
    waterBox->SetSize({0.5f, 0.5f, 0.5f});
    waterBox->SetIsTrigger(true);
    vehicle->WaterSensor = water->AddComponent<Game::Character::WaterSensor>();

    // One unit clear of the hull's flank: 3.0 * 0.5 + 1.0 = 2.5 for the helicopter and 2.25 for
    // the plane. The boarding points, the jump-out point and the exit distances all build on it.
    const float side = size.x * 0.5f + 1.0f;
    vehicle->CameraTarget = Point(root, "CameraTarget", {0.0f, size.y, 0.0f});
    // Below the middle of the shell, 1.2 against 1.5 on the helicopter, which makes the body less
    // ready to tip over.
    vehicle->VehiclePoints.CenterOfMass = Point(root, "CenterOfMass", {0.0f, size.y * 0.4f, 0.0f});
    vehicle->VehiclePoints.DriverPosition = Point(root, "DriverPosition", {0.0f, 0.8f, 2.0f});
    vehicle->VehiclePoints.TrafficDriverPosition =
        Point(root, "TrafficDriverPosition", {0.0f, 0.8f, 2.0f});
    // Negative x is the left side, so only point 1 is on the right. On the helicopter the x values
    // come to -2.5, 2.5, -3.1, -2.5 and -2.7. The order matters to code that picks a point by its
    // index, so add new points at the end.
    vehicle->VehiclePoints.EnterFromPositions = {
        Point(root, "EnterPoint0", {-side, 0.0f, 2.0f}),
        Point(root, "EnterPoint1", {side, 0.0f, 2.0f}),
        Point(root, "EnterPoint2", {-side - 0.6f, 0.0f, 2.3f}),
        Point(root, "EnterPoint3", {-side, 0.0f, 3.0f}),
        Point(root, "EnterPoint4", {-side - 0.2f, 0.0f, 1.0f}),
    };
    // Half a unit further out than the first enter point and slightly above the ground, at x =
    // -3.0 for the helicopter.
    vehicle->VehiclePoints.JumpOutPosition =
        Point(root, "JumpOutPoint", {-side - 0.5f, 0.3f, 0.0f});
    vehicle->ExitLeftMinDistance = side;
    vehicle->ExitRightMinDistance = side;

    GameObject* smokePoint = Child(root, "SmokePoint", {0.0f, size.y, 0.0f});
    auto* status = Child(root, "VehicleStatus", Vector3::zero)->AddComponent<VehicleStatus>();
    // This is the solid shell on the root, not the larger trigger on "Source".
    status->MainCollider = box;
    status->SmokePoint = smokePoint;
    // Each smoke state has its own template. These, the wreck and the explosion are the ones the
    // motorbike in Bikes.cpp uses too, so changing one of them changes several vehicles.
    status->CarSmokes = {
        {VehicleStatus::SmokeState::Low, world.GetTemplate(CarSmokeLow)},
        {VehicleStatus::SmokeState::Medium, world.GetTemplate(CarSmokeMedium)},
        {VehicleStatus::SmokeState::Critical, world.GetTemplate(CarSmokeCritical)},
    };
    status->DestroyReplace = world.GetTemplate(TestCarWreck);
    status->Explosion = world.GetTemplate(TestCarExplosion);
    status->ReplacementDestroyTime = 5.0f;
    return vehicle;
}

// Makes a child with a looping source that stays silent until other code plays it. The clip name
// has to be in the table of Audio.cpp: for an unknown name the lookup returns null and the source
// gets no clip.
engine::AudioSource* Loop(GameObject& root, const char* name, const char* clip) {
    auto* source = Child(root, name, Vector3::zero)->AddComponent<engine::AudioSource>();
    source->SetClip(content::audio::Clip(clip));
    source->SetLoop(true);
    source->SetPlayOnAwake(false);
    return source;
}

// Reads the animator's description from a text asset and parses it anew on each call. A missing
// asset is logged and gives null, which the caller has to expect.
std::shared_ptr<engine::AnimatorController> CabinController() {
    const engine::TextAsset* asset = engine::Resources::LoadText("Animators/HelicopterCabin");
    if (asset == nullptr) {
        engine::Log::Error("Aircraft: no text asset Animators/HelicopterCabin");
        return nullptr;
    }
    return engine::AnimatorControllerLoader::FromJson(asset->text);
}

// Gives a vehicle piece its own set of robot bones at the seat. `Skeleton` points to the holder of
// the bones, so moving that one object moves the whole seated pose.
void Seat(GameObject& root, VehicleSpecific& specific, const Vector3& local) {
    GameObject* seat = Child(root, "DriverSkeleton", local);
    BuildRobotBones(*seat);
    specific.Skeleton = seat->transform();
    specific.HasRadio = false;
}

void BuildHelicopterSpecific(GameObject& root) {
    auto* specific = root.AddComponent<HelicopterSpecific>();
    specific->Name = VehicleList::Helicopter;
    GameObject* cabin = Child(root, "Cabin", Vector3::zero);
    auto* animator = cabin->AddComponent<engine::Animator>();
    // Without the text asset the cabin still gets its animator, only with no controller, and the
    // rest of the piece is built as usual.
    if (auto controller = CabinController()) {
        animator->SetRuntimeAnimatorController(controller);
    }
    // The door hangs under the cabin, which carries the animator. Its x of -1.5 is the left face
    // of the 3 wide hull, and its z of 2 is level with the first enter point.
    Child(*cabin, "CabinDoor", {-1.5f, 1.2f, 2.0f});
    specific->CabinAnimator = animator;
    // At least the 2.7 s after which an empty helicopter left in the air rolls away.
    specific->GetOutAnimationTime = 3.0f;
    Seat(root, *specific, {0.0f, 0.8f, 2.0f});
    // The same measures as the box that BuildHelicopter gives the body, 10 long, 3 high and 3
    // wide. Change them together.
    specific->MaxLength = 10.0f;
    specific->MaxHeight = 3.0f;
    specific->MaxWidth = 3.0f;
}

void BuildHelicopterController(GameObject& root) {
    auto* controller = root.AddComponent<HelicopterController>();
    // The mode is held as a plain number, hence the cast. The helicopter takes the usual vehicle
    // camera, while the plane below has the flying one.
    controller->CameraModeType =
        static_cast<int>(Game::Character::Modes::Modes::Type::ThirdPersonVehicle);
    controller->ConfigName = "Helicopter";
    controller->VehicleType = VehicleType::Copter;
    controller->GroundLayerMask = masks::GroundLayerMask;
}

// The minigun and the rocket launcher, with the source their shots sound on.
template <class Guns> void BuildGunController(GameObject& root) {
    // One builder serves both gun controllers, as the two classes name these three fields alike.
    // The world is taken from `Current()` because the builder receives only the root. Both weapon
    // templates must be obtainable at this moment, since their components are read straight away.
    auto* guns = root.AddComponent<Guns>();
    engine::World& world = engine::World::Current();
    guns->MinigunPrefab = world.GetTemplate(VehicleMinigunTemplate)->GetComponent<RangedWeapon>();
    guns->LauncherPrefab =
        world.GetTemplate(VehicleLauncherTemplate)->GetComponent<RangeWeaponProjectile>();
    auto* source = root.AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    guns->audioSource = source;
}

void BuildAircraftSpecific(GameObject& root) {
    auto* specific = root.AddComponent<AircraftSpecific>();
    specific->Name = VehicleList::Jet;
    Seat(root, *specific, {0.0f, 1.0f, 3.0f});
    // Length and height are those of the plane's box, 12 and 2.5. The width of 9 goes well past
    // the 2.5 of the box.
    specific->MaxLength = 12.0f;
    specific->MaxHeight = 2.5f;
    specific->MaxWidth = 9.0f;
}

void BuildAircraftController(GameObject& root) {
    auto* controller = root.AddComponent<AircraftController>();
    controller->CameraModeType = static_cast<int>(Game::Character::Modes::Modes::Type::Fly);
    controller->ConfigName = "Aircraft";
    controller->VehicleType = VehicleType::Aircraft;
    controller->GroundLayerMask = masks::GroundLayerMask;
}

} // namespace

void BuildHelicopter(GameObject& root, engine::World& world, bool transformerForm) {
    // The robot's form differs only in the component's class, which derives from the ordinary one.
    // Mass and size are written out in both branches and have to stay equal for the two to handle
    // alike.
    DrivableHelicopter* helicopter =
        transformerForm ? Frame<Game::Vehicle::DrivableHelicopterForTransformer>(
                              root, world, 2000.0f, {3.0f, 3.0f, 10.0f})
                        : Frame<DrivableHelicopter>(root, world, 2000.0f, {3.0f, 3.0f, 10.0f});
    helicopter->RigidbodyMaxDrag = 1.0f;
    // The rotor's sound comes first among the children.
    Loop(root, "RotorSound", "HelicopterRotor1");
    // The children made by the frame are already there, so the sound was appended last and has to
    // be moved to the front. Every other child moves back by one.
    root.transform()->Find("RotorSound")->SetSiblingIndex(0);
    GameObject* rotor = Child(root, "Rotor", {0.0f, 3.3f, 0.0f});
    // The rotor is 0.3 above the top of the hull. Both blades lie on its centre under the same
    // name, so they are told apart by their index in `BigBlade`, not by name.
    helicopter->BigBlade = {Child(*rotor, "Blade", Vector3::zero),
                            Child(*rotor, "Blade", Vector3::zero)};
    // A quarter turn about the vertical axis sets the second blade across the first.
    helicopter->BigBlade[1]->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    // The hull ends at z = -5, so the tail rotor at -5.2 lies just behind it.
    helicopter->SmallBlade = Child(root, "TailRotor", {0.4f, 2.5f, -5.2f});
    helicopter->GunController =
        world.GetTemplate(HelicopterGunControllerTemplate)->GetComponent<HelicopterGunController>();
    // The muzzles lie outside the body's box.
    helicopter->MinigunPoint = Child(root, "MinigunPoint", {0.0f, 0.3f, 5.3f});
    // The hull is 1.5 wide to each side and its nose is at z = 5, so 1.8 here and 5.3 for the
    // minigun each leave 0.3 of clearance. A larger hull needs these points moved out as well.
    helicopter->RocketsPoints = {Child(root, "RocketsPoint", {-1.8f, 1.0f, 1.0f}),
                                 Child(root, "RocketsPoint", {1.8f, 1.0f, 1.0f})};
    GameObject* extra = Child(root, "AdditionalObstacles", Vector3::zero);
    // The object is empty and starts inactive, so it adds nothing to the vehicle's shape until
    // other code fills or enables it.
    extra->SetActive(false);
    helicopter->AdditionalObstacles = extra;
    helicopter->VehicleControllerPrefab = world.GetTemplate(HelicopterControllerTemplate);
    // The lookup asks for the base class and so finds the HelicopterSpecific on the template. The
    // vehicle keeps a reference to the template's component, and no copy is made here.
    helicopter->VehicleSpecificPrefab =
        world.GetTemplate(HelicopterSpecificTemplate)->GetComponent<VehicleSpecific>();
    helicopter->MaxSpeed = 200.0f;
}

void BuildPlane(GameObject& root, engine::World& world, bool transformerForm) {
    // As with the helicopter, both forms share one set of numbers and differ only in the
    // component's class.
    DrivableAircraft* plane =
        transformerForm ? Frame<Game::Vehicle::DrivableAircraftForTransformer>(root, world, 5000.0f,
                                                                               {2.5f, 2.5f, 12.0f})
                        : Frame<DrivableAircraft>(root, world, 5000.0f, {2.5f, 2.5f, 12.0f});
    plane->RigidbodyMaxDrag = 1.0f;
    plane->EngineSound = Loop(root, "EngineSound", "PlaneEngine1");
    // The engine's sound is moved to the front like the rotor's, but here the vehicle also holds
    // the source itself in `EngineSound`.
    root.transform()->Find("EngineSound")->SetSiblingIndex(0);
    plane->GunController =
        world.GetTemplate(AircraftGunControllerTemplate)->GetComponent<AircraftGunController>();
    // The nose of the 12 long box is at z = 6, so the muzzle is 0.2 in front of it. The rocket
    // points at 3 to each side are far outside the half width of 1.25.
    plane->MinigunPoint = Child(root, "MinigunPoint", {0.0f, 0.4f, 6.2f});
    plane->RocketsPoints = {Child(root, "RocketsPoint", {-3.0f, 0.8f, 0.5f}),
                            Child(root, "RocketsPoint", {3.0f, 0.8f, 0.5f})};
    GameObject* extra = Child(root, "AdditionalObstacles", Vector3::zero);
    extra->SetActive(false);
    plane->AdditionalObstacles = extra;
    plane->VehicleControllerPrefab = world.GetTemplate(AircraftControllerTemplate);
    plane->VehicleSpecificPrefab =
        world.GetTemplate(AircraftSpecificTemplate)->GetComponent<VehicleSpecific>();
    plane->MaxSpeed = 400.0f;
}

void RegisterAircraftTemplates(engine::World& world) {
    // The parts come before the vehicles that look them up. Builders that need only the root are
    // passed as they are, while the vehicles' lambdas hold `world` by reference, so the world has
    // to outlive its registered builders.
    world.RegisterTemplate(HelicopterGunControllerTemplate,
                           BuildGunController<HelicopterGunController>);
    world.RegisterTemplate(AircraftGunControllerTemplate,
                           BuildGunController<AircraftGunController>);
    world.RegisterTemplate(HelicopterSpecificTemplate, BuildHelicopterSpecific);
    world.RegisterTemplate(HelicopterControllerTemplate, BuildHelicopterController);
    world.RegisterTemplate(TestHelicopter,
                           [&world](GameObject& root) { BuildHelicopter(root, world); });
    // The robot's form is the same builder with the last argument set, registered under its own
    // name so that both can exist side by side.
    world.RegisterTemplate(RobotHelicopterForm,
                           [&world](GameObject& root) { BuildHelicopter(root, world, true); });
    world.RegisterTemplate(AircraftSpecificTemplate, BuildAircraftSpecific);
    world.RegisterTemplate(AircraftControllerTemplate, BuildAircraftController);
    world.RegisterTemplate(TestPlane, [&world](GameObject& root) { BuildPlane(root, world); });
    world.RegisterTemplate(RobotPlaneForm,
                           [&world](GameObject& root) { BuildPlane(root, world, true); });
}

} // namespace content::scenes
