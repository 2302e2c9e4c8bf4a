#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
}
#include "game/city/CivilianWeightObject.h"
#include "game/city/CopsSpawnLists.h"
#include "game/city/PrefabDistribution.h"
#include "game/city/RoadMap.h"
#include "game/city/SpawnVehicleList.h"
#include "game/core/SlowUpdateProc.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Game::Character::CharacterController {
enum class Faction : int;
}

class BaseNPC;

// The city's traffic: 10 s after the scene starts it mixes each district's pedestrians,
// pre-warms the pools, and then every 0.5 s adds one vehicle and one pedestrian on a free lane
// of an active sector outside the camera's inner radius, under the caps the quality settings
// write. Wanted stars turn vehicle spawns into police cars, a police helicopter and hostile
// transformer cars. Callbacks on every spawned object keep the counters right whoever returns
// it to its pool. Also the car and sidewalk maps with their sector indices and lane helpers.
// The vehicles, drivers and brains are above the city: their set-up goes through the
// Behaviour installed from there; without it no vehicle spawns and pedestrians get no brain.
class TrafficManager : public engine::Component {
public:
    using Faction = Game::Character::CharacterController::Faction;
    // Offered a point of an active sector; true when something was spawned there.
    using SpawnAtPoint = std::function<bool(RoadMapPoint& point)>;

    // What a vehicle spawn places.
    enum class VehicleKind { Civilian, Police, WildTransformer, Helicopter };
    struct VehicleSpawn {
        VehicleKind Kind = VehicleKind::Civilian;
        // The vehicle's template root and the driver component template it gets.
        engine::Component* Template = nullptr;
        engine::Component* DriverTemplate = nullptr;
        RoadMapPoint* From = nullptr;
        RoadMapPoint* To = nullptr;
        int Lane = 1;
        engine::Vector3 Start;
        engine::Vector3 End;
        // This attempt's police check passed.
        bool CopsPassed = false;
    };

    // The work with the player, vehicles, drivers and brains, installed at start-up.
    class Behaviour {
    public:
        virtual ~Behaviour() = default;
        [[nodiscard]] virtual float PlayerRelationsValue(Faction faction) = 0;
        [[nodiscard]] virtual bool IsHostileToPlayer(Faction faction) = 0;
        [[nodiscard]] virtual int PlayerLevel() = 0;
        // The sphere radius that must be free at a lane start (the model piece's MaxLength);
        // false, logged, for a vehicle or driver template that cannot be spawned.
        [[nodiscard]] virtual bool SpawnRadius(const VehicleSpawn& spawn, float& radius) = 0;
        // The driver tables' and vehicle templates' parts that the pools pre-warm, each once.
        virtual void CollectPrewarm(TrafficManager& traffic,
                                    std::vector<engine::GameObject*>& objects) = 0;
        // The vehicle, taken, placed, listed and with its counting callback: the drivers of
        // its kind, their callbacks and counters, the facing and the start.
        virtual void SetupVehicle(TrafficManager& traffic, const VehicleSpawn& spawn,
                                  engine::GameObject& vehicle) = 0;
        // A pooled pedestrian placed on its lane: its water sensor and its brain.
        virtual void SetupPedestrian(TrafficManager& traffic, BaseNPC& npc, RoadMapPoint& from,
                                     RoadMapPoint& to, int lane) = 0;
        [[nodiscard]] virtual Faction FactionOf(BaseNPC& npc) = 0;
        // An autopilot rides among the vehicle's children (police cars and transformers).
        [[nodiscard]] virtual bool HasAutopilot(engine::GameObject& vehicle) = 0;
    };

    static void InstallBehaviour(Behaviour* behaviour);
    [[nodiscard]] static Behaviour* InstalledBehaviour();

    TrafficManager() = default;
    // A copy carries the settings; the counters, lists and indices start empty.
    TrafficManager(const TrafficManager& other);
    TrafficManager& operator=(const TrafficManager&) = delete;

    static void RegisterMethods(engine::MethodTable& table);

    // Throws "TrafficManager is not initialized" when none is set.
    [[nodiscard]] static TrafficManager& Instance();
    // The stored manager; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static TrafficManager* InstanceOrNull();

    void Awake() override;
    // Files the car and sidewalk points by sector, once (the routes and the respawners read
    // them before the population starts).
    void Start() override;
    void FixedUpdate() override;

    // The population's start, 10 s after creation.
    void AwakeDeferred();
    [[nodiscard]] bool Awaked() const { return awaked; }
    // One spawn step: a vehicle and a pedestrian while under their caps.
    void SlowUpdate();
    // Offers points of the active sectors outside the inner radius until countToSpawn accept.
    int SpawnTraffic(int countToSpawn, std::unordered_map<int, std::vector<RoadMapPoint*>>& index,
                     const SpawnAtPoint& spawnAtPoint);
    bool SpawnVehicleAtPoint(RoadMapPoint& point);
    bool SpawnPedestrtianAtPoint(RoadMapPoint& point);

    // The police check of a vehicle spawn; updates currStarsCount and maxCopsVehicle.
    bool CheckCopsSpawn();
    [[nodiscard]] int TransformersMaxCount() const;
    // The police NPCs turn quiet and the police cars and transformers go back to their pools.
    void CalmDownCops();
    // The police car cap was reached now.
    void MarkCopsCapReached();

    // The sidewalk point nearest to pos within pos's own sector; null when it has none.
    [[nodiscard]] RoadMapPoint* FindClosestPedestrianPoint(const engine::Vector3& pos);
    // The nearest point of the whole car or sidewalk map (the first of equally near ones);
    // null when that map is not set.
    [[nodiscard]] RoadMapPoint* FindClosestRoadPointFullSearch(const engine::Vector3& pos) const;
    [[nodiscard]] RoadMapPoint*
    FindClosestPedestrianPointFullSearch(const engine::Vector3& pos) const;
    // The start and end of car lane `line` (from 1) on the segment from -> to: right of
    // travel, pulled back at crossings, raised by LinePointUpShift.
    void CalcTargetPoint(RoadMap& map, const RoadMapPoint& from, const RoadMapPoint& to, int line,
                         engine::Vector3& startLine, engine::Vector3& endLine) const;
    // The start and end of sidewalk lane `line` (from 1) on the segment from -> to.
    void CalcTargetSidewalkPoint(RoadMap& map, const RoadMapPoint& from, const RoadMapPoint& to,
                                 int line, engine::Vector3& startLine,
                                 engine::Vector3& endLine) const;
    // Lane offset direction at normalPoint on its segment to oppositePoint (left of the
    // direction from the opposite point), and the corner widening factor.
    [[nodiscard]] static engine::Vector3 LineNormal(RoadMap& map, const RoadMapPoint& normalPoint,
                                                    const RoadMapPoint& oppositePoint,
                                                    float& turnRadius);
    // The pull-back at a crossing (three links or more), else zero.
    [[nodiscard]] static engine::Vector3 CrossRoadShift(const RoadMapPoint& atPoint,
                                                        const engine::Vector3& lineDirection,
                                                        float shiftValue);
    [[nodiscard]] static float CalculateSpacerLineWidth(RoadMap& map, const RoadMapPoint& firsPoint,
                                                        const RoadMapPoint& secondPoint);
    // Advances a traveller one segment: a random way on from `to` that is not back, unless it
    // is the only one, and the lane kept or chosen anew. At a point without links (the end of
    // a one-way link) the traveller turns back.
    static void GetNextRoute(RoadMap& map, RoadMapPoint*& from, RoadMapPoint*& to, int& line);
    // The point a random link of point leads to; null without links.
    [[nodiscard]] static RoadMapPoint* BestDestinationPoint(RoadMap& map, RoadMapPoint& point);
    // Files every point of the map by its sector, in map order.
    static void AddPoints(std::unordered_map<int, std::vector<RoadMapPoint*>>& sectorToPoint,
                          RoadMap& map);

    // One more live pedestrian: an NPC handed over from elsewhere (a driver leaving its car)
    // counts against the cap; listed until it returns to its pool.
    void TakePedestrianSlot(BaseNPC* npc);
    // One pedestrian less, never below zero.
    void FreePedestrianSlot() {
        if (currentPedestrianCount > 0) {
            --currentPedestrianCount;
        }
    }
    // A traffic car has left the active sectors and the view: its driver and then the car
    // go back to their pools. The car is its root component (a DrivableVehicle, which the
    // traffic drives from above).
    void TrafficVehicleOutOfRange(engine::Component& vehicle, engine::Component& trafficDriver);

    // Restarts the countdown to the next wild transformer robot.
    void ResetTransformersSpawnTime() { wildTransformerToSpawnTime = WildTransformerSpawnCooldown; }
    // No police vehicle in play any more.
    void ResetCopsVehicleSlot() { currentCopsVehicleCount = 0; }
    // One police car less, never below zero.
    void FreeCopsVehicleSlot() {
        if (currentCopsVehicleCount > 0) {
            --currentCopsVehicleCount;
        }
    }
    // A wild transformer's vehicle slot is free again, never below zero.
    void FreeTransformerVehicleSlot() {
        if (currentTransformersCount > 0) {
            --currentTransformersCount;
        }
    }

    // Layers that must be free at a lane start.
    int CollisionDetectionLayes = 0;
    // Driver component templates: the civilian driver, the police autopilot, the wild
    // transformers' autopilot, the police helicopter's pilot.
    engine::Ptr<engine::Component> TrafficDriverPrefab;
    engine::Ptr<engine::Component> AutopilotPrefab;
    engine::Ptr<engine::Component> TransformerAutopilotPrefab;
    engine::Ptr<engine::Component> HelicopterAutopilotPrefab;
    float HelicopterSpawnAltitude = 40.0f;
    // Vehicle template roots; all are pre-warmed, the helicopters and transformers spawned.
    std::vector<engine::Ptr<engine::Component>> VehiclesPrefab;
    std::vector<engine::Ptr<engine::Component>> CopCarsPrefab;
    std::vector<engine::Ptr<engine::Component>> CopJeepsPrefab;
    std::vector<engine::Ptr<engine::Component>> CopHelicoptersPrefab;
    std::vector<engine::Ptr<engine::Component>> CopTanksPrefab;
    std::vector<engine::Ptr<engine::Component>> CopTransformersPrefab;
    std::vector<engine::Ptr<engine::Component>> TransformerVehiclesPrefab;
    std::vector<engine::Ptr<engine::Component>> OnlyPlayerVehicles;
    // The visible drivers' tables (a VehicleDriversWeight).
    engine::Ptr<engine::Component> VehicleDriversWeight;
    bool DebugShowLines = false;
    // Parent of the district markers.
    engine::Ptr<engine::GameObject> CiviliansWeightPoints;
    std::shared_ptr<SpawnVehicleList> m_CitizenSpawnVehicles;
    CopsSpawnLists m_CopsSpawnList;
    float CopsSpawnCooldown = 1.0f;
    int AdditionalCops = 1;
    float WildTransformerSpawnCooldown = 60.0f;
    int TransformersMaxCountOnHighLevel = 3;

    int currStarsCount = 0;
    int maxCopsVehicle = 0;
    int currentCopsVehicleCount = 0;
    int currentCopsHelicoptersCount = 0;
    int currentTransformersCount = 0;
    float lastCopsSpawnTime = -1000.0f;
    float wildTransformerToSpawnTime = 0.0f;
    int currentVehicleCount = 0;
    int currentPedestrianCount = 0;
    std::vector<engine::Ptr<engine::GameObject>> spawnedVehicle;
    std::vector<engine::Ptr<BaseNPC>> spawnedNpcs;
    std::unordered_map<int, PrefabDistribution> sectorToPedestrianDestribution;
    std::vector<engine::Ptr<CivilianWeightObject>> civilianWeightObjects;
    // Caps of live spawned vehicles and pedestrians; the quality settings overwrite them.
    int MaxCountVehicles = 8;
    int MaxCountPedestrians = 10;
    // Width of one car lane, and the extra pull-back of car lanes at crossings.
    float RoadLineSize = 3.0f;
    float OffsetFromCrossRoadPoint = 0.0f;
    // Height added to car-lane ends.
    static constexpr float LinePointUpShift = 0.5f;
    // The longest segment that the road-map conversion leaves undivided.
    static inline float NodesMaxDistance = 50.0f;
    static constexpr float StartDelay = 10.0f;
    static constexpr float SlowUpdateTime = 0.5f;
    static constexpr float PedestrianSpawnRadius = 2.0f;
    // Width of one sidewalk lane, and the pull-back at sidewalk crossings.
    float SideWalkLineSize = 0.3f;
    std::shared_ptr<RoadMap> m_RoadMapCars;
    std::shared_ptr<RoadMap> m_RoadMapPedestrian;
    std::unordered_map<int, std::vector<RoadMapPoint*>> sectorToRoadPoints;
    std::unordered_map<int, std::vector<RoadMapPoint*>> sectorToSidewalkPoints;

private:
    void IndexMaps();
    void MixPedestrians();
    void PrewarmPools();
    // The kind and template of this spawn attempt; false when none can be had.
    bool ChooseVehicle(VehicleSpawn& spawn);
    [[nodiscard]] bool LaneIsFree(const engine::Vector3& start, float radius);

    bool roadsIndexed = false;
    bool sidewalksIndexed = false;
    bool awaked = false;
    bool noBehaviourLogged = false;
    bool noMarkerLogged = false;
    std::optional<SlowUpdateProc> slowUpdateProc;
    std::vector<int> currentActiveSectors;
    std::array<engine::Collider*, 1> hitCollidersForCheck{};
    static inline engine::Ptr<TrafficManager> instance;
    static inline Behaviour* behaviour = nullptr;
};
