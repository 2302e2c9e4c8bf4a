/*
 * Checks how the traffic manager fills the streets and empties them again: which points it offers,
 * who sits in a vehicle, when police, helicopters and transformers come, and how the pool's
 * returns free their slots. Build sets up a small scene with the real templates and creates the
 * managers, so it must run before the other helpers. StartTraffic then wakes the manager early
 * with both caps at zero, Wanted sets the police value and SpawnAt brings one vehicle. Some tests
 * write the manager's counters directly to reach a full cap without spawning everything.
 */
#include "content/Content.h"
#include "content/Layers.h"
#include "content/scenes/Drivers.h"
#include "content/scenes/NpcTemplates.h"
#include "content/scenes/RoadMaps.h"
#include "content/scenes/TrafficLists.h"
#include "content/scenes/Vehicles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/ai/HelicopterPolice.h"
#include "game/ai/PedestrianHumanoidController.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/city/CivilianWeightObject.h"
#include "game/city/RoadMap.h"
#include "game/city/TrafficManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/driving/Autopilot.h"
#include "game/driving/TransformerAutopilot.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/TrafficDriver.h"
#include "game/vehicles/VehicleDriversWeight.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::Relations;
using Kind = TrafficManager::VehicleKind;
using NPCType = BaseNPC::NPCControllerType;

// Counts log entries, not occurrences: an entry that holds the text twice still adds one.
int Count(const engine::LogCapture& log, std::string_view text) {
    int count = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        count += entry.message.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

// The content's templates, lists and traffic settings in a small scene of our own: a flat
// ground, the camera at the origin, the managers and a stand-in robot the police chase.
class TrafficPopulationContentTest : public testing_support::SceneFixture {
protected:
    TrafficPopulationContentTest() {
        // Both stores are static, so a level or police value saved by an earlier test could
        // otherwise decide which vehicles come here.
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
    }
    ~TrafficPopulationContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // The scene with the given maps (the city's own by default) and district markers.
    void Build(std::shared_ptr<RoadMap> cars = nullptr,
               std::shared_ptr<RoadMap> sidewalks = nullptr, bool markers = true) {
        engine::World::ConstructionScope scope(world());
        GameObject* ground = Create("Ground");
        ground->SetLayer(content::layers::Terrain);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        // The box is 1 m high and centred half a metre below zero, so its top, the ground, lies at
        // y = 0, the height of the streets made below.
        box->SetSize({1000, 1, 1000});
        box->SetCenter({0, -0.5f, 0});
        camera = Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();

        GameObject* robot = Create("Robot");
        robot->SetLayer(content::layers::Character);
        auto* body = robot->AddComponent<engine::Rigidbody>();
        // A kinematic body is not moved by gravity or collisions, so the robot stays where it is
        // while vehicles spawn and chase.
        body->SetIsKinematic(true);
        player = robot->AddComponent<Player>();
        // The parts the tests rely on are set by hand, as this robot is not made from the
        // content's player body.
        player->rigidbody = body;
        player->Faction = Faction::Player;

        GameObject* managers = Create("Managers");
        managers->AddComponent<PoolManager>();
        managers->AddComponent<SectorManager>();
        factions = managers->AddComponent<FactionsManager>();
        info = managers->AddComponent<PlayerInfoManager>();
        managers->AddComponent<PlayerManager>()->Player = player;
        managers->AddComponent<PlayerInteractionsManager>();
        traffic = managers->AddComponent<TrafficManager>();
        // A map handed in by the test wins, and a null one falls back to the city's own. Tests
        // that need exact points therefore pass small maps.
        traffic->m_RoadMapCars =
            cars ? cars : engine::Resources::Load<RoadMap>(content::scenes::RoadMapCarsPath);
        traffic->m_RoadMapPedestrian =
            sidewalks ? sidewalks
                      : engine::Resources::Load<RoadMap>(content::scenes::RoadMapPedestrianPath);
        traffic->OffsetFromCrossRoadPoint = 2.0f;
        content::scenes::BuildVehicleDriversWeight(*managers);
        content::scenes::BuildTrafficPopulation(*traffic);
        // Tests that check the pedestrian mix, or its absence, turn this off and place their own
        // markers. Otherwise one marker gives pedestrians the whole share.
        if (markers) {
            GameObject* root = Create("Markers");
            traffic->CiviliansWeightPoints = root;
            Marker(root, {50, 0, 50}, {{content::scenes::PedestrianNpcTemplate, 100.0f}});
        }
    }

    CivilianWeightObject* Marker(GameObject* root, const Vector3& at,
                                 std::vector<std::pair<const char*, float>> weights) {
        GameObject* marker = Create("Marker");
        marker->transform()->SetParent(root->transform(), false);
        marker->transform()->SetPosition(at);
        auto* weight = marker->AddComponent<CivilianWeightObject>();
        for (const auto& [name, percent] : weights) {
            weight->Distribution.Chances.push_back({world().GetTemplate(name), percent});
        }
        // Called once the table is complete, so that the shares are worked out over all the
        // entries and not over a part of them.
        weight->Distribution.Normalize();
        return weight;
    }

    // The population started at once, as 10 s after the scene; the test spawns by hand.
    void StartTraffic() {
        Step();
        traffic->AwakeDeferred();
        // The caps are zeroed only after the manager is awake. From then on its own steps add
        // nothing, while a direct call still spawns, since spawning at a point does not ask for
        // these two caps.
        traffic->MaxCountVehicles = 0;
        traffic->MaxCountPedestrians = 0;
    }

    // The relation is changed by a difference, not set, so the current value is taken off first:
    // going from -2 to 4 passes 6. The value can thus be given outright at any time.
    void Wanted(float policeValue) {
        factions->ChangePlayerRelations(
            Faction::Police, policeValue - factions->GetPlayerRelationsValue(Faction::Police));
    }

    // A two-point car map: a street along x at z from x0 to x0 + 40, `lines` lanes.
    static std::shared_ptr<RoadMap> Street(float x0, float z = 0.0f, int lines = 2) {
        // Each point links to the other, so both ends can start a lane. The links are indices, and
        // 0 and 1 are right only because the map starts empty; points that a test appends begin at
        // 2.
        auto map = std::make_shared<RoadMap>();
        map->Add(RoadMapPoint{{x0, 0, z}, {}});
        map->Add(RoadMapPoint{{x0 + 40.0f, 0, z}, {}});
        (*map)[0].links.push_back({1, 0.0f});
        (*map)[1].links.push_back({0, 0.0f});
        (*map)[0].LineCount = lines;
        (*map)[1].LineCount = lines;
        return map;
    }

    // One vehicle spawned at the point and counted as the step counts it; then it is moved
    // off the street, out of the next one's way (where it was placed is kept).
    GameObject* SpawnAt(RoadMapPoint& point) {
        // The list has to have grown as well, because the new vehicle is taken from its end.
        // Without that check an older car could be returned as the new one.
        const std::size_t before = traffic->spawnedVehicle.size();
        if (!traffic->SpawnVehicleAtPoint(point) || traffic->spawnedVehicle.size() <= before) {
            return nullptr;
        }
        // Spawning at a point does not raise this counter; returning the vehicle lowers it.
        // Without the increment the count would fall below zero after a return.
        ++traffic->currentVehicleCount;
        GameObject* vehicle = traffic->spawnedVehicle.back().get();
        placed = vehicle->transform()->position();
        // Each vehicle gets a place of its own, 10 m from the last: the first goes to x = -390,
        // the second to x = -380, both at z = -400.
        parked += 10.0f;
        vehicle->transform()->SetPosition({-400.0f + parked, placed.y, -400.0f});
        // Physics is told of the move at once, as several tests spawn again without a step
        // between. The collider would otherwise still stand on the lane and could block the next
        // vehicle.
        engine::Physics::SyncTransforms();
        return vehicle;
    }

    // A null vehicle gives null, so the result of a failed spawn can be passed straight in and the
    // assertion on the rider reports it.
    template <class T> static T* Rider(GameObject* vehicle) {
        return vehicle != nullptr ? vehicle->GetComponentInChildren<T>() : nullptr;
    }
    // The vehicle must be valid and carry a status. It may already be back in the pool, as a
    // pooled object still exists.
    static Faction FactionOf(GameObject* vehicle) {
        return vehicle->GetComponent<DrivableVehicle>()->GetVehicleStatus()->Faction;
    }

    // Where the last vehicle first stood, before it was moved aside. Checks of the spawn position
    // must use this and not the vehicle's transform.
    Vector3 placed;
    float parked = 0.0f;
    GameObject* camera = nullptr;
    Player* player = nullptr;
    FactionsManager* factions = nullptr;
    PlayerInfoManager* info = nullptr;
    TrafficManager* traffic = nullptr;
};

TEST_F(TrafficPopulationContentTest, TheLookupThrowsWithoutATrafficAndThePlayersDoesNot) {
    // The failure is reached only when the lookup returns normally. An exception of another type
    // is not caught here and fails the test as well.
    try {
        (void)TrafficManager::Instance();
        FAIL() << "no traffic yet";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "TrafficManager is not initialized");
    }
    EXPECT_EQ(TrafficManager::InstanceOrNull(), nullptr);
    Build();
    EXPECT_EQ(&TrafficManager::Instance(), traffic);
}

TEST_F(TrafficPopulationContentTest, NothingSpawnsForTenSecondsThenCarsAndPeopleFillTheCity) {
    Build();
    // The manager is not woken by hand in this test, so the ten seconds are really waited for, and
    // the caps stay above zero so that its own steps do the spawning.
    traffic->MaxCountVehicles = 3;
    traffic->MaxCountPedestrians = 3;
    // 9.9 s stop just short of the start. The next 2.5 s end at 12.4 s, which leaves the manager
    // enough steps to bring three cars and three people one at a time.
    RunFor(9.9f);
    EXPECT_FALSE(traffic->Awaked());
    EXPECT_TRUE(traffic->spawnedVehicle.empty());
    EXPECT_TRUE(traffic->spawnedNpcs.empty());
    RunFor(2.5f);
    ASSERT_TRUE(traffic->Awaked());
    EXPECT_EQ(traffic->currentVehicleCount, 3) << "one a step up to the cap";
    EXPECT_EQ(traffic->currentPedestrianCount, 3);
    // The camera stands still, so each car must be beyond the inner radius of 100 m. Each also
    // needs two riders: the one that steers it and the one that is seen.
    for (const auto& entry : traffic->spawnedVehicle) {
        GameObject* car = entry.get();
        ASSERT_NE(car, nullptr);
        EXPECT_GT((car->transform()->position() - camera->transform()->position()).magnitude(),
                  100.0f);
        EXPECT_NE(Rider<Game::Traffic::TrafficDriver>(car), nullptr);
        EXPECT_NE(Rider<DummyDriver>(car), nullptr) << "a visible civilian driver";
        EXPECT_EQ(FactionOf(car), Faction::Civilian);
    }
    for (const auto& npc : traffic->spawnedNpcs) {
        ASSERT_NE(npc.get(), nullptr);
        EXPECT_EQ(npc->CurrentControllerType(), NPCType::Pedestrian);
    }
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// The inner radius: 100 m from the camera, 200 m while it moves faster than 15 m/s. Of a
// point just inside and one just outside, each alone in its sector, only the outer is offered.
class InnerRadiusTest : public TrafficPopulationContentTest,
                        public testing::WithParamInterface<bool> {};

TEST_P(InnerRadiusTest, PointsInsideTheInnerRadiusAreNeverOffered) {
    const bool moving = GetParam();
    Build(Street(-300.0f, 50.0f), nullptr, false);
    Step();
    const Vector3 from = camera->transform()->position();
    // The loop is skipped when the camera has to stand still. Otherwise it moves 20/30 m in each
    // frame, 20 m/s at 30 frames a second and so above the 15 m/s limit, and ends about 69 m from
    // its start.
    for (int frame = 0; moving && frame < 105; ++frame) {
        camera->transform()->SetPosition(from + Vector3(20.0f * frame / 30.0f, 0, 0));
        Step();
    }
    const Vector3 c = camera->transform()->position();
    const float inner = moving ? 200.0f : 100.0f;
    // The sector size must have followed the camera's speed before the points are placed, because
    // their distances are worked out from the same radius.
    ASSERT_FLOAT_EQ(SectorManager::Instance().DynamicSectorSize(), inner);
    auto map = std::make_shared<RoadMap>();
    map->Add(RoadMapPoint{c + Vector3(inner - 1.0f, 0, 0), {}});
    // With the moving camera the points lie 199 m and 201 m away, with the still one 99 m and 101
    // m. The second is set on a diagonal to the other side, which keeps the two in different
    // sectors.
    map->Add(RoadMapPoint{c + Vector3(-1, 0, 1).normalized() * (inner + 1.0f), {}});
    std::unordered_map<int, std::vector<RoadMapPoint*>> index;
    // The index is filled from this map alone, so no other street can be offered. It holds
    // pointers to the map's points and is therefore built after both were added.
    TrafficManager::AddPoints(index, *map);
    std::vector<RoadMapPoint*> offered;
    traffic->SpawnTraffic(1, index, [&](RoadMapPoint& point) {
        offered.push_back(&point);
        // Refusing each point makes the search go on instead of stopping at the first, so the list
        // ends up with all the points it was willing to offer.
        return false;
    });
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered.front(), &(*map)[1]);
}

INSTANTIATE_TEST_SUITE_P(StillAndFast, InnerRadiusTest, testing::Bool());

// Four vehicles counted elsewhere and one spawned here fill a cap of 5: no spawn is tried
// (the car is in its first 2 s, when it never leaves); once it is returned the next step
// spawns again.
TEST_F(TrafficPopulationContentTest, AtTheCapNoSpawnIsTriedAndAReturnedCarMakesRoom) {
    Build();
    Step();
    // Woken directly rather than through StartTraffic, which would set the caps to zero. Here the
    // manager's own steps must do the spawning.
    traffic->AwakeDeferred();
    traffic->MaxCountVehicles = 5;
    traffic->MaxCountPedestrians = 0;
    // Written by hand, so only one place is left under the cap of 5, and a single spawn fills it.
    traffic->currentVehicleCount = 4;
    // Attempts can be counted only through the debug messages, so these must be on before the
    // first step. The switch is static and is put back at the end.
    engine::Log::SetDebugEnabled(true);
    RunFor(0.1f);
    ASSERT_EQ(traffic->currentVehicleCount, 5);
    ASSERT_EQ(traffic->spawnedVehicle.size(), 1u);
    const int attempts = Count(log(), "SpawnVehicleAtPoint");
    // With the 0.1 s before it, the car is about 1.1 s old and still within its first 2 s, so no
    // departure can open a place and cause an attempt.
    RunFor(1.0f);
    EXPECT_EQ(Count(log(), "SpawnVehicleAtPoint"), attempts) << "no attempt at the cap";
    PoolManager::Instance().ReturnToPool(traffic->spawnedVehicle.front().get());
    // The return itself lowers the count and empties the list. No step has run in between.
    EXPECT_EQ(traffic->currentVehicleCount, 4);
    EXPECT_TRUE(traffic->spawnedVehicle.empty());
    // The count is back at 5 because the manager spawned by itself, which the higher number of
    // attempts confirms.
    RunFor(0.6f);
    EXPECT_GT(Count(log(), "SpawnVehicleAtPoint"), attempts);
    EXPECT_EQ(traffic->currentVehicleCount, 5);
    engine::Log::SetDebugEnabled(false);
}

TEST_F(TrafficPopulationContentTest, AThreeLanePointWithEveryLaneBlockedGivesWayToAnother) {
    auto map = Street(150.0f, 0.0f, 3);
    // A second street in another sector.
    map->Add(RoadMapPoint{{-150, 0, -150}, {}});
    // The street's two points get the indices 2 and 3, after the pair made by Street, and the
    // links below have to use these.
    map->Add(RoadMapPoint{{-150, 0, -190}, {}});
    (*map)[2].links.push_back({3, 0.0f});
    (*map)[3].links.push_back({2, 0.0f});
    Build(map, nullptr, false);
    StartTraffic();
    RoadMap& roads = *traffic->m_RoadMapCars;
    {
        engine::World::ConstructionScope scope(world());
        // Lanes are numbered from 1. The manager itself works out where each lane starts, so the
        // boxes stand exactly where a car would be placed, whatever the lane width.
        for (int lane = 1; lane <= 3; ++lane) {
            Vector3 start;
            Vector3 end;
            traffic->CalcTargetPoint(roads, roads[0], roads[1], lane, start, end);
            GameObject* block = Create("ParkedBox");
            block->SetLayer(content::layers::BigDynamic);
            block->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
            block->transform()->SetPosition(start);
        }
    }
    // The boxes get a frame before the manager looks for free room among them.
    Step();
    EXPECT_FALSE(traffic->SpawnVehicleAtPoint(roads[0])) << "every lane blocked";
    EXPECT_TRUE(traffic->spawnedVehicle.empty());
    // The step goes on to the other points until one takes a car.
    const int spawned =
        traffic->SpawnTraffic(1, traffic->sectorToRoadPoints, [this](RoadMapPoint& point) {
            // Returning the spawn's own result lets a blocked point count as refused, so the
            // search moves on, and it ends after the one success asked for.
            return traffic->SpawnVehicleAtPoint(point);
        });
    EXPECT_EQ(spawned, 1);
    ASSERT_EQ(traffic->spawnedVehicle.size(), 1u);
    // The other end of the same street is 40 m away and the second street much further, so 20 m
    // tells them all from the blocked point even with a lane's offset.
    EXPECT_GT(
        (traffic->spawnedVehicle.front()->transform()->position() - roads[0].Point).magnitude(),
        20.0f)
        << "at another point";
}

TEST_F(TrafficPopulationContentTest, AReturnedCarLosesItsSideItsDriversAndItsCount) {
    Build(Street(150.0f), nullptr, false);
    StartTraffic();
    GameObject* car = SpawnAt((*traffic->m_RoadMapCars)[0]);
    ASSERT_NE(car, nullptr);
    // Both riders are looked up while they sit in the car. After the return they are checked
    // through these pointers, as the car may no longer hold them.
    auto* driver = Rider<Game::Traffic::TrafficDriver>(car);
    auto* seated = Rider<DummyDriver>(car);
    ASSERT_NE(driver, nullptr);
    ASSERT_NE(seated, nullptr);
    EXPECT_TRUE(driver->IsControlled);
    EXPECT_TRUE(seated->HaveDriver());
    EXPECT_EQ(FactionOf(car), Faction::Civilian);
    // The lane runs along +x from x = 150 to x = 190. A dot product above 0.99 allows a deviation
    // of about 8 degrees.
    EXPECT_GT(Vector3::Dot(car->transform()->forward(), Vector3(1, 0, 0)), 0.99f)
        << "facing along its lane";

    PoolManager& pools = PoolManager::Instance();
    // One call has to undo everything: the side, both drivers, the count and the list entry are
    // checked without a step in between.
    pools.ReturnToPool(car);
    EXPECT_EQ(FactionOf(car), Faction::NoneFaction) << "C: no driver, no side";
    EXPECT_FALSE(pools.IsInUse(driver->gameObject())) << "C: the traffic driver pooled";
    EXPECT_FALSE(driver->IsControlled);
    EXPECT_FALSE(pools.IsInUse(seated->gameObject())) << "B: the seated driver pooled";
    EXPECT_FALSE(seated->HaveDriver());
    EXPECT_EQ(traffic->currentVehicleCount, 0) << "A: one vehicle less";
    EXPECT_TRUE(traffic->spawnedVehicle.empty());
}

TEST_F(TrafficPopulationContentTest, APedestrianOfAHostileSideStartsInTheCombatBrainOnThePlayer) {
    // The car street lies far from this one, so what happens on the sidewalk is not mixed up with
    // vehicles.
    auto sidewalks = Street(150.0f);
    Build(Street(-300.0f, 50.0f), sidewalks, false);
    {
        // The marker has to be there before the manager wakes, which is when the mix for each
        // sector is worked out. With gang members as the only entry, the draw has one possible
        // result.
        engine::World::ConstructionScope scope(world());
        GameObject* root = Create("Markers");
        traffic->CiviliansWeightPoints = root;
        Marker(root, {160, 0, 0}, {{content::scenes::GangNpcTemplate, 100.0f}});
    }
    Step();
    // The relation is changed before the spawn, because it decides which controller the new
    // character starts with. The second spawn, after peace is made, shows the other result.
    factions->ChangePlayerRelations(Faction::Gang, Relations::Hostile);
    traffic->AwakeDeferred();
    ASSERT_TRUE(traffic->SpawnPedestrtianAtPoint((*sidewalks)[0]));
    BaseNPC* gangster = traffic->spawnedNpcs.back().get();
    ASSERT_NE(gangster, nullptr);
    EXPECT_EQ(gangster->CurrentControllerType(), NPCType::Smart);
    // The cast makes sure that the controller in use really is the combat one; only then can it be
    // asked whom it has as a target.
    auto* brain = dynamic_cast<SmartHumanoidController*>(gangster->CurrentController());
    ASSERT_NE(brain, nullptr);
    EXPECT_TRUE(brain->HasTarget(player));

    // At peace with the gang, the next one walks its lane (from the other end: the first
    // stands on this one's lane start).
    factions->ChangePlayerRelations(Faction::Gang, Relations::Neutral);
    ASSERT_TRUE(traffic->SpawnPedestrtianAtPoint((*sidewalks)[1]));
    BaseNPC* walker = traffic->spawnedNpcs.back().get();
    EXPECT_EQ(walker->CurrentControllerType(), NPCType::Pedestrian);
    EXPECT_EQ(walker->QuietControllerType, NPCType::Pedestrian);
    auto* path = dynamic_cast<PedestrianHumanoidController*>(walker->CurrentController());
    ASSERT_NE(path, nullptr);
    // Identity with the map's own point shows which end the walker set out from, so the route
    // holds a pointer to the sidewalk and not a copy.
    EXPECT_EQ(path->CurrentFromPoint(), &(*sidewalks)[1]);
    EXPECT_EQ(traffic->spawnedNpcs.size(), 2u);
    // Only the walker is returned, so one entry must remain: a return takes out its own character
    // and leaves the other alone.
    PoolManager::Instance().ReturnToPool(walker->gameObject());
    EXPECT_EQ(traffic->spawnedNpcs.size(), 1u);
}

// Districts: two markers over one give their mean; a far one the inverse-distance mix of its
// three nearest markers (a fourth, farther one has no share).
TEST_F(TrafficPopulationContentTest, DistrictsMixTheirMarkersTables) {
    auto sidewalks = std::make_shared<RoadMap>();
    // One point lies between the first two markers, the other in a far corner. Both are needed, as
    // only sectors with a sidewalk point are relied on to have a mix.
    for (const Vector3& at : {Vector3(50, 0, 50), Vector3(-450, 0, -450)}) {
        sidewalks->Add(RoadMapPoint{at, {}});
    }
    Build(Street(-300.0f, 50.0f), sidewalks, false);
    {
        engine::World::ConstructionScope scope(world());
        GameObject* root = Create("Markers");
        traffic->CiviliansWeightPoints = root;
        // These two stand on either side of (50, 0, 50), each about 14 m away, which makes the
        // expected mean half and half.
        Marker(root, {40, 0, 40}, {{content::scenes::PedestrianNpcTemplate, 100.0f}});
        Marker(root, {60, 0, 60}, {{content::scenes::PoliceNpcTemplate, 100.0f}});
        Marker(root, {-450, 0, 450}, {{content::scenes::TestNpcTemplate, 100.0f}});
        Marker(root, {450, 0, 450}, {{content::scenes::GangNpcTemplate, 100.0f}});
    }
    StartTraffic();
    SectorManager& sectors = SectorManager::Instance();
    // Reads the finished table of the sector that holds the place. A template missing from the
    // table counts as 0, while a sector without a table throws, so the two cases are not confused.
    const auto share = [&](const Vector3& at, const char* name) {
        const PrefabDistribution& table =
            traffic->sectorToPedestrianDestribution.at(sectors.GetSector(at));
        for (const PrefabDistribution::Chance& chance : table.Chances) {
            if (chance.Prefab.get() == world().GetTemplate(name)) {
                return chance.Percent;
            }
        }
        return 0.0f;
    };
    EXPECT_FLOAT_EQ(share({50, 0, 50}, content::scenes::PedestrianNpcTemplate), 50.0f);
    EXPECT_FLOAT_EQ(share({50, 0, 50}, content::scenes::PoliceNpcTemplate), 50.0f);
    // From this corner the marker at (-450, 0, 450) is 900 m away and the one at (450, 0, 450)
    // about 1273 m, which makes the latter the fourth.
    const Vector3 far(-450, 0, -450);
    EXPECT_FLOAT_EQ(share(far, content::scenes::GangNpcTemplate), 0.0f) << "the fourth";
    EXPECT_GT(share(far, content::scenes::TestNpcTemplate), 0.0f);
    EXPECT_GT(share(far, content::scenes::PedestrianNpcTemplate),
              share(far, content::scenes::TestNpcTemplate))
        << "the nearer markers weigh more";
    // By their own positions the two markers are about 693 m and 721 m away, yet they must get
    // equal shares. The weight therefore does not follow each marker's exact place within its
    // district.
    EXPECT_FLOAT_EQ(share(far, content::scenes::PedestrianNpcTemplate),
                    share(far, content::scenes::PoliceNpcTemplate));
}

TEST_F(TrafficPopulationContentTest, WithoutADistrictMarkerNoPedestrianComesAndThatIsLoggedOnce) {
    auto sidewalks = Street(150.0f);
    Build(Street(-300.0f, 50.0f), sidewalks, false);
    StartTraffic();
    // Both ends are tried, as the second refusal is what shows that the message is not repeated
    // with each attempt.
    EXPECT_FALSE(traffic->SpawnPedestrtianAtPoint((*sidewalks)[0]));
    EXPECT_FALSE(traffic->SpawnPedestrtianAtPoint((*sidewalks)[1]));
    EXPECT_TRUE(traffic->spawnedNpcs.empty());
    EXPECT_EQ(Count(log(), "no pedestrian mix"), 1);
}

TEST_F(TrafficPopulationContentTest, StarsCapsAndTransformersFollowThePoliceValueAndTheLevel) {
    Build(Street(150.0f), nullptr, false);
    RunFor(1.5f);
    struct Case {
        float value;
        int level;
        bool passes;
        int stars;
        int cap;
    };
    // A star stands for two points of the police value, whatever its sign: 1.9 gives none, 2 gives
    // one and 4 gives two. A positive value fails the check, yet stars and cap are still worked
    // out. At level 1 the cap equals the stars in these rows, and level 13 adds one more.
    for (const Case c : {Case{-1.9f, 1, false, 0, 0}, Case{-2.0f, 1, true, 1, 1},
                         Case{-2.0f, 13, true, 1, 2}, Case{4.0f, 1, false, 2, 2}}) {
        // Names the value in a failure message, which would otherwise not tell which row of the
        // loop it came from.
        SCOPED_TRACE(c.value);
        Wanted(c.value);
        info->SetInfoValue(PlayerInfoType::LvL, c.level);
        EXPECT_EQ(traffic->CheckCopsSpawn(), c.passes);
        EXPECT_EQ(traffic->currStarsCount, c.stars);
        EXPECT_EQ(traffic->maxCopsVehicle, c.cap);
    }
    for (const auto& [level, cap] :
         {std::pair{10, 1}, std::pair{11, 2}, std::pair{16, 2}, std::pair{17, 3}}) {
        // The levels lie on both sides of each step: the cap goes from 1 to 2 between 10 and 11,
        // and from 2 to 3 between 16 and 17.
        info->SetInfoValue(PlayerInfoType::LvL, level);
        EXPECT_EQ(traffic->TransformersMaxCount(), cap) << level;
    }
    // At the transformer cap the police check fails too.
    info->SetInfoValue(PlayerInfoType::LvL, 1);
    // The same value at level 1 passed in the table above, so the failure below can come only from
    // the full transformer count. The level had to be lowered first, as the loop left it at 17,
    // where the cap is 3.
    Wanted(-2.0f);
    traffic->currentTransformersCount = 1;
    EXPECT_FALSE(traffic->CheckCopsSpawn());
}

TEST_F(TrafficPopulationContentTest, APoliceCarChasesAndTheNextWaitsACooldownAfterTheCap) {
    Build(Street(150.0f), nullptr, false);
    StartTraffic();
    // The clock is moved past the one-second cooldown before the first police car is asked for.
    RunFor(1.5f);
    Wanted(-2.0f);
    // The same point serves for all three spawns. That works because SpawnAt moves each vehicle
    // off the street at once.
    RoadMapPoint& point = (*traffic->m_RoadMapCars)[0];
    GameObject* police = SpawnAt(point);
    ASSERT_NE(police, nullptr);
    auto* pilot = Rider<Autopilot>(police);
    ASSERT_NE(pilot, nullptr);
    EXPECT_TRUE(pilot->IsWorking()) << "chasing";
    // A police car is steered by the autopilot instead of the ordinary traffic driver; the two are
    // never expected together here.
    EXPECT_EQ(Rider<Game::Traffic::TrafficDriver>(police), nullptr);
    ASSERT_NE(Rider<DummyDriver>(police), nullptr) << "an officer at the wheel";
    EXPECT_EQ(FactionOf(police), Faction::Police);
    EXPECT_EQ(traffic->currentCopsVehicleCount, 1);

    // Destroyed at once: the slot is free, but the cap was reached just now.
    PoolManager::Instance().ReturnToPool(police);
    EXPECT_EQ(traffic->currentCopsVehicleCount, 0);
    // No time has passed since the return, so the place is free but the cooldown is not over. The
    // point still gets a car, only not a police one.
    GameObject* next = SpawnAt(point);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Rider<Autopilot>(next), nullptr) << "a civilian within the cooldown";
    PoolManager::Instance().ReturnToPool(next);
    // The caps are at zero, so nothing else spawns in this time and the next police car depends on
    // the cooldown alone.
    RunFor(1.1f);
    GameObject* again = SpawnAt(point);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(Rider<Autopilot>(again), nullptr) << "police again after 1 s";
}

// A police car whose officer got out keeps its slot while the officer lives, and frees it
// when the officer dies or goes back to the pool.
TEST_F(TrafficPopulationContentTest, ADroppedOfficersDeathOrReturnFreesThePoliceSlot) {
    Build(Street(150.0f), nullptr, false);
    StartTraffic();
    RunFor(1.5f);
    // Two stars, so one police car does not fill the cap at level 1.
    Wanted(-4.0f);
    PoolManager& pools = PoolManager::Instance();
    // The first pass ends with the officer's death and the second with his return to the pool, as
    // either one must free the slot.
    for (const bool dies : {true, false}) {
        SCOPED_TRACE(dies);
        GameObject* police = SpawnAt((*traffic->m_RoadMapCars)[0]);
        ASSERT_NE(police, nullptr);
        auto* pilot = Rider<Autopilot>(police);
        ASSERT_NE(pilot, nullptr);
        // Read after the spawn, so it already includes this car, and each check below compares
        // with it rather than with a fixed number.
        const int slots = traffic->currentCopsVehicleCount;
        auto* officer = pools.GetFromPool<HumanoidStatusNPC>(
            world().GetTemplate(content::scenes::PoliceNpcTemplate), {150, 0, 5},
            engine::Quaternion::identity);
        // Stands for an officer who has got out. Both fields must be set before the car is
        // returned, since the return decides by them whether the slot is freed or stays with the
        // officer.
        pilot->DriverExit = true;
        pilot->instanceDriver = officer;
        pools.ReturnToPool(police);
        EXPECT_EQ(traffic->currentCopsVehicleCount, slots) << "the officer still fights";
        if (dies) {
            // The damage is far above what an officer can take, and the assertion that follows
            // makes sure that he did die.
            officer->OnHit(Game::Character::CharacterController::DamageType::Bullet, nullptr,
                           10000.0f, Vector3::zero, Vector3::forward, 0.0f);
            ASSERT_TRUE(officer->IsDead());
        } else {
            pools.ReturnToPool(officer->gameObject());
        }
        EXPECT_EQ(traffic->currentCopsVehicleCount, slots - 1);
        if (dies) {
            // The dead officer still goes back to the pool later. This second event must not lower
            // the count again, or more police cars than the cap could come.
            pools.ReturnToPool(officer->gameObject());
            EXPECT_EQ(traffic->currentCopsVehicleCount, slots - 1) << "freed once";
        }
        // Lets the cooldown pass, so that the second round can get a police car again.
        RunFor(1.1f);
    }
}

TEST_F(TrafficPopulationContentTest, FiveStarsBringOneHelicopterThenTransformersFirst) {
    Build(Street(150.0f), nullptr, false);
    StartTraffic();
    RunFor(1.5f);
    // Five stars, at two points each. The single lane start is used throughout, so what comes
    // depends only on the counters and the police value.
    Wanted(-10.0f);
    RoadMapPoint& point = (*traffic->m_RoadMapCars)[0];
    GameObject* helicopter = SpawnAt(point);
    ASSERT_NE(helicopter, nullptr);
    EXPECT_NE(Rider<HelicopterPolice>(helicopter), nullptr);
    EXPECT_NE(Rider<DummyDriver>(helicopter), nullptr);
    EXPECT_EQ(FactionOf(helicopter), Faction::Police);
    // Taken from the stored spawn position, because SpawnAt has already moved the helicopter
    // aside.
    EXPECT_NEAR(placed.y, 40.5f, 0.01f) << "40 m above the lane start";
    EXPECT_EQ(traffic->currentCopsHelicoptersCount, 1);

    // The police cars are all out: the wild transformer comes on its own side.
    traffic->currentCopsVehicleCount = traffic->maxCopsVehicle;
    // With the police count raised to its cap by hand, the police check fails. The transformer
    // then comes as a wild one, on the robots' side and not on that of the police.
    GameObject* wild = SpawnAt(point);
    ASSERT_NE(wild, nullptr);
    EXPECT_NE(Rider<TransformerAutopilot>(wild), nullptr);
    EXPECT_EQ(Rider<DummyDriver>(wild), nullptr) << "no one at the wheel";
    EXPECT_EQ(FactionOf(wild), Faction::Big_car_robots);
    // Current health must match the maximum, so the vehicle starts at full strength after it has
    // been given the robot's value.
    auto* health = wild->GetComponent<DrivableVehicle>()->GetVehicleStatus()->Health.get();
    EXPECT_FLOAT_EQ(health->Max, 500.0f) << "the robot's health";
    EXPECT_FLOAT_EQ(health->Current, 500.0f);
    EXPECT_EQ(traffic->currentTransformersCount, 1);

    // One helicopter at a time; at the transformer cap the police check fails: a civilian.
    traffic->currentCopsVehicleCount = 0;
    // The police count is zero again, yet no police car comes: the helicopter is already out and
    // the one transformer fills its cap, which fails the whole check.
    GameObject* third = SpawnAt(point);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Rider<HelicopterPolice>(third), nullptr);
    EXPECT_NE(Rider<Game::Traffic::TrafficDriver>(third), nullptr);

    // The transformer gone, the next wild one comes first, on the police side now.
    PoolManager& pools = PoolManager::Instance();
    pools.ReturnToPool(wild);
    // The transformer slot is freed by a call of its own here; the test does not expect the return
    // to the pool to do it.
    traffic->FreeTransformerVehicleSlot();
    GameObject* transformer = SpawnAt(point);
    ASSERT_NE(transformer, nullptr);
    EXPECT_NE(Rider<TransformerAutopilot>(transformer), nullptr);
    EXPECT_EQ(FactionOf(transformer), Faction::Police) << "the police check passed";
    // Coming up to five stars with the helicopter in the air, the police car is one of the
    // five-star list's.
    pools.ReturnToPool(transformer);
    traffic->FreeTransformerVehicleSlot();
    // The check at this value records four stars. Only then does the change to -10 count as a rise
    // to five, which the next spawn must notice.
    Wanted(-8.0f);
    (void)traffic->CheckCopsSpawn();
    Wanted(-10.0f);
    GameObject* car = SpawnAt(point);
    ASSERT_NE(car, nullptr);
    EXPECT_NE(Rider<Autopilot>(car), nullptr);
    EXPECT_EQ(Rider<TransformerAutopilot>(car), nullptr) << "a police car, not a transformer";
    EXPECT_EQ(traffic->currentCopsHelicoptersCount, 1);
}

TEST_F(TrafficPopulationContentTest, CalmingTheCopsReturnsEveryPoliceCarAndQuietsTheOfficers) {
    // The sidewalk runs 30 m to the side of the car street, so the officer on foot does not stand
    // in the way of the cars.
    auto sidewalks = Street(150.0f, 30.0f);
    Build(Street(150.0f), sidewalks, false);
    {
        engine::World::ConstructionScope scope(world());
        GameObject* root = Create("Markers");
        traffic->CiviliansWeightPoints = root;
        // Police are the only entry in the mix, so the pedestrian spawned later is sure to be an
        // officer.
        Marker(root, {160, 0, 30}, {{content::scenes::PoliceNpcTemplate, 100.0f}});
    }
    StartTraffic();
    RunFor(1.5f);
    // Three stars allow three police cars. The cap is reached only with the last of them, so the
    // loop needs no wait between spawns.
    Wanted(-6.0f);
    RoadMapPoint& point = (*traffic->m_RoadMapCars)[0];
    std::vector<GameObject*> police;
    for (int i = 0; i < 3; ++i) {
        police.push_back(SpawnAt(point));
        ASSERT_NE(Rider<Autopilot>(police.back()), nullptr) << i;
    }
    Wanted(-10.0f);
    // Counting the transformer slots as full keeps a transformer from coming instead. The
    // helicopter is not held back by that cap, as the next check shows.
    traffic->currentTransformersCount = traffic->TransformersMaxCount();
    GameObject* helicopter = SpawnAt(point);
    ASSERT_NE(Rider<HelicopterPolice>(helicopter), nullptr);
    ASSERT_TRUE(traffic->SpawnPedestrtianAtPoint((*sidewalks)[0]));
    BaseNPC* officer = traffic->spawnedNpcs.back().get();
    ASSERT_EQ(officer->CurrentControllerType(), NPCType::Smart) << "hostile at five stars";

    traffic->CalmDownCops();
    PoolManager& pools = PoolManager::Instance();
    for (GameObject* car : police) {
        EXPECT_FALSE(pools.IsInUse(car));
    }
    EXPECT_TRUE(pools.IsInUse(helicopter)) << "the helicopter stays";
    // Of the four vehicles only the helicopter is left, so the three returns also took their
    // entries out of the list.
    EXPECT_EQ(traffic->spawnedVehicle.size(), 1u);
    EXPECT_EQ(traffic->currentCopsVehicleCount, 0);
    // The officer stays in the city but goes back to the controller he uses in peace; he is not
    // returned to the pool.
    EXPECT_EQ(officer->CurrentControllerType(), officer->QuietControllerType);
}

TEST_F(TrafficPopulationContentTest, AVehicleTemplateWithoutItsPartsIsLoggedAndSkipped) {
    Build(Street(150.0f), nullptr, false);
    StartTraffic();
    GameObject* broken = world().CreateTemplate("BrokenCar");
    // The vehicle component is the only part this template gets, which is enough to be put in a
    // list but not to be spawned.
    broken->AddComponent<DrivableVehicle>();
    auto cars = std::make_shared<CarList>();
    cars->Add(broken->GetComponent<DrivableVehicle>());
    // A copy keeps the autopilot and the other settings and changes only the vehicles. The
    // original list may be shared, so it is left as it was.
    auto list = std::make_shared<SpawnVehicleList>(*traffic->m_CitizenSpawnVehicles);
    list->m_VehicleList = cars;
    traffic->m_CitizenSpawnVehicles = list;
    EXPECT_FALSE(traffic->SpawnVehicleAtPoint((*traffic->m_RoadMapCars)[0]));
    EXPECT_TRUE(traffic->spawnedVehicle.empty());
    // One attempt leaves one message. The refusal must also come before anything is added to the
    // list of spawned vehicles.
    EXPECT_EQ(Count(log(), "lacks its VehicleSpecificPrefab or TrafficDriverPosition"), 1);
}

} // namespace
