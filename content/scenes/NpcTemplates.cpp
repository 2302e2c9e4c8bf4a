#include "content/scenes/NpcTemplates.h"

#include "content/Layers.h"
#include "content/scenes/Robot.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "game/ai/PedestrianHumanoidController.h"
#include "game/ai/SimpleHumanoidController.h"
#include "game/characters/Faction.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/RagdollStatus.h"
#include "game/npc/DummyNPCSensor.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/npc/SpecificNPCLinks.h"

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
    status->BoneSource = engine::World::Current().GetTemplate(ChestSensorTemplate);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetAvatar(NpcAvatar());
    animator->SetEnabled(false);
}

// A disabled animator below a brain that only carries the controller asset the brain puts
// into its NPC's animator.
engine::Animator* ControllerCarrier(GameObject& brain, const char* asset) {
    GameObject* carrier = GameObject::Create("Controller", *brain.scene());
    carrier->transform()->SetParent(brain.transform(), false);
    auto* animator = carrier->AddComponent<engine::Animator>();
    animator->SetEnabled(false);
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
    box->SetSize({0.6f, 1.0f, 0.6f});
    return front->AddComponent<DummyNPCSensor>();
}

void BuildSimpleBrain(GameObject& root) {
    auto* brain = root.AddComponent<SimpleHumanoidController>();
    brain->StoppingDistance = 1.0f;
    brain->RotateSpeed = 1.0f;
    brain->AnimatorWithController = ControllerCarrier(root, QuietAnimator);
    brain->ObstacleSensor = FrontSensor(root);
}

void BuildPedestrianBrain(GameObject& root) {
    auto* brain = root.AddComponent<PedestrianHumanoidController>();
    brain->StoppingDistance = 1.0f;
    brain->RotateSpeed = 1.0f;
    brain->AnimatorWithController = ControllerCarrier(root, QuietAnimator);
    brain->ObstacleSensor = FrontSensor(root);
}

void BuildSmartBrain(GameObject& root) {
    root.AddComponent<SmartHumanoidController>();
}

// A civilian standing still with its quiet brain: the body, the health and the model.
void BuildTestNpc(GameObject& root) {
    engine::World& world = engine::World::Current();
    root.SetLayer(layers::Character);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(70.0f);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                         engine::RigidbodyConstraints::FreezeRotationZ);
    // A resting body that sleeps would stop reporting its contacts.
    body->SetSleepThreshold(0.0f);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetAvatar(NpcAvatar());
    animator->SetApplyRootMotion(true);

    GameObject* model = GameObject::Create("Model", *root.scene());
    model->transform()->SetParent(root.transform(), false);
    model->SetLayer(layers::Character);
    auto* capsule = model->AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.3f);
    capsule->SetCenter({0.0f, 0.9f, 0.0f});
    BuildRobotBones(*model);

    auto* npc = root.AddComponent<HumanoidNPC>();
    npc->NPCRigidbody = body;
    npc->NPCAnimator = animator;
    npc->Controllers = {
        {BaseNPC::NPCControllerType::Simple,
         world.GetTemplate(SimpleBrainTemplate)->GetComponent<SimpleHumanoidController>()},
        {BaseNPC::NPCControllerType::Pedestrian,
         world.GetTemplate(PedestrianBrainTemplate)->GetComponent<PedestrianHumanoidController>()},
        {BaseNPC::NPCControllerType::Smart,
         world.GetTemplate(SmartBrainTemplate)->GetComponent<SmartHumanoidController>()},
    };
    npc->QuietControllerType = BaseNPC::NPCControllerType::Simple;
    npc->RootModel = model;
    npc->SpecificNpcLinks = root.AddComponent<SpecificNPCLinks>();
    npc->SpecificNpcLinks->SmartActionType = ActionType::Coward;

    auto* status = root.AddComponent<HumanoidStatusNPC>();
    status->Faction = Game::Character::CharacterController::Faction::Civilian;
    status->MainCollider = capsule;
    status->Ragdoll = world.GetTemplate(NpcRagdollTemplate);
    status->RagdollWakeUper = world.GetTemplate("RagdollWakeUper");
    status->RagdollDestroyTime = 10.0f;
    status->SetNPCShootVectorOffset({0.0f, 1.2f, 0.0f});
}

} // namespace

void RegisterNpcTemplates(engine::World& world) {
    world.RegisterTemplate(ChestSensorTemplate, BuildChestSensor);
    world.RegisterTemplate(NpcRagdollTemplate, BuildNpcRagdoll);
    world.RegisterTemplate(SimpleBrainTemplate, BuildSimpleBrain);
    world.RegisterTemplate(PedestrianBrainTemplate, BuildPedestrianBrain);
    world.RegisterTemplate(SmartBrainTemplate, BuildSmartBrain);
    world.RegisterTemplate(TestNpcTemplate, BuildTestNpc);
}

} // namespace content::scenes
