/*
 * Keeps a quest line and a user mark line, and at intervals recalculates an enabled one when its
 * goal was set anew or the player has moved far enough. Setting a goal stores the position and
 * raises FirstRender; the search itself waits for a later Update. Until Init has supplied the map
 * and the path finders, Update does no more than add up time.
 */
#include "game/city/GPSManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/city/AlgorithmDijkstra.h"
#include "game/city/GPSCalculator.h"
#include "game/city/IGPSRenderer.h"
#include "game/city/RoadMap.h"

namespace Game::GPS {

// Can return null, after logging an error, so callers have to check the result.
GPSManager* GPSManager::Instance() {
    if (!instance) {
        engine::Log::Error("GPSManager is not initialized");
        return nullptr;
    }
    return instance.get();
}

void GPSManager::Awake() {
    if (!instance) {
        instance = this;
    }
    DeleteQwestPoint();
    DeleteUserMarkPoint();
    EnableGPS(false);
}

void GPSManager::OnEnable() {
    recalculateTimer = 0.0f;
}

void GPSManager::OnDestroy() {
    // A second manager never took the slot in Awake, so destroying it must not clear the first
    // one's registration.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void GPSManager::Update() {
    const float frameTime = engine::Time::deltaTime();
    // Paused games still get their checks.
    recalculateTimer += frameTime > 0.0f ? frameTime : 1.0f / 60.0f;
    if (!inited || recalculateTimer < timeStep) {
        return;
    }
    const std::optional<engine::Vector3> player =
        PlayerPosition ? PlayerPosition() : std::optional<engine::Vector3>();
    if (player) {
        RecalculateGPSLineIfRequired(qwestLine, *player);
        RecalculateGPSLineIfRequired(userMarkLine, *player);
    }
    // Restarts even when there was no player, so the position is asked for again after another
    // timeStep.
    recalculateTimer = 0.0f;
}

void GPSManager::RecalculateGPSLineIfRequired(GPSLine& gpsLine, const engine::Vector3& playerPos) {
    if (!gpsLine.Enabled) {
        return;
    }
    // Measured from the position of the last recalculation, not the last frame, so slow movement
    // still adds up to the threshold.
    const float moved = engine::Vector3::Distance(playerPos, gpsLine.lastRerenderPlayerPos);
    if (!gpsLine.FirstRender && moved < rerenderThreshold) {
        return;
    }
    GPSCalculator::CalculatePath(playerPos, gpsLine, UseAdvancedLogic);
    // Stored even if no path was found, so a failed search is not repeated until the player moves
    // on or the goal is set again.
    gpsLine.lastRerenderPlayerPos = playerPos;
    if (gpsLine.Renderer != nullptr) {
        gpsLine.Renderer->SetPositions(gpsLine.PathArray ? &*gpsLine.PathArray : nullptr);
    }
    gpsLine.FirstRender = false;
}

void GPSManager::Init(
    const std::unordered_map<int, std::vector<RoadMapPoint*>>& sectorToRoadMapPoints,
    std::shared_ptr<RoadMap> map) {
    inited = true;
    // Keeping the shared map keeps its points alive, whose addresses are handed to the calculator
    // and the finders below.
    roadMap = std::move(map);
    std::vector<RoadMapPoint*> points;
    if (roadMap) {
        points.reserve(static_cast<std::size_t>(roadMap->Count()));
        for (int i = 0; i < roadMap->Count(); ++i) {
            points.push_back(&(*roadMap)[i]);
        }
    }
    GPSCalculator::Init(sectorToRoadMapPoints, points);
    for (GPSLine* line : {&qwestLine, &userMarkLine}) {
        line->Renderer = line->RendererGameObject
                             ? line->RendererGameObject->GetComponent<IGPSRenderer>()
                             : nullptr;
        // Separate finders let each line keep its own labelled goal, so recalculating one does not
        // discard the other's search.
        auto finder = std::make_shared<AlgorithmDijkstra>();
        finder->Init(points, line->isQwestLine);
        line->PathFinderForLine = std::move(finder);
    }
}

void GPSManager::EnableGPS(bool enable) {
    SetEnabled(enable);
    for (GPSLine* line : {&qwestLine, &userMarkLine}) {
        if (line->RendererGameObject) {
            line->RendererGameObject->SetActive(enable && line->Enabled);
        }
    }
}

void GPSManager::SetGoal(GPSLine& gpsLine, const engine::Vector3& newPos) {
    gpsLine.TargetPos = newPos;
    gpsLine.Enabled = true;
    if (enabled() && gpsLine.RendererGameObject) {
        gpsLine.RendererGameObject->SetActive(true);
    }
    // Forces a recalculation even if the player has not moved since the last one.
    gpsLine.FirstRender = true;
}

void GPSManager::DeleteGoal(GPSLine& gpsLine) {
    gpsLine.Enabled = false;
    if (gpsLine.RendererGameObject) {
        gpsLine.RendererGameObject->SetActive(false);
    }
}

void GPSManager::SetQwestPointPosition(const engine::Vector3& newPos) {
    SetGoal(qwestLine, newPos);
}

void GPSManager::SetUserMarkPointPosition(const engine::Vector3& newPos) {
    SetGoal(userMarkLine, newPos);
}

void GPSManager::DeleteQwestPoint() {
    DeleteGoal(qwestLine);
}

void GPSManager::DeleteUserMarkPoint() {
    DeleteGoal(userMarkLine);
}

} // namespace Game::GPS
