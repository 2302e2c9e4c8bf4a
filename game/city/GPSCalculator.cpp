/*
 * Turns a player position and a target into route positions. Both are snapped to road nodes, the
 * line's path finder joins the nodes, and ConvertPathToPositionsArray lays the path out goal first
 * with a spare slot at either end. The simple path fills those slots from the neighbouring nodes;
 * the advanced path uses the perpendicular feet on the nearby roads and replaces end nodes that
 * would make the route double back. The map, node array and grid measures are static and shared by
 * all callers, so Init has to come before path requests.
 */
#include "game/city/GPSCalculator.h"

#include "game/city/PathFinderAlgorithm.h"
#include "game/city/RoadMapPoint.h"
#include "game/city/TrafficManager.h"
#include "game/core/SectorManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_set>

using engine::Vector3;

namespace Game::GPS {

namespace {

// Gives -1 without a SectorManager, which GetNearestNodeInSector and GetNodesInRadiusBySectors
// both take as no sector.
int SectorOf(const Vector3& position) {
    return SectorManager::Exists() ? SectorManager::Instance().GetSector(position) : -1;
}

// Inside the grid without the far bounds, which belong to no sector.
bool InsideGrid(const Vector3& position) {
    if (!SectorManager::Exists()) {
        return false;
    }
    const Vector3 start = SectorManager::Instance().StartPoint();
    const Vector3 end = SectorManager::Instance().EndPoint();
    return position.x >= start.x && position.x < end.x && position.z >= start.z &&
           position.z < end.z;
}

} // namespace

// Links name their neighbours by index into RoadMapPointsArray, so its order must match the one
// the links use. Without a SectorManager the grid measures keep their earlier values, at first 100
// and 10.
void GPSCalculator::Init(const SectorIndex& sectorToRoadMapPoints,
                         std::vector<RoadMapPoint*> RoadMapPointsArray) {
    RoadMapPointsMap = sectorToRoadMapPoints;
    RoadMapPoints = std::move(RoadMapPointsArray);
    maxRadiusForRoadsSearch = TrafficManager::NodesMaxDistance;
    if (SectorManager::Exists()) {
        sectorSize = SectorManager::Instance().SectorSize;
        sectorLineCount = SectorManager::Instance().SectorLineCount;
    }
}

void GPSCalculator::CalculatePath(const Vector3& playerPos, GPSManager::GPSLine& gpsLine,
                                  bool advancedLogic) {
    // A line without a finder loses its old route instead of keeping a stale one.
    if (!gpsLine.PathFinderForLine) {
        gpsLine.PathArray.reset();
        return;
    }
    if (advancedLogic) {
        CalculateAdvancedPath(playerPos, gpsLine.TargetPos, gpsLine.PathArray,
                              *gpsLine.PathFinderForLine);
    } else {
        CalculateSimplePath(playerPos, gpsLine.TargetPos, gpsLine.PathArray,
                            *gpsLine.PathFinderForLine);
    }
}

void GPSCalculator::CalculateSimplePath(const Vector3& playerPos, const Vector3& targetPos,
                                        std::optional<std::vector<Vector3>>& pathArray,
                                        PathFinderAlgorithm& algorithm) {
    RoadMapPoint* start = GetNearestNodeBySectors(playerPos);
    RoadMapPoint* goal = GetNearestNodeBySectors(targetPos);
    auto array = ConvertPathToPositionsArray(algorithm.GetPath(start, goal), algorithm);
    if (array) {
        std::vector<Vector3>& positions = *array;
        // The spare slots repeat the goal node and the start node, so this route ends at nodes
        // rather than at the exact positions. A path of one node gives three equal positions.
        positions.front() = positions[1];
        positions.back() = positions[positions.size() - 2];
    }
    pathArray = std::move(array);
}

void GPSCalculator::CalculateAdvancedPath(const Vector3& playerPos, const Vector3& targetPos,
                                          std::optional<std::vector<Vector3>>& pathArray,
                                          PathFinderAlgorithm& algorithm) {
    RoadMapPoint* start = GetNearestNodeGivenRoads(playerPos);
    RoadMapPoint* goal = GetNearestNodeGivenRoads(targetPos);
    auto array = ConvertPathToPositionsArray(algorithm.GetPath(start, goal), algorithm);
    // Start and goal can be null when no node was found, so they are dereferenced only after this
    // check has shown that a path exists.
    if (!array) {
        pathArray.reset();
        return;
    }
    std::vector<Vector3>& a = *array;
    const std::size_t n = a.size();
    RoadMapPoint* s2 = nullptr;
    const Vector3 p = CalculateNearestPointOfRoad(playerPos, *start, s2);
    // The player's end is at the back: a[n - 2] is the start node and a[n - 3] the node after it.
    // If the player stands at 30 on a road from 0 to 100 and the route heads for 100, keeping the
    // start node would give 30, 0, 100. Putting the foot in its place removes the step back.
    if (s2 != nullptr && s2->Point == a[n - 3]) {
        a[n - 2] = p;
    }
    a[n - 1] = p;
    RoadMapPoint* g2 = nullptr;
    const Vector3 q = CalculateNearestPointOfRoad(targetPos, *goal, g2);
    if (g2 != nullptr && g2->Point == a[2]) {
        a[1] = q;
    }
    a[0] = q;
    // Both positions are on one road, so the route should run straight between the feet. With a
    // single node, n is 3 and the result is q, q, p. With two nodes, a[2] is the start's slot and
    // may already hold p, so the goal's test above can miss; these writes give q, q, p, p.
    if (s2 != nullptr && g2 != nullptr &&
        ((goal == start && g2 == s2) || (goal == s2 && g2 == start))) {
        a[n - 2] = p;
        a[1] = q;
    }
    pathArray = std::move(array);
}

Vector3 GPSCalculator::ClampIntoGrid(const Vector3& position) {
    if (!SectorManager::Exists()) {
        return position;
    }
    const SectorManager& sectors = SectorManager::Instance();
    const Vector3 start = sectors.StartPoint();
    const Vector3 end = sectors.EndPoint();
    // The far bounds belong to no sector, so stay just inside them.
    const float inset = std::max(sectorSize * 1e-4f, 1e-3f);
    Vector3 clamped = position;
    // Height stays as it was. With sectorSize 100 the inset is 0.01, so an x past an end of 1000
    // becomes 999.99. The inner max keeps the bounds in order, as std::clamp requires, on a grid
    // narrower than the inset.
    clamped.x = std::clamp(position.x, start.x, std::max(start.x, end.x - inset));
    clamped.z = std::clamp(position.z, start.z, std::max(start.z, end.z - inset));
    return clamped;
}

RoadMapPoint* GPSCalculator::GetNearestNodeBySectors(const Vector3& targetPos) {
    const int L = sectorLineCount;
    if (L <= 0) {
        return nullptr;
    }
    // The clamped position only chooses the sector; distances are still measured from the real
    // targetPos.
    const int s = SectorOf(ClampIntoGrid(targetPos));
    if (RoadMapPoint* found = GetNearestNodeInSector(targetPos, s)) {
        return found;
    }
    // Sectors are numbered row by row: with L at 10, sector 37 is row 3, column 7.
    const int row0 = s / L;
    const int col0 = s % L;
    const auto inGrid = [L](int row, int column) {
        return row >= 0 && row < L && column >= 0 && column < L;
    };
    std::vector<int> cells;
    // Ring k is the border of a square of 2k + 1 sectors a side. The two full rows come first,
    // then the two columns without their corners, so no sector is gathered twice: ring 1 has 6 + 2
    // sectors before those off the grid are dropped.
    for (int k = 1;; ++k) {
        cells.clear();
        for (const int row : {row0 - k, row0 + k}) {
            for (int column = col0 - k; column <= col0 + k; ++column) {
                if (inGrid(row, column)) {
                    cells.push_back(column + L * row);
                }
            }
        }
        for (const int column : {col0 - k, col0 + k}) {
            for (int row = row0 - k + 1; row <= row0 + k - 1; ++row) {
                if (inGrid(row, column)) {
                    cells.push_back(column + L * row);
                }
            }
        }
        if (RoadMapPoint* found = GetNearestNodeInSectorsList(targetPos, cells)) {
            return found;
        }
        // The search ends once the ring has passed the grid on all four sides, as no larger ring
        // can touch it. From row 3, column 7 of a 10 by 10 grid that happens at k = 8.
        if (col0 - k < 0 && row0 - k < 0 && col0 + k >= L && row0 + k >= L) {
            return nullptr;
        }
    }
}

std::vector<RoadMapPoint*> GPSCalculator::GetNodesInRadiusBySectors(const Vector3& centerPos,
                                                                    float radius) {
    std::vector<RoadMapPoint*> result;
    const int L = sectorLineCount;
    const int s = InsideGrid(centerPos) ? SectorOf(centerPos) : -1;
    // Outside the grid the square has no sector of its own: the caller falls back to rings.
    if (s < 0 || L <= 0 || !SectorManager::Exists()) {
        return result;
    }
    const Vector3 c = SectorManager::Instance().GetSectorCenter(s);
    const float h = sectorSize / 2.0f;
    const int row = s / L;
    const int col = s % L;
    // Here d is how far the square reaches past the low edge of its own sector. For a sector from
    // 300 to 400, centre 320 and radius 50, the low side reaches 270, so d is 30 and one more
    // sector is taken; the high side stops at 370 and stays in its own. A reach exactly to the
    // edge counts the neighbour too.
    const auto lowSide = [&](float centre, float sectorCentre, int own) {
        const float d = (sectorCentre - h) - (centre - radius);
        return d >= 0.0f ? own - 1 - static_cast<int>(d / sectorSize) : own;
    };
    const auto highSide = [&](float centre, float sectorCentre, int own) {
        const float d = (centre + radius) - (sectorCentre + h);
        return d >= 0.0f ? own + 1 + static_cast<int>(d / sectorSize) : own;
    };
    const int colMin = std::clamp(lowSide(centerPos.x, c.x, col), 0, col);
    const int colMax = std::clamp(highSide(centerPos.x, c.x, col), col, L - 1);
    const int rowMin = std::clamp(lowSide(centerPos.z, c.z, row), 0, row);
    const int rowMax = std::clamp(highSide(centerPos.z, c.z, row), row, L - 1);
    for (int column = colMin; column <= colMax; ++column) {
        for (int r = rowMin; r <= rowMax; ++r) {
            // Looks up with find because operator[] would add empty entries to the shared map.
            const auto found = RoadMapPointsMap.find(column + L * r);
            if (found != RoadMapPointsMap.end()) {
                result.insert(result.end(), found->second.begin(), found->second.end());
            }
        }
    }
    return result;
}

RoadMapPoint* GPSCalculator::GetNearestNodeInSector(const Vector3& targetPos, int sector) {
    if (sector < 0 || sector >= sectorLineCount * sectorLineCount) {
        return nullptr;
    }
    const auto found = RoadMapPointsMap.find(sector);
    if (found == RoadMapPointsMap.end() || found->second.empty()) {
        return nullptr;
    }
    return GetNearestNodeInList(targetPos, found->second);
}

RoadMapPoint* GPSCalculator::GetNearestNodeInSectorsList(const Vector3& targetPos,
                                                         const std::vector<int>& sectorsList) {
    if (sectorsList.empty()) {
        return nullptr;
    }
    if (sectorsList.size() == 1) {
        return GetNearestNodeInSector(targetPos, sectorsList.front());
    }
    // The nearest of the sectors' own nearest nodes is the nearest of them all. Sectors without
    // nodes add null, which GetNearestNodeInList skips.
    std::vector<RoadMapPoint*> nearest;
    nearest.reserve(sectorsList.size());
    for (const int sector : sectorsList) {
        nearest.push_back(GetNearestNodeInSector(targetPos, sector));
    }
    return GetNearestNodeInList(targetPos, nearest);
}

RoadMapPoint* GPSCalculator::GetNearestNodeInList(const Vector3& targetPos,
                                                  const std::vector<RoadMapPoint*>& nodeList) {
    if (nodeList.empty()) {
        return nullptr;
    }
    // A lone entry is returned unmeasured, even if it is null.
    if (nodeList.size() == 1) {
        return nodeList.front();
    }
    RoadMapPoint* best = nullptr;
    float bestDistance = 0.0f;
    for (RoadMapPoint* point : nodeList) {
        if (point == nullptr) {
            continue;
        }
        const float distance = Vector3::Distance(targetPos, point->Point);
        if (best == nullptr || distance < bestDistance) {
            best = point;
            bestDistance = distance;
        }
    }
    return best;
}

RoadMapPoint* GPSCalculator::GetNearestNodeGivenRoads(const Vector3& targetPos) {
    const std::vector<RoadMapPoint*> candidates =
        GetNodesInRadiusBySectors(targetPos, maxRadiusForRoadsSearch);
    if (candidates.empty()) {
        return GetNearestNodeBySectors(targetPos);
    }
    // Holds the candidates whose links are done. Links leading back to them are skipped, so a road
    // linked both ways is measured once.
    std::unordered_set<const RoadMapPoint*> examined;
    RoadMapPoint* bestFrom = nullptr;
    RoadMapPoint* bestTo = nullptr;
    float bestDistance = 0.0f;
    for (RoadMapPoint* from : candidates) {
        for (const RoadMapLink& link : from->links) {
            if (link.index < 0 || link.index >= static_cast<int>(RoadMapPoints.size())) {
                continue;
            }
            RoadMapPoint* to = RoadMapPoints[static_cast<std::size_t>(link.index)];
            if (examined.contains(to)) {
                continue;
            }
            const float distance =
                DistanceBetweenPointAndSegment(targetPos, from->Point, to->Point);
            if (bestFrom == nullptr || distance < bestDistance) {
                bestFrom = from;
                bestTo = to;
                bestDistance = distance;
            }
        }
        examined.insert(from);
    }
    // Points without links give no segment: the nearest of them will do.
    if (bestFrom == nullptr) {
        return GetNearestNodeInList(targetPos, candidates);
    }
    // The nearest road decides, and then its nearer end: at 70 along a road from 0 to 100 the end
    // at 100 is returned.
    return Vector3::Distance(targetPos, bestFrom->Point) <
                   Vector3::Distance(targetPos, bestTo->Point)
               ? bestFrom
               : bestTo;
}

float GPSCalculator::DistanceBetweenPointAndLine(const Vector3& point, const Vector3& pointOnLineA,
                                                 const Vector3& pointOnLineB) {
    const float length = (pointOnLineB - pointOnLineA).magnitude();
    // Two ends at one place make no line; the distance to that place stands in.
    if (length == 0.0f) {
        return Vector3::Distance(point, pointOnLineA);
    }
    // The cross product's length is the base times the height, so dividing by the base leaves the
    // height. For A (0, 0, 0), B (10, 0, 0) and a point at (3, 0, 4) that is 40 / 10 = 4.
    return Vector3::Cross(pointOnLineA - point, pointOnLineB - pointOnLineA).magnitude() / length;
}

// An acute angle at the nearer end puts the foot on the far end's side, and being nearer to this
// end keeps it from passing the other, so one angle is enough. Exactly 90 degrees returns false,
// but the distance to the near end is then the perpendicular one anyway.
bool GPSCalculator::IsThePointBetweenSegmentEnds(const Vector3& point, const Vector3& segmentEndA,
                                                 const Vector3& segmentEndB) {
    const bool aNearer =
        Vector3::Distance(point, segmentEndA) < Vector3::Distance(point, segmentEndB);
    const Vector3& nearEnd = aNearer ? segmentEndA : segmentEndB;
    const Vector3& farEnd = aNearer ? segmentEndB : segmentEndA;
    return Vector3::Angle(farEnd - nearEnd, point - nearEnd) < 90.0f;
}

float GPSCalculator::DistanceBetweenPointAndSegment(const Vector3& point,
                                                    const Vector3& segmentEndA,
                                                    const Vector3& segmentEndB) {
    if (IsThePointBetweenSegmentEnds(point, segmentEndA, segmentEndB)) {
        return DistanceBetweenPointAndLine(point, segmentEndA, segmentEndB);
    }
    return std::min(Vector3::Distance(point, segmentEndA), Vector3::Distance(point, segmentEndB));
}

// Compares the directions into the closest node from the point and from each neighbour; their dot
// product is the cosine between them. With the node at 0 and the point at 30, a neighbour at 100
// scores 1 and one at -100 scores -1. Positive scores alone qualify, and the highest wins. On
// false, otherEndOfRoad is null.
bool GPSCalculator::IsPointOppositeRoad(const Vector3& point, RoadMapPoint& closestNode,
                                        RoadMapPoint*& otherEndOfRoad) {
    otherEndOfRoad = nullptr;
    float best = 0.0f;
    const Vector3 toClosest = (closestNode.Point - point).normalized();
    for (const RoadMapLink& link : closestNode.links) {
        if (link.index < 0 || link.index >= static_cast<int>(RoadMapPoints.size())) {
            continue;
        }
        RoadMapPoint* neighbour = RoadMapPoints[static_cast<std::size_t>(link.index)];
        const float e =
            Vector3::Dot(toClosest, (closestNode.Point - neighbour->Point).normalized());
        if (e > 0.0f && (e > best || otherEndOfRoad == nullptr)) {
            otherEndOfRoad = neighbour;
            best = e;
        }
    }
    return otherEndOfRoad != nullptr;
}

Vector3 GPSCalculator::CalculateNearestPointOfRoad(const Vector3& target,
                                                   RoadMapPoint& closestRoadNode,
                                                   RoadMapPoint*& secondRoadNode) {
    if (!IsPointOppositeRoad(target, closestRoadNode, secondRoadNode)) {
        return closestRoadNode.Point;
    }
    const float h =
        DistanceBetweenPointAndLine(target, closestRoadNode.Point, secondRoadNode->Point);
    const float c = Vector3::Distance(target, closestRoadNode.Point);
    // By Pythagoras, a distance c of 5 and a height h of 4 put the foot 3 along the road. Rounding
    // can make the difference slightly negative when the two are nearly equal, and the max keeps
    // the root from becoming NaN.
    const float along = std::sqrt(std::max(0.0f, c * c - h * h));
    return closestRoadNode.Point +
           (secondRoadNode->Point - closestRoadNode.Point).normalized() * along;
}

std::optional<std::vector<Vector3>>
GPSCalculator::ConvertPathToPositionsArray(const std::vector<RoadMapPoint*>* path,
                                           const PathFinderAlgorithm& algorithm) {
    if (path == nullptr) {
        return std::nullopt;
    }
    const std::size_t count = path->size();
    std::vector<Vector3> positions(count + 2);
    const bool inverted = algorithm.PathIsInverted();
    for (std::size_t i = 0; i < count; ++i) {
        // A path that is not inverted is read backwards: of three nodes, index 2 goes to slot 1
        // and index 0 to slot 3, leaving slots 0 and 4 free.
        positions[i + 1] = (*path)[inverted ? i : count - 1 - i]->Point;
    }
    return positions;
}

} // namespace Game::GPS
