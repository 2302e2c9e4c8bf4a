/*
 * Assembles the walking mechs from components: body, trigger volumes, mounting points and status
 * object, with controllers, guns and size data taken from the world's templates. BuildMech does
 * this for both kinds and serves the pooled templates as well as the one parked in the scene.
 * RegisterMechTemplates supplies the mech's own parts, while the smoke, explosion and weapon
 * templates come from elsewhere and must also be available when a mech is built. The bool spider
 * selects the controller and the size piece and is passed on to the animation driver; the rest is
 * the same for both.
 */
#include "content/scenes/Mechs.h"

#include "content/Layers.h"
#include "content/Masks.h"
#include "content/scenes/Audio.h"
#include "content/scenes/Vehicles.h"
#include "content/scenes/Weapons.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/camera/Modes.h"
#include "game/characters/VehicleStatus.h"
#include "game/characters/WaterSensor.h"
#include "game/driving/DrivableMech.h"
#include "game/driving/MechAnimationController.h"
#include "game/driving/MechController.h"
#include "game/driving/MechGunController.h"
#include "game/vehicles/VehicleSetup.h"
#include "game/vehicles/VehicleSource.h"
#include "game/weapons/RangeWeaponProjectile.h"
#include "game/weapons/RangedWeapon.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Mech::DrivableMech;

// Capsule, trigger box, size data and most heights derive from these two. The gun, enter and exit
// offsets are plain numbers and have to be checked by hand when the body changes.
constexpr float Radius = 1.2f;
constexpr float Height = 5.0f;
// The ground under the feet, not the mech's own shell on BigDynamic.
constexpr int MechGroundMask = masks::GroundLayerMask & ~masks::Bit(layers::BigDynamic);

// The parent is set before the position, so local counts from the parent's origin. The layer is
// left to the caller.
GameObject* Child(GameObject& root, const char* name, const Vector3& local) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(root.transform(), false);
    child->transform()->SetLocalPosition(local);
    return child;
}

engine::Transform* Point(GameObject& root, const char* name, const Vector3& local) {
    return Child(root, name, local)->transform();
}

// Reads the asset anew for each mech. Null means the asset is missing, and the caller then leaves
// the animator without a controller.
std::shared_ptr<engine::AnimatorController> MechAnimator() {
    const engine::TextAsset* asset = engine::Resources::LoadText("Animators/Mech");
    if (asset == nullptr) {
        engine::Log::Error("Mechs: no text asset Animators/Mech");
        return nullptr;
    }
    return engine::AnimatorControllerLoader::FromJson(asset->text);
}

// Gives the size data as a box around the capsule: 2.4 long, 2.4 wide and 5 high.
void BuildPiece(GameObject& root, VehicleList name) {
    auto* specific = root.AddComponent<VehicleSpecific>();
    specific->Name = name;
    specific->HasRadio = false;
    specific->MaxLength = Radius * 2.0f;
    specific->MaxWidth = Radius * 2.0f;
    specific->MaxHeight = Height;
}

// A template because the same fields are set on two controller classes. It returns nothing, so a
// caller with more to set fetches the component from the root afterwards.
template <class Controller> void BuildController(GameObject& root, const char* config) {
    auto* controller = root.AddComponent<Controller>();
    controller->CameraModeType =
        static_cast<int>(Game::Character::Modes::Modes::Type::ThirdPersonBig);
    controller->ConfigName = config;
    controller->GroundMask = MechGroundMask;
    auto* steps = root.AddComponent<engine::AudioSource>();
    steps->SetPlayOnAwake(false);
    // A blend of 1 makes the sound fully positional, so it fades with distance from the mech.
    steps->SetSpatialBlend(1.0f);
    controller->EngineAudioSource = steps;
    controller->FootStepsClip = audio::Clip("MechFootsteps1");
    controller->IdleClip = audio::Clip("MechIdle1");
    controller->StadUp = audio::Clip("MechStandUp1");
    controller->SitDown = audio::Clip("MechSitDown1");
}

} // namespace

// Expects a bare root. Several templates are dereferenced as soon as they are looked up, so the
// specific and gun controller templates must already be registered in this world.
void BuildMech(GameObject& root, engine::World& world, bool spider) {
    root.SetLayer(layers::BigDynamic);
    auto* rigidbody = root.AddComponent<engine::Rigidbody>();
    rigidbody->SetMass(5000.0f);
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(Radius);
    capsule->SetHeight(Height);
    // Half the height up, at 2.5, the capsule's lower end meets the root's origin. The root's
    // position is therefore where the feet stand.
    capsule->SetCenter({0.0f, Height * 0.5f, 0.0f});
    // The animator moves the body, and only on its own object: it sits on the root. Off
    // while parked; standing up switches it on.
    auto* animator = root.AddComponent<engine::Animator>();
    // Without a controller the mech is still built in full; it just has no animation to move it.
    if (auto controller = MechAnimator()) {
        animator->SetRuntimeAnimatorController(controller);
    }
    animator->SetApplyRootMotion(true);
    animator->SetEnabled(false);
    auto* mech = root.AddComponent<DrivableMech>();
    auto* driver = root.AddComponent<MechAnimationController>();
    driver->isSpider = spider;
    driver->groundLayerMask = MechGroundMask;
    mech->AnimationController = driver;
    mech->mainCollider = capsule;

    GameObject* source = Child(root, "Source", Vector3::zero);
    source->SetLayer(layers::IgnoreRaycast);
    auto* sourceBox = source->AddComponent<engine::BoxCollider>();
    // 3.0 wide against the capsule's 2.4, so the box reaches 0.3 past the body on each side, and
    // from 0.1 below the feet to 0.1 above the head. As a trigger it blocks nothing, and its layer
    // keeps default raycasts from hitting it.
    sourceBox->SetSize({Radius * 2.5f, Height + 0.2f, Radius * 2.5f});
    sourceBox->SetCenter({0.0f, Height * 0.5f, 0.0f});
    sourceBox->SetIsTrigger(true);
    source->AddComponent<VehicleSource>();

    GameObject* water = Child(root, "WaterSensor", {0.0f, 1.0f, 0.0f});
    water->SetLayer(layers::IgnoreRaycast);
    auto* waterBox = water->AddComponent<engine::BoxCollider>();
    // Centred 1 m up and 0.5 high, the sensor covers 0.75 to 1.25 above the feet, so water
    // shallower than 0.75 does not reach it.
    waterBox->SetSize({0.5f, 0.5f, 0.5f});
    waterBox->SetIsTrigger(true);
    mech->WaterSensor = water->AddComponent<Game::Character::WaterSensor>();

    // The upper part the spider turns with the view, carrying the guns.
    GameObject* upper = Child(root, "Upper", {0.0f, Height * 0.7f, 0.0f});
    mech->rotatedPart = upper;
    // Children of the upper part, so they turn with it. At 1.0 to the side and 0.8 forward each is
    // about 1.28 from the axis, just outside the 1.2 radius.
    mech->LasergunPoint1 = Child(*upper, "LasergunPoint1", {-1.0f, 0.3f, 0.8f});
    mech->LasergunPoint2 = Child(*upper, "LasergunPoint2", {1.0f, 0.3f, 0.8f});
    // The launcher's 0.2 and its point's 1.2 add up to 1.4 in front of the axis, 0.2 clear of the
    // capsule; a smaller offset could start the rocket inside the body.
    GameObject* launcher = Child(*upper, "Launcher", {0.0f, 0.8f, 0.2f});
    // Outside the body's capsule: a rocket meets what it starts in.
    mech->LauncherPoint1 = Child(*launcher, "LauncherPoint1", {0.0f, 0.0f, 1.2f});
    mech->mainTarget = Child(root, "MainTarget", {0.0f, Height * 0.6f, 0.0f});
    mech->fixCameraTarget = Point(root, "FixCameraTarget", {0.0f, Height, 0.0f});

    mech->MaxSpeed = 10.0f;
    mech->CameraTarget = Point(root, "CameraTarget", {0.0f, Height, 0.0f});
    // At 2 m this lies below the capsule's middle at 2.5.
    mech->VehiclePoints.CenterOfMass = Point(root, "CenterOfMass", {0.0f, Height * 0.4f, 0.0f});
    mech->VehiclePoints.DriverPosition = Point(root, "DriverPosition", {0.0f, Height * 0.7f, 0.0f});
    mech->VehiclePoints.TrafficDriverPosition =
        Point(root, "TrafficDriverPosition", {0.0f, Height * 0.7f, 0.0f});
    // All five are at foot level and at least 2 m out sideways, beyond both the capsule at 1.2 and
    // the trigger box at 1.5, so nobody is sent to a spot inside the body. Four are on the left
    // and one on the right.
    mech->VehiclePoints.EnterFromPositions = {
        Point(root, "EnterPoint0", {-2.0f, 0.0f, 0.0f}),
        Point(root, "EnterPoint1", {2.0f, 0.0f, 0.0f}),
        Point(root, "EnterPoint2", {-2.6f, 0.0f, 0.3f}),
        Point(root, "EnterPoint3", {-2.0f, 0.0f, 1.0f}),
        Point(root, "EnterPoint4", {-2.2f, 0.0f, -0.8f}),
    };
    mech->VehiclePoints.JumpOutPosition = Point(root, "JumpOutPoint", {-2.6f, 0.3f, 0.0f});
    // The controller field takes the whole template object, while the two after it take a
    // component on theirs.
    mech->VehicleControllerPrefab =
        world.GetTemplate(spider ? SpiderControllerTemplate : BigfootControllerTemplate);
    mech->VehicleSpecificPrefab =
        world.GetTemplate(spider ? SpiderSpecificTemplate : BigfootSpecificTemplate)
            ->GetComponent<VehicleSpecific>();
    mech->GunControllerPrefab =
        world.GetTemplate(MechGunControllerTemplate)->GetComponent<MechGunController>();
    mech->ExitLeftMinDistance = 2.0f;
    mech->ExitRightMinDistance = 2.0f;

    GameObject* smokePoint = Child(root, "SmokePoint", {0.0f, Height * 0.8f, 0.0f});
    GameObject* health = Child(root, "VehicleStatus", Vector3::zero);
    auto* status = health->AddComponent<VehicleStatus>();
    // The same capsule that DrivableMech has as its mainCollider, so both refer to one body.
    status->MainCollider = capsule;
    status->SmokePoint = smokePoint;
    status->CarSmokes = {
        {VehicleStatus::SmokeState::Low, world.GetTemplate(CarSmokeLow)},
        {VehicleStatus::SmokeState::Medium, world.GetTemplate(CarSmokeMedium)},
        {VehicleStatus::SmokeState::Critical, world.GetTemplate(CarSmokeCritical)},
    };
    status->Explosion = world.GetTemplate(TestCarExplosion);
    status->ReplacementDestroyTime = 5.0f;
}

// Registers the controllers, guns and size pieces ahead of the two mechs whose builders look them
// up by name.
void RegisterMechTemplates(engine::World& world) {
    world.RegisterTemplate(BigfootControllerTemplate, [](GameObject& root) {
        BuildController<TolvaGames::Mech::MechBigfootController>(root, "BigFoot");
        // Only the big-foot has turning sounds, so they are added here and not in the shared
        // builder.
        auto* bigfoot = root.GetComponent<TolvaGames::Mech::MechBigfootController>();
        bigfoot->toSideRotation = audio::Clip("MechSideTurn1");
        bigfoot->toBackRotation = audio::Clip("MechBackTurn1");
    });
    world.RegisterTemplate(SpiderControllerTemplate, [](GameObject& root) {
        BuildController<TolvaGames::Mech::MechSpiderController>(root, "MechSpider");
    });
    // The guns face the mech's front, so every direction stays permitted.
    world.RegisterTemplate(MechGunControllerTemplate, [](GameObject& root) {
        auto* guns = root.AddComponent<MechGunController>();
        // The weapon templates are looked up when this builder runs, in the world current at that
        // moment, and both must carry the component asked for.
        engine::World& current = engine::World::Current();
        guns->RangedWeaponPrefab =
            current.GetTemplate(MechLaserTemplate)->GetComponent<RangedWeapon>();
        guns->LauncherPrefab =
            current.GetTemplate(MechLauncherTemplate)->GetComponent<RangeWeaponProjectile>();
        auto* source = root.AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        guns->audioSource = source;
    });
    world.RegisterTemplate(BigfootSpecificTemplate,
                           [](GameObject& root) { BuildPiece(root, VehicleList::Bigfoot); });
    world.RegisterTemplate(SpiderSpecificTemplate,
                           [](GameObject& root) { BuildPiece(root, VehicleList::Spider); });
    // This builder and the spider's hold the world by reference, so the world must outlive them.
    world.RegisterTemplate(BigfootTemplate,
                           [&world](GameObject& root) { BuildMech(root, world, false); });
    world.RegisterTemplate(SpiderTemplate,
                           [&world](GameObject& root) { BuildMech(root, world, true); });
}

void BuildMechs(engine::Scene& scene) {
    // On the open ground south of the start, facing along +z.
    GameObject* bigfoot = GameObject::Create(BigfootTemplate, scene);
    // Placed before it is built, so the body and its animator are created at the final spot. With
    // the origin at the feet, y = 0 stands it on ground at height 0.
    bigfoot->transform()->SetPosition({25.0f, 0.0f, -35.0f});
    BuildMech(*bigfoot, engine::World::Current(), false);
}

} // namespace content::scenes
