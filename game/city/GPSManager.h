#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class RoadMap;
struct RoadMapPoint;

namespace engine {
class GameObject;
}

namespace Game::GPS {

class IGPSRenderer;
class PathFinderAlgorithm;

// The scene's GPS: the road routes from the player to the marked quest's target and to the
// user's map mark. Every timeStep a route whose goal was set, or whose player moved
// rerenderThreshold since that route was last computed, is computed anew and drawn.
class GPSManager : public engine::Component {
public:
    // One route: its goal, its own path finder and its last array.
    class GPSLine {
    public:
        bool Enabled = false;
        engine::Ptr<engine::GameObject> RendererGameObject;
        IGPSRenderer* Renderer = nullptr;
        engine::Vector3 TargetPos;
        std::shared_ptr<PathFinderAlgorithm> PathFinderForLine;
        // Goal end first; none when no route exists.
        std::optional<std::vector<engine::Vector3>> PathArray;
        bool FirstRender = false;
        bool isQwestLine = false;
        // Each route judges the player's movement from where it was last computed, so a
        // goal set every frame on one route never holds the other back.
        engine::Vector3 lastRerenderPlayerPos;
    };

    GPSManager() { qwestLine.isQwestLine = true; }

    // Logs "GPSManager is not initialized" and returns null when none is set.
    [[nodiscard]] static GPSManager* Instance();
    [[nodiscard]] static bool Exists() { return static_cast<bool>(instance); }

    // Where the player's body stands; installed above the bodies (none without a player).
    static inline std::function<std::optional<engine::Vector3>()> PlayerPosition;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    // Called once by the traffic with its car map and that map's sector index.
    void Init(const std::unordered_map<int, std::vector<RoadMapPoint*>>& sectorToRoadMapPoints,
              std::shared_ptr<RoadMap> map);
    // On while the player is in a vehicle; goals and last routes stay while off.
    void EnableGPS(bool enable);
    void SetQwestPointPosition(const engine::Vector3& newPos);
    void SetUserMarkPointPosition(const engine::Vector3& newPos);
    void DeleteQwestPoint();
    void DeleteUserMarkPoint();
    [[nodiscard]] bool Inited() const { return inited; }

    bool UseAdvancedLogic = true;
    float rerenderThreshold = 5.0f;
    float timeStep = 0.5f;
    GPSLine qwestLine;
    GPSLine userMarkLine;
    float recalculateTimer = 0.0f;

private:
    void RecalculateGPSLineIfRequired(GPSLine& gpsLine, const engine::Vector3& playerPos);
    void SetGoal(GPSLine& gpsLine, const engine::Vector3& newPos);
    void DeleteGoal(GPSLine& gpsLine);

    bool inited = false;
    std::shared_ptr<RoadMap> roadMap;
    static inline engine::Ptr<GPSManager> instance;
};

} // namespace Game::GPS
