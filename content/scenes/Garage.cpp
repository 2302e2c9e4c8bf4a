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
#include "game/shop/GameItem.h"
#include "game/shop/ItemsManager.h"

#include <memory>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

// The registry under "Managers", with the two garage cars.
void Items(engine::Scene& scene) {
    GameObject* object = GameObject::Create(ItemsManagerObject, scene);
    if (GameObject* managers = GameObject::Find("Managers")) {
        object->transform()->SetParent(managers->transform(), false);
    }
    auto* items = object->AddComponent<ItemsManager>();
    engine::World& world = engine::World::Current();
    for (const auto& [id, name] :
         {std::pair{CityCarItemID, TestCar}, {SportsCarItemID, SportsCar}}) {
        auto item = std::make_shared<GameItemVehicle>();
        item->ID = id;
        item->VehiclePrefab = world.GetTemplate(name);
        items->AddItem(item);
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
    box->SetSize({6.0f, 3.0f, 8.0f});
    box->SetCenter({0.0f, 1.5f, 0.0f});
    auto* sensor = volume->AddComponent<Game::Vehicle::GarageSensor>();
    sensor->GarageRespawner = spot;

    auto* manager = garage->AddComponent<GarageManager>();
    manager->MainRespawner = spot;
    manager->GarageSensor = sensor;
}

} // namespace content::scenes
