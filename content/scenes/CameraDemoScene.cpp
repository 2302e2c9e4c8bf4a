#include "content/scenes/Scenes.h"

#include "content/scenes/CameraDemoRig.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/camerademo/CaveWorm.h"
#include "game/camerademo/DemoMain.h"
#include "game/camerademo/DummyPlayer.h"
#include "game/camerademo/HelpScreen.h"
#include "game/camerademo/Zombie.h"
#include "game/camerademo/ZombieHUD.h"
#include "game/camerademo/ZombieSpawner.h"
#include "game/characters/HitEntity.h"
#include "game/npc/EntityManager.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

template <class Enemy> void EnemyTemplate(GameObject& root) {
    root.AddComponent<engine::CapsuleCollider>();
    root.AddComponent<engine::NavMeshAgent>();
    root.AddComponent<Enemy>();
}

} // namespace

void RegisterCameraDemoTemplates(engine::World& world) {
    world.RegisterTemplate(DemoZombie, EnemyTemplate<Game::Character::Extras::Zombie>);
    world.RegisterTemplate(DemoCaveWorm, [](GameObject& root) {
        root.AddComponent<engine::Animation>();
        EnemyTemplate<Game::Character::Extras::CaveWorm>(root);
    });
}

// A walkable ground with its navigation mesh, a demo player the enemies chase (steered by
// the stick or walking to clicked points), the camera rig with every kit mode looking at
// it, the ground marker, the spawner 10 m away with both enemy templates, the kill counter,
// the help overlay and the demo menu.
void BuildCameraDemo(engine::Scene& scene) {
    BuildDemoGround(scene);

    GameObject* player = GameObject::Create("DemoPlayer", scene);
    player->SetTag("Player");
    auto* body = player->AddComponent<Game::Character::CharacterController::HitEntity>();
    body->Initialization(true, true);
    EntityManager::Instance().RegisterPlayer(body);
    player->AddComponent<Game::Character::CharacterController::DummyPlayer>();

    BuildCameraDemoRig(scene, player->transform());
    BuildDemoProjector(scene);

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
