#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class dtCrowd;
struct dtCrowdAgentParams;

namespace engine {

class NavMeshAgent;
class NavMeshData;
class NavMeshObstacle;
class NavMeshPath;
class NavMeshSurface;
class World;

namespace navdetail {
class NavMeshRuntime;
}

// The navigation of one world (a world service): the active navigation mesh with its tile
// cache and crowd, and the agents, obstacles and surfaces registered with it. It advances
// in the fixed step, before physics, so bodies see where the agents went.
class NavMeshWorld {
public:
    static constexpr int kFixedStepOrder = -100;
    static constexpr int kMaxAreas = 16;

    NavMeshWorld();
    ~NavMeshWorld();
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    // The service of the world, hooked into its fixed step on first use.
    [[nodiscard]] static NavMeshWorld& Of(World& world);
    // The current world's service; null when no world runs.
    [[nodiscard]] static NavMeshWorld* Current();

    // ---- mesh data ----
    // The most recently added data is the active mesh; removing it brings back the one
    // before. Returns an id for RemoveData.
    int AddData(std::shared_ptr<const NavMeshData> data);
    void RemoveData(int instanceId);
    void RemoveAllData();
    [[nodiscard]] std::shared_ptr<const NavMeshData> activeData() const;
    // Grows whenever the active mesh is replaced; paths planned on another stamp are stale.
    [[nodiscard]] std::uint64_t meshStamp() const { return meshStamp_; }
    // Fixed steps run so far (starting at 1).
    [[nodiscard]] std::uint64_t stepCount() const { return stepCount_ + 1; }

    // Surfaces bake when the world first needs the mesh, once the scene's colliders exist.
    void RequestBuild(NavMeshSurface& surface);
    void CancelBuild(NavMeshSurface& surface);

    // Runs pending bakes and applies obstacle changes, so that queries see them at once.
    void Flush();
    // One fixed step of obstacles and agents.
    void Step(float deltaTime);

    // ---- areas ----
    [[nodiscard]] float GetAreaCost(int area) const;
    void SetAreaCost(int area, float cost);

    // Carving obstacles the tile cache holds at once (takes effect with the next mesh).
    void SetMaxObstacles(int count) { maxObstacles_ = count < 16 ? 16 : count; }
    [[nodiscard]] int maxObstacles() const { return maxObstacles_; }

    // ---- components ----
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);
    // An obstacle's settings changed: it is cut again before the next query.
    void MarkObstaclesDirty() { obstaclesDirty_ = true; }
    // Settings of an agent changed: its crowd parameters follow.
    void AgentSettingsChanged(NavMeshAgent& agent);

    // ---- used inside the module ----
    [[nodiscard]] navdetail::NavMeshRuntime* runtime() { return runtime_.get(); }
    // The Detour crowd of the active mesh (null without one), for benchmarks that run a raw
    // crowd on the same mesh.
    [[nodiscard]] dtCrowd* detourCrowd() const;
    // The crowd filter slot for an area mask.
    int FilterSlot(int areaMask);
    // Places an agent that is not on the mesh at its object's position (or the given one);
    // true when it is on.
    bool PlaceAgent(NavMeshAgent& agent, const Vector3* position = nullptr);
    // Puts an agent at the mesh point nearest to a position; with keepTarget it plans to its
    // destination again. False (and the agent is off the mesh) when no mesh is near.
    bool TeleportAgent(NavMeshAgent& agent, const float* position, bool keepTarget);
    // Sends an on-mesh agent towards its destination point.
    bool RequestTarget(NavMeshAgent& agent, const float* target);
    // Fills a path from a start point to a target point along the mesh.
    bool PlanPath(const float* start, const float* target, int areaMask, NavMeshPath& path);

private:
    struct DataEntry {
        int id = 0;
        std::shared_ptr<const NavMeshData> data;
    };

    void Attach(World& world);
    void ActivateTop();
    void RunPendingBuilds();
    void RebuildCrowd(int capacity);
    int AddCrowdAgent(const float* position, const dtCrowdAgentParams& params);
    void RemoveFromCrowd(NavMeshAgent& agent);
    bool MoveAgentTo(NavMeshAgent& agent, const float* position);
    void SyncObstacles(float deltaTime);
    void UpdateCarve(NavMeshObstacle& obstacle, bool wantCarve);
    void UpdateProxy(NavMeshObstacle& obstacle, bool wantProxy);
    void RemoveCarve(NavMeshObstacle& obstacle);
    void RemoveProxy(NavMeshObstacle& obstacle);
    void SyncAgentsIn();
    void SyncAgentsOut(float deltaTime);
    void ApplyFilters();

    World* world_ = nullptr;
    DelegateToken systemToken_{};
    std::vector<DataEntry> data_;
    int nextDataId_ = 1;
    std::unique_ptr<navdetail::NavMeshRuntime> runtime_;
    std::uint64_t meshStamp_ = 0;

    std::vector<NavMeshAgent*> agents_;       // in creation order
    std::vector<NavMeshObstacle*> obstacles_; // in creation order
    std::vector<Ptr<NavMeshSurface>> pendingBuilds_;

    std::array<float, kMaxAreas> areaCosts_{};
    std::array<int, 16> filterMasks_{};
    int filterCount_ = 0;
    int crowdCapacity_ = 128;
    std::uint64_t stepCount_ = 0;
    std::uint64_t transformsFound_ = ~0ull; // Transform::pathChangeCount() at the last search
    int maxObstacles_ = 1024;
    bool obstaclesDirty_ = false;
    bool tilesDirty_ = false;
    bool agentsUnplaced_ = false;
    bool warnedObstacleLimit_ = false;
    bool warnedFilterLimit_ = false;
};

} // namespace engine
