#include "content/scenes/Scenes.h"

#include "content/Layers.h"
#include "content/scenes/CameraDemoRig.h"
#include "content/scenes/HitEffects.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/camerademo/AIController.h"
#include "game/camerademo/CaveWorm.h"
#include "game/camerademo/DemoMain.h"
#include "game/camerademo/HelpScreen.h"
#include "game/camerademo/Zombie.h"
#include "game/camerademo/ZombieHUD.h"
#include "game/camerademo/ZombieSpawner.h"
#include "game/characters/AnimationController.h"
#include "game/characters/Human.h"
#include "game/characters/SurfaceSensor.h"
#include "game/core/PoolManager.h"
#include "game/npc/EntityManager.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
namespace Body = Game::Character::CharacterController;

// The demo body stands 1.8 m tall with its feet at its origin, on the demo ground's layer.
constexpr float kBodyHeight = 1.8f;
constexpr float kBodyRadius = 0.35f;
constexpr int kDemoGroundMask = 1 << 0;

template <class Enemy> void EnemyTemplate(GameObject& root) {
    root.AddComponent<engine::CapsuleCollider>();
    root.AddComponent<engine::NavMeshAgent>();
    root.AddComponent<Enemy>();
}

// The humanoid of the demo, before the camera rig that looks at it: its physics, the
// player's animator (the clips carry the root motion that walks it), a ground sensor, the
// Human and a planning-only agent (the body walks by its root motion, not by the agent).
GameObject* DemoBody(engine::Scene& scene) {
    GameObject* root = GameObject::Create("DemoPlayer", scene);
    root->SetTag("Player");
    root->SetLayer(content::layers::Character);
    auto* rigidbody = root->AddComponent<engine::Rigidbody>();
    rigidbody->SetMass(80.0f);
    rigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                              engine::RigidbodyConstraints::FreezeRotationZ);
    auto* capsule = root->AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(kBodyHeight);
    capsule->SetRadius(kBodyRadius);
    auto* animator = root->AddComponent<engine::Animator>();
    if (const engine::TextAsset* asset = engine::Resources::LoadText("Animators/Player")) {
        animator->SetRuntimeAnimatorController(
            engine::AnimatorControllerLoader::FromJson(asset->text));
    } else {
        engine::Log::Error("CameraDemo: no text asset Animators/Player");
    }
    animator->SetApplyRootMotion(true);

    GameObject* sensor = GameObject::Create("SurfaceSensor");
    sensor->transform()->SetParent(root->transform(), false);
    sensor->transform()->SetLocalPosition(Vector3(0.0f, 0.5f, 0.0f));
    sensor->AddComponent<Game::Character::SurfaceSensor>()->SurfaceLayerMask.value =
        kDemoGroundMask;

    root->AddComponent<Body::Human>();
    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->SetUpdatePosition(false);
    agent->SetUpdateRotation(false);
    return root;
}

// Once the rig is there: the locomotion (it takes the rig's camera), the body's set-up as the
// registered player, and the click-to-move brain.
void DriveDemoBody(GameObject& root) {
    auto* animation = root.AddComponent<Body::AnimationController>();
    animation->advancedSettings.GroundLayerMask = kDemoGroundMask;
    animation->Initialization();
    auto* body = root.GetComponent<Body::Human>();
    body->Initialization(true, true);
    EntityManager::Instance().RegisterPlayer(body);
    root.AddComponent<Body::AIController>();
}

} // namespace

void RegisterCameraDemoTemplates(engine::World& world) {
    world.RegisterTemplate(DemoZombie, EnemyTemplate<Game::Character::Extras::Zombie>);
    world.RegisterTemplate(DemoCaveWorm, [](GameObject& root) {
        root.AddComponent<engine::Animation>();
        EnemyTemplate<Game::Character::Extras::CaveWorm>(root);
    });
}

// A walkable ground with its navigation mesh, the pool a dying body is handed to, a demo
// humanoid the enemies chase (walking by its animation to clicked points and enemies, or
// steered by the stick under the RPG preset), the camera rig with every kit mode looking at
// it, the ground marker, the spawner 10 m away with both enemy templates, the kill counter,
// the help overlay and the demo menu.
void BuildCameraDemo(engine::Scene& scene) {
    BuildDemoGround(scene);
    GameObject::Create("PoolManager", scene)->AddComponent<PoolManager>();
    BuildHitEffects(scene);

    GameObject* player = DemoBody(scene);
    BuildCameraDemoRig(scene, player->transform());
    BuildDemoProjector(scene);
    DriveDemoBody(*player);

    GameObject* spawnerObject = GameObject::Create("ZombieSpawner", scene);
    spawnerObject->transform()->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    auto* spawner = spawnerObject->AddComponent<ZombieSpawner>();
    engine::World& world = engine::World::Current();
    spawner->ZombiePrefab = world.GetTemplate(DemoZombie);
    spawner->WormPrefab = world.GetTemplate(DemoCaveWorm);

    GameObject::Create("ZombieHUD", scene)->AddComponent<ZombieHUD>();
    auto* help = GameObject::Create("HelpScreen", scene)->AddComponent<HelpScreen>();
    help->guiPos = engine::Vector2(10.0f, 10.0f);
    help->showLiveGUIPos = engine::Vector2(120.0f, 10.0f);
    auto* menu = GameObject::Create("DemoMain", scene)->AddComponent<DemoMain>();
    menu->gameModesGUIPos = engine::Vector2(330.0f, 10.0f);
    menu->effectsGUIPos = engine::Vector2(490.0f, 10.0f);
}

} // namespace content::scenes
