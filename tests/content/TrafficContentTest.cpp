/*
 * Checks the traffic set up in the real "Game" scene: the lights at the crossings, a car that has
 * to obey one of them, and the lists and tables from which vehicles, pedestrians and drivers are
 * chosen. The fixture loads the scene and runs half a second before each test body, so lights,
 * managers and templates can be looked up at once. The light tests go on frame by frame, because
 * colours depend on the time passed. The table tests compare pointers, to show that the entries
 * are the registered templates themselves.
 */
#include "content/Content.h"
#include "content/Layers.h"
#include "content/scenes/Drivers.h"
#include "content/scenes/NpcTemplates.h"
#include "content/scenes/TrafficLights.h"
#include "content/scenes/TrafficLists.h"
#include "content/scenes/Vehicles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/city/CarList.h"
#include "game/city/CivilianWeightObject.h"
#include "game/city/RoadMap.h"
#include "game/city/SpawnVehicleList.h"
#include "game/city/TrafficLight.h"
#include "game/city/TrafficManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/TrafficDriver.h"
#include "game/vehicles/VehicleDriversWeight.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Traffic::TrafficDriver;
using Game::Traffic::TrafficLight;
using Color = TrafficLight::TrafficLightColor;

class TrafficContentTest : public testing_support::SceneFixture {
protected:
    TrafficContentTest() {
        // Preferences and reset stages are static, so they are cleared before the scene loads and
        // could read them, and again in the destructor for the test that follows.
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        RunFor(0.5f);
    }
    ~TrafficContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // The path runs from the lights' root through the crossing to the light, as in
    // "Crossing_100_-100/LightX". A missing root, child or component gives null at its own step.
    static TrafficLight* LightAt(const char* path) {
        GameObject* root = GameObject::Find(content::scenes::TrafficLightsRoot);
        engine::Transform* light = root != nullptr ? root->transform()->Find(path) : nullptr;
        return light != nullptr ? light->GetComponent<TrafficLight>() : nullptr;
    }
    // A point matches within half a metre, which spares the caller exact float positions; the
    // first match wins. The result points into the map itself, so the map must outlive its use.
    static RoadMapPoint* PointAt(RoadMap& map, const Vector3& at) {
        for (int i = 0; i < map.Count(); ++i) {
            if ((map[i].Point - at).magnitude() < 0.5f) {
                return &map[i];
            }
        }
        return nullptr;
    }
};

TEST_F(TrafficContentTest, CrossingsHoldOppositeLightsWhoseBoxesOnlyTheTrafficMeets) {
    const int packs =
        GameObject::Find(content::scenes::TrafficLightsRoot)->transform()->childCount();
    EXPECT_EQ(packs, 4);
    TrafficLight* x = LightAt("Crossing_100_-100/LightX");
    TrafficLight* z = LightAt("Crossing_100_-100/LightZ");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(x->IsValid());
    EXPECT_FLOAT_EQ(x->CycleTime(), 12.0f);
    // 900 frames are 30 s at 30 frames a second, two and a half of the 12 s cycles, so each colour
    // change is met more than once.
    for (int frame = 0; frame < 30 * 30; ++frame) {
        Step();
        // Yellow has to come on both streets together. In any other phase the two must differ, so
        // green on both or red on both fails the test.
        if (x->CurrentColor() == Color::Yellow) {
            EXPECT_EQ(z->CurrentColor(), Color::Yellow);
        } else {
            EXPECT_NE(x->CurrentColor(), z->CurrentColor());
        }
    }
    // The stash switches the lights with their sectors: from the start the active block runs
    // to z = 100, so the crossing at z = -100 is lit and the one at z = 100 is put away.
    EXPECT_TRUE(x->gameObject()->activeInHierarchy());
    EXPECT_FALSE(LightAt("Crossing_100_100/LightX")->gameObject()->activeInHierarchy());
    // True means that the two layers pass through each other. The blocking boxes must let people
    // walk through and still be met by the sensors of the traffic.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(content::layers::TrafficPseudoObstacles,
                                                         content::layers::Character));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(content::layers::TrafficPseudoObstacles,
                                                          content::layers::TrafficSensor));
}

// A taxi driven by the traffic driver towards the crossing at (100, -100) along +x waits at
// the red light and drives on at green.
TEST_F(TrafficContentTest, ATrafficCarStopsAtTheRedLightAndGoesOnAtGreen) {
    // The population's own cars would share the crossing.
    ASSERT_NE(TrafficManager::InstanceOrNull(), nullptr);
    // The wait for red below may last up to 40 s, long enough for the population to start by
    // itself. With both caps at zero it has nothing to add.
    TrafficManager::InstanceOrNull()->MaxCountVehicles = 0;
    TrafficManager::InstanceOrNull()->MaxCountPedestrians = 0;
    TrafficLight* light = LightAt("Crossing_100_-100/LightX");
    ASSERT_NE(light, nullptr);
    // Start when the x street has just turned red after its yellow: 10 s of red (half at the
    // end of one pass, half at the start of the next).
    Color previous = light->CurrentColor();
    // 40 s cover more than three cycles of 12 s. The previous colour is kept because red alone
    // does not tell whether the phase has just begun or is nearly over.
    for (int frame = 0; frame < 30 * 40; ++frame) {
        Step();
        const Color now = light->CurrentColor();
        if (previous == Color::Yellow && now == Color::Red) {
            break;
        }
        previous = now;
    }
    ASSERT_EQ(light->CurrentColor(), Color::Red);

    auto* traffic = TrafficManager::InstanceOrNull();
    ASSERT_NE(traffic, nullptr);
    RoadMap& map = *traffic->m_RoadMapCars;
    RoadMapPoint* from = PointAt(map, {60, 0, -100});
    RoadMapPoint* to = PointAt(map, {100, 0, -100});
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    engine::World& game = world();
    // The taxi starts 2 m past the first point, 1.5 m to the side of the street's centre line and
    // facing +x, so it is already in its lane with 38 m to go to the crossing.
    auto* car = PoolManager::Instance().GetFromPool<DrivableCar>(
        game.GetTemplate(content::scenes::Taxi), {62, 0.1f, -101.5f},
        engine::Quaternion::LookRotation({1, 0, 0}));
    ASSERT_NE(car, nullptr);
    auto* driver = PoolManager::Instance().GetFromPool<TrafficDriver>(
        game.GetTemplate(content::scenes::TrafficDriverTemplate));
    driver->transform()->SetParent(car->transform(), false);
    // The two points give the driver its leg, from x = 60 to x = 100, and the last argument its
    // lane. The car's body and driver position come from the taxi just taken from the pool.
    driver->Init(traffic->m_RoadMapCars, car->MainRigidbody(),
                 car->VehiclePoints.TrafficDriverPosition.get(), from, to, 1);

    float furthest = 0.0f;
    for (int frame = 0; frame < 30 * 20 && light->CurrentColor() != Color::Green; ++frame) {
        Step();
        // The greatest x is kept rather than the last one, so a car that ran into the crossing and
        // rolled back would still be noticed. As it starts at x = 62, a value above 70 proves that
        // it drove off at all.
        furthest = std::max(furthest, car->transform()->position().x);
    }
    // Held before the blocking box, whose near face is 14 m before the crossing.
    EXPECT_GT(furthest, 70.0f);
    EXPECT_LT(furthest, 100.0f - content::scenes::BlockingBoxDistance);
    EXPECT_NEAR(car->transform()->position().z, -101.5f, 1.0f);
    EXPECT_TRUE(driver->RoadBlocked());
    // The engine comes back gently (the acceleration imitation); within the green it is past
    // the box and through the crossing, on whichever way it took there.
    const Vector3 held = car->transform()->position();
    RunFor(8.0f);
    // The distance is taken in a straight line from where the car was held, because after a turn
    // its x alone could hardly change.
    EXPECT_GT((car->transform()->position() - held).magnitude(), 15.0f);
    EXPECT_TRUE(driver->IsControlled);
}

} // namespace

namespace {

// The lists the traffic population will spawn from and the pedestrian mix by quarter.
TEST_F(TrafficContentTest, VehicleListsAndDistrictMarkersNameRealTemplates) {
    const auto citizens =
        engine::Resources::Load<SpawnVehicleList>(content::scenes::CitizenSpawnVehiclesPath);
    ASSERT_NE(citizens, nullptr);
    ASSERT_NE(citizens->m_VehicleList, nullptr);
    EXPECT_EQ(citizens->m_VehicleList->Count(), 3);
    for (int i = 0; i < citizens->m_VehicleList->Count(); ++i) {
        EXPECT_TRUE((*citizens->m_VehicleList)[i]) << i;
    }
    ASSERT_TRUE(citizens->m_AutoPilotPrefab);
    // The list holds the autopilot under a more general type; the cast shows that the component
    // behind it is really a traffic driver.
    EXPECT_NE(dynamic_cast<TrafficDriver*>(citizens->m_AutoPilotPrefab.get()), nullptr);
    // There is one police list for each number of stars, counted from 1, and the number is
    // appended to the path prefix.
    for (int stars = 1; stars <= content::scenes::CopsListCount; ++stars) {
        const auto cops = engine::Resources::Load<SpawnVehicleList>(
            content::scenes::CopsListPathPrefix + std::to_string(stars));
        ASSERT_NE(cops, nullptr);
        ASSERT_GT(cops->m_VehicleList->Count(), 0);
        EXPECT_TRUE((*cops->m_VehicleList)[0]);
    }

    GameObject* markers = GameObject::Find(content::scenes::CiviliansWeightPoints);
    ASSERT_NE(markers, nullptr);
    const auto quarters = markers->GetComponentsInChildren<CivilianWeightObject>();
    ASSERT_EQ(quarters.size(), 4u);
    int gang = 0;
    for (const CivilianWeightObject* quarter : quarters) {
        float total = 0.0f;
        // The shares of a quarter must add up to 100. The gang tally adds 1 for each entry that
        // names the gang template, and the prefab is tested first so that an empty entry is never
        // asked for its name.
        for (const auto& chance : quarter->Distribution.Chances) {
            EXPECT_TRUE(chance.Prefab);
            total += chance.Percent;
            gang += chance.Prefab && chance.Prefab->name() == content::scenes::GangNpcTemplate;
        }
        EXPECT_FLOAT_EQ(total, 100.0f);
        EXPECT_NE(quarter->Distribution.GetRandomPrefab(), nullptr);
    }
    EXPECT_EQ(gang, 1) << "one gang quarter";
}

// Traffic cars get civilians at the wheel, police cars officers: real seated-driver templates.
TEST_F(TrafficContentTest, DriverTablesSeatOfficersInPoliceCarsAndCiviliansElsewhere) {
    using namespace content::scenes;
    GameObject* managers = GameObject::Find("Managers");
    ASSERT_NE(managers, nullptr);
    const auto* weights = managers->GetComponent<VehicleDriversWeight>();
    ASSERT_NE(weights, nullptr);
    GameObject* civilian = world().GetTemplate(CivilianDriverTemplate);
    GameObject* officer = world().GetTemplate(PoliceDriverTemplate);
    ASSERT_NE(civilian, nullptr);
    ASSERT_NE(officer, nullptr);
    ASSERT_TRUE(weights->DefaultDriver);
    // The same object is required, not an equal one: the default driver must be a component of the
    // registered template.
    EXPECT_EQ(weights->DefaultDriver->gameObject(), civilian);
    EXPECT_TRUE(world().IsTemplate(weights->DefaultDriver->gameObject()));
    EXPECT_TRUE(weights->DefaultDriver->DriverNPC);
    EXPECT_TRUE(weights->DefaultDriver->DriverModel);

    // An unknown template name gives null instead of a crash, which lets the police car be
    // asserted before it is used.
    auto vehicle = [&](const char* name) {
        GameObject* root = world().GetTemplate(name);
        return root != nullptr ? root->GetComponent<DrivableVehicle>() : nullptr;
    };
    const DrivableVehicle* police = vehicle(PoliceCar);
    ASSERT_NE(police, nullptr);
    ASSERT_EQ(weights->VehicleDistributions.size(), 2u);
    // The order counts: the police car comes first and the police helicopter second.
    EXPECT_EQ(weights->VehicleDistributions[0].Vehicle.get(), police);
    EXPECT_EQ(weights->VehicleDistributions[1].Vehicle.get(), vehicle(PoliceHelicopterTemplate))
        << "officers fly the police helicopter";
    // The driver is chosen from a table, so one draw could hit an officer by luck. Ten draws in a
    // row make a civilian among the entries likely to show.
    for (int draw = 0; draw < 10; ++draw) {
        const DummyDriver* driver = weights->GetVehicleDriver(police);
        ASSERT_NE(driver, nullptr);
        EXPECT_EQ(driver->gameObject(), officer);
        EXPECT_TRUE(driver->DriverNPC);
    }
    // Every civilian list car falls back to the default driver.
    const auto cars = engine::Resources::Load<CarList>(CitizenCarsPath);
    ASSERT_NE(cars, nullptr);
    // These cars have no entry among the two distributions, so the lookup must hand back the very
    // pointer stored as the default.
    for (int i = 0; i < cars->Count(); ++i) {
        EXPECT_EQ(weights->GetVehicleDriver((*cars)[i].get()), weights->DefaultDriver.get()) << i;
    }
}

} // namespace
