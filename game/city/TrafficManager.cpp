#include "game/city/TrafficManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/scene/World.h"
#include "game/city/GPSManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/npc/BaseNPC.h"
#include "game/ui/QualityManager.h"

#include <algorithm>
#include <limits>

TrafficManager* TrafficManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<TrafficManager>();
    }
    return instance.get();
}

void TrafficManager::Awake() {
    instance = this;
    // The quality settings hand their caps to whichever traffic runs then.
    QualityManager::GivePedestriansCapToTraffic = [](int value) {
        if (TrafficManager* traffic = Instance()) {
            traffic->MaxCountPedestrians = value;
        }
    };
    QualityManager::GiveVehiclesCapToTraffic = [](int value) {
        if (TrafficManager* traffic = Instance()) {
            traffic->MaxCountVehicles = value;
        }
    };
}

void TrafficManager::Start() {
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
        const float distance = (point.Point - pos).sqrMagnitude();
        if (distance < best) {
            best = distance;
            closest = &point;
        }
    }
    return closest;
}

} // namespace

RoadMapPoint* TrafficManager::FindClosestRoadPointFullSearch(const engine::Vector3& pos) const {
    return ClosestIn(m_RoadMapCars.get(), pos);
}

RoadMapPoint*
TrafficManager::FindClosestPedestrianPointFullSearch(const engine::Vector3& pos) const {
    return ClosestIn(m_RoadMapPedestrian.get(), pos);
}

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

engine::Vector3 TrafficManager::CrossRoadShift(const RoadMapPoint& atPoint,
                                               const engine::Vector3& lineDirection,
                                               float shiftValue) {
    if (atPoint.links.size() < 3) {
        return engine::Vector3::zero;
    }
    return lineDirection * shiftValue * static_cast<float>(atPoint.LineCount);
}

float TrafficManager::CalculateSpacerLineWidth(RoadMap& map, const RoadMapPoint& firsPoint,
                                               const RoadMapPoint& secondPoint) {
    const auto linkTo = [&map](const RoadMapPoint& from,
                               const RoadMapPoint& to) -> const RoadMapLink* {
        for (const RoadMapLink& link : from.links) {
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

engine::Vector3 TrafficManager::LineNormal(RoadMap& map, const RoadMapPoint& normalPoint,
                                           const RoadMapPoint& oppositePoint, float& turnRadius) {
    const engine::Vector3 a = (normalPoint.Point - oppositePoint.Point).normalized();
    if (normalPoint.links.size() == 2) {
        const RoadMapPoint& first = map.Target(normalPoint.links[0]);
        const RoadMapPoint& neighbour =
            &first == &oppositePoint ? map.Target(normalPoint.links[1]) : first;
        const engine::Vector3 b = (neighbour.Point - normalPoint.Point).normalized();
        turnRadius = std::max(1.0f, (a - b).magnitude());
        return engine::Vector3::Cross((a + b).normalized(), engine::Vector3::up);
    }
    turnRadius = 1.0f;
    return engine::Vector3::Cross(a, engine::Vector3::up);
}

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
    const float lane = static_cast<float>(line) - 0.5f;
    const engine::Vector3 offTo = nTo * RoadLineSize * lane * rTo + nTo * spacer;
    const engine::Vector3 offFrom = nFrom * RoadLineSize * lane * rFrom + nFrom * spacer;
    const engine::Vector3 up(0.0f, LinePointUpShift, 0.0f);
    endLine = to.Point - shiftTo - offTo + up;
    startLine = from.Point + shiftFrom + offFrom + up;
}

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
            index = (index + 1) % count;
            candidate = &map.Target(to->links[static_cast<std::size_t>(index)]);
        }
    }
    from = to;
    to = candidate;
    if (to->LineCount > from->LineCount || from->links.size() != 2) {
        line = engine::Random::Range(1, to->LineCount + 1);
    } else {
        line = std::min(line, to->LineCount);
    }
}

RoadMapPoint* TrafficManager::BestDestinationPoint(RoadMap& map, RoadMapPoint& point) {
    if (point.links.empty()) {
        return nullptr;
    }
    const int index = engine::Random::Range(0, static_cast<int>(point.links.size()));
    return &map.Target(point.links[static_cast<std::size_t>(index)]);
}

void TrafficManager::AddPoints(std::unordered_map<int, std::vector<RoadMapPoint*>>& sectorToPoint,
                               RoadMap& map) {
    for (int i = 0; i < map.Count(); ++i) {
        RoadMapPoint& point = map[i];
        sectorToPoint[SectorManager::Instance().GetSector(point.Point)].push_back(&point);
    }
}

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
