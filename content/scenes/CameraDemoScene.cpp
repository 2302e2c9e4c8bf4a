#include "content/scenes/Scenes.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/camerademo/CaveWorm.h"
#include "game/camerademo/DemoMain.h"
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

// A walkable ground with its navigation mesh, a demo player the enemies chase, the spawner
// 10 m away with both enemy templates, the kill counter and the demo menu.
void BuildCameraDemo(engine::Scene& scene) {
    GameObject* ground = GameObject::Create("Ground", scene);
    ground->transform()->SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    ground->transform()->SetLocalScale(Vector3(60.0f, 1.0f, 60.0f));
    ground->AddComponent<engine::BoxCollider>();
    // Baked from the ground at the first step after the load.
    ground->AddComponent<engine::NavMeshSurface>();

    GameObject* player = GameObject::Create("DemoPlayer", scene);
    player->SetTag("Player");
    auto* body = player->AddComponent<Game::Character::CharacterController::HitEntity>();
    body->Initialization(true, true);
    EntityManager::Instance().RegisterPlayer(body);

    GameObject* spawnerObject = GameObject::Create("ZombieSpawner", scene);
    spawnerObject->transform()->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    auto* spawner = spawnerObject->AddComponent<ZombieSpawner>();
    engine::World& world = engine::World::Current();
    spawner->ZombiePrefab = world.GetTemplate(DemoZombie);
    spawner->WormPrefab = world.GetTemplate(DemoCaveWorm);

    GameObject::Create("ZombieHUD", scene)->AddComponent<ZombieHUD>();
    GameObject::Create("DemoMain", scene)->AddComponent<DemoMain>();
}

} // namespace content::scenes
