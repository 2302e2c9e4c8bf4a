/*
 * Fills the item registry's vehicle category with two cars, then builds a garage with a respawn
 * spot and a trigger volume as its children. Both children keep an identity local pose, so moving
 * or turning the garage object carries them along. The sensor is given the spot, and the manager
 * is given both, so they are created in that order.
 */
#include "content/scenes/Garage.h"

#include "content/Layers.h"
#include "content/scenes/Vehicles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "game/city/ControlableObjectRespawner.h"
#include "game/driving/GarageManager.h"
#include "game/driving/GarageSensor.h"
#include "game/shop/GameItemVehicle.h"

#include <utility>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

// The two garage cars in the registry's vehicle category.
void Items(engine::Scene& scene) {
    GameObject* category = ItemCategory(scene, VehiclesCategory, ItemsTypes::Vehicle);
    engine::World& world = engine::World::Current();
    for (const auto& [id, name] :
         {std::pair{CityCarItemID, TestCar}, {SportsCarItemID, SportsCar}}) {
        // The name is both the item's name and the key of its vehicle template, so renaming an
        // entry also changes which prefab it gets.
        auto* item = AddItem<GameItemVehicle>(scene, category, name, id, ItemsTypes::Vehicle);
        item->VehiclePrefab = world.GetTemplate(name);
    }
}

} // namespace

void BuildGarage(engine::Scene& scene) {
    Items(scene);
    // In the open north-east of the start, facing south.
    GameObject* garage = GameObject::Create(GarageObject, scene);
    garage->transform()->SetPosition({35.0f, 0.0f, 35.0f});
    garage->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));

    GameObject* spotObject = GameObject::Create(GarageSpotObject, scene);
    spotObject->transform()->SetParent(garage->transform(), false);
    auto* spot = spotObject->AddComponent<Game::GlobalComponent::ControlableObjectRespawner>();
    spot->ObjectPrefab = engine::World::Current().GetTemplate(TestCar);

    // About 6 x 3 x 8 m round the spot; on "Ignore Raycast" like the vehicles' own triggers.
    GameObject* volume = GameObject::Create(GarageSensorObject, scene);
    volume->transform()->SetParent(garage->transform(), false);
    volume->SetLayer(layers::IgnoreRaycast);
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    // With the centre raised by half the height, the box stands on the garage's floor, from y = 0
    // to 3. At the garage's place it covers x 32..38 and z 31..39; the half turn leaves those
    // extents unchanged.
    box->SetSize({6.0f, 3.0f, 8.0f});
    box->SetCenter({0.0f, 1.5f, 0.0f});
    auto* sensor = volume->AddComponent<Game::Vehicle::GarageSensor>();
    sensor->GarageRespawner = spot;

    auto* manager = garage->AddComponent<GarageManager>();
    manager->MainRespawner = spot;
    manager->GarageSensor = sensor;
}

} // namespace content::scenes
