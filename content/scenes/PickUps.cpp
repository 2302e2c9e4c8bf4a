/*
 * Defines the pick-ups as templates and then places the collectible ones, with a weapon, in the
 * scene. Registration stores a recipe under a name for each kind and variant; BuildPickUps later
 * looks the same names up, hands the found components to PickUpManager and gives spots their
 * prefabs, so registration has to come first. Names of variants are a prefix plus the enum's name,
 * composed the same way in both functions. The spots stay inactive until the collection manager is
 * in place, and waking them is the last step.
 */
#include "content/scenes/PickUps.h"

#include "content/Layers.h"
#include "content/scenes/Audio.h"
#include "content/scenes/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/city/ObjectRespawner.h"
#include "game/quests/BulletsPickup.h"
#include "game/quests/CollectionPickUpsManager.h"
#include "game/quests/CollectionPickup.h"
#include "game/quests/EnergyPickup.h"
#include "game/quests/HealthPickup.h"
#include "game/quests/MoneyPickup.h"
#include "game/quests/PickUpManager.h"
#include "game/quests/QuestPickUp.h"
#include "game/quests/WeaponPickup.h"

#include <string>
#include <vector>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using Sets = CollectionPickUpsManager::CollectionTypes;
using Size = PickUpManager::HealthPackType;

// The ammunition a body or an NPC can drop: the types the stock sells.
constexpr AmmoTypes DroppedAmmo[] = {AmmoTypes::mm9,   AmmoTypes::Magnum357, AmmoTypes::NATO556mm,
                                     AmmoTypes::mm762, AmmoTypes::cal12,     AmmoTypes::火箭,
                                     AmmoTypes::手雷,  AmmoTypes::高压电池};
// Both registration and lookup loop over this list, so a size added here is registered and handed
// to the manager together.
constexpr Size PackSizes[] = {Size::Small, Size::Medium, Size::Large};
// With its centre 0.5 above the root the sphere spans from -0.1 to 1.1, so it dips slightly into
// the ground and leaves no gap beneath.
constexpr float TriggerRadius = 0.6f;

// A trigger sphere on "Ignore Raycast" (no shot or ground ray stops at it; the player's sensor
// and the vehicles' bodies meet it), the kind, and a small model on the spinning child.
template <class Kind, class Setup>
void PickUpTemplate(engine::World& world, const std::string& name, Setup setup) {
    // The recipe keeps its own copy of setup, because the world holds on to it and may run it
    // after this function has returned.
    world.RegisterTemplate(name, [setup](GameObject& root) {
        root.SetLayer(layers::IgnoreRaycast);
        auto* sphere = root.AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(TriggerRadius);
        sphere->SetCenter({0.0f, 0.5f, 0.0f});
        GameObject* center = GameObject::Create("RotateCenter", *root.scene());
        center->SetLayer(layers::IgnoreRaycast);
        center->transform()->SetParent(root.transform(), false);
        center->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
        // The scale sits on the child alone, so the model shrinks while the trigger on the root
        // keeps its full radius.
        center->transform()->SetLocalScale({0.4f, 0.4f, 0.4f});
        center->AddComponent<engine::MeshFilter>()->SetSharedMesh(
            engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube));
        center->AddComponent<engine::MeshRenderer>();
        auto* kind = root.AddComponent<Kind>();
        // Set before setup runs, so a setup can already rely on the common parts.
        kind->RotateCenter = center;
        setup(*kind);
    });
}

// For kinds without variants: the same recipe with a setup that does nothing.
template <class Kind> void PickUpTemplate(engine::World& world, const std::string& name) {
    PickUpTemplate<Kind>(world, name, [](Kind&) {});
}

// Adds the template's own component to the manager's list, not a copy in the scene. A name without
// a template, or a template lacking this Kind, is passed over silently and the list is simply
// shorter.
template <class Kind> void AddTemplate(PickUpManager& manager, const std::string& name) {
    GameObject* root = engine::World::Current().GetTemplate(name);
    if (Kind* kind = root != nullptr ? root->GetComponent<Kind>() : nullptr) {
        manager.Pickups.emplace_back(kind);
    }
}

// A spot on the ground, switched on once set, so that its first enable spawns.
Game::GlobalComponent::ObjectRespawner* Spot(engine::Scene& scene, GameObject& container,
                                             const std::string& name, const char* prefab,
                                             const Vector3& at) {
    GameObject* spot = GameObject::Create(name, scene);
    // Has to precede AddComponent: on an active object the respawner would be enabled at once,
    // before it has a prefab.
    spot->SetActive(false);
    spot->transform()->SetParent(container.transform(), false);
    // A world position, set after parenting, so the spot lands at the given point wherever the
    // container stands.
    spot->transform()->SetPosition(at);
    auto* respawner = spot->AddComponent<Game::GlobalComponent::ObjectRespawner>();
    respawner->ObjectPrefab = engine::World::Current().GetTemplate(prefab);
    respawner->ObjectType = Game::GlobalComponent::RespawnedObjectType::Pickup;
    return respawner;
}

} // namespace

// Each variant's lambda captures its enum value by copy, since the loop variable is gone by the
// time a recipe may run. The value goes into both the name and the component, which keeps the two
// in step.
void RegisterPickUpTemplates(engine::World& world) {
    PickUpTemplate<MoneyPickup>(world, MoneyPickupTemplate);
    PickUpTemplate<EnergyPickup>(world, EnergyPickupTemplate);
    for (Size size : PackSizes) {
        PickUpTemplate<HealthPickup>(world,
                                     HealthPickupTemplates + std::string(engine::EnumName(size)),
                                     [size](HealthPickup& pack) { pack.HealthPackType = size; });
    }
    for (AmmoTypes type : DroppedAmmo) {
        PickUpTemplate<BulletsPickup>(
            world, BulletsPickupTemplates + std::string(engine::EnumName(type)),
            [type](BulletsPickup& bullets) { bullets.BulletType = type; });
    }
    PickUpTemplate<WeaponPickup>(world, WeaponPickupTemplate, [](WeaponPickup& weapon) {
        weapon.GameItemWeaponId = ShotgunItemID;
    });
    for (Sets set : CollectionPickUpsManager::AllCollectionTypes) {
        PickUpTemplate<CollectionPickup>(
            world, CollectionPickupTemplates + std::string(engine::EnumName(set)),
            [set](CollectionPickup& element) { element.CollectionType = set; });
    }
    PickUpTemplate<QuestPickUp>(world, QuestPickupTemplate, [](QuestPickUp& item) {
        item.type = Game::GlobalComponent::Qwest::QwestPickupType::Case;
    });
}

// An existing PickUpManager on the object is reused and its list extended, so entries it already
// holds stay in front of these.
void BuildPickUps(engine::Scene& scene, GameObject& managers) {
    PickUpManager* pickups = managers.GetComponent<PickUpManager>();
    if (pickups == nullptr) {
        pickups = managers.AddComponent<PickUpManager>();
    }
    AddTemplate<MoneyPickup>(*pickups, MoneyPickupTemplate);
    AddTemplate<EnergyPickup>(*pickups, EnergyPickupTemplate);
    for (Size size : PackSizes) {
        AddTemplate<HealthPickup>(*pickups,
                                  HealthPickupTemplates + std::string(engine::EnumName(size)));
    }
    for (AmmoTypes type : DroppedAmmo) {
        AddTemplate<BulletsPickup>(*pickups,
                                   BulletsPickupTemplates + std::string(engine::EnumName(type)));
    }
    AddTemplate<WeaponPickup>(*pickups, WeaponPickupTemplate);
    for (Sets set : CollectionPickUpsManager::AllCollectionTypes) {
        AddTemplate<CollectionPickup>(*pickups, CollectionPickupTemplates +
                                                    std::string(engine::EnumName(set)));
    }
    AddTemplate<QuestPickUp>(*pickups, QuestPickupTemplate);
    pickups->MoneyPickupSound = audio::Clip("PickupMoney1");
    pickups->BulletsPickupSound = audio::Clip("PickupBullets1");
    pickups->HealthPackPickupSound = audio::Clip("PickupHealth1");
    pickups->QuestItemPickupSound = audio::Clip("PickupQuestItem1");
    pickups->WeaponItemPickupSound = audio::Clip("PickupWeapon1");

    // The sets along the west and south edges, 8 m apart (a walk takes one at a time), away
    // from the start, the quests' points, the hospital and the tower; the weapon in the
    // south-east corner.
    GameObject* container = GameObject::Create(CollectibleSpots, scene);
    // Keeps the inactive spots so they can be woken together once the collection manager is ready.
    std::vector<Game::GlobalComponent::ObjectRespawner*> spots;
    for (Sets set : CollectionPickUpsManager::AllCollectionTypes) {
        const std::string name(engine::EnumName(set));
        const std::string prefab = CollectionPickupTemplates + name;
        for (int i = 0; i < CollectionSetSize; ++i) {
            // Freshner and Fuel form two columns running north from z -44, at x -47 and -39, so
            // the columns are also 8 apart. Any other set takes the row at z -47, running east
            // from x -28. For i = 2, along is 16: Freshner stands at (-47, -28) and the row's item
            // at (-12, -47) in x and z.
            const float along = 8.0f * static_cast<float>(i);
            const Vector3 at = set == Sets::Freshner ? Vector3(-47.0f, 0.0f, -44.0f + along)
                               : set == Sets::Fuel   ? Vector3(-39.0f, 0.0f, -44.0f + along)
                                                     : Vector3(-28.0f + along, 0.0f, -47.0f);
            // Spot names count from 1, so the first of the Fuel set is "Fuel1". The prefab's name
            // has no number, because the whole set shares one template.
            spots.push_back(
                Spot(scene, *container, name + std::to_string(i + 1), prefab.c_str(), at));
        }
    }
    // Joins the same list, so it is woken with the sets, though it belongs to no collection.
    spots.push_back(Spot(scene, *container, "Weapon", WeaponPickupTemplate, {40.0f, 0.0f, -40.0f}));

    // On "Managers", which wakes before the spots: their first enable reads the stored flags.
    auto* collections = managers.AddComponent<CollectionPickUpsManager>();
    // The manager needs the container before any spot wakes, as the spots are its children.
    collections->collectionsContainer = container->transform();
    collections->restart = false;
    for (auto* spot : spots) {
        // Nothing may be moved below this loop that a spot needs on its first enable, since that
        // is when it spawns.
        spot->gameObject()->SetActive(true);
    }
}

} // namespace content::scenes
