#pragma once

#include "engine/math/Vector3.h"
#include "game/city/GPSManager.h"

#include <optional>
#include <unordered_map>
#include <vector>

struct RoadMapPoint;

namespace Game::GPS {

class PathFinderAlgorithm;

// Snapping positions to the car road map and turning a found path into route positions. It
// reads the map's sector index around a position (one sector, growing rings of sectors, or a
// square of sectors), never the whole map.
class GPSCalculator {
public:
    using SectorIndex = std::unordered_map<int, std::vector<RoadMapPoint*>>;

    static void Init(const SectorIndex& sectorToRoadMapPoints,
                     std::vector<RoadMapPoint*> RoadMapPointsArray);

    // Fills gpsLine.PathArray toward its TargetPos with the line's path finder.
    static void CalculatePath(const engine::Vector3& playerPos, GPSManager::GPSLine& gpsLine,
                              bool advancedLogic);
    static void CalculateSimplePath(const engine::Vector3& playerPos,
                                    const engine::Vector3& targetPos,
                                    std::optional<std::vector<engine::Vector3>>& pathArray,
                                    PathFinderAlgorithm& algorithm);
    static void CalculateAdvancedPath(const engine::Vector3& playerPos,
                                      const engine::Vector3& targetPos,
                                      std::optional<std::vector<engine::Vector3>>& pathArray,
                                      PathFinderAlgorithm& algorithm);

    // The nearest point of the position's sector, else of the nearest ring of sectors that
    // has one. A position outside the grid is first pulled onto its border.
    [[nodiscard]] static RoadMapPoint* GetNearestNodeBySectors(const engine::Vector3& targetPos);
    // The nearer end of the nearest road segment around the position.
    [[nodiscard]] static RoadMapPoint* GetNearestNodeGivenRoads(const engine::Vector3& targetPos);
    // Every point of the sectors that the square of half side radius reaches; none for a
    // position outside the grid.
    [[nodiscard]] static std::vector<RoadMapPoint*>
    GetNodesInRadiusBySectors(const engine::Vector3& centerPos, float radius);
    [[nodiscard]] static RoadMapPoint* GetNearestNodeInSector(const engine::Vector3& targetPos,
                                                              int sector);
    [[nodiscard]] static RoadMapPoint*
    GetNearestNodeInSectorsList(const engine::Vector3& targetPos,
                                const std::vector<int>& sectorsList);
    [[nodiscard]] static RoadMapPoint*
    GetNearestNodeInList(const engine::Vector3& targetPos,
                         const std::vector<RoadMapPoint*>& nodeList);

    // The foot of the perpendicular from target on the road from the closest point toward the
    // neighbour on target's side (secondRoadNode); the closest point itself without one.
    [[nodiscard]] static engine::Vector3 CalculateNearestPointOfRoad(const engine::Vector3& target,
                                                                     RoadMapPoint& closestRoadNode,
                                                                     RoadMapPoint*& secondRoadNode);
    static bool IsPointOppositeRoad(const engine::Vector3& point, RoadMapPoint& closestNode,
                                    RoadMapPoint*& otherEndOfRoad);
    [[nodiscard]] static float DistanceBetweenPointAndSegment(const engine::Vector3& point,
                                                              const engine::Vector3& segmentEndA,
                                                              const engine::Vector3& segmentEndB);
    [[nodiscard]] static float DistanceBetweenPointAndLine(const engine::Vector3& point,
                                                           const engine::Vector3& pointOnLineA,
                                                           const engine::Vector3& pointOnLineB);
    [[nodiscard]] static bool IsThePointBetweenSegmentEnds(const engine::Vector3& point,
                                                           const engine::Vector3& segmentEndA,
                                                           const engine::Vector3& segmentEndB);
    // Two more elements than the path, the goal's point first at 1; 0 and the last are left
    // for the caller. None without a path.
    [[nodiscard]] static std::optional<std::vector<engine::Vector3>>
    ConvertPathToPositionsArray(const std::vector<RoadMapPoint*>* path,
                                const PathFinderAlgorithm& algorithm);

    static inline std::vector<RoadMapPoint*> RoadMapPoints;
    static inline float maxRadiusForRoadsSearch = 50.0f;
    static inline SectorIndex RoadMapPointsMap;
    static inline float sectorSize = 100.0f;
    static inline int sectorLineCount = 10;

private:
    [[nodiscard]] static engine::Vector3 ClampIntoGrid(const engine::Vector3& position);
};

} // namespace Game::GPS
