/*
 * Walks a pedestrian along the sidewalks one segment at a time. A segment is two road points and a
 * lane, given by InitPedestrianPath or chosen in Init, and RecalcWalkTarget turns it into the
 * MovePoint to head for. SlowUpdate then looks at isMoving and the sensor on each slow tick to
 * choose between the next segment, a turn back and more waiting.
 */
#include "game/ai/PedestrianHumanoidController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/city/RoadMap.h"
#include "game/city/TrafficManager.h"

#include <stdexcept>
#include <utility>

namespace {

// Throws instead of returning null, so callers use the result unchecked.
TrafficManager& Traffic() {
    TrafficManager* traffic = TrafficManager::InstanceOrNull();
    if (traffic == nullptr) {
        throw std::logic_error("PedestrianHumanoidController: no traffic manager");
    }
    return *traffic;
}

} // namespace

// Only the base part is copied. The slow update's callback captures this, so a copied one would
// tick the source pedestrian.
PedestrianHumanoidController::PedestrianHumanoidController(
    const PedestrianHumanoidController& other)
    : SimpleHumanoidController(other) {}

void PedestrianHumanoidController::Awake() {
    slowUpdateProc.emplace([this] { SlowUpdate(); }, 0.5f);
}

void PedestrianHumanoidController::FixedUpdate() {
    if (slowUpdateProc) {
        slowUpdateProc->ProceedOnFixedUpdate();
    }
}

void PedestrianHumanoidController::Init(BaseNPC* controlledNPC) {
    SimpleHumanoidController::Init(controlledNPC);
    // A segment set before Init is kept; the search below is for an NPC that has none.
    if (currentFromPoint != nullptr) {
        return;
    }
    TrafficManager& traffic = Traffic();
    m_Map = traffic.m_RoadMapPedestrian.get();
    currentFromPoint = traffic.FindClosestPedestrianPoint(controlledNPC->transform()->position());
    if (m_Map == nullptr || currentFromPoint == nullptr) {
        // Both failure paths clear the start point, which keeps SlowUpdate idle and lets a later
        // Init search again.
        currentFromPoint = nullptr;
        return;
    }
    currentLine = engine::Random::Range(0, currentFromPoint->LineCount) + 1;
    currentToPoint = TrafficManager::BestDestinationPoint(*m_Map, *currentFromPoint);
    if (currentToPoint == nullptr) {
        currentFromPoint = nullptr;
        return;
    }
    RecalcWalkTarget();
}

void PedestrianHumanoidController::DeInit() {
    currentFromPoint = nullptr;
    currentToPoint = nullptr;
    SimpleHumanoidController::DeInit();
}

void PedestrianHumanoidController::InitPedestrianPath(RoadMap* map, RoadMapPoint* fromPoint,
                                                      RoadMapPoint* toPoint, int line) {
    m_Map = map;
    currentFromPoint = fromPoint;
    currentToPoint = toPoint;
    currentLine = line;
    RecalcWalkTarget();
}

void PedestrianHumanoidController::RecalcWalkTarget() {
    if (m_Map == nullptr || currentFromPoint == nullptr || currentToPoint == nullptr) {
        return;
    }
    engine::Vector3 start;
    engine::Vector3 end;
    Traffic().CalcTargetSidewalkPoint(*m_Map, *currentFromPoint, *currentToPoint, currentLine,
                                      start, end);
    MovePoint = end;
    stayingTime = 0.0f;
    // A new segment counts as walked from the start, so the next tick cannot take it for
    // arrived before the first frame has looked.
    if (BaseNPC* npc = CurrentControlledNpc.get()) {
        isMoving =
            engine::Vector3::Distance(npc->transform()->position(), MovePoint) > StoppingDistance &&
            SensorClear();
    }
}

void PedestrianHumanoidController::SlowUpdate() {
    if (!inited || currentFromPoint == nullptr || currentToPoint == nullptr) {
        return;
    }
    // Standing still with nothing in front means the segment's end was reached. A blocked walker
    // fails the sensor test and waits for the timeout instead.
    if (!isMoving && SensorClear()) {
        TrafficManager::GetNextRoute(*m_Map, currentFromPoint, currentToPoint, currentLine);
        RecalcWalkTarget();
    }
    // Eight measured half-second ticks can sum a hair above 4 s: the timeout counts whole ticks.
    if (stayingTime > StayTimeout + StayTimeoutRounding) {
        std::swap(currentFromPoint, currentToPoint);
        RecalcWalkTarget();
    }
    // Added after the test above: with 0.5 s ticks, eight blocked ones give 4.0, the ninth still
    // waits and makes it 4.5, and the tenth turns back.
    stayingTime = isMoving ? 0.0f : stayingTime + slowUpdateProc->DeltaTime();
}
