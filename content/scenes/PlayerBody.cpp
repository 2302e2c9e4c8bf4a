#include "content/scenes/PlayerBody.h"

#include "content/Layers.h"
#include "content/Masks.h"
#include "content/scenes/Audio.h"
#include "content/scenes/Friction.h"
#include "content/scenes/Robot.h"
#include "content/scenes/ShopRoom.h"
#include "content/scenes/UiBuilder.h"
#include "content/scenes/Vehicles.h"
#include "content/scenes/WeaponHud.h"
#include "content/scenes/Weapons.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/anim/Avatar.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/camera/CameraManager.h"
#include "game/characters/AnimationController.h"
#include "game/characters/CharacterSensor.h"
#include "game/characters/ClimbingSensors.h"
#include "game/characters/DontGoThroughThings.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInitializer.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PlayerSetuperHelper.h"
#include "game/characters/PlayerSurfaceSensor.h"
#include "game/characters/PowerShield.h"
#include "game/characters/Rope.h"
#include "game/characters/ShootinIKHandler.h"
#include "game/characters/StatBar.h"
#include "game/characters/StatsManager.h"
#include "game/characters/SuperKick.h"
#include "game/characters/TransformationButtonManager.h"
#include "game/characters/Transformer.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/StuffHelper.h"
#include "game/weapons/WeaponController.h"

#include <memory>
#include <string>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Player;

// The robot stands 1.8 m tall with its feet at the object's origin.
constexpr float kHeight = 1.8f;
constexpr float kRadius = 0.35f;
constexpr float kMass = 80.0f;
constexpr float kDrag = 0.2f;
// Where the player starts: the middle of the ground, facing +z along a clear street.
const Vector3 kStart(0.0f, 0.0f, 0.0f);

// What sets one robot apart from another: the vehicle it turns into, and the sizes of that
// form the change of form grows its collider and the shield to.
struct VehicleForm {
    const char* templateName;
    ::TransformerType type;
    Vector3 colliderSize;
    Vector3 colliderCenter;
    Vector3 shieldPosition;
    Vector3 shieldScale;
};

const VehicleForm kCarForm{RobotCarForm,       ::TransformerType::CrossCoupe,
                           {2.0f, 1.5f, 4.2f}, {0.0f, 0.75f, 0.0f},
                           {0.0f, 0.8f, 0.0f}, {3.0f, 2.4f, 5.0f}};
const VehicleForm kBallForm{RobotBallForm,
                            ::TransformerType::Ball,
                            {2.0f * BallRadius, 2.0f * BallRadius, 2.0f * BallRadius},
                            {0.0f, BallRadius, 0.0f},
                            {0.0f, BallRadius, 0.0f},
                            {2.0f, 2.0f, 2.0f}};

GameObject* Child(GameObject& parent, const char* name, const Vector3& localPosition = {}) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    child->transform()->SetLocalPosition(localPosition);
    return child;
}

std::shared_ptr<engine::AnimatorController> PlayerController() {
    const engine::TextAsset* asset = engine::Resources::LoadText("Animators/Player");
    if (asset == nullptr) {
        engine::Log::Error("Player: no text asset Animators/Player");
        return nullptr;
    }
    return engine::AnimatorControllerLoader::FromJson(asset->text);
}

engine::AudioSource* Source(GameObject& body) {
    auto* source = body.AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(1.0f);
    return source;
}

// Triggers of the body's own sensors sit on "Ignore Raycast", which no ground or shot mask
// holds, so that no ray stops at them.
engine::SphereCollider* SensorTrigger(GameObject& sensor, float radius) {
    sensor.SetLayer(layers::IgnoreRaycast);
    auto* trigger = sensor.AddComponent<engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(radius);
    return trigger;
}

void Sensors(GameObject& root, Player& body) {
    // A small trigger at the feet. Its ray starts 0.7 m up and finds ground up to 0.6 m below
    // the feet: a landing at 14 m/s moves 0.28 m a step, and the body reads the sensor of the
    // step before, so it is caught before the capsule digs into the ground.
    GameObject* surface = Child(root, "SurfaceSensor", {0.0f, 0.2f, 0.0f});
    SensorTrigger(*surface, 0.2f);
    auto* surfaceSensor = surface->AddComponent<Game::Character::PlayerSurfaceSensor>();
    surfaceSensor->player = &body;
    surfaceSensor->SurfaceLayerMask = masks::SurfaceLayerMask;
    surfaceSensor->TransformPositionOffset = Vector3(0.0f, 0.5f, 0.0f);
    surfaceSensor->CheckingRayLenght = 1.3f;

    GameObject* character = Child(root, "CharacterSensor", {0.0f, 1.0f, 0.0f});
    SensorTrigger(*character, 3.0f);
    body.CharacterSensor = character->AddComponent<Game::Character::CharacterSensor>();

    GameObject* climbing = Child(root, "ClimbingSensors");
    auto* sensors = climbing->AddComponent<Game::Character::ClimbingSensors>();
    sensors->TopPoint = Child(*climbing, "TopPoint", {0.0f, 1.6f, 0.0f})->transform();
    sensors->BottomPoint = Child(*climbing, "BottomPoint", {0.0f, 0.6f, 0.0f})->transform();
    sensors->playerTransform = root.transform();
    sensors->HookLayerMask = masks::HookLayerMask;
}

void Locomotion(AnimationController& animation, GameObject& model) {
    auto& settings = animation.advancedSettings;
    settings.GroundLayerMask = masks::GroundLayerMask;
    // A body caught above the ground comes down to it at 16 m/s, and follows slopes at four
    // times its walking speed.
    settings.groundStickyEffect = 4.0f;
    settings.zeroFrictionMaterial =
        Friction("ZeroFriction", 0.0f, engine::PhysicMaterialCombine::Minimum);
    settings.highFrictionMaterial =
        Friction("HighFriction", 1.0f, engine::PhysicMaterialCombine::Maximum);
    animation.CharacterModel = &model;
    animation.WallsLayerMask = masks::WallsLayerMask;
    animation.ObstaclesLayerMask = masks::WallsLayerMask;
    animation.DragLayerMask = masks::DragLayerMask;
    animation.DoNotShootThroughThisLayerMask = masks::DoNotShootThroughThisLayerMask;
}

// The shield (its collider and look come with it) and the rope's line, drawn in the body's
// space; the rope's material shows how far the shot has gone.
void Gear(GameObject& root, AnimationController& animation, const VehicleForm& form) {
    // The bubble takes the shots aimed at the body; as a trigger it never shoves the body it
    // rides on (queries still hit it).
    GameObject* shield = Child(root, "PowerShield", {0.0f, 1.0f, 0.0f});
    shield->SetLayer(layers::Character);
    shield->transform()->SetLocalScale(Vector3(2.4f, 2.4f, 2.4f));
    shield->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::Mesh::GetPrimitive(engine::PrimitiveType::Sphere));
    shield->AddComponent<engine::MeshRenderer>();
    auto* bubble = shield->AddComponent<engine::SphereCollider>();
    bubble->SetIsTrigger(true);
    auto* powerShield = shield->AddComponent<PowerShield>();
    powerShield->Faction = Game::Character::CharacterController::Faction::Player;
    powerShield->SetPosAndSCaleForRobot();
    powerShield->SetPosAndSCaleForVehicle(form.shieldPosition, form.shieldScale);

    // The kick's reach: a box in front of the body, clear of the ground, on a layer that no
    // ray looks for and that passes over the ground and the buildings.
    GameObject* kickObject = Child(root, "SuperKick", {0.0f, 1.1f, 1.0f});
    kickObject->SetLayer(layers::CollisionSensor);
    auto* reach = kickObject->AddComponent<engine::BoxCollider>();
    reach->SetIsTrigger(true);
    reach->SetSize(Vector3(1.5f, 1.8f, 2.0f));
    kickObject->AddComponent<Game::Character::SuperKick>();

    GameObject* ropeObject = Child(root, "Rope");
    auto* line = ropeObject->AddComponent<engine::LineRenderer>();
    line->SetUseWorldSpace(false);
    line->SetPositionCount(0);
    line->SetStartWidth(0.05f);
    line->SetEndWidth(0.05f);
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Diffuse"));
    material->SetFloat("_Progress", 0.0f);
    line->SetSharedMaterial(material);
    auto* rope = ropeObject->AddComponent<RopeNamespace::Rope>();
    rope->HookPlaceholder = root.transform()->Find(
        "Robot/metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R/HookPlaceholder");
    animation.rope = rope;
}

std::shared_ptr<engine::AnimatorController> TransformationController() {
    const engine::TextAsset* asset = engine::Resources::LoadText("Animators/Transformation");
    if (asset == nullptr) {
        engine::Log::Error("Player: no text asset Animators/Transformation");
        return nullptr;
    }
    return engine::AnimatorControllerLoader::FromJson(asset->text);
}

// The model that plays the change of form, the collider that grows with it and the pooled
// vehicle form. The model's animator has no avatar: the body takes the avatar of the first
// child animator that has one.
void Transformation(GameObject& root, Player& body, GameObject& robotModel, engine::World& world,
                    const VehicleForm& form) {
    auto* transformer = root.AddComponent<Transformer>();
    body.Transformer = transformer;
    transformer->isPlayer = true;
    transformer->robotModel = &robotModel;
    transformer->TransformerType = form.type;
    transformer->carPrefab = world.GetTemplate(form.templateName);
    transformer->SpaceCheckMask = masks::SpaceCheckMask;

    GameObject* model = Child(root, "TransformationModel");
    auto* animator = model->AddComponent<engine::Animator>();
    if (auto controller = TransformationController()) {
        animator->SetRuntimeAnimatorController(controller);
    }
    model->SetActive(false);
    transformer->transformationModel = model;

    // The size of the vehicle form's body.
    GameObject* colliderObject = Child(root, "TransformationCollider");
    colliderObject->SetLayer(layers::Character);
    auto* collider = colliderObject->AddComponent<engine::BoxCollider>();
    collider->SetSize(form.colliderSize);
    collider->SetCenter(form.colliderCenter);
    colliderObject->SetActive(false);
    transformer->transformationCollider = collider;
}

void PointCameraAt(engine::Transform& target) {
    GameObject* rig = GameObject::Find("GameCamera");
    engine::Transform* view = rig != nullptr ? rig->transform()->Find("CameraManager") : nullptr;
    auto* cameras =
        view != nullptr ? view->GetComponent<Game::Character::CameraManager>() : nullptr;
    // Set before the rig wakes, so that it follows the body from the first frame.
    if (cameras != nullptr) {
        cameras->CameraTarget = &target;
    }
}

// The whole robot on root: body, model, locomotion, sensors, gear and its change of form.
void BuildRobot(GameObject& robot, engine::World& world, const VehicleForm& form) {
    GameObject* root = &robot;
    root->SetTag("Player");
    root->SetLayer(layers::Character);

    auto* rigidbody = root->AddComponent<engine::Rigidbody>();
    rigidbody->SetMass(kMass);
    // Air drag: a tapped jump (10.5 to 11 m/s up) comes down below the 10 m/s at which a
    // landing hurts and knocks down; a charged jump, a long fall or a fling still does.
    rigidbody->SetDrag(kDrag);
    rigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                              engine::RigidbodyConstraints::FreezeRotationZ);
    // The first collider of the body: the controller takes it as its capsule.
    auto* capsule = root->AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(kHeight);
    capsule->SetRadius(kRadius);
    capsule->SetCenter({0.0f, kHeight * 0.5f, 0.0f});

    // The main animator gets the model's avatar at set-up (the first child animator that
    // has one).
    auto* animator = root->AddComponent<engine::Animator>();
    if (auto controller = PlayerController()) {
        animator->SetRuntimeAnimatorController(controller);
    }
    animator->SetApplyRootMotion(true);

    GameObject* model = Child(*root, "Robot");
    model->AddComponent<engine::Animator>()->SetAvatar(RobotAvatar());
    BuildRobotBones(*model);
    const std::shared_ptr<engine::Material> paint = BuildRobotBodyMeshes(*model);

    auto* body = root->AddComponent<Player>();
    body->Faction = Game::Character::CharacterController::Faction::Player;
    body->MainCollider = capsule;
    body->Ragdoll = world.GetTemplate("PlayerRagdoll");
    body->RagdollWakeUper = world.GetTemplate("RagdollWakeUper");
    body->rootModel = model;
    body->stats.upgradeValues = Game::Character::Stats::UpgradeList::Load("Data/UpgradeList");
    body->BlockedLayerMask = masks::BlockedLayerMask;
    body->collider = capsule;
    body->rigidbody = rigidbody;
    for (const char* clip : {"Footstep1", "Footstep2", "Footstep3", "Footstep4"}) {
        body->footsteps.push_back(audio::Clip(clip));
    }
    body->SwimSplashes = {audio::Clip("Splash1"), audio::Clip("Splash2")};
    body->FlySounds = {audio::Clip("FlyWind1"), audio::Clip("FlyWind2")};

    auto* animation = root->AddComponent<AnimationController>();
    Locomotion(*animation, *model);

    auto* setup = root->AddComponent<PlayerSetuperHelper>();
    auto* initializer = root->AddComponent<PlayerInitializer>();

    // The body finds its agent and switches it off; it only plans the walk to a car door.
    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->SetUpdatePosition(false);
    agent->SetUpdateRotation(false);
    agent->SetEnabled(false);
    body->agent = agent;

    body->AudioSource = Source(*root);
    engine::AudioSource* lowStamina = Source(*root);
    lowStamina->SetLoop(true);
    lowStamina->SetClip(audio::Clip("LowStamina1"));
    body->StaminaAduioSource = lowStamina;

    auto* aiming = root->AddComponent<ShootinIKHandler>();
    aiming->animationController = animation;
    auto* tunnelling = root->AddComponent<DontGoThroughThings>();
    tunnelling->layerMask = masks::GroundLayerMask;
    Transformation(*root, *body, *model, world, form);
    auto* holder = root->AddComponent<WeaponController>();
    PlayerWeaponSet(*root, *holder);
    LinkWeaponHud(*holder);
    auto* stuff = root->AddComponent<StuffHelper>();
    DressStuffHelper(*stuff, *model);
    stuff->PaintMaterial = paint;
    body->DummyInShop = AddShopDummy(*root, RobotDummyName);
    body->playerProfile = root->AddComponent<PlayerStoreProfile>();

    setup->PlayerScript = body;
    setup->WeaponController = holder;
    setup->AnimationController = animation;
    setup->Initializer = initializer;
    setup->CameraModeType = Game::Character::Modes::Modes::Type::ThirdPerson;
    initializer->PlayerAm = animation;
    initializer->PlayerWc = holder;
    initializer->PlayerStatus = body;

    Sensors(*root, *body);
    Gear(*root, *animation, form);
    initializer->WaterSensor = root->GetComponentInChildren<Game::Character::SurfaceSensor>(true);
}

} // namespace

void RegisterRobotCarForm(engine::World& world) {
    world.RegisterTemplate(RobotCarForm, [&world](GameObject& root) {
        BuildTunedCar(root, world, RobotCarFormTuning);
    });
}

void RegisterBallRobot(engine::World& world) {
    world.RegisterTemplate(BallRobot,
                           [&world](GameObject& root) { BuildRobot(root, world, kBallForm); });
}

GameObject* BuildPlayerBody(engine::Scene& scene) {
    GameObject* root = GameObject::Create(PlayerObject, scene);
    root->transform()->SetPosition(kStart);
    BuildRobot(*root, engine::World::Current(), kCarForm);
    PointCameraAt(*root->transform());
    return root;
}

void LinkPlayerHud(engine::Scene& scene, GameObject& root) {
    auto* body = root.GetComponent<Player>();
    auto* animation = root.GetComponent<AnimationController>();
    GameObject* hud = GameObject::Find("UI");
    if (body == nullptr || animation == nullptr || hud == nullptr) {
        engine::Log::Error("Player HUD: no body or no UI root");
        return;
    }
    const auto find = [&](const char* path) -> GameObject* {
        engine::Transform* found = hud->transform()->Find(path);
        if (found == nullptr) {
            engine::Log::Error(std::string("Player HUD: no ") + path);
            return nullptr;
        }
        return found->gameObject();
    };
    using Game::Character::Stats::StatBar;
    if (GameObject* bar = find("Canvas/Game/Main/HealthBar")) {
        body->Health->StatDisplay = bar->GetComponent<StatBar>();
    }
    if (GameObject* bar = find("Canvas/Game/Main/StaminaBar")) {
        body->stats.stamina.StatDisplay = bar->GetComponent<StatBar>();
    }

    // The jump charge: a bar that fills from the bottom while the jump is held.
    if (GameObject* main = find("Canvas/Game/Main")) {
        GameObject* charge =
            content::ui::Panel(scene, JumpPowerFiller, main, {-700.0f, 380.0f}, {40.0f, 120.0f});
        auto* image = charge->AddComponent<engine::ui::Image>();
        image->type = engine::ui::Image::Type::Filled;
        image->fillMethod = engine::ui::Image::FillMethod::Vertical;
        image->fillOrigin = static_cast<int>(engine::ui::Image::OriginVertical::Bottom);
        image->SetFillAmount(0.0f);
        image->SetRaycastTarget(false);
        animation->jumpPowerFiller = image;
    }

    constexpr const char* onFoot = "Canvas/Game/Controls/Character/OnGroundControls/";
    constexpr const char* flying = "Canvas/Game/Controls/Character/FlyControls/";
    const auto button = [&](const char* panel, const char* name) {
        return find((std::string(panel) + name).c_str());
    };
    animation->SprintButton = button(onFoot, "Sprint");
    if (auto* kick = root.GetComponentInChildren<Game::Character::SuperKick>(true)) {
        kick->SuperKickButton = button(onFoot, "SuperKick");
    }
    if (GameObject* bar = find("Canvas/Game/Main/ShieldBar")) {
        if (auto* shield = root.GetComponentInChildren<PowerShield>(true)) {
            shield->Health->StatDisplay = bar->GetComponent<StatBar>();
        }
    }
    animation->ShootRopeButtons = {button(onFoot, "ShootRope"), button(flying, "ShootRope")};
    animation->FlyInputs = {button(onFoot, "Fly"), button(flying, "Fly")};

    // The button's icon shows the robot; the transformer shows and hides the button itself.
    if (GameObject* transformation = button(onFoot, "Transformation")) {
        GameObject* icon = Child(*transformation, TransformationIcon);
        auto* image = icon->AddComponent<engine::ui::Image>();
        image->SetRaycastTarget(false);
        auto* buttons = transformation->AddComponent<TransformationButtonManager>();
        buttons->ButtonImage = image;
    }
}

} // namespace content::scenes
