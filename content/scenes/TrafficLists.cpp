/*
 * Resolves template names into the vehicle lists, driver tables and settings that the traffic
 * manager works from. RegisterTrafficLists puts factories under data paths, and
 * BuildTrafficPopulation later loads the same paths, so registration has to come first.
 * BuildVehicleDriversWeight must also run before BuildTrafficPopulation, which picks up the
 * component it adds. Components are taken from the templates themselves, not from spawned copies,
 * and a name without a template gives a null instead of stopping the build.
 */
#include "content/scenes/TrafficLists.h"

#include "content/Layers.h"
#include "content/Masks.h"
#include "content/scenes/Drivers.h"
#include "content/scenes/NpcTemplates.h"
#include "content/scenes/TrafficLights.h"
#include "content/scenes/Vehicles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/HelicopterPolice.h"
#include "game/city/CarList.h"
#include "game/city/CivilianWeightObject.h"
#include "game/city/SpawnVehicleList.h"
#include "game/city/TrafficManager.h"
#include "game/driving/Autopilot.h"
#include "game/driving/TransformerAutopilot.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/TrafficDriver.h"
#include "game/vehicles/VehicleDriversWeight.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace content::scenes {

namespace {

using engine::GameObject;

// Looks the names up in the current world when called, so the vehicle templates must be registered
// by then.
std::shared_ptr<CarList> Cars(std::initializer_list<const char*> templates) {
    auto list = std::make_shared<CarList>();
    engine::World& world = engine::World::Current();
    for (const char* name : templates) {
        GameObject* vehicle = world.GetTemplate(name);
        // An unknown name still reaches Add, as a null, so a missing template is not skipped here.
        list->Add(vehicle != nullptr ? vehicle->GetComponent<DrivableVehicle>() : nullptr);
    }
    return list;
}

// Pairs a car list with the component that will drive its cars; the callers pass null for the
// driver when its template is missing.
std::shared_ptr<SpawnVehicleList> Spawns(std::shared_ptr<CarList> cars, engine::Component* driver) {
    auto list = std::make_shared<SpawnVehicleList>();
    list->m_AutoPilotPrefab = driver;
    list->m_VehicleList = std::move(cars);
    return list;
}

template <class T> T* TemplateComponent(const char* name) {
    GameObject* object = engine::World::Current().GetTemplate(name);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// Builds a weighted table from template names. Normalize runs once, after the last row, so it sees
// the whole table.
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
    // The three names match VehiclesPrefab in BuildTrafficPopulation; a new civilian car has to be
    // added in both places.
    engine::Resources::AddData(CitizenCarsPath, [] { return Cars({TestCar, Taxi, Van}); });
    engine::Resources::AddData(CitizenSpawnVehiclesPath, [] {
        GameObject* driver = engine::World::Current().GetTemplate(TrafficDriverTemplate);
        // Loads the car list by its path instead of building a second one, so the cars are named
        // once for this asset.
        return Spawns(engine::Resources::Load<CarList>(CitizenCarsPath),
                      driver != nullptr ? driver->GetComponent<Game::Traffic::TrafficDriver>()
                                        : nullptr);
    });
    // No police jeep exists yet: every star level sends police cars with the autopilot.
    for (int stars = 1; stars <= CopsListCount; ++stars) {
        // The number is part of the path: stars = 3 registers "Data/Traffic/Cops3". The lambda
        // captures nothing, so the five levels get equal contents, though every call builds its
        // own lists.
        engine::Resources::AddData(CopsListPathPrefix + std::to_string(stars), [] {
            GameObject* pilot = engine::World::Current().GetTemplate(PoliceAutopilotTemplate);
            return Spawns(Cars({PoliceCar}),
                          pilot != nullptr ? pilot->GetComponent<Autopilot>() : nullptr);
        });
    }
}

void BuildVehicleDriversWeight(engine::GameObject& managers) {
    engine::World& world = engine::World::Current();
    auto* weights = managers.AddComponent<VehicleDriversWeight>();
    GameObject* civilian = world.GetTemplate(CivilianDriverTemplate);
    weights->DefaultDriver = civilian != nullptr ? civilian->GetComponent<DummyDriver>() : nullptr;
    // No police jeep exists yet: officers sit in the police car and the helicopter.
    for (const char* vehicle : {PoliceCar, PoliceHelicopterTemplate}) {
        GameObject* police = world.GetTemplate(vehicle);
        VehicleDriversWeight::VehicleDistribution officers;
        officers.name = vehicle;
        officers.Vehicle = police != nullptr ? police->GetComponent<DrivableVehicle>() : nullptr;
        // A single row of 100 leaves the police officer as the one choice for this vehicle.
        officers.Distribution = Mix({{PoliceDriverTemplate, 100.0f}});
        weights->VehicleDistributions.push_back(std::move(officers));
    }
}

void BuildTrafficPopulation(TrafficManager& traffic) {
    engine::World& world = engine::World::Current();
    // Keeps one entry per name in the order given, with a null where the template or its
    // DrivableVehicle is missing.
    const auto vehicles = [&world](std::initializer_list<const char*> names) {
        std::vector<engine::Ptr<engine::Component>> list;
        for (const char* name : names) {
            GameObject* object = world.GetTemplate(name);
            list.emplace_back(object != nullptr ? object->GetComponent<DrivableVehicle>()
                                                : nullptr);
        }
        return list;
    };
    // Cars, people and props at a lane start block it; the ground, walls and triggers do not.
    traffic.CollisionDetectionLayes = masks::Bit(layers::BigDynamic) |
                                      masks::Bit(layers::Character) |
                                      masks::Bit(layers::SmallDynamic);
    // The pilots below differ in component type, so each is fetched by the type its field expects.
    traffic.TrafficDriverPrefab =
        TemplateComponent<Game::Traffic::TrafficDriver>(TrafficDriverTemplate);
    traffic.AutopilotPrefab = TemplateComponent<Autopilot>(PoliceAutopilotTemplate);
    traffic.TransformerAutopilotPrefab =
        TemplateComponent<TransformerAutopilot>(TransformerAutopilotTemplate);
    traffic.HelicopterAutopilotPrefab =
        TemplateComponent<HelicopterPolice>(HelicopterPilotTemplate);
    traffic.VehiclesPrefab = vehicles({TestCar, Taxi, Van});
    traffic.CopCarsPrefab = vehicles({PoliceCar});
    traffic.CopHelicoptersPrefab = vehicles({PoliceHelicopterTemplate});
    traffic.TransformerVehiclesPrefab = vehicles({TransformerCarTemplate});
    traffic.m_CitizenSpawnVehicles =
        engine::Resources::Load<SpawnVehicleList>(CitizenSpawnVehiclesPath);
    // Cleared first so that a second call replaces the entries instead of adding five more.
    traffic.m_CopsSpawnList.m_Details.clear();
    for (int stars = 1; stars <= CopsListCount; ++stars) {
        // Pushed in star order, so star 1 lands at index 0 and star 5 at index 4.
        traffic.m_CopsSpawnList.m_Details.push_back(
            engine::Resources::Load<SpawnVehicleList>(CopsListPathPrefix + std::to_string(stars)));
    }
    traffic.MaxCountVehicles = 8;
    traffic.MaxCountPedestrians = 10;
    if (GameObject* managers = traffic.gameObject()) {
        // Read from the manager's own object; before BuildVehicleDriversWeight has run there is
        // nothing to find and the field ends up null.
        traffic.VehicleDriversWeight = managers->GetComponent<VehicleDriversWeight>();
    }
}

void BuildDistrictMarkers(engine::Scene& scene) {
    // Found by the path "Traffic/CiviliansWeightPoints".
    GameObject* traffic = GameObject::Create("Traffic", scene);
    GameObject* root = GameObject::Create("CiviliansWeightPoints", scene);
    // Parented without keeping the world position, which leaves the root at the parent's origin.
    root->transform()->SetParent(traffic->transform(), false);
    struct Quarter {
        const char* name;
        float x;
        float z;
        bool gang;
    };
    // The centres lie 150 m from the origin on both axes, with west as negative x and south as
    // negative z.
    static constexpr Quarter kQuarters[] = {
        {"SouthWest", -150.0f, -150.0f, false},
        {"NorthWest", -150.0f, 150.0f, false},
        {"SouthEast", 150.0f, -150.0f, false},
        {"NorthEast", 150.0f, 150.0f, true},
    };
    // The manager is linked only if "Managers" already exists; the markers are built either way.
    if (GameObject* managers = GameObject::Find("Managers")) {
        if (auto* traffic = managers->GetComponent<TrafficManager>()) {
            traffic->CiviliansWeightPoints = root;
        }
    }
    for (const Quarter& quarter : kQuarters) {
        GameObject* marker = GameObject::Create(quarter.name, scene);
        marker->transform()->SetParent(root->transform(), false);
        marker->transform()->SetPosition({quarter.x, 0.0f, quarter.z});
        // Mix runs anew for each marker, so no two share a table. NorthEast gets pedestrians to
        // gang members at 60 to 40; the other three get pedestrians to police at 90 to 10.
        marker->AddComponent<CivilianWeightObject>()->Distribution =
            quarter.gang ? Mix({{PedestrianNpcTemplate, 60.0f}, {GangNpcTemplate, 40.0f}})
                         : Mix({{PedestrianNpcTemplate, 90.0f}, {PoliceNpcTemplate, 10.0f}});
    }
}

} // namespace content::scenes
