/*
 * Registers the templates that humanoid characters are put together from: brains, weapon kits, a
 * ragdoll and the characters themselves, along with a police helicopter and its pilot.
 * BuildHumanoidNpc does the shared work for characters, and thin wrappers choose faction,
 * temperament, health, voice and kit; BuildCombatBrain does the same for the fighting brains. A
 * character does not contain its brains, kit or ragdoll but points at their templates, found by
 * name in the world. The brain lookups are used without a null test, so those templates must be
 * registered whenever a character is built. Kits, in contrast, hold real copies of the weapon
 * templates.
 */
#include "content/scenes/NpcTemplates.h"

#include "content/Layers.h"
#include "content/Masks.h"
#include "content/scenes/Aircraft.h"
#include "content/scenes/Audio.h"
#include "content/scenes/Explosions.h"
#include "content/scenes/Friction.h"
#include "content/scenes/Robot.h"
#include "content/scenes/Weapons.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "game/ai/BossSmartHumanoidController.h"
#include "game/ai/HelicopterPolice.h"
#include "game/ai/NPCSensor.h"
#include "game/ai/PedestrianHumanoidController.h"
#include "game/ai/SimpleHumanoidController.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/RagdollStatus.h"
#include "game/core/Faction.h"
#include "game/npc/BossNPC.h"
#include "game/npc/DummyNPCSensor.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/SmartHumanoidAnimationController.h"
#include "game/npc/SmartHumanoidCollisionTrigger.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/npc/SmartHumanoidWeaponController.h"
#include "game/npc/TalkingObject.h"
#include "game/npc/WeaponForSmartHumanoidNPC.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/weapons/RangeWeaponProjectile.h"
#include "game/weapons/RangedWeapon.h"

#include "game/npc/NPCLinks.h"
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace content::scenes {

namespace {

using engine::GameObject;

// The sensor hung on a ragdoll's chest: a trigger no ray stops at, left alone by the get-up.
void BuildChestSensor(GameObject& root) {
    root.SetLayer(layers::IgnoreRaycast);
    root.SetTag("Untweakable");
    auto* sphere = root.AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(0.3f);
}

// The robot's ragdoll bones with the health on the root and a disabled animator that the
// get-up fills with its clips.
void BuildNpcRagdoll(GameObject& root) {
    BuildHumanRagdollBones(root);
    auto* status = root.AddComponent<RagdollStatus>();
    // The chest sensor is linked as a template; no copy of it is made here.
    status->BoneSource = engine::World::Current().GetTemplate(ChestSensorTemplate);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetAvatar(NpcAvatar());
    // An enabled animator would write its pose over the bones while physics is moving them. It has
    // the same avatar as the living NPC, so clips fit both.
    animator->SetEnabled(false);
}

// A disabled animator below a brain that only carries the controller asset the brain puts
// into its NPC's animator.
engine::Animator* ControllerCarrier(GameObject& brain, const char* asset) {
    GameObject* carrier = GameObject::Create("Controller", *brain.scene());
    carrier->transform()->SetParent(brain.transform(), false);
    auto* animator = carrier->AddComponent<engine::Animator>();
    animator->SetEnabled(false);
    // Each call parses the asset again, so each brain template has a controller of its own. When
    // the asset is missing, the error names it and the carrier comes back without a controller,
    // and the brain is still built.
    if (const engine::TextAsset* text = engine::Resources::LoadText(asset)) {
        animator->SetRuntimeAnimatorController(
            engine::AnimatorControllerLoader::FromJson(text->text));
    } else {
        engine::Log::Error(std::string("NPC brain: no text asset ") + asset);
    }
    return animator;
}

// The quiet brain's front sensor, clear of the NPC's own capsule and of the ground.
DummyNPCSensor* FrontSensor(GameObject& brain) {
    GameObject* front = GameObject::Create("Front", *brain.scene());
    front->SetLayer(layers::IgnoreRaycast);
    front->transform()->SetParent(brain.transform(), false);
    front->transform()->SetLocalPosition({0.0f, 1.0f, 0.8f});
    auto* box = front->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    // Centred 0.8 ahead and 0.6 deep, the box covers z 0.5 to 1.1, which leaves 0.2 to the NPC's
    // capsule of radius 0.3. In height it covers 0.5 to 1.5, half a unit off the ground.
    box->SetSize({0.6f, 1.0f, 0.6f});
    return front->AddComponent<DummyNPCSensor>();
}

// The root needs no body here: the brain component, a controller carrier and a front sensor make
// up the whole template.
void BuildSimpleBrain(GameObject& root) {
    auto* brain = root.AddComponent<SimpleHumanoidController>();
    brain->StoppingDistance = 1.0f;
    brain->RotateSpeed = 1.0f;
    brain->AnimatorWithController = ControllerCarrier(root, QuietAnimator);
    brain->ObstacleSensor = FrontSensor(root);
}

// Uses the same values as BuildSimpleBrain on another component class. A change meant for both
// quiet brains has to be made twice.
void BuildPedestrianBrain(GameObject& root) {
    auto* brain = root.AddComponent<PedestrianHumanoidController>();
    brain->StoppingDistance = 1.0f;
    brain->RotateSpeed = 1.0f;
    brain->AnimatorWithController = ControllerCarrier(root, QuietAnimator);
    brain->ObstacleSensor = FrontSensor(root);
}

// A trigger child of the combat brain on layer 2, clear of the NPC's own capsule.
GameObject* BrainTrigger(GameObject& brain, const char* name, const engine::Vector3& at) {
    GameObject* child = GameObject::Create(name, *brain.scene());
    child->SetLayer(layers::IgnoreRaycast);
    child->transform()->SetParent(brain.transform(), false);
    child->transform()->SetLocalPosition(at);
    return child;
}

// Shared by the smart and the boss brain. Brain must offer the fields filled below and be accepted
// by NPCSensor and SmartHumanoidCollisionTrigger as their controller. The typed pointer is
// returned so that a caller can add settings of its own.
template <class Brain> Brain* BuildCombatBrain(GameObject& root) {
    auto* brain = root.AddComponent<Brain>();
    brain->AnimatorWithController = ControllerCarrier(root, CombatAnimator);
    auto* driver = root.AddComponent<SmartHumanoidAnimationController>();
    driver->GroundLayerMask = masks::GroundLayerMask;
    driver->GroundStickyEffect = 1.0f;
    driver->GravityMultiplier = 2.0f;
    // The combine modes make the result independent of the floor: with Minimum, 0 wins over
    // whatever friction the ground has, and with Maximum the contact never has less than 1.
    driver->ZeroFrictionMaterial =
        Friction("ZeroFriction", 0.0f, engine::PhysicMaterialCombine::Minimum);
    driver->HighFrictionMaterial =
        Friction("HighFriction", 1.0f, engine::PhysicMaterialCombine::Maximum);
    driver->LookAtWeights = {1.0f, 0.3f, 1.0f, 0.0f, 0.5f};
    // Humanoids do not smash: no blast template.
    brain->AnimationController = driver;
    brain->WeaponController = root.AddComponent<SmartHumanoidWeaponController>();
    auto* weaponAudio = root.AddComponent<engine::AudioSource>();
    // The source plays on request and not on creation. A spatial blend of 1 makes it fully
    // positional, so it fades with distance.
    weaponAudio->SetPlayOnAwake(false);
    weaponAudio->SetSpatialBlend(1.0f);
    brain->WeaponController->WeaponAudio = weaponAudio;
    // It plans the paths only: the animator's root motion moves the NPC.
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    // Radius and height repeat the NPC's capsule in BuildHumanoidNpc, 0.3 and 1.8. Keep them
    // equal, or the paths are planned for a body of another size.
    agent->SetRadius(0.3f);
    agent->SetHeight(1.8f);
    agent->SetSpeed(3.5f);
    agent->SetUpdatePosition(false);
    agent->SetUpdateRotation(false);
    // The agent starts disabled, so whatever puts the brain to use has to enable it first.
    agent->SetEnabled(false);
    brain->NavMeshAgent = agent;

    GameObject* sight = BrainTrigger(root, "Sight", engine::Vector3::zero);
    auto* sphere = sight->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    // The radius equals the longest fire distance that BuildKit sets, 25 for the minigun.
    sphere->SetRadius(25.0f);
    sphere->SetEnabled(false);
    sight->AddComponent<NPCSensor>()->SmartNpcController = brain;
    // The sensor reports to the brain, and the brain holds the sphere itself, which starts
    // disabled and can be switched on through this field.
    brain->AutoAimTrigger = sphere;

    using Side = SmartHumanoidCollisionTrigger::HumanoidSensorType;
    // Each box is centred 0.6 from the axis and is 0.5 wide, so it covers 0.35 to 0.85 and clears
    // the capsule of radius 0.3 by 0.05. The front box ends at x 0.25 and the side boxes begin at
    // 0.35, so they do not overlap. There is no box behind the NPC.
    const std::pair<const char*, std::pair<Side, engine::Vector3>> sides[] = {
        {"Front", {Side::Front, {0.0f, 1.0f, 0.6f}}},
        {"Right", {Side::Right, {0.6f, 1.0f, 0.0f}}},
        {"Left", {Side::Left, {-0.6f, 1.0f, 0.0f}}}};
    for (const auto& [name, side] : sides) {
        GameObject* box = BrainTrigger(root, name, side.second);
        auto* collider = box->AddComponent<engine::BoxCollider>();
        collider->SetIsTrigger(true);
        collider->SetSize({0.5f, 1.0f, 0.5f});
        auto* trigger = box->AddComponent<SmartHumanoidCollisionTrigger>();
        // The three triggers share one brain, and this value tells it which side was touched.
        trigger->SensorType = side.first;
        trigger->HumanoidController = brain;
    }
    return brain;
}

void BuildSmartBrain(GameObject& root) {
    BuildCombatBrain<SmartHumanoidController>(root);
}

// The humanoid boss's brain: the combat brain hunting the player, smashing up close.
void BuildBossBrain(GameObject& root) {
    auto* brain = BuildCombatBrain<BossSmartHumanoidController>(root);
    brain->DistancePursuit = 100.0f;
    // Has to follow BuildCombatBrain, which creates the animation controller. The blast is linked
    // as a template, not copied.
    brain->AnimationController->SmashPrefab =
        engine::World::Current().GetTemplate(SmashExplosionTemplate);
    root.SetTag("Boss");
}

// A weapon kit: copies of the weapon templates under the right-hand placeholder. NPC guns keep
// their own reserve of three cartridges.
void BuildKit(GameObject& root, std::initializer_list<const char*> rightHand) {
    auto* kit = root.AddComponent<WeaponForSmartHumanoidNPC>();
    const auto placeholder = [&root](const char* name) {
        GameObject* hand = GameObject::Create(name, *root.scene());
        hand->transform()->SetParent(root.transform(), false);
        return hand;
    };
    // Both placeholders are created, but the list fills the right hand and the left one stays
    // empty.
    kit->RightHandWeaponPlaceholder = placeholder("RightHandWeaponPlaceholder");
    kit->LeftHandWeaponPlaceholder = placeholder("LeftHandWeaponPlaceholder");
    engine::World& world = engine::World::Current();
    // The order of the names becomes the order of the weapons under the placeholder. A name
    // without a template is logged and skipped, and those after it move up one place.
    for (const char* name : rightHand) {
        GameObject* weaponTemplate = world.GetTemplate(name);
        if (weaponTemplate == nullptr) {
            engine::Log::Error(std::string("Kit '") + root.name() + "': no weapon '" + name + "'");
            continue;
        }
        GameObject* weapon =
            world.Instantiate(*weaponTemplate, kit->RightHandWeaponPlaceholder->transform());
        weapon->SetName(name);
        // Weapons without a RangedWeapon component keep the values of their template. For the fire
        // distance the name is wrapped in a std::string so that the text is compared and not the
        // pointers.
        if (auto* gun = weapon->GetComponent<RangedWeapon>()) {
            // The reserve is counted in rounds and follows the capacity copied from the template:
            // a cartridge of 20 gives 60.
            gun->AmmoOutOfCartridgeCount = 3 * gun->AmmoCartridgeCapacity;
            // The heavy guns reach further.
            gun->RangedFireDistanceNPC = std::string(name) == MinigunTemplate ? 25.0f : 15.0f;
        }
    }
}

void BuildHelicopterPilot(GameObject& root) {
    auto* pilot = root.AddComponent<HelicopterPolice>();
    engine::World& world = engine::World::Current();
    // The pilot refers to the weapon components on the templates and makes no copies here. A
    // template that is not registered leaves its field as it was.
    if (GameObject* minigun = world.GetTemplate(VehicleMinigunTemplate)) {
        pilot->MinigunPrefab = minigun->GetComponent<RangedWeapon>();
    }
    if (GameObject* launcher = world.GetTemplate(VehicleLauncherTemplate)) {
        pilot->LauncherPrefab = launcher->GetComponent<RangeWeaponProjectile>();
    }
    pilot->GroundLayerMask = masks::PilotGroundLayerMask;
    auto* source = root.AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(1.0f);
    pilot->AudioSource = source;
}

// The police helicopter: the helicopter with a third launch point under the nose and its pilot
// under the root, started by whoever puts the helicopter in the air.
void BuildPoliceHelicopter(GameObject& root) {
    engine::World& world = engine::World::Current();
    // Has to run first: it provides the DrivableHelicopter whose list of launch points is extended
    // below.
    BuildHelicopter(root, world);
    auto* helicopter = root.GetComponent<DrivableHelicopter>();
    GameObject* third = GameObject::Create("RocketsPoint", *root.scene());
    third->transform()->SetParent(root.transform(), false);
    third->transform()->SetLocalPosition({0.0f, -1.0f, 5.3f});
    // Added at the end of the list, so the points already there keep their indices.
    helicopter->RocketsPoints.push_back(third);
    if (GameObject* pilot = world.GetTemplate(HelicopterPilotTemplate)) {
        // Unlike the brains of a walking NPC, the pilot is a real copy and becomes a child of the
        // helicopter.
        GameObject* copy = world.Instantiate(*pilot, root.transform());
        copy->SetName("Pilot");
    }
}

using Faction = Game::Character::CharacterController::Faction;
using PhraseType = TalkingObject::PhraseType;

// One phrase kind of a voice: its clips from the clip table and the chance to voice one.
TalkingObject::Phrase Phrase(PhraseType type, std::initializer_list<const char*> clips,
                             float chance) {
    TalkingObject::Phrase phrase;
    phrase.Type = type;
    for (const char* clip : clips) {
        phrase.Clips.push_back(audio::Clip(clip));
    }
    // The chance is a fraction of 1, so 0.5 means about every second time.
    phrase.ChanceToProc = chance;
    return phrase;
}

// A humanoid NPC: the body, the model, the brain links, the health and the voice.
template <class Root = HumanoidNPC>
Root* BuildHumanoidNpc(GameObject& root, Faction faction, ActionType temperament, float health,
                       std::vector<TalkingObject::Phrase> phrases, const char* kit) {
    // Root is the NPC class placed on the object: HumanoidNPC by default, BossNPC for the boss.
    // The phrases are taken by value so that they can be moved into the voice below.
    engine::World& world = engine::World::Current();
    root.SetLayer(layers::Character);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(70.0f);
    // With x and z frozen the body cannot tip over and turns about its upright axis alone.
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                         engine::RigidbodyConstraints::FreezeRotationZ);
    // A resting body that sleeps would stop reporting its contacts.
    body->SetSleepThreshold(0.0f);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetAvatar(NpcAvatar());
    // The clips move the body. This goes with the combat brain's agent, which has its own position
    // and rotation updates turned off; without root motion that NPC would plan paths and stay
    // where it is.
    animator->SetApplyRootMotion(true);

    GameObject* model = GameObject::Create("Model", *root.scene());
    model->transform()->SetParent(root.transform(), false);
    model->SetLayer(layers::Character);
    // The collider sits on the model while the rigidbody is on the root, and physics counts it as
    // part of that body. A centre at 0.9, half the height of 1.8, puts its lower end at y 0, so
    // the root lies at the feet.
    auto* capsule = model->AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.3f);
    capsule->SetCenter({0.0f, 0.9f, 0.0f});
    // The bones have to exist before the hand, head and hip links further down are looked up by
    // path.
    BuildRobotBones(*model);

    auto* npc = root.AddComponent<Root>();
    npc->NPCRigidbody = body;
    npc->NPCAnimator = animator;
    // These entries point at the brain templates, which all NPCs share, so a change to one brain
    // template reaches each kind that names it.
    npc->Controllers = {
        {BaseNPC::NPCControllerType::Simple,
         world.GetTemplate(SimpleBrainTemplate)->GetComponent<SimpleHumanoidController>()},
        {BaseNPC::NPCControllerType::Pedestrian,
         world.GetTemplate(PedestrianBrainTemplate)->GetComponent<PedestrianHumanoidController>()},
        {BaseNPC::NPCControllerType::Smart,
         world.GetTemplate(SmartBrainTemplate)->GetComponent<SmartHumanoidController>()},
    };
    // This type must be a key of Controllers. The boss replaces that table later and therefore
    // lists Simple again.
    npc->QuietControllerType = BaseNPC::NPCControllerType::Simple;
    npc->RootModel = model;
    npc->SpecificNpcLinks = root.AddComponent<SpecificNPCLinks>();
    npc->SpecificNpcLinks->SmartActionType = temperament;
    npc->SpecificNpcLinks->SmartSprintTime = 2.0f;
    // The kit is optional: an unknown name leaves UsingWeapons as it was.
    if (GameObject* kitTemplate = world.GetTemplate(kit)) {
        npc->SpecificNpcLinks->UsingWeapons =
            kitTemplate->GetComponent<WeaponForSmartHumanoidNPC>();
    }
    npc->SpecificNpcLinks->ModelColliders = {capsule};
    // Follows a path of child names separated by slashes below the model. A path that does not
    // match gives null, so renaming a bone in BuildRobotBones empties the link without an error.
    const auto bone = [model](const char* path) -> GameObject* {
        engine::Transform* found = model->transform()->Find(path);
        return found != nullptr ? found->gameObject() : nullptr;
    };
    npc->SpecificNpcLinks->Hips = bone("metarig/hips");
    npc->SpecificNpcLinks->Head = bone("metarig/hips/spine/chest/neck/head");
    npc->SpecificNpcLinks->LeftHand =
        bone("metarig/hips/spine/chest/shoulder.L/upper_arm.L/forearm.L/hand.L");
    npc->SpecificNpcLinks->RightHand =
        bone("metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R");

    auto* source = root.AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(1.0f);
    auto* voice = root.AddComponent<TalkingObject>();
    voice->Phrases = std::move(phrases);
    npc->NPCPhrases = voice;

    auto* status = root.AddComponent<HumanoidStatusNPC>();
    status->Faction = faction;
    // Max and Current are set together so that the NPC starts at full health.
    status->Health->Max = health;
    status->Health->Current = health;
    npc->StatusNpc = status;
    // The same capsule is listed in ModelColliders above, so both links have to follow if the
    // collider is ever replaced.
    status->MainCollider = capsule;
    status->Ragdoll = world.GetTemplate(NpcRagdollTemplate);
    status->RagdollWakeUper = world.GetTemplate("RagdollWakeUper");
    status->RagdollDestroyTime = 10.0f;
    // Measured from the feet, 1.2 is two thirds of the 1.8 height of the capsule.
    status->SetNPCShootVectorOffset({0.0f, 1.2f, 0.0f});
    return npc;
}

// The civilians share this voice. It has no Attack phrases, unlike those of the gang, the police
// and the boss.
std::vector<TalkingObject::Phrase> PedestrianVoice() {
    return {Phrase(PhraseType::Greeting, {"GreetMale1", "GreetMale2", "GreetFemale1"}, 0.5f),
            Phrase(PhraseType::Alarm, {"AlarmMale1", "AlarmMale2"}, 0.6f),
            Phrase(PhraseType::RunOut, {"RunOutMale1", "RunOutFemale1"}, 0.8f)};
}

// A civilian standing still with its quiet brain.
void BuildTestNpc(GameObject& root) {
    BuildHumanoidNpc(root, Faction::Civilian, ActionType::Coward, 100.0f, PedestrianVoice(),
                     FistsKitTemplate);
}

// Uses the same values as BuildTestNpc, so for now the two templates differ in name alone and can
// be changed apart.
void BuildPedestrian(GameObject& root) {
    BuildHumanoidNpc(root, Faction::Civilian, ActionType::Coward, 100.0f, PedestrianVoice(),
                     FistsKitTemplate);
}

void BuildGang(GameObject& root) {
    BuildHumanoidNpc(root, Faction::Gang, ActionType::Agressive, 120.0f,
                     {Phrase(PhraseType::Alarm, {"GangAlarm1"}, 0.5f),
                      Phrase(PhraseType::Attack, {"GangAttack1", "GangAttack2"}, 0.3f)},
                     GlockKnifeKitTemplate);
}

// A humanoid boss: its Smart and Boss links both name the boss brain, so alarms, respawners
// and drivers that ask for Smart get it too.
void BuildHumanoidBoss(GameObject& root) {
    BossNPC* boss = BuildHumanoidNpc<BossNPC>(
        root, Faction::Boss, ActionType::Agressive, 300.0f,
        {Phrase(PhraseType::Alarm, {"GangAlarm1"}, 0.5f),
         Phrase(PhraseType::Attack, {"GangAttack1", "GangAttack2"}, 0.3f)},
        BossKitTemplate);
    engine::World& world = engine::World::Current();
    auto* brain = world.GetTemplate(BossBrainTemplate)->GetComponent<BossSmartHumanoidController>();
    // This assignment replaces the whole table from BuildHumanoidNpc. The Pedestrian entry is
    // dropped, and Simple is named again because it remains the quiet type.
    boss->Controllers = {
        {BaseNPC::NPCControllerType::Simple,
         world.GetTemplate(SimpleBrainTemplate)->GetComponent<SimpleHumanoidController>()},
        {BaseNPC::NPCControllerType::Smart, brain},
        {BaseNPC::NPCControllerType::Boss, brain},
    };
}

void BuildPolice(GameObject& root) {
    BuildHumanoidNpc(root, Faction::Police, ActionType::Neutral, 150.0f,
                     {Phrase(PhraseType::Greeting, {"PoliceGreet1"}, 0.3f),
                      Phrase(PhraseType::Alarm, {"PoliceAlarm1"}, 0.8f),
                      Phrase(PhraseType::Attack, {"PoliceAttack1"}, 0.4f)},
                     GlockKitTemplate);
}

// An empty phrase list still creates the voice component, so NPCPhrases is set but holds nothing
// to say.
void BuildTransformerRobot(GameObject& root) {
    BuildHumanoidNpc(root, Faction::Big_car_robots, ActionType::Agressive, 500.0f, {},
                     FistsKitTemplate);
}

} // namespace

// Parts are registered ahead of what looks them up: the chest sensor before the ragdoll, brains
// and kits before the characters, the pilot before the helicopter. Put a new template below the
// ones its builder asks for.
void RegisterNpcTemplates(engine::World& world) {
    world.RegisterTemplate(ChestSensorTemplate, BuildChestSensor);
    world.RegisterTemplate(NpcRagdollTemplate, BuildNpcRagdoll);
    world.RegisterTemplate(SimpleBrainTemplate, BuildSimpleBrain);
    world.RegisterTemplate(PedestrianBrainTemplate, BuildPedestrianBrain);
    world.RegisterTemplate(SmartBrainTemplate, BuildSmartBrain);
    world.RegisterTemplate(BossBrainTemplate, BuildBossBrain);
    // A template builder receives just the root, so a small lambda supplies the list of weapons
    // for each kit.
    world.RegisterTemplate(FistsKitTemplate,
                           [](GameObject& root) { BuildKit(root, {FistsTemplate}); });
    world.RegisterTemplate(GlockKitTemplate,
                           [](GameObject& root) { BuildKit(root, {GlockTemplate}); });
    world.RegisterTemplate(GlockKnifeKitTemplate, [](GameObject& root) {
        BuildKit(root, {GlockTemplate, KnifeTemplate});
    });
    // Weapons 1 to 3 serve Easy, Normal and Hard.
    world.RegisterTemplate(BossKitTemplate, [](GameObject& root) {
        // Counting from 0, the fists come first, which makes the Glock 1, the shotgun 2 and the
        // minigun 3. Reordering the list would change what each difficulty gets.
        BuildKit(root, {FistsTemplate, GlockTemplate, ShotgunTemplate, MinigunTemplate});
    });
    world.RegisterTemplate(BatKitTemplate, [](GameObject& root) { BuildKit(root, {BatTemplate}); });
    world.RegisterTemplate(HelicopterPilotTemplate, BuildHelicopterPilot);
    world.RegisterTemplate(PoliceHelicopterTemplate, BuildPoliceHelicopter);
    world.RegisterTemplate(TestNpcTemplate, BuildTestNpc);
    world.RegisterTemplate(PedestrianNpcTemplate, BuildPedestrian);
    world.RegisterTemplate(GangNpcTemplate, BuildGang);
    world.RegisterTemplate(PoliceNpcTemplate, BuildPolice);
    world.RegisterTemplate(TransformerRobotNpcTemplate, BuildTransformerRobot);
    world.RegisterTemplate(HumanoidBossNpcTemplate, BuildHumanoidBoss);
}

} // namespace content::scenes
