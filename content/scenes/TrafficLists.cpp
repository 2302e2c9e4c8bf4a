#include "content/scenes/TrafficLists.h"

#include "content/scenes/Drivers.h"
#include "content/scenes/NpcTemplates.h"
#include "content/scenes/TrafficLights.h"
#include "content/scenes/Vehicles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/city/CarList.h"
#include "game/city/CivilianWeightObject.h"
#include "game/city/SpawnVehicleList.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/TrafficDriver.h"
#include "game/vehicles/VehicleDriversWeight.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace content::scenes {

namespace {

using engine::GameObject;

std::shared_ptr<CarList> Cars(std::initializer_list<const char*> templates) {
    auto list = std::make_shared<CarList>();
    engine::World& world = engine::World::Current();
    for (const char* name : templates) {
        GameObject* vehicle = world.GetTemplate(name);
        list->Add(vehicle != nullptr ? vehicle->GetComponent<DrivableVehicle>() : nullptr);
    }
    return list;
}

// Until the police autopilot exists the police lists carry no driver component.
std::shared_ptr<SpawnVehicleList> Spawns(std::shared_ptr<CarList> cars, engine::Component* driver) {
    auto list = std::make_shared<SpawnVehicleList>();
    list->m_AutoPilotPrefab = driver;
    list->m_VehicleList = std::move(cars);
    return list;
}

PrefabDistribution Mix(std::initializer_list<std::pair<const char*, float>> weights) {
    PrefabDistribution table;
    for (const auto& [name, weight] : weights) {
        table.Chances.push_back({engine::World::Current().GetTemplate(name), weight});
    }
    table.Normalize();
    return table;
}

} // namespace

void RegisterTrafficLists() {
    engine::Resources::AddData(CitizenCarsPath, [] { return Cars({TestCar, Taxi, Van}); });
    engine::Resources::AddData(CitizenSpawnVehiclesPath, [] {
        GameObject* driver = engine::World::Current().GetTemplate(TrafficDriverTemplate);
        return Spawns(engine::Resources::Load<CarList>(CitizenCarsPath),
                      driver != nullptr ? driver->GetComponent<Game::Traffic::TrafficDriver>()
                                        : nullptr);
    });
    // No police jeep exists yet: every star level sends police cars.
    for (int stars = 1; stars <= CopsListCount; ++stars) {
        engine::Resources::AddData(CopsListPathPrefix + std::to_string(stars),
                                   [stars] { return Spawns(Cars({PoliceCar}), nullptr); });
    }
}

void BuildVehicleDriversWeight(engine::GameObject& managers) {
    engine::World& world = engine::World::Current();
    auto* weights = managers.AddComponent<VehicleDriversWeight>();
    GameObject* civilian = world.GetTemplate(CivilianDriverTemplate);
    weights->DefaultDriver = civilian != nullptr ? civilian->GetComponent<DummyDriver>() : nullptr;
    // No police jeep or police helicopter exists yet: only the police car gets officers.
    GameObject* police = world.GetTemplate(PoliceCar);
    VehicleDriversWeight::VehicleDistribution officers;
    officers.name = "Police";
    officers.Vehicle = police != nullptr ? police->GetComponent<DrivableVehicle>() : nullptr;
    officers.Distribution = Mix({{PoliceDriverTemplate, 100.0f}});
    weights->VehicleDistributions.push_back(std::move(officers));
}

void BuildDistrictMarkers(engine::Scene& scene) {
    // Found by the path "Traffic/CiviliansWeightPoints".
    GameObject* traffic = GameObject::Create("Traffic", scene);
    GameObject* root = GameObject::Create("CiviliansWeightPoints", scene);
    root->transform()->SetParent(traffic->transform(), false);
    struct Quarter {
        const char* name;
        float x;
        float z;
        bool gang;
    };
    static constexpr Quarter kQuarters[] = {
        {"SouthWest", -150.0f, -150.0f, false},
        {"NorthWest", -150.0f, 150.0f, false},
        {"SouthEast", 150.0f, -150.0f, false},
        {"NorthEast", 150.0f, 150.0f, true},
    };
    for (const Quarter& quarter : kQuarters) {
        GameObject* marker = GameObject::Create(quarter.name, scene);
        marker->transform()->SetParent(root->transform(), false);
        marker->transform()->SetPosition({quarter.x, 0.0f, quarter.z});
        marker->AddComponent<CivilianWeightObject>()->Distribution =
            quarter.gang ? Mix({{PedestrianNpcTemplate, 60.0f}, {GangNpcTemplate, 40.0f}})
                         : Mix({{PedestrianNpcTemplate, 90.0f}, {PoliceNpcTemplate, 10.0f}});
    }
}

} // namespace content::scenes
