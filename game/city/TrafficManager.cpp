/*
 * Keeps the streets of the active sectors filled with vehicles and pedestrians. Start files the
 * road and sidewalk points by sector, AwakeDeferred builds the pedestrian mixes and warms the
 * pools, and from then on a slow timer tries to add one vehicle and one pedestrian at a time.
 * SpawnTraffic picks the points, the two spawn methods find a free lane and take an object from
 * the pool, and the installed behaviour sets it up. The counts rise with what SpawnTraffic returns
 * and fall in callbacks that run before an object goes back to its pool.
 */
#include "game/city/TrafficManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/city/GPSManager.h"
#include "game/core/Faction.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/npc/BaseControllerNPC.h"
#include "game/npc/BaseNPC.h"
#include "game/ui/QualityManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

// Null is accepted: without a behaviour the player's relation and level count as 0 and neither
// vehicles nor pedestrians spawn.
void TrafficManager::InstallBehaviour(Behaviour* installed) {
    behaviour = installed;
}

TrafficManager::Behaviour* TrafficManager::InstalledBehaviour() {
    return behaviour;
}

// Carries over the settings and the map handles listed here. Indexes, counts, spawned lists and
// the slow timer start from their defaults, as the timer's callback holds the address of the
// manager that made it. A new setting has to be added to this list by hand, or a copy loses it.
TrafficManager::TrafficManager(const TrafficManager& other)
    : Component(other), CollisionDetectionLayes(other.CollisionDetectionLayes),
      TrafficDriverPrefab(other.TrafficDriverPrefab), AutopilotPrefab(other.AutopilotPrefab),
      TransformerAutopilotPrefab(other.TransformerAutopilotPrefab),
      HelicopterAutopilotPrefab(other.HelicopterAutopilotPrefab),
      HelicopterSpawnAltitude(other.HelicopterSpawnAltitude), VehiclesPrefab(other.VehiclesPrefab),
      CopCarsPrefab(other.CopCarsPrefab), CopJeepsPrefab(other.CopJeepsPrefab),
      CopHelicoptersPrefab(other.CopHelicoptersPrefab), CopTanksPrefab(other.CopTanksPrefab),
      CopTransformersPrefab(other.CopTransformersPrefab),
      TransformerVehiclesPrefab(other.TransformerVehiclesPrefab),
      OnlyPlayerVehicles(other.OnlyPlayerVehicles),
      VehicleDriversWeight(other.VehicleDriversWeight), DebugShowLines(other.DebugShowLines),
      CiviliansWeightPoints(other.CiviliansWeightPoints),
      m_CitizenSpawnVehicles(other.m_CitizenSpawnVehicles), m_CopsSpawnList(other.m_CopsSpawnList),
      CopsSpawnCooldown(other.CopsSpawnCooldown), AdditionalCops(other.AdditionalCops),
      WildTransformerSpawnCooldown(other.WildTransformerSpawnCooldown),
      TransformersMaxCountOnHighLevel(other.TransformersMaxCountOnHighLevel),
      MaxCountVehicles(other.MaxCountVehicles), MaxCountPedestrians(other.MaxCountPedestrians),
      RoadLineSize(other.RoadLineSize), OffsetFromCrossRoadPoint(other.OffsetFromCrossRoadPoint),
      SideWalkLineSize(other.SideWalkLineSize), m_RoadMapCars(other.m_RoadMapCars),
      m_RoadMapPedestrian(other.m_RoadMapPedestrian) {}

void TrafficManager::RegisterMethods(engine::MethodTable& table) {
    // The name must match the one Awake gives to Invoke.
    table.Add("AwakeDeferred", &TrafficManager::AwakeDeferred);
}

// Throws rather than searching the scene; InstanceOrNull is the call for code that may run before
// Awake or without any traffic.
TrafficManager& TrafficManager::Instance() {
    if (!instance) {
        throw std::runtime_error("TrafficManager is not initialized");
    }
    return *instance;
}

TrafficManager* TrafficManager::InstanceOrNull() {
    if (!instance) {
        instance = engine::FindObjectOfType<TrafficManager>();
    }
    return instance.get();
}

void TrafficManager::Awake() {
    if (!instance) {
        instance = this;
    }
    // The quality settings hand their caps to whichever traffic runs then.
    QualityManager::GivePedestriansCapToTraffic = [](int value) {
        if (TrafficManager* traffic = InstanceOrNull()) {
            traffic->MaxCountPedestrians = value;
        }
    };
    QualityManager::GiveVehiclesCapToTraffic = [](int value) {
        if (TrafficManager* traffic = InstanceOrNull()) {
            traffic->MaxCountVehicles = value;
        }
    };
    // MixPedestrians reads the sidewalk index that Start builds, so the deferred part has to come
    // after Start; with an empty index no sector would get a mix.
    Invoke("AwakeDeferred", StartDelay);
}

void TrafficManager::Start() {
    IndexMaps();
}

// Each map is indexed once, guarded by its own flag, since a second pass would list every point
// twice. A missing map is logged and leaves its flag unset, so a later call can still index it.
void TrafficManager::IndexMaps() {
    if (!roadsIndexed) {
        if (m_RoadMapCars) {
            AddPoints(sectorToRoadPoints, *m_RoadMapCars);
            roadsIndexed = true;
            // Routes run over the car map.
            if (Game::GPS::GPSManager::Exists()) {
                Game::GPS::GPSManager::Instance()->Init(sectorToRoadPoints, m_RoadMapCars);
            }
        } else {
            engine::Log::Error("Missing SerializedMapForVehicle");
        }
    }
    if (!sidewalksIndexed) {
        if (m_RoadMapPedestrian) {
            AddPoints(sectorToSidewalkPoints, *m_RoadMapPedestrian);
            sidewalksIndexed = true;
        } else {
            engine::Log::Error("Missing SerializedMapForPedestrian");
        }
    }
}

void TrafficManager::AwakeDeferred() {
    // A second run would replace the timer and average the markers into the mixes again.
    if (awaked) {
        return;
    }
    if (!instance) {
        instance = this;
    }
    slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdateTime);
    // MixPedestrians and PrewarmPools both read this list, so it is filled before them. With no
    // markers it stays empty and no pedestrian can spawn.
    civilianWeightObjects.clear();
    if (engine::GameObject* root = CiviliansWeightPoints.get()) {
        for (CivilianWeightObject* marker : root->GetComponentsInChildren<CivilianWeightObject>()) {
            civilianWeightObjects.emplace_back(marker);
        }
    }
    MixPedestrians();
    PrewarmPools();
    awaked = true;
    ResetTransformersSpawnTime();
}

void TrafficManager::FixedUpdate() {
    // The timer exists only once AwakeDeferred has run, so it must not be reached before that.
    if (!awaked) {
        return;
    }
    slowUpdateProc->ProceedOnFixedUpdate();
    if (currentTransformersCount < TransformersMaxCount()) {
        wildTransformerToSpawnTime -= engine::Time::fixedDeltaTime();
    }
}

// Gives each sidewalk sector its table of pedestrian prefabs in two passes. Sectors around a
// marker take that marker's table, averaged where markers overlap; the remaining ones get a mix of
// the nearest markers weighted by distance. The second pass skips sectors the first has filled, so
// the order matters.
void TrafficManager::MixPedestrians() {
    if (!SectorManager::Exists()) {
        return;
    }
    SectorManager& sectors = SectorManager::Instance();
    PoolManager* pools = PoolManager::Exists() ? &PoolManager::Instance() : nullptr;
    std::vector<int> markerSectors;
    for (const engine::Ptr<CivilianWeightObject>& entry : civilianWeightObjects) {
        CivilianWeightObject* marker = entry.get();
        if (marker == nullptr) {
            continue;
        }
        const PrefabDistribution& table = marker->Distribution;
        for (const PrefabDistribution::Chance& chance : table.Chances) {
            engine::GameObject* prefab = chance.Prefab.get();
            // An unsuitable entry is reported but stays in the table; SpawnPedestrtianAtPoint
            // turns it down if it is drawn.
            if (prefab == nullptr || prefab->GetComponent<BaseNPC>() == nullptr) {
                engine::Log::Error("Weight object '" + marker->gameObject()->name() +
                                   "' contains not suitable prefab = " +
                                   (prefab != nullptr ? prefab->name() : std::string("null")));
            } else if (pools != nullptr) {
                pools->InitPoolingPrefab(prefab, 2);
            }
        }
        const int sector = sectors.GetSector(marker->transform()->position());
        markerSectors.push_back(sector);
        for (int around : sectors.GetAroundSectors(sector)) {
            if (!sectorToSidewalkPoints.contains(around)) {
                continue;
            }
            auto found = sectorToPedestrianDestribution.find(around);
            if (found != sectorToPedestrianDestribution.end()) {
                // Pairwise in marker order: a third marker over the same sector weighs half.
                found->second = PrefabDistribution::AverageDistribution({&found->second, &table});
            } else {
                sectorToPedestrianDestribution.emplace(around, table);
            }
        }
    }
    if (markerSectors.empty()) {
        return;
    }
    // Skips the same empty handles as the loop above, so markers[i], markerSectors[i] and
    // distances[i] belong to one marker.
    std::vector<const CivilianWeightObject*> markers;
    for (const engine::Ptr<CivilianWeightObject>& entry : civilianWeightObjects) {
        if (entry) {
            markers.push_back(entry.get());
        }
    }
    for (const auto& [sector, points] : sectorToSidewalkPoints) {
        if (sectorToPedestrianDestribution.contains(sector)) {
            continue;
        }
        std::vector<float> distances;
        distances.reserve(markerSectors.size());
        for (int markerSector : markerSectors) {
            distances.push_back(sectors.DistanceInSectors(sector, markerSector));
        }
        // Takes the three nearest markers, or all of them when there are fewer. Distances 1, 4, 2,
        // 2, 7 give a cut-off of 2 and three markers; ties at the cut-off all count, so 1, 2, 3, 3
        // gives four.
        float cutOff = std::numeric_limits<float>::infinity();
        if (distances.size() > 2) {
            // Sorted in a copy, because nth_element reorders its input and distances must stay in
            // marker order.
            std::vector<float> sorted = distances;
            std::nth_element(sorted.begin(), sorted.begin() + 2, sorted.end());
            cutOff = sorted[2];
        }
        std::vector<std::pair<const PrefabDistribution*, float>> nearest;
        for (std::size_t i = 0; i < markers.size(); ++i) {
            if (distances[i] <= cutOff) {
                nearest.emplace_back(&markers[i]->Distribution, distances[i]);
            }
        }
        const PrefabDistribution& mixed =
            sectorToPedestrianDestribution
                .emplace(sector, PrefabDistribution::AverageDistanceDistribution(nearest))
                .first->second;
        if (DebugShowLines) {
            engine::Log::Info("Sector #" + std::to_string(sector) + "\n" + mixed.GetStatusForLog());
        }
    }
}

void TrafficManager::PrewarmPools() {
    if (!PoolManager::Exists()) {
        return;
    }
    PoolManager& pools = PoolManager::Instance();
    std::vector<engine::GameObject*> objects;
    // Several markers may share a prefab or a controller; each goes into the list once.
    const auto collect = [&objects](engine::GameObject* object) {
        if (object != nullptr &&
            std::find(objects.begin(), objects.end(), object) == objects.end()) {
            objects.push_back(object);
        }
    };
    for (const engine::Ptr<CivilianWeightObject>& marker : civilianWeightObjects) {
        if (!marker) {
            continue;
        }
        for (const PrefabDistribution::Chance& chance : marker->Distribution.Chances) {
            engine::GameObject* prefab = chance.Prefab.get();
            BaseNPC* npc = prefab != nullptr ? prefab->GetComponent<BaseNPC>() : nullptr;
            if (npc == nullptr) {
                continue;
            }
            collect(prefab);
            for (const BaseNPC::NPCControllerLink& link : npc->Controllers) {
                if (link.Controller) {
                    collect(link.Controller->gameObject());
                }
            }
        }
    }
    // Asked after the markers' prefabs are in, so the behaviour can see what is already listed
    // before adding its own.
    if (behaviour != nullptr) {
        behaviour->CollectPrewarm(*this, objects);
    }
    for (const engine::Ptr<engine::Component>* driver :
         {&TrafficDriverPrefab, &AutopilotPrefab, &TransformerAutopilotPrefab}) {
        if (engine::Component* prefab = driver->get()) {
            pools.InitPoolingPrefab(prefab, 5);
        }
    }
    for (const std::vector<engine::Ptr<engine::Component>>* list :
         {&VehiclesPrefab, &CopCarsPrefab, &CopJeepsPrefab, &CopHelicoptersPrefab, &CopTanksPrefab,
          &CopTransformersPrefab, &TransformerVehiclesPrefab, &OnlyPlayerVehicles}) {
        for (const engine::Ptr<engine::Component>& vehicle : *list) {
            if (vehicle) {
                pools.InitPoolingPrefab(vehicle.get(), 5);
            }
        }
    }
    for (engine::GameObject* object : objects) {
        pools.InitPoolingPrefab(object, 5);
    }
}

// Tries for one vehicle and one pedestrian per tick, so the streets fill up gradually. A failed
// try costs nothing but the search and is made again at the next tick.
void TrafficManager::SlowUpdate() {
    // A count below zero would make room beyond the cap: at -3 with a cap of 20, 23 pedestrians
    // could be out.
    currentPedestrianCount = std::max(0, currentPedestrianCount);
    if (MaxCountVehicles - currentVehicleCount > 0) {
        currentVehicleCount += SpawnTraffic(1, sectorToRoadPoints, [this](RoadMapPoint& point) {
            return SpawnVehicleAtPoint(point);
        });
    }
    if (MaxCountPedestrians - currentPedestrianCount > 0) {
        currentPedestrianCount +=
            SpawnTraffic(1, sectorToSidewalkPoints,
                         [this](RoadMapPoint& point) { return SpawnPedestrtianAtPoint(point); });
    }
}

// Offers points to spawnAtPoint until enough have been accepted and returns how many were, which
// may be fewer than asked or 0. Sectors and the points in them are each walked once around from a
// random start, so every candidate gets its turn without the same place being favoured: with 4
// sectors and a start of 3 the order is 3, 0, 1, 2.
int TrafficManager::SpawnTraffic(int countToSpawn,
                                 std::unordered_map<int, std::vector<RoadMapPoint*>>& index,
                                 const SpawnAtPoint& spawnAtPoint) {
    if (countToSpawn <= 0 || !SectorManager::Exists()) {
        return 0;
    }
    SectorManager& sectors = SectorManager::Instance();
    currentActiveSectors.clear();
    sectors.GetAllActiveSectorsNonAlloc(currentActiveSectors);
    const engine::Vector3 center = sectors.DynamicWorldCenter();
    const float innerRadius = sectors.DynamicSectorSize();
    const int sectorCount = static_cast<int>(currentActiveSectors.size());
    if (sectorCount == 0) {
        return 0;
    }
    int spawned = 0;
    const int firstSector = engine::Random::Range(0, sectorCount);
    for (int i = 0; i < sectorCount; ++i) {
        const int sector =
            currentActiveSectors[static_cast<std::size_t>((firstSector + i) % sectorCount)];
        const auto found = index.find(sector);
        if (found == index.end() || found->second.empty()) {
            continue;
        }
        const std::vector<RoadMapPoint*>& points = found->second;
        const int pointCount = static_cast<int>(points.size());
        const int firstPoint = engine::Random::Range(0, pointCount);
        for (int j = 0; j < pointCount; ++j) {
            RoadMapPoint* point = points[static_cast<std::size_t>((firstPoint + j) % pointCount)];
            // Points within the inner radius of the world's centre are passed over, which keeps
            // new traffic from appearing close to it.
            if (point == nullptr ||
                engine::Vector3::Distance(point->Point, center) <= innerRadius) {
                continue;
            }
            if (spawnAtPoint(*point)) {
                ++spawned;
                if (spawned >= countToSpawn) {
                    return spawned;
                }
            }
        }
    }
    return spawned;
}

// True when no collider of the chosen layers touches the sphere. Just the number of hits matters,
// so the buffer need not hold them all. Triggers are ignored, so a traffic light's blocking boxes
// in the lanes do not stop a spawn.
bool TrafficManager::LaneIsFree(const engine::Vector3& start, float radius) {
    hitCollidersForCheck.fill(nullptr);
    return engine::Physics::OverlapSphereNonAlloc(start, radius, hitCollidersForCheck,
                                                  CollisionDetectionLayes,
                                                  engine::QueryTriggerInteraction::Ignore) == 0;
}

namespace {

// Null for an empty list and also when the drawn handle is empty; ChooseVehicle then refuses the
// spawn.
engine::Component* RandomOf(const std::vector<engine::Ptr<engine::Component>>& list) {
    if (list.empty()) {
        return nullptr;
    }
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))]
        .get();
}

// The list's vehicle template root, seen as a component (the vehicles are above the city).
engine::Component* RandomVehicleOf(const SpawnVehicleList* list) {
    if (list == nullptr || !list->m_VehicleList) {
        return nullptr;
    }
    const auto picked = list->m_VehicleList->GetRandomVehicle();
    return dynamic_cast<engine::Component*>(picked.Target());
}

} // namespace

// Decides what to spawn, in this order: wild transformer, police helicopter, police vehicle,
// civilian. A choice without a template gives false and does not fall through to the next kind.
// The driver template may still be null when the result is true.
bool TrafficManager::ChooseVehicle(VehicleSpawn& spawn) {
    // The transformer wish reads the stars the previous check left.
    const bool wildTransformer =
        currentTransformersCount < TransformersMaxCount() && currStarsCount > 4;
    // Has to run before the stars are read, as it refreshes currStarsCount. The wish above was
    // taken before it, so a player who has just reached five stars gets no wild transformer from
    // this call.
    spawn.CopsPassed = CheckCopsSpawn();
    const int stars = currStarsCount;
    bool helicopter = false;
    if (stars < 5) {
        if (stars == 0) {
            currentTransformersCount = 0;
        }
    } else {
        // From five stars on, one helicopter is wanted whenever none is up, whether or not the
        // police check passed.
        helicopter = currentCopsHelicoptersCount == 0;
    }
    if (wildTransformer) {
        spawn.Kind = VehicleKind::WildTransformer;
        spawn.Template = RandomOf(TransformerVehiclesPrefab);
        spawn.DriverTemplate = TransformerAutopilotPrefab.get();
    } else if (helicopter) {
        spawn.Kind = VehicleKind::Helicopter;
        spawn.Template = RandomOf(CopHelicoptersPrefab);
        spawn.DriverTemplate = HelicopterAutopilotPrefab.get();
    } else if (spawn.CopsPassed) {
        const SpawnVehicleList* list = m_CopsSpawnList.GetListByStar(stars);
        spawn.Kind = VehicleKind::Police;
        spawn.Template = RandomVehicleOf(list);
        spawn.DriverTemplate = list != nullptr ? list->m_AutoPilotPrefab.get() : nullptr;
    } else {
        spawn.Kind = VehicleKind::Civilian;
        spawn.Template = RandomVehicleOf(m_CitizenSpawnVehicles.get());
        spawn.DriverTemplate =
            m_CitizenSpawnVehicles ? m_CitizenSpawnVehicles->m_AutoPilotPrefab.get() : nullptr;
    }
    return spawn.Template != nullptr;
}

// Tells whether a police vehicle may spawn now. The star count and the police cap are refreshed
// before any refusal, because ChooseVehicle and MarkCopsCapReached use them whatever the answer.
bool TrafficManager::CheckCopsSpawn() {
    const float value =
        behaviour != nullptr ? behaviour->PlayerRelationsValue(Faction::Police) : 0.0f;
    // Two points of relation make a star, rounded down: -5 gives 2 stars, and -2, the first value
    // to let police through, gives 1.
    currStarsCount = static_cast<int>(std::fabs(value) * 0.5f);
    const int level = behaviour != nullptr ? behaviour->PlayerLevel() : 0;
    // From level 13 on AdditionalCops is added: 2 stars and an AdditionalCops of 1 allow 3 police
    // vehicles.
    maxCopsVehicle = currStarsCount + (level > 12 ? AdditionalCops : 0);
    if (value > -2.0f) {
        return false;
    }
    if (engine::Time::time() - lastCopsSpawnTime < CopsSpawnCooldown) {
        return false;
    }
    if (currentCopsVehicleCount >= maxCopsVehicle) {
        return false;
    }
    return currentTransformersCount < TransformersMaxCount();
}

// A third, two thirds or all of the setting, by player level. The division is whole: a setting of
// 4 gives 1, 2 and 4, and a setting of 2 gives 0 up to level 10, which rules out wild transformers
// there.
int TrafficManager::TransformersMaxCount() const {
    const int level = behaviour != nullptr ? behaviour->PlayerLevel() : 0;
    if (level <= 10) {
        return TransformersMaxCountOnHighLevel / 3;
    }
    if (level <= 16) {
        return 2 * TransformersMaxCountOnHighLevel / 3;
    }
    return TransformersMaxCountOnHighLevel;
}

// Starts the cooldown that CheckCopsSpawn waits for. Below the cap the time is left alone, so
// police can keep arriving without a pause until the cap is reached.
void TrafficManager::MarkCopsCapReached() {
    if (currentCopsVehicleCount >= maxCopsVehicle) {
        lastCopsSpawnTime = engine::Time::time();
    }
}

// Works out destination, vehicle, size and lane in turn and takes an object from the pool only
// after all of them are settled, so each refusal leaves nothing to undo. A true result is what
// makes SlowUpdate count the vehicle.
bool TrafficManager::SpawnVehicleAtPoint(RoadMapPoint& point) {
    engine::Log::Debug("SpawnVehicleAtPoint");
    if (point.links.empty() || !m_RoadMapCars) {
        return false;
    }
    if (behaviour == nullptr) {
        // Spawning is tried at many points on each tick, so the error is logged once.
        if (!noBehaviourLogged) {
            noBehaviourLogged = true;
            engine::Log::Error("TrafficManager: no spawn behaviour installed, nothing spawns");
        }
        return false;
    }
    VehicleSpawn spawn;
    spawn.From = &point;
    spawn.To = BestDestinationPoint(*m_RoadMapCars, point);
    if (spawn.To == nullptr || !ChooseVehicle(spawn)) {
        return false;
    }
    float radius = 0.0f;
    // The radius depends on the chosen vehicle, so this has to follow ChooseVehicle and come
    // before the lane test.
    if (!behaviour->SpawnRadius(spawn, radius)) {
        return false;
    }
    const int lineCount = point.LineCount;
    // Lanes are numbered from 1 while r counts from 0. With 3 lanes and r = 1 the tries are lane
    // 2, then 3, then 1, each once. A point without lanes gets no try and the method returns
    // false.
    int r = lineCount > 0 ? engine::Random::Range(0, lineCount) : 0;
    for (int attempt = 0; attempt < lineCount; ++attempt) {
        const int lane = r + 1;
        CalcTargetPoint(*m_RoadMapCars, point, *spawn.To, lane, spawn.Start, spawn.End);
        if (!LaneIsFree(spawn.Start, radius)) {
            r = lane % lineCount;
            continue;
        }
        spawn.Lane = lane;
        PoolManager& pools = PoolManager::Instance();
        engine::GameObject* vehicle = pools.GetFromPool(spawn.Template->gameObject(), spawn.Start,
                                                        engine::Quaternion::identity);
        vehicle->transform()->SetParent(transform(), true);
        vehicle->transform()->SetForward(engine::Vector3::forward);
        spawnedVehicle.emplace_back(vehicle);
        // A: unlisted and uncounted, last of the vehicle's callbacks.
        engine::Ptr<TrafficManager> self = this;
        // Registered before SetupVehicle, so a vehicle returned during setup is already taken off
        // the list. Its count then drops by one here and rises by one when SpawnTraffic's result
        // is added, which leaves it even.
        pools.AddBeforeReturnEvent(vehicle, [self](engine::GameObject* returned) {
            if (TrafficManager* manager = self.get()) {
                std::erase_if(manager->spawnedVehicle,
                              [returned](const engine::Ptr<engine::GameObject>& v) {
                                  return !v || v.get() == returned;
                              });
                --manager->currentVehicleCount;
            }
        });
        behaviour->SetupVehicle(*this, spawn, *vehicle);
        return true;
    }
    return false;
}

// Follows the same steps as SpawnVehicleAtPoint, with sidewalk geometry, a fixed radius and a
// prefab drawn from the mix of the point's sector.
bool TrafficManager::SpawnPedestrtianAtPoint(RoadMapPoint& point) {
    if (point.links.empty() || !m_RoadMapPedestrian || behaviour == nullptr) {
        return false;
    }
    // Cannot be null, since a point without links was turned away above.
    RoadMapPoint* to = BestDestinationPoint(*m_RoadMapPedestrian, point);
    const int lineCount = point.LineCount;
    int r = lineCount > 0 ? engine::Random::Range(0, lineCount) : 0;
    for (int attempt = 0; attempt < lineCount; ++attempt) {
        const int lane = r + 1;
        engine::Vector3 start;
        engine::Vector3 end;
        CalcTargetSidewalkPoint(*m_RoadMapPedestrian, point, *to, lane, start, end);
        if (!LaneIsFree(start, PedestrianSpawnRadius)) {
            r = lane % lineCount;
            continue;
        }
        // The mix belongs to the point's sector and not to a lane, so a missing one ends the
        // search instead of moving on to the next lane.
        const auto table =
            sectorToPedestrianDestribution.find(SectorManager::Instance().GetSector(point.Point));
        if (table == sectorToPedestrianDestribution.end() || table->second.Chances.empty()) {
            // Without a district marker no district has a mix.
            if (!noMarkerLogged) {
                noMarkerLogged = true;
                engine::Log::Error("TrafficManager: no pedestrian mix for the district, no "
                                   "pedestrian spawns there");
            }
            return false;
        }
        engine::GameObject* prefab = table->second.GetRandomPrefab();
        if (prefab == nullptr || prefab->GetComponent<BaseNPC>() == nullptr) {
            return false;
        }
        PoolManager& pools = PoolManager::Instance();
        BaseNPC* npc = pools.GetFromPool<BaseNPC>(prefab, start, engine::Quaternion::identity);
        spawnedNpcs.emplace_back(npc);
        engine::Ptr<TrafficManager> self = this;
        // The callback looks the pedestrian up by this handle, as the list holds BaseNPC
        // components and the callback is given a game object.
        engine::Ptr<BaseNPC> listed = npc;
        pools.AddBeforeReturnEvent(npc, [self, listed](engine::GameObject*) {
            if (TrafficManager* manager = self.get()) {
                std::erase_if(manager->spawnedNpcs, [&](const engine::Ptr<BaseNPC>& entry) {
                    return !entry || entry.get() == listed.get();
                });
                --manager->currentPedestrianCount;
            }
        });
        npc->transform()->SetParent(transform(), true);
        npc->transform()->SetForward(engine::Vector3::forward);
        behaviour->SetupPedestrian(*this, *npc, point, *to, lane);
        return true;
    }
    return false;
}

// Police pedestrians stay in the world and change to their quiet controller. Vehicles the
// behaviour reports as having an autopilot are taken off the streets through the pool, which also
// lowers the vehicle count.
void TrafficManager::CalmDownCops() {
    if (behaviour == nullptr) {
        return;
    }
    // A copy, so the walk stays valid if a controller change sends an NPC back to the pool and
    // shortens spawnedNpcs.
    const std::vector<engine::Ptr<BaseNPC>> npcs = spawnedNpcs;
    for (const engine::Ptr<BaseNPC>& entry : npcs) {
        BaseNPC* npc = entry.get();
        if (npc != nullptr && behaviour->FactionOf(*npc) == Faction::Police) {
            npc->ChangeController(npc->QuietControllerType);
        }
    }
    // Returning a vehicle unlists it: walk a snapshot.
    const std::vector<engine::Ptr<engine::GameObject>> vehicles = spawnedVehicle;
    for (const engine::Ptr<engine::GameObject>& entry : vehicles) {
        engine::GameObject* vehicle = entry.get();
        if (vehicle != nullptr && behaviour->HasAutopilot(*vehicle)) {
            PoolManager::Instance().ReturnToPool(vehicle);
        }
    }
}

namespace {

// Strictly nearer wins, so of equally near points the first in map order is kept.
RoadMapPoint* ClosestIn(RoadMap* map, const engine::Vector3& pos) {
    if (map == nullptr) {
        return nullptr;
    }
    RoadMapPoint* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < map->Count(); ++i) {
        RoadMapPoint& point = (*map)[i];
        // The squared distance orders points just as the distance does and saves the root.
        const float distance = (point.Point - pos).sqrMagnitude();
        if (distance < best) {
            best = distance;
            closest = &point;
        }
    }
    return closest;
}

} // namespace

// Walks the whole map, so it finds the nearest point however far away it is, at a cost that grows
// with the map. Null without a map or with an empty one.
RoadMapPoint* TrafficManager::FindClosestRoadPointFullSearch(const engine::Vector3& pos) const {
    return ClosestIn(m_RoadMapCars.get(), pos);
}

RoadMapPoint*
TrafficManager::FindClosestPedestrianPointFullSearch(const engine::Vector3& pos) const {
    return ClosestIn(m_RoadMapPedestrian.get(), pos);
}

// Looks just at the sector pos lies in, which is much cheaper than the full search. A nearer point
// across the sector border is not seen, and a sector without sidewalk points gives null.
RoadMapPoint* TrafficManager::FindClosestPedestrianPoint(const engine::Vector3& pos) {
    if (!SectorManager::Exists()) {
        return nullptr;
    }
    const auto found = sectorToSidewalkPoints.find(SectorManager::Instance().GetSector(pos));
    if (found == sectorToSidewalkPoints.end()) {
        return nullptr;
    }
    RoadMapPoint* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (RoadMapPoint* point : found->second) {
        const float distance = (point->Point - pos).sqrMagnitude();
        if (distance < best) {
            best = distance;
            closest = point;
        }
    }
    return closest;
}

// Pulls a lane's end back from the middle of a crossing, which is a point with three or more
// links. The distance grows with the lanes there: a shift of 5 and a LineCount of 2 give 10 metres
// along the line. Bends and dead ends are not shifted.
engine::Vector3 TrafficManager::CrossRoadShift(const RoadMapPoint& atPoint,
                                               const engine::Vector3& lineDirection,
                                               float shiftValue) {
    if (atPoint.links.size() < 3) {
        return engine::Vector3::zero;
    }
    return lineDirection * shiftValue * static_cast<float>(atPoint.LineCount);
}

// The gap between the road's middle and its first lane. Each direction has its own link, and the
// mean of both is used so that the two sides agree: widths 2 and 4 give 3 whichever point comes
// first. With a link one way its width counts, with none the gap is 0.
float TrafficManager::CalculateSpacerLineWidth(RoadMap& map, const RoadMapPoint& firsPoint,
                                               const RoadMapPoint& secondPoint) {
    const auto linkTo = [&map](const RoadMapPoint& from,
                               const RoadMapPoint& to) -> const RoadMapLink* {
        for (const RoadMapLink& link : from.links) {
            // Points are compared by address, so both arguments must be points of this map and not
            // copies.
            if (&map.Target(link) == &to) {
                return &link;
            }
        }
        return nullptr;
    };
    const RoadMapLink* forth = linkTo(firsPoint, secondPoint);
    const RoadMapLink* back = linkTo(secondPoint, firsPoint);
    if (forth != nullptr && back != nullptr) {
        return (forth->SpacerLineWidth + back->SpacerLineWidth) * 0.5f;
    }
    if (forth != nullptr) {
        return forth->SpacerLineWidth;
    }
    return back != nullptr ? back->SpacerLineWidth : 0.0f;
}

// Gives the sideways direction at normalPoint, seen along the line coming from oppositePoint. At a
// point with two links it is square to the mean of the incoming and outgoing directions, so the
// lanes of both stretches meet at the same place in the bend.
engine::Vector3 TrafficManager::LineNormal(RoadMap& map, const RoadMapPoint& normalPoint,
                                           const RoadMapPoint& oppositePoint, float& turnRadius) {
    const engine::Vector3 a = (normalPoint.Point - oppositePoint.Point).normalized();
    if (normalPoint.links.size() == 2) {
        const RoadMapPoint& first = map.Target(normalPoint.links[0]);
        // The link that does not lead back to oppositePoint shows where the road goes on.
        const RoadMapPoint& neighbour =
            &first == &oppositePoint ? map.Target(normalPoint.links[1]) : first;
        const engine::Vector3 b = (neighbour.Point - normalPoint.Point).normalized();
        // Lanes must move further out in a bend to keep their width. Straight on, a - b is 0 and
        // the factor stays 1; at a right angle it is the root of 2, about 1.41.
        turnRadius = std::max(1.0f, (a - b).magnitude());
        return engine::Vector3::Cross((a + b).normalized(), engine::Vector3::up);
    }
    turnRadius = 1.0f;
    return engine::Vector3::Cross(a, engine::Vector3::up);
}

// Finds where the given lane starts at from and ends at to. Lanes count from 1 outwards, and
// traffic the other way gets the opposite side of the road because swapping from and to turns the
// normals round.
void TrafficManager::CalcTargetPoint(RoadMap& map, const RoadMapPoint& from, const RoadMapPoint& to,
                                     int line, engine::Vector3& startLine,
                                     engine::Vector3& endLine) const {
    const engine::Vector3 dir = (to.Point - from.Point).normalized();
    const float shift = RoadLineSize + OffsetFromCrossRoadPoint;
    const engine::Vector3 shiftTo = CrossRoadShift(to, dir, shift);
    const engine::Vector3 shiftFrom = CrossRoadShift(from, dir, shift);
    float rTo = 1.0f;
    float rFrom = 1.0f;
    const engine::Vector3 nTo = LineNormal(map, to, from, rTo);
    const engine::Vector3 nFrom = LineNormal(map, from, to, rFrom);
    const float spacer = CalculateSpacerLineWidth(map, from, to);
    // The middle of the lane. With RoadLineSize 4 and a spacer of 1, lane 1 lies 4 * 0.5 + 1 = 3
    // metres from the road's middle and lane 2 lies 7.
    const float lane = static_cast<float>(line) - 0.5f;
    const engine::Vector3 offTo = nTo * RoadLineSize * lane * rTo + nTo * spacer;
    const engine::Vector3 offFrom = nFrom * RoadLineSize * lane * rFrom + nFrom * spacer;
    const engine::Vector3 up(0.0f, LinePointUpShift, 0.0f);
    // The two normals are taken looking at opposite ends of the line and so point to opposite
    // sides. Subtracting one and adding the other puts both ends on the same side; changing one
    // sign alone would make the lane cross the road.
    endLine = to.Point - shiftTo - offTo + up;
    startLine = from.Point + shiftFrom + offFrom + up;
}

// The same construction as CalcTargetPoint with the sidewalk's line width. Crossings are cleared
// by that width per lane with no extra offset, and the points are not lifted.
void TrafficManager::CalcTargetSidewalkPoint(RoadMap& map, const RoadMapPoint& from,
                                             const RoadMapPoint& to, int line,
                                             engine::Vector3& startLine,
                                             engine::Vector3& endLine) const {
    const engine::Vector3 dir = (to.Point - from.Point).normalized();
    const float shift = SideWalkLineSize;
    const engine::Vector3 shiftTo = CrossRoadShift(to, dir, shift);
    const engine::Vector3 shiftFrom = CrossRoadShift(from, dir, shift);
    float rTo = 1.0f;
    float rFrom = 1.0f;
    const engine::Vector3 nTo = LineNormal(map, to, from, rTo);
    const engine::Vector3 nFrom = LineNormal(map, from, to, rFrom);
    const float spacer = CalculateSpacerLineWidth(map, from, to);
    const float lane = static_cast<float>(line) - 0.5f;
    const engine::Vector3 offTo = nTo * SideWalkLineSize * lane * rTo + nTo * spacer;
    const engine::Vector3 offFrom = nFrom * SideWalkLineSize * lane * rFrom + nFrom * spacer;
    endLine = to.Point - shiftTo - offTo;
    startLine = from.Point + shiftFrom + offFrom;
}

// Moves a route one link on: from becomes the point just reached and to a random neighbour of it.
// Nothing changes if either pointer is null.
void TrafficManager::GetNextRoute(RoadMap& map, RoadMapPoint*& from, RoadMapPoint*& to, int& line) {
    if (from == nullptr || to == nullptr) {
        return;
    }
    RoadMapPoint* candidate = from;
    if (to->links.empty()) {
        // Only a one-way link leads here: there is no way on, so go back the way we came.
        engine::Log::Warning("Road map point without links: turning back");
    } else {
        const int count = static_cast<int>(to->links.size());
        int index = engine::Random::Range(0, count);
        candidate = &map.Target(to->links[static_cast<std::size_t>(index)]);
        if (candidate == from) {
            // Takes the next link rather than turning back. With a single link (0 + 1) % 1 is 0
            // again, so a dead end sends the route back the way it came.
            index = (index + 1) % count;
            candidate = &map.Target(to->links[static_cast<std::size_t>(index)]);
        }
    }
    from = to;
    to = candidate;
    // From here on from is the point just reached. A new lane is drawn where the road widens or
    // where that point is not a plain two-link one; otherwise the lane is kept, cut to what the
    // next point has, so lane 3 becomes 2 on a road of 2.
    if (to->LineCount > from->LineCount || from->links.size() != 2) {
        // The upper bound is exclusive, so this draws from 1 to LineCount.
        line = engine::Random::Range(1, to->LineCount + 1);
    } else {
        line = std::min(line, to->LineCount);
    }
}

// Any link will do: the pick is random and nothing is compared.
RoadMapPoint* TrafficManager::BestDestinationPoint(RoadMap& map, RoadMapPoint& point) {
    if (point.links.empty()) {
        return nullptr;
    }
    const int index = engine::Random::Range(0, static_cast<int>(point.links.size()));
    return &map.Target(point.links[static_cast<std::size_t>(index)]);
}

// The index holds pointers into the map, so the map must outlive it and its points must not move
// in memory. Points are appended, so calling it twice on one index would double them.
void TrafficManager::AddPoints(std::unordered_map<int, std::vector<RoadMapPoint*>>& sectorToPoint,
                               RoadMap& map) {
    for (int i = 0; i < map.Count(); ++i) {
        RoadMapPoint& point = map[i];
        sectorToPoint[SectorManager::Instance().GetSector(point.Point)].push_back(&point);
    }
}

// Counts a pedestrian that did not come from SpawnTraffic, so it uses up room under the cap. The
// slot is taken even for a null npc; a real one is also listed, which lets CalmDownCops reach it,
// and is unlisted when it goes back to the pool.
void TrafficManager::TakePedestrianSlot(BaseNPC* npc) {
    ++currentPedestrianCount;
    if (npc == nullptr) {
        return;
    }
    spawnedNpcs.emplace_back(npc);
    engine::Ptr<TrafficManager> self = this;
    engine::Ptr<BaseNPC> listed = npc;
    PoolManager::Instance().AddBeforeReturnEvent(npc, [self, listed](engine::GameObject*) {
        if (TrafficManager* manager = self.get()) {
            std::erase_if(manager->spawnedNpcs, [&](const engine::Ptr<BaseNPC>& entry) {
                return !entry || entry.get() == listed.get();
            });
        }
    });
}

// Puts away a traffic car and its driver as two separate pooled objects, the driver first while it
// is still under the car. Whatever the pool does not take back is destroyed.
void TrafficManager::TrafficVehicleOutOfRange(engine::Component& vehicle,
                                              engine::Component& trafficDriver) {
    PoolManager& pools = PoolManager::Instance();
    // A driver left under a pooled car would drive it again at its next use.
    if (!pools.ReturnToPool(trafficDriver.gameObject())) {
        engine::Object::Destroy(trafficDriver.gameObject());
    }
    if (!pools.ReturnToPool(vehicle.gameObject())) {
        engine::Object::Destroy(vehicle.gameObject());
    }
}
