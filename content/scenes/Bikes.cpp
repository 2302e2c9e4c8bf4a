/*
 * Builds the motorbike and the bicycle, registers them with their controllers as templates and
 * puts one of each into a scene. Both grow from the same frame, which makes the body, triggers,
 * wheels and points. The motorbike then adds damage, smoke and a separate piece with the rider's
 * seat and hands, while the bicycle carries its rider's bones and an animator on itself. The
 * builders look up other templates as they run, so BuildBikes, which calls them directly, belongs
 * after the registration.
 */
#include "content/scenes/Bikes.h"

#include "content/Layers.h"
#include "content/scenes/Audio.h"
#include "content/scenes/Robot.h"
#include "content/scenes/Vehicles.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/JointTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/World.h"
#include "game/camera/Modes.h"
#include "game/characters/VehicleStatus.h"
#include "game/characters/WaterSensor.h"
#include "game/driving/BikeAnimatorController.h"
#include "game/driving/BikeController.h"
#include "game/driving/MotorcycleController.h"
#include "game/vehicles/BikeTrigger.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/MotorcicleHandsPositionController.h"
#include "game/vehicles/MotorcycleSetup.h"
#include "game/vehicles/SimpleWheelController.h"
#include "game/vehicles/SteeringWheels.h"
#include "game/vehicles/VehicleSource.h"

#include <memory>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

// The position is relative to the root, since parenting with `false` gives up the child's world
// pose.
GameObject* Child(GameObject& root, const char* name, const Vector3& local) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(root.transform(), false);
    child->transform()->SetLocalPosition(local);
    return child;
}

engine::Transform* Point(GameObject& root, const char* name, const Vector3& local) {
    return Child(root, name, local)->transform();
}

// Turns an object into a zone that only notices overlaps: a trigger box pushes nothing away, and
// the layer keeps it out of ordinary raycasts.
void Trigger(GameObject& object, const Vector3& size, const Vector3& centre = Vector3::zero) {
    object.SetLayer(layers::IgnoreRaycast);
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(centre);
    box->SetIsTrigger(true);
}

// Two wheels on the centre line, the front one steered; the rear wheel's damping bounds its
// spin past the grip.
void BuildWheels(GameObject& root, DrivableVehicle& bike, float rearDamping) {
    GameObject* wheels = Child(root, "Wheels", Vector3::zero);
    auto* steering = root.AddComponent<SteeringWheels>();
    // The sign of z decides everything that differs between the wheels: positive is the front one,
    // which is steered, and negative the rear one, which is damped. The wheelbase is 1.5.
    for (const float z : {0.75f, -0.75f}) {
        GameObject* wheel =
            Child(*wheels, z > 0.0f ? "FrontWheel" : "RearWheel", {0.0f, BikeWheelRadius, z});
        // The centre is one radius above the root's origin, so a wheel drawn there just touches
        // height zero, the same level as the bottom of the parking box.
        wheel->SetLayer(layers::BigDynamic);
        auto* collider = wheel->AddComponent<engine::WheelCollider>();
        collider->SetRadius(BikeWheelRadius);
        collider->SetSuspensionDistance(0.3f);
        engine::JointSpring spring;
        spring.spring = 35000.0f;
        spring.damper = 6000.0f;
        spring.targetPosition = 0.5f;
        collider->SetSuspensionSpring(spring);
        collider->SetMass(15.0f);
        if (z < 0.0f) {
            // The motorbike passes 1.0 and the bicycle 2.0. The front wheel keeps the collider's
            // default.
            collider->SetWheelDampingRate(rearDamping);
        }
        Child(*wheel, "WheelModel", Vector3::zero);
        wheel->AddComponent<SimpleWheelController>()->IsBikeWheel = true;
        if (z > 0.0f) {
            steering->Wheels.emplace_back(collider);
        }
    }
    // A bike is built parked and stands on its substrate box, so the wheels start switched off.
    // They are disabled through their common parent, which lets one call bring both back.
    wheels->SetActive(false);
    bike.Wheels = wheels;
}

// The rider's arms swing with the handlebar; the spine and chest twist a little.
void BuildHands(GameObject& root, MotorcycleSpecific& piece) {
    auto* hands = root.AddComponent<MotorcicleHandsPositionController>();
    hands->SteeringWheel = piece.Helm;
    hands->MaxSteeringAngle = piece.HelmAngle;
    hands->ZeroSteeringAngle = 0.0f;
    // Both arms run through the same lines and are told apart by address: -1 stands for the left
    // and 1 for the right.
    for (auto* arm : {&hands->LeftArm, &hands->RightArm}) {
        const float side = arm == &hands->LeftArm ? -1.0f : 1.0f;
        // The side mirrors only the resting angle, while the turn shifts both arms the same way.
        // About z the left arm goes from -10 to -25 in a left turn and to 5 in a right one; the
        // right arm goes from 10 to -5 and to 25.
        arm->Upperarm.MiddleState.Set({60.0f, 0.0f, side * 10.0f});
        arm->Upperarm.TurnLeftState.Set({50.0f, 0.0f, side * 10.0f - 15.0f});
        arm->Upperarm.TurnRightState.Set({70.0f, 0.0f, side * 10.0f + 15.0f});
        arm->Forearm.MiddleState.Set({20.0f, 0.0f, 0.0f});
        // The forearm on the inner side of the turn bends to 35 and the outer one eases to 10,
        // from 20 when riding straight. The next line swaps the two for the other direction.
        arm->Forearm.TurnLeftState.Set({side < 0 ? 35.0f : 10.0f, 0.0f, 0.0f});
        arm->Forearm.TurnRightState.Set({side < 0 ? 10.0f : 35.0f, 0.0f, 0.0f});
    }
    // Only the middle angle changes between the zero and the largest pose, by 8 for the spine and
    // 6 for the chest. The forward bend of 10 and 5 stays.
    hands->spine.zeroSpinePosition = {10.0f, 0.0f, 0.0f};
    hands->spine.maxSpinePosition = {10.0f, 8.0f, 0.0f};
    hands->spine.zeroChestPosition = {5.0f, 0.0f, 0.0f};
    hands->spine.maxChestPosition = {5.0f, 6.0f, 0.0f};
    piece.HandsController = hands;
}

// The motorbike's piece: rider model, handlebar, front wheel point, the rider's seat and
// hands, the largest lean, the car's clips.
void BuildMotorbikeSpecific(GameObject& root) {
    // This piece is a template of its own, and BuildMotorbike stores a reference to its component.
    // Its positions are measured from the piece's root, so they match the bike only while the two
    // roots coincide.
    auto* piece = root.AddComponent<MotorcycleSpecific>();
    piece->Name = VehicleList::Motorcycle;
    piece->GetOutAnimationTime = 3.0f;
    piece->HelmAngle = 40.0f;
    piece->MaxLeanAngle = 35.0f;
    piece->DriverModel = Child(root, "DriverModel", Vector3::zero);
    piece->Helm = Point(root, "Helm", {0.0f, 1.0f, 0.55f});
    // The place of the front wheel in BuildWheels, repeated here. Move both together.
    piece->FrontWheelPoint = Point(root, "FrontWheelPoint", {0.0f, BikeWheelRadius, 0.75f});
    // The order of the names is the order of the gears, lowest first. A name missing from the
    // table of Audio.cpp would add a null entry rather than shorten the list.
    for (const char* clip :
         {"CarEngine1", "CarEngine2", "CarEngine3", "CarEngine4", "CarEngine5", "CarEngine6"}) {
        piece->EngineSounds.push_back(content::audio::Clip(clip));
    }
    piece->GearShiftSound = content::audio::Clip("CarGearShift1");
    piece->BrakeSound = content::audio::Clip("CarBrake1");
    // The seat is at the same spot as the frame's "DriverPosition", and the status position below
    // equals its "DriverStatPoint".
    GameObject* seat = Child(root, "DriverSkeleton", {0.0f, 0.7f, -0.1f});
    BuildRobotBones(*seat);
    piece->Skeleton = seat->transform();
    piece->PlayerDriverStatusPosition = {0.0f, 1.2f, -0.1f};
    piece->MaxHeight = 1.6f;
    piece->MaxWidth = 0.8f;
    piece->MaxLength = 2.0f;
    piece->HasRadio = false;
    // This comes last because the hands copy `Helm` and `HelmAngle` from the piece, which have to
    // be set by then.
    BuildHands(root, *piece);
}

// The frame both two-wheelers share: body, shell, source, water sensor, head trigger,
// substrate, wheels and points.
template <class Kind> Kind* BuildFrame(GameObject& root, float rearDamping) {
    root.SetLayer(layers::BigDynamic);
    auto* rigidbody = root.AddComponent<engine::Rigidbody>();
    rigidbody->SetMass(500.0f);
    rigidbody->SetDrag(0.02f);
    auto* shell = root.AddComponent<engine::BoxCollider>();
    // The shell spans 0.5 to 1.1 in height, so it hangs clear of the ground and leaves the contact
    // to the wheels or the substrate.
    shell->SetSize({0.35f, 0.6f, 1.7f});
    shell->SetCenter({0.0f, 0.8f, 0.0f});
    auto* bike = root.AddComponent<Kind>();

    GameObject* source = Child(root, "Source", Vector3::zero);
    // The zone reaches from the ground to 1.6 and is more than twice as wide as the shell, so a
    // person beside the bike is within it.
    Trigger(*source, {0.8f, 1.6f, 2.0f}, {0.0f, 0.8f, 0.0f});
    source->AddComponent<VehicleSource>();
    GameObject* water = Child(root, "WaterSensor", {0.0f, 0.6f, 0.0f});
    Trigger(*water, {0.3f, 0.3f, 0.3f});
    bike->WaterSensor = water->AddComponent<Game::Character::WaterSensor>();
    // The rider's head: whatever solid it touches throws the rider off.
    GameObject* head = Child(root, "BikeTrigger", {0.0f, 1.5f, -0.1f});
    Trigger(*head, {0.3f, 0.3f, 0.3f});
    bike->BikeTrigger = head->AddComponent<BikeTrigger>();
    // A bike is built without a rider, so the head zone starts disabled and has to be enabled for
    // a ride.
    bike->BikeTrigger->SetEnabled(false);

    // Parked, a flat box at the tyres' contact keeps the bike standing.
    GameObject* substrate = Child(root, "Substrate", Vector3::zero);
    substrate->SetLayer(layers::BigDynamic);
    auto* substrateBox = substrate->AddComponent<engine::BoxCollider>();
    // With a height of 0.1 and its centre at 0.05 the box rests on height zero. Its width of 0.8
    // against the shell's 0.35 is what stops a parked bike from falling over.
    substrateBox->SetSize({0.8f, 0.1f, 1.8f});
    substrateBox->SetCenter({0.0f, 0.05f, 0.0f});
    bike->VehicleSubstrateColider = substrate;
    BuildWheels(root, *bike, rearDamping);

    bike->CameraTarget = Point(root, "CameraTarget", {0.0f, 1.3f, 0.0f});
    bike->VehiclePoints.CenterOfMass =
        Point(root, "CenterOfMass", {0.0f, BikeWheelRadius + 0.3f, 0.0f});
    bike->VehiclePoints.DriverPosition = Point(root, "DriverPosition", {0.0f, 0.7f, -0.1f});
    bike->VehiclePoints.TrafficDriverPosition =
        Point(root, "TrafficDriverPosition", {0.0f, 0.7f, -0.1f});
    // Enter point 0 on the bike's right: the player walks to the near side, and with one side
    // blocked the exit leads to the other.
    bike->VehiclePoints.EnterFromPositions = {
        Point(root, "EnterPoint0", {0.9f, 0.0f, 0.0f}),
        Point(root, "EnterPoint1", {-0.9f, 0.0f, 0.0f}),
        Point(root, "EnterPoint2", {-1.5f, 0.0f, 0.3f}),
        Point(root, "EnterPoint3", {-0.9f, 0.0f, 0.8f}),
        Point(root, "EnterPoint4", {-1.2f, 0.0f, -0.6f}),
    };
    // To the left of the bike, beyond the first enter point on that side at -0.9, and a little
    // above the ground.
    bike->VehiclePoints.JumpOutPosition = Point(root, "JumpOutPoint", {-1.6f, 0.3f, 0.0f});
    bike->DriverStatPoint = Point(root, "DriverStatPoint", {0.0f, 1.2f, -0.1f});
    bike->ExitLeftMinDistance = 1.5f;
    bike->ExitRightMinDistance = 1.5f;
    return bike;
}

// A missing asset is logged and gives null, and the bicycle is then built without a controller on
// its animator.
std::shared_ptr<engine::AnimatorController> BicycleAnimator() {
    const engine::TextAsset* asset = engine::Resources::LoadText("Animators/Bicycle");
    if (asset == nullptr) {
        engine::Log::Error("Bikes: no text asset Animators/Bicycle");
        return nullptr;
    }
    return engine::AnimatorControllerLoader::FromJson(asset->text);
}

} // namespace

void BuildMotorbike(GameObject& root, engine::World& world) {
    auto* bike = BuildFrame<DrivableMotorcycle>(root, 1.0f);
    // The frame hands back only the bike, so the shell is looked up again. It is the one box on
    // the root itself, as the others sit on children; a second box on the root would make this
    // lookup ambiguous.
    auto* shell = root.GetComponent<engine::BoxCollider>();
    bike->Acceleration = 1.0f;
    bike->MaxSpeed = 160.0f;
    // The rider takes the bike's collision damage: a crash into a wall at 20 m/s costs 40,
    // not the whole health, and throws the rider off.
    bike->DamagePerSpeed = 2.0f;
    bike->VehicleControllerPrefab = world.GetTemplate(MotorbikeController);
    bike->VehicleSpecificPrefab =
        world.GetTemplate(MotorbikeSpecific)->GetComponent<VehicleSpecific>();

    GameObject* smokePoint = Child(root, "SmokePoint", {0.0f, 0.8f, 0.5f});
    // Smoke, wreck and explosion belong to the motorbike alone. They are added here and not in the
    // shared frame, so the bicycle goes without them.
    auto* status = Child(root, "VehicleStatus", Vector3::zero)->AddComponent<VehicleStatus>();
    status->MainCollider = shell;
    status->SmokePoint = smokePoint;
    status->CarSmokes = {
        {VehicleStatus::SmokeState::Low, world.GetTemplate(CarSmokeLow)},
        {VehicleStatus::SmokeState::Medium, world.GetTemplate(CarSmokeMedium)},
        {VehicleStatus::SmokeState::Critical, world.GetTemplate(CarSmokeCritical)},
    };
    status->DestroyReplace = world.GetTemplate(TestCarWreck);
    status->Explosion = world.GetTemplate(TestCarExplosion);
    status->ReplacementDestroyTime = 5.0f;
}

void BuildBicycle(GameObject& root, engine::World& world) {
    auto* bike = BuildFrame<DrivableBike>(root, 2.0f);
    bike->MaxSpeed = 35.0f;
    bike->DamagingFromCollision = false;
    // The rider's skeleton is moved onto this one, which the animator on the root moves.
    GameObject* seat = Child(root, "RiderSeat", {0.0f, -0.3f, -0.1f});
    // The bones are built under a temporary holder, and the "metarig" among them is then taken
    // out. Parenting with `true` keeps its world pose, so it stays 0.3 lower and 0.1 further back,
    // as the holder had it. The holder may be destroyed only after that, or the rig would go with
    // it.
    BuildRobotBones(*seat);
    engine::Transform* rig = seat->transform()->Find("metarig");
    rig->SetParent(root.transform(), true);
    engine::Object::DestroyImmediate(seat);
    bike->metarig = rig;
    // The animator is added once the rig hangs directly under the root, so paths in its clips
    // start at "metarig".
    auto* animator = root.AddComponent<engine::Animator>();
    if (auto controller = BicycleAnimator()) {
        animator->SetRuntimeAnimatorController(controller);
    }
    // Switched off at first, so the rig keeps its built pose until other code enables the
    // animator.
    animator->SetEnabled(false);
    bike->VehicleControllerPrefab = world.GetTemplate(BicycleController);
}

void RegisterBikeTemplates(engine::World& world) {
    world.RegisterTemplate(BicycleController, [](GameObject& root) {
        // The controller is added before the animator's helper, which therefore finds it on the
        // object when it is created.
        root.AddComponent<BikeController>();
        root.AddComponent<BikeAnimatorController>()->TimeToSit = 1.0f;
        root.GetComponent<BikeController>()->CameraModeType =
            static_cast<int>(Game::Character::Modes::Modes::Type::ThirdPersonVehicle);
        root.GetComponent<BikeController>()->ConfigName = "Bike";
    });
    // The lambda holds `world` by reference, so the world must outlive the registration. The
    // controllers' lambdas capture nothing, and the motorbike's one asks `Current()` for its
    // sparks.
    world.RegisterTemplate(Bicycle, [&world](GameObject& root) { BuildBicycle(root, world); });
    world.RegisterTemplate(MotorbikeController, [](GameObject& root) {
        auto* controller = root.AddComponent<MotorcycleController>();
        controller->ScratchParticles = engine::World::Current().GetTemplate(CarSparks);
        controller->CameraModeType =
            static_cast<int>(Game::Character::Modes::Modes::Type::ThirdPersonVehicle);
        controller->ConfigName = "Bike";
    });
    world.RegisterTemplate(MotorbikeSpecific, BuildMotorbikeSpecific);
    world.RegisterTemplate(Motorbike, [&world](GameObject& root) { BuildMotorbike(root, world); });
}

void BuildBikes(engine::Scene& scene) {
    // The template's name is used only as the object's name here: the builder runs directly on a
    // scene object, and no template copy is made. The two bikes stand 3 apart along x.
    GameObject* bike = GameObject::Create(Motorbike, scene);
    bike->transform()->SetPosition({-4.0f, 0.0f, 8.0f});
    BuildMotorbike(*bike, engine::World::Current());
    GameObject* bicycle = GameObject::Create(Bicycle, scene);
    bicycle->transform()->SetPosition({-7.0f, 0.0f, 8.0f});
    BuildBicycle(*bicycle, engine::World::Current());
}

} // namespace content::scenes
