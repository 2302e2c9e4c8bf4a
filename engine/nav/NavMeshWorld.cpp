/*
 * Runs the navigation of a world: it keeps a stack of mesh data, builds the Detour runtime for the
 * top entry and steps the crowd on it. Changing the top throws the runtime away, which voids crowd
 * slots and carves, so ActivateTop resets them and places the agents again. Bakes, obstacle
 * changes and unplaced agents are held back behind flags and lists until Step or Flush handles
 * them. PlanPath answers single path queries on the same runtime, apart from the crowd.
 */
#include "engine/nav/NavMeshWorld.h"

#include "engine/core/EngineStats.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshRuntime.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/World.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>

namespace engine {

using navdetail::NavMeshRuntime;
using navdetail::ToFloats;
using navdetail::ToVector;

NavMeshWorld::NavMeshWorld() {
    areaCosts_.fill(1.0f);
    areaCosts_[2] = 2.0f; // jumping costs twice the walk
}

NavMeshWorld::~NavMeshWorld() {
    // The step callback captures this object, so it must be gone before the object is.
    if (world_ && systemToken_.valid()) {
        world_->RemoveSystem(systemToken_);
    }
    // Agents and obstacles may outlive the service, so their pointers and indices into it are
    // cleared.
    for (NavMeshAgent* agent : agents_) {
        agent->nav_ = nullptr;
        agent->crowdIndex_ = -1;
    }
    for (NavMeshObstacle* obstacle : obstacles_) {
        obstacle->nav_ = nullptr;
        obstacle->carveRef_ = 0;
        obstacle->proxyIndex_ = -1;
    }
}

NavMeshWorld& NavMeshWorld::Of(World& world) {
    NavMeshWorld& nav = world.Service<NavMeshWorld>();
    // world_ is set by Attach, so the step system is added once however often the service is asked
    // for.
    if (!nav.world_) {
        nav.Attach(world);
    }
    return nav;
}

NavMeshWorld* NavMeshWorld::Current() {
    World* world = World::TryCurrent();
    return world ? &Of(*world) : nullptr;
}

dtCrowd* NavMeshWorld::detourCrowd() const {
    return runtime_ ? runtime_->crowd() : nullptr;
}

void NavMeshWorld::Attach(World& world) {
    world_ = &world;
    systemToken_ = world.AddSystem(FramePhase::FixedStep, kFixedStepOrder,
                                   [this] { Step(world_->time().fixedDeltaTime); });
}

// ---------------------------------------------------------------- mesh data

int NavMeshWorld::AddData(std::shared_ptr<const NavMeshData> data) {
    if (!data) {
        Log::Error("NavMesh: no navigation mesh data to add");
        return 0;
    }
    // Ids start at 1, which leaves 0 free to mean failure; surfaces read 0 as not added.
    const int id = nextDataId_++;
    data_.push_back({id, std::move(data)});
    ActivateTop();
    return id;
}

void NavMeshWorld::RemoveData(int instanceId) {
    const auto it = std::find_if(data_.begin(), data_.end(),
                                 [&](const DataEntry& e) { return e.id == instanceId; });
    if (it == data_.end()) {
        return;
    }
    // Worked out before the erase, which invalidates the iterator. With ids 1, 2 and 3, removing 2
    // leaves the running mesh alone, while removing 3 brings 2 back.
    const bool active = std::next(it) == data_.end();
    data_.erase(it);
    if (active) {
        ActivateTop();
    }
}

void NavMeshWorld::RemoveAllData() {
    if (data_.empty()) {
        return;
    }
    data_.clear();
    ActivateTop();
}

std::shared_ptr<const NavMeshData> NavMeshWorld::activeData() const {
    return data_.empty() ? nullptr : data_.back().data;
}

void NavMeshWorld::ActivateTop() {
    // Polygons, crowd slots and carves all belong to the old mesh.
    for (NavMeshAgent* agent : agents_) {
        agent->crowdIndex_ = -1;
        agent->hasTarget_ = false;
    }
    for (NavMeshObstacle* obstacle : obstacles_) {
        obstacle->carveRef_ = 0;
        obstacle->proxyIndex_ = -1;
        obstacle->dirty_ = true;
    }
    // The indices above are cleared first, since nothing may refer to a slot of the crowd that is
    // dropped here.
    runtime_.reset();
    // The stamp moves even when no data is left, so paths planned on the old mesh become stale in
    // that case too.
    ++meshStamp_;
    filterCount_ = 0;
    tilesDirty_ = false;
    if (data_.empty()) {
        return;
    }
    // Room for all agents and obstacles at once, with one to spare. 200 agents and 60 obstacles
    // need 261, so a capacity of 128 doubles to 512.
    while (static_cast<std::size_t>(crowdCapacity_) < agents_.size() + obstacles_.size() + 1) {
        crowdCapacity_ *= 2;
    }
    // Built aside and moved in only when both parts succeed; after a failure runtime_ stays null
    // and the rest of the class acts as if there were no mesh.
    auto runtime = std::make_unique<NavMeshRuntime>();
    runtime->SetAreaCosts(areaCosts_);
    if (!runtime->Create(data_.back().data, maxObstacles_) ||
        !runtime->CreateCrowd(crowdCapacity_)) {
        return;
    }
    runtime_ = std::move(runtime);
    // Obstacles are carved and the tiles rebuilt before agents are placed, so that agents do not
    // land on ground about to be cut away.
    ApplyFilters();
    obstaclesDirty_ = true;
    SyncObstacles(0.0f);
    if (tilesDirty_) {
        runtime_->FlushTileCache();
        tilesDirty_ = false;
    }
    for (NavMeshAgent* agent : agents_) {
        PlaceAgent(*agent);
    }
}

void NavMeshWorld::RequestBuild(NavMeshSurface& surface) {
    pendingBuilds_.emplace_back(&surface);
}

void NavMeshWorld::CancelBuild(NavMeshSurface& surface) {
    std::erase_if(pendingBuilds_,
                  [&](const Ptr<NavMeshSurface>& p) { return p.get() == &surface; });
}

void NavMeshWorld::RunPendingBuilds() {
    while (!pendingBuilds_.empty()) {
        // The list is swapped out because a bake may queue further builds while the loop runs; the
        // outer loop then takes those as well.
        std::vector<Ptr<NavMeshSurface>> pending;
        pending.swap(pendingBuilds_);
        for (const Ptr<NavMeshSurface>& surface : pending) {
            // The surface may have been destroyed since it asked.
            if (surface) {
                surface->BuildAndAdd();
            }
        }
    }
}

void NavMeshWorld::Flush() {
    if (pendingBuilds_.empty() && !obstaclesDirty_ && !tilesDirty_ && !agentsUnplaced_) {
        return;
    }
    // Bakes come first because they can replace the mesh the later steps work on.
    RunPendingBuilds();
    // The dirty flags stay set here, so the work waits until a mesh exists.
    if (!runtime_) {
        return;
    }
    if (obstaclesDirty_) {
        SyncObstacles(0.0f);
    }
    if (tilesDirty_) {
        runtime_->FlushTileCache();
        tilesDirty_ = false;
    }
    if (agentsUnplaced_) {
        agentsUnplaced_ = false;
        for (NavMeshAgent* agent : agents_) {
            // An agent whose placeMesh_ equals the current stamp was already tried on this mesh,
            // so it is not searched for again here.
            if (agent->crowdIndex_ < 0 && agent->placeMesh_ != meshStamp_) {
                PlaceAgent(*agent);
            }
        }
    }
}

// ---------------------------------------------------------------- areas

float NavMeshWorld::GetAreaCost(int area) const {
    if (area < 0 || area >= kMaxAreas) {
        return 1.0f;
    }
    return areaCosts_[static_cast<std::size_t>(area)];
}

void NavMeshWorld::SetAreaCost(int area, float cost) {
    if (area < 0 || area >= kMaxAreas) {
        Log::Error("NavMesh.SetAreaCost: area index out of range");
        return;
    }
    // Written as a negation so that NaN is caught too and becomes 1.
    if (!(cost >= 1.0f)) {
        // Path search needs costs of at least the walked distance to stay correct.
        Log::Warning("NavMesh.SetAreaCost: costs below 1 are raised to 1");
        cost = 1.0f;
    }
    // Costs live here as well as in the runtime, so they carry over when the mesh is replaced.
    areaCosts_[static_cast<std::size_t>(area)] = cost;
    if (runtime_) {
        runtime_->SetAreaCosts(areaCosts_);
        ApplyFilters();
    }
}

// Agents with equal masks share a slot. Slots are handed out in order and are not given back until
// the mesh changes.
int NavMeshWorld::FilterSlot(int areaMask) {
    for (int i = 0; i < filterCount_; ++i) {
        if (filterMasks_[static_cast<std::size_t>(i)] == areaMask) {
            return i;
        }
    }
    if (filterCount_ >= static_cast<int>(filterMasks_.size())) {
        if (!warnedFilterLimit_) {
            warnedFilterLimit_ = true;
            Log::Warning("NavMeshAgent: more than 16 different area masks; extra agents walk "
                         "all areas");
        }
        // Slot 0 is seeded by ApplyFilters with mask -1, which has every area bit set.
        return 0;
    }
    const int slot = filterCount_++;
    filterMasks_[static_cast<std::size_t>(slot)] = areaMask;
    // Set up at once, because the caller is about to give the slot to a crowd agent.
    if (runtime_ && runtime_->crowd()) {
        runtime_->ConfigureFilter(*runtime_->crowd()->getEditableFilter(slot), areaMask);
    }
    return slot;
}

void NavMeshWorld::ApplyFilters() {
    // Slot 0 is claimed before any agent asks for one, which keeps it free as the fallback of
    // FilterSlot.
    if (filterCount_ == 0) {
        filterMasks_[0] = -1;
        filterCount_ = 1;
    }
    if (!runtime_ || !runtime_->crowd()) {
        return;
    }
    for (int i = 0; i < filterCount_; ++i) {
        runtime_->ConfigureFilter(*runtime_->crowd()->getEditableFilter(i),
                                  filterMasks_[static_cast<std::size_t>(i)]);
    }
}

// ---------------------------------------------------------------- step

void NavMeshWorld::Step(float deltaTime) {
    // Pending bakes run even when the time step is zero, and may create the runtime tested next.
    RunPendingBuilds();
    if (!runtime_ || !runtime_->crowd() || deltaTime <= 0.0f) {
        return;
    }
    // Obstacles and tiles are settled before the agents are read in, so placement and target
    // searches see the current mesh.
    SyncObstacles(deltaTime);
    if (tilesDirty_) {
        runtime_->FlushTileCache();
        tilesDirty_ = false;
    }
    SyncAgentsIn();
    // Placing agents can remake the crowd to make room, and a failed remake leaves none.
    if (!runtime_->crowd()) {
        return;
    }
    {
        const EngineStats::LibraryTimer timer(EngineStats::crowdLibrarySeconds);
        runtime_->crowd()->update(deltaTime, nullptr);
    }
    // Counted before the write-back, so the step number stamped on the agents is the one
    // stepCount() reports until the next step.
    ++stepCount_;
    SyncAgentsOut(deltaTime);
}

// ---------------------------------------------------------------- paths

bool NavMeshWorld::PlanPath(const float* start, const float* target, int areaMask,
                            NavMeshPath& path) {
    path.ClearCorners();
    if (!runtime_) {
        return false;
    }
    const NavMeshBuildSettings& settings = runtime_->data().buildSettings();
    // The search box comes from the agent size the mesh was baked for, since no particular agent
    // is involved.
    const Vector3 extents = runtime_->TargetExtents(settings.agentRadius, settings.agentHeight);
    const dtQueryFilter filter = runtime_->Filter(areaMask);
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    Vector3 startPoint;
    Vector3 endPoint;
    if (!runtime_->FindNearest(ToVector(start), extents, filter, startRef, startPoint) ||
        !runtime_->FindNearest(ToVector(target), extents, filter, endRef, endPoint)) {
        return false;
    }
    float startPos[3];
    float endPos[3];
    ToFloats(startPoint, startPos);
    ToFloats(endPoint, endPos);
    std::vector<dtPolyRef> polygons(navdetail::kMaxPathPolygons);
    int count = 0;
    const dtStatus status =
        runtime_->query()->findPath(startRef, endRef, startPos, endPos, &filter, polygons.data(),
                                    &count, navdetail::kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) {
        return false;
    }
    polygons.resize(static_cast<std::size_t>(count));
    // Also partial when the last polygon is not the wanted one, whatever the status says.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polygons.back() != endRef;
    if (partial) {
        // The corners must end inside the last polygon reached, so the end moves to the point
        // there closest to the target.
        float closest[3];
        runtime_->query()->closestPointOnPoly(polygons.back(), endPos, closest, nullptr);
        endPoint = ToVector(closest);
    }
    if (!runtime_->StraightPath(startPoint, endPoint, polygons.data(), count, path.corners_,
                                nullptr, false)) {
        // A failed search may have left some corners behind.
        path.corners_.clear();
        return false;
    }
    path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    path.polygons_.assign(polygons.begin(), polygons.end());
    // Polygon references are tied to this mesh; the stamp lets users of the path notice that it
    // was replaced.
    path.meshStamp_ = meshStamp_;
    return true;
}

} // namespace engine
