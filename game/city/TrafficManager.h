#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/city/RoadMap.h"

#include <memory>
#include <unordered_map>
#include <vector>

class BaseNPC;

// The city's traffic. For now the counters the player's life touches (the countdown to the
// next wild transformer robot, the police vehicles in play), the caps the quality settings
// write, and the car and sidewalk maps with their sector indices and lane helpers.
class TrafficManager : public engine::Component {
public:
    // The stored manager; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static TrafficManager* Instance();

    void Awake() override;
    // Files the car and sidewalk points by sector, once.
    void Start() override;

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
    void ResetTransformersSpawnTime() { transformersSpawnTimer = WildTransformerSpawnCooldown; }
    // No police vehicle in play any more.
    void ResetCopsVehicleSlot() { copsVehicleCount = 0; }
    // A wild transformer's vehicle slot is free again.
    void FreeTransformerVehicleSlot() {
        if (transformerVehicleCount > 0) {
            --transformerVehicleCount;
        }
    }

    float WildTransformerSpawnCooldown = 60.0f;
    float transformersSpawnTimer = 0.0f;
    int copsVehicleCount = 0;
    int currentPedestrianCount = 0;
    std::vector<engine::Ptr<BaseNPC>> spawnedNpcs;
    int transformerVehicleCount = 0;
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
    // Width of one sidewalk lane, and the pull-back at sidewalk crossings.
    float SideWalkLineSize = 0.3f;
    std::shared_ptr<RoadMap> m_RoadMapCars;
    std::shared_ptr<RoadMap> m_RoadMapPedestrian;
    std::unordered_map<int, std::vector<RoadMapPoint*>> sectorToRoadPoints;
    std::unordered_map<int, std::vector<RoadMapPoint*>> sectorToSidewalkPoints;

private:
    bool roadsIndexed = false;
    bool sidewalksIndexed = false;
    static inline engine::Ptr<TrafficManager> instance;
};
