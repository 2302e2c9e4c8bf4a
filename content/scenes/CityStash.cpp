#include "content/scenes/CityStash.h"

#include "content/Layers.h"
#include "content/scenes/NpcTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/city/ObjectRespawner.h"
#include "game/city/PseudoDynamicObject.h"
#include "game/city/StashManager.h"
#include "game/missions/TrainingObjectRespawner.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
namespace GC = Game::GlobalComponent;

// A static prop on "SmallDynamic": a box collider, no body until knocked loose.
void Prop(engine::Scene& scene, GameObject& city, const char* name, const Vector3& at,
          const Vector3& size, float yaw) {
    GameObject* prop = GameObject::Create(name, scene);
    prop->SetLayer(layers::SmallDynamic);
    prop->transform()->SetParent(city.transform(), false);
    prop->transform()->SetPosition(at + Vector3(0.0f, size.y * 0.5f, 0.0f));
    prop->transform()->SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    prop->transform()->SetLocalScale(size);
    prop->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube));
    prop->AddComponent<engine::MeshRenderer>();
    prop->AddComponent<engine::BoxCollider>();
    prop->AddComponent<PseudoDynamicObject>();
}

// A spot with its placeholder model as first child; switched on once set, so its first
// enable spawns.
template <class Kind = GC::ObjectRespawner>
Kind* Spot(engine::Scene& scene, GameObject& city, const char* name, const char* npc,
           const Vector3& at) {
    GameObject* spot = GameObject::Create(name, scene);
    spot->SetActive(false);
    spot->transform()->SetParent(city.transform(), false);
    spot->transform()->SetPosition(at);
    spot->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 225.0f, 0.0f));
    GameObject* placeholder = GameObject::Create("Placeholder", scene);
    placeholder->transform()->SetParent(spot->transform(), false);
    auto* respawner = spot->AddComponent<Kind>();
    respawner->ObjectPrefab = engine::World::Current().GetTemplate(npc);
    respawner->ObjectType = GC::RespawnedObjectType::Entity;
    return respawner;
}

} // namespace

void BuildCityStash(engine::Scene& scene, GameObject& managers) {
    GameObject* city = GameObject::Create(CityRoot, scene);
    // Bins and benches on the sidewalk loop ahead of the start (x 0 and 6, z 6..26).
    Prop(scene, *city, "Bin1", {-1.5f, 0.0f, 10.0f}, {0.6f, 1.0f, 0.6f}, 0.0f);
    Prop(scene, *city, "Bench1", {-1.5f, 0.0f, 16.0f}, {0.6f, 0.5f, 1.8f}, 0.0f);
    Prop(scene, *city, "Bin2", {7.5f, 0.0f, 20.0f}, {0.6f, 1.0f, 0.6f}, 0.0f);
    Prop(scene, *city, "Bench2", {7.5f, 0.0f, 12.0f}, {0.6f, 0.5f, 1.8f}, 0.0f);

    // The gang quarter's corner of the block, away from the start and the street.
    GC::ObjectRespawner* walker =
        Spot(scene, *city, "PedestrianSpot", PedestrianNpcTemplate, {40.0f, 0.0f, 38.0f});
    GC::ObjectRespawner* guard =
        Spot(scene, *city, "GuardSpot", GangNpcTemplate, {44.0f, 0.0f, 44.0f});
    guard->SpawnGuardNpc = true;
    // The tutorial's practice partner, south-west of the start, clear of the quest points.
    GC::TrainingObjectRespawner* practice = Spot<GC::TrainingObjectRespawner>(
        scene, *city, "PracticeSpot", PedestrianNpcTemplate, {-10.0f, 0.0f, -20.0f});
    practice->RespawnTime = PracticeRespawnTime;
    // The free-spot sphere stays clear of the ground it stands on: one that touches the
    // ground's top would always find it there.
    practice->radius = 0.9f;

    auto* stash = managers.AddComponent<GC::StashManager>();
    stash->RootCity = city;
    managers.AddComponent<GC::StashHelper>()->UpdateObjects();
    walker->gameObject()->SetActive(true);
    guard->gameObject()->SetActive(true);
    practice->gameObject()->SetActive(true);
}

} // namespace content::scenes
