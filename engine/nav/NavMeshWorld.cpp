#include "engine/nav/NavMeshWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshRuntime.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/World.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

using navdetail::NavMeshRuntime;
using navdetail::ToFloats;
using navdetail::ToVector;

namespace {

template <class T> void InsertByCreation(std::vector<T*>& list, T* item) {
    const auto it = std::upper_bound(list.begin(), list.end(), item, [](const T* a, const T* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    list.insert(it, item);
}

dtCrowdAgentParams AgentParams(const NavMeshAgent& agent, int filterSlot) {
    dtCrowdAgentParams params{};
    params.radius = agent.radius();
    params.height = agent.height();
    params.maxAcceleration = agent.acceleration();
    params.maxSpeed = agent.speed();
    params.collisionQueryRange = agent.radius() * 12.0f;
    params.pathOptimizationRange = agent.radius() * 30.0f;
    params.separationWeight = 0.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    const auto avoidance = static_cast<int>(agent.obstacleAvoidanceType());
    if (avoidance > 0) {
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        params.obstacleAvoidanceType = static_cast<unsigned char>(avoidance - 1);
    } else {
        // Without avoidance the agent neither steers round others nor pushes them.
        params.collisionQueryRange = 0.0f;
    }
    params.queryFilterType = static_cast<unsigned char>(filterSlot);
    return params;
}

// The world footprint of an obstacle.
struct ObstaclePose {
    Vector3 position;
    Quaternion rotation;
    Vector3 halfExtents; // box: half edges; capsule: radius, half height, radius
};

ObstaclePose PoseOf(const NavMeshObstacle& obstacle) {
    const Transform* t = obstacle.transform();
    ObstaclePose pose;
    pose.position = t->TransformPoint(obstacle.center());
    pose.rotation = t->rotation();
    const Vector3 scale = t->lossyScale();
    const Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    if (obstacle.shape() == NavMeshObstacleShape::Box) {
        const Vector3 size = obstacle.size();
        pose.halfExtents =
            Vector3{std::fabs(size.x) * s.x, std::fabs(size.y) * s.y, std::fabs(size.z) * s.z} *
            0.5f;
    } else {
        const float radius = std::fabs(obstacle.radius()) * std::max(s.x, s.z);
        pose.halfExtents = {radius, std::fabs(obstacle.height()) * s.y * 0.5f, radius};
    }
    return pose;
}

// Radius of the circle local steering sees for an obstacle.
float ProxyRadius(const NavMeshObstacle& obstacle, const ObstaclePose& pose) {
    if (obstacle.shape() == NavMeshObstacleShape::Box) {
        return std::sqrt(pose.halfExtents.x * pose.halfExtents.x +
                         pose.halfExtents.z * pose.halfExtents.z);
    }
    return pose.halfExtents.x;
}

} // namespace

NavMeshWorld::NavMeshWorld() {
    areaCosts_.fill(1.0f);
    areaCosts_[2] = 2.0f; // jumping costs twice the walk
}

NavMeshWorld::~NavMeshWorld() {
    if (world_ && systemToken_.valid()) {
        world_->RemoveSystem(systemToken_);
    }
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
    if (!nav.world_) {
        nav.Attach(world);
    }
    return nav;
}

NavMeshWorld* NavMeshWorld::Current() {
    World* world = World::TryCurrent();
    return world ? &Of(*world) : nullptr;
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
    runtime_.reset();
    ++meshStamp_;
    filterCount_ = 0;
    tilesDirty_ = false;
    if (data_.empty()) {
        return;
    }
    while (static_cast<std::size_t>(crowdCapacity_) < agents_.size() + obstacles_.size() + 1) {
        crowdCapacity_ *= 2;
    }
    auto runtime = std::make_unique<NavMeshRuntime>();
    runtime->SetAreaCosts(areaCosts_);
    if (!runtime->Create(data_.back().data, maxObstacles_) ||
        !runtime->CreateCrowd(crowdCapacity_)) {
        return;
    }
    runtime_ = std::move(runtime);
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
        std::vector<Ptr<NavMeshSurface>> pending;
        pending.swap(pendingBuilds_);
        for (const Ptr<NavMeshSurface>& surface : pending) {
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
    RunPendingBuilds();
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
    if (!(cost >= 1.0f)) {
        // Path search needs costs of at least the walked distance to stay correct.
        Log::Warning("NavMesh.SetAreaCost: costs below 1 are raised to 1");
        cost = 1.0f;
    }
    areaCosts_[static_cast<std::size_t>(area)] = cost;
    if (runtime_) {
        runtime_->SetAreaCosts(areaCosts_);
        ApplyFilters();
    }
}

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
        return 0;
    }
    const int slot = filterCount_++;
    filterMasks_[static_cast<std::size_t>(slot)] = areaMask;
    if (runtime_ && runtime_->crowd()) {
        runtime_->ConfigureFilter(*runtime_->crowd()->getEditableFilter(slot), areaMask);
    }
    return slot;
}

void NavMeshWorld::ApplyFilters() {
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

// ---------------------------------------------------------------- crowd

int NavMeshWorld::AddCrowdAgent(const float* position, const dtCrowdAgentParams& params) {
    int index = runtime_->crowd()->addAgent(position, &params);
    if (index < 0 && runtime_->crowdCapacity() < 65536) {
        RebuildCrowd(runtime_->crowdCapacity() * 2);
        if (runtime_->crowd()) {
            index = runtime_->crowd()->addAgent(position, &params);
        }
    }
    return index;
}

void NavMeshWorld::RebuildCrowd(int capacity) {
    struct Saved {
        float position[3];
        float velocity[3];
        bool target;
    };
    // Room for everyone at once, so that re-adding never has to grow it again.
    const std::size_t needed = agents_.size() + obstacles_.size() + 1;
    while (static_cast<std::size_t>(capacity) < needed) {
        capacity *= 2;
    }
    dtCrowd* old = runtime_->crowd();
    std::vector<Saved> agents(agents_.size());
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (agents_[i]->crowdIndex_ >= 0) {
            const dtCrowdAgent* ag = old->getAgent(agents_[i]->crowdIndex_);
            std::memcpy(agents[i].position, ag->npos, sizeof(ag->npos));
            std::memcpy(agents[i].velocity, ag->vel, sizeof(ag->vel));
            agents[i].target = agents_[i]->hasTarget_;
        }
    }
    std::vector<bool> hadProxy(obstacles_.size());
    for (std::size_t i = 0; i < obstacles_.size(); ++i) {
        hadProxy[i] = obstacles_[i]->proxyIndex_ >= 0;
        obstacles_[i]->proxyIndex_ = -1;
    }
    crowdCapacity_ = capacity;
    if (!runtime_->CreateCrowd(capacity)) {
        for (NavMeshAgent* agent : agents_) {
            agent->crowdIndex_ = -1;
        }
        return;
    }
    ApplyFilters();
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& agent = *agents_[i];
        if (agent.crowdIndex_ < 0) {
            continue;
        }
        const dtCrowdAgentParams params = AgentParams(agent, FilterSlot(agent.areaMask()));
        agent.crowdIndex_ = runtime_->crowd()->addAgent(agents[i].position, &params);
        if (agent.crowdIndex_ >= 0) {
            dtCrowdAgent* ag = runtime_->crowd()->getEditableAgent(agent.crowdIndex_);
            std::memcpy(ag->vel, agents[i].velocity, sizeof(ag->vel));
            if (agents[i].target) {
                float target[3];
                ToFloats(agent.target_, target);
                RequestTarget(agent, target);
            }
        }
    }
    for (std::size_t i = 0; i < obstacles_.size(); ++i) {
        if (hadProxy[i]) {
            obstacles_[i]->proxyIndex_ = -1;
            UpdateProxy(*obstacles_[i], true);
        }
    }
}

void NavMeshWorld::RemoveFromCrowd(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0 && runtime_ && runtime_->crowd()) {
        runtime_->crowd()->removeAgent(agent.crowdIndex_);
    }
    agent.crowdIndex_ = -1;
}

// ---------------------------------------------------------------- agents

void NavMeshWorld::Register(NavMeshAgent& agent) {
    agent.nav_ = this;
    agent.crowdIndex_ = -1;
    agent.hasTarget_ = false;
    agent.placeMesh_ = 0;
    InsertByCreation(agents_, &agent);
    if (runtime_ && pendingBuilds_.empty()) {
        PlaceAgent(agent);
    } else {
        agentsUnplaced_ = true;
    }
}

void NavMeshWorld::Unregister(NavMeshAgent& agent) {
    RemoveFromCrowd(agent);
    std::erase(agents_, &agent);
    agent.nav_ = nullptr;
    agent.hasTarget_ = false;
}

void NavMeshWorld::AgentSettingsChanged(NavMeshAgent& agent) {
    if (agent.crowdIndex_ < 0 || !runtime_ || !runtime_->crowd()) {
        return;
    }
    const dtCrowdAgentParams params = AgentParams(agent, FilterSlot(agent.areaMask()));
    runtime_->crowd()->updateAgentParameters(agent.crowdIndex_, &params);
}

bool NavMeshWorld::PlaceAgent(NavMeshAgent& agent, const Vector3* position) {
    Transform* transform = agent.transform();
    agent.placeMesh_ = meshStamp_;
    agent.placeStamp_ = transform->changeStamp();
    agent.offMeshPosition_ =
        position ? *position : transform->position() - Vector3::up * agent.baseOffset();
    if (!runtime_ || !runtime_->crowd()) {
        return false;
    }
    dtPolyRef ref = 0;
    Vector3 nearest;
    const dtQueryFilter filter = runtime_->Filter(agent.areaMask());
    if (!runtime_->FindNearest(agent.offMeshPosition_,
                               runtime_->PlacementExtents(agent.radius(), agent.height()), filter,
                               ref, nearest)) {
        return false;
    }
    const dtCrowdAgentParams params = AgentParams(agent, FilterSlot(agent.areaMask()));
    float point[3];
    ToFloats(nearest, point);
    agent.crowdIndex_ = AddCrowdAgent(point, params);
    agent.seenStamp_ = transform->changeStamp();
    return agent.crowdIndex_ >= 0;
}

bool NavMeshWorld::TeleportAgent(NavMeshAgent& agent, const float* position, bool keepTarget) {
    if (agent.crowdIndex_ < 0 || !runtime_) {
        return false;
    }
    dtPolyRef ref = 0;
    Vector3 nearest;
    const dtQueryFilter filter = runtime_->Filter(agent.areaMask());
    if (!runtime_->FindNearest(ToVector(position),
                               runtime_->PlacementExtents(agent.radius(), agent.height()), filter,
                               ref, nearest)) {
        RemoveFromCrowd(agent);
        agent.hasTarget_ = false;
        agent.offMeshPosition_ = ToVector(position);
        agent.placeMesh_ = meshStamp_;
        agent.placeStamp_ = agent.transform()->changeStamp();
        return false;
    }
    dtCrowdAgent* ag = runtime_->crowd()->getEditableAgent(agent.crowdIndex_);
    float point[3];
    ToFloats(nearest, point);
    ag->corridor.reset(ref, point);
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0.0f;
    ag->targetReplanTime = 0.0f;
    ag->nneis = 0;
    ag->ncorners = 0;
    ag->desiredSpeed = 0.0f;
    std::memcpy(ag->npos, point, sizeof(point));
    std::memset(ag->vel, 0, sizeof(ag->vel));
    std::memset(ag->dvel, 0, sizeof(ag->dvel));
    std::memset(ag->nvel, 0, sizeof(ag->nvel));
    std::memset(ag->disp, 0, sizeof(ag->disp));
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    agent.cornersStep_ = 0;
    if (keepTarget && agent.hasTarget_) {
        float target[3];
        ToFloats(agent.target_, target);
        RequestTarget(agent, target);
    } else {
        runtime_->crowd()->resetMoveTarget(agent.crowdIndex_);
        agent.hasTarget_ = false;
    }
    return true;
}

bool NavMeshWorld::RequestTarget(NavMeshAgent& agent, const float* target) {
    if (agent.crowdIndex_ < 0 || !runtime_) {
        return false;
    }
    dtPolyRef ref = 0;
    Vector3 nearest;
    const dtQueryFilter filter = runtime_->Filter(agent.areaMask());
    if (!runtime_->FindNearest(ToVector(target),
                               runtime_->TargetExtents(agent.radius(), agent.height()), filter, ref,
                               nearest)) {
        return false;
    }
    float point[3];
    ToFloats(nearest, point);
    if (!runtime_->crowd()->requestMoveTarget(agent.crowdIndex_, ref, point)) {
        return false;
    }
    agent.cornersStep_ = 0;
    agent.hasTarget_ = true;
    agent.target_ = nearest;
    return true;
}

bool NavMeshWorld::MoveAgentTo(NavMeshAgent& agent, const float* position) {
    dtCrowdAgent* ag = runtime_->crowd()->getEditableAgent(agent.crowdIndex_);
    const Vector3 wanted = ToVector(position);
    const Vector3 current = ToVector(ag->npos);
    const float dx = wanted.x - current.x;
    const float dz = wanted.z - current.z;
    const float reach = std::max(1.0f, agent.radius() * 4.0f);
    if (dx * dx + dz * dz < reach * reach && ag->state == DT_CROWDAGENT_STATE_WALKING) {
        // A short move slides along the surface and keeps the path.
        const dtQueryFilter* filter = runtime_->crowd()->getFilter(ag->params.queryFilterType);
        if (ag->corridor.movePosition(position, runtime_->query(), filter)) {
            std::memcpy(ag->npos, ag->corridor.getPos(), sizeof(ag->npos));
            const float ex = wanted.x - ag->npos[0];
            const float ez = wanted.z - ag->npos[2];
            if (ex * ex + ez * ez < 0.25f * 0.25f) {
                return true;
            }
        }
    }
    return TeleportAgent(agent, position, true);
}

void NavMeshWorld::SyncAgentsIn() {
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent* agent = agents_[i];
        Transform* transform = agent->transform();
        if (agent->crowdIndex_ < 0) {
            if (agent->placeMesh_ != meshStamp_ || agent->placeStamp_ != transform->changeStamp()) {
                PlaceAgent(*agent);
            }
            if (agent->crowdIndex_ < 0) {
                continue;
            }
        }
        if (transform->changeStamp() != agent->seenStamp_) {
            // Someone else moved the object: the agent goes with it.
            float position[3];
            ToFloats(transform->position() - Vector3::up * agent->baseOffset(), position);
            agent->seenStamp_ = transform->changeStamp();
            if (!MoveAgentTo(*agent, position)) {
                continue;
            }
        }
        // Placing an agent may have grown (remade) the crowd.
        dtCrowd* crowd = runtime_->crowd();
        if (!crowd) {
            return;
        }
        const dtCrowdAgent* ag = crowd->getAgent(agent->crowdIndex_);
        dtCrowdAgentParams params = ag->params;
        params.maxSpeed = agent->isStopped() ? 0.0f : agent->speed();
        params.maxAcceleration = agent->acceleration();
        if (agent->obstacleAvoidanceType() != ObstacleAvoidanceType::NoObstacleAvoidance) {
            // Sampling velocities is the crowd's dearest work. With no other agent or
            // obstacle near (as of the last step) the agent keeps its desired velocity; walls
            // alone need no sampling, the path already keeps off them.
            const bool near = ag->nneis > 0;
            params.updateFlags = near ? params.updateFlags | DT_CROWD_OBSTACLE_AVOIDANCE
                                      : params.updateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE;
        }
        // Shortcuts along the path are looked for every fourth step, agents taking turns.
        params.updateFlags = (stepCount_ + i) % 4 == 0
                                 ? params.updateFlags | DT_CROWD_OPTIMIZE_VIS
                                 : params.updateFlags & ~DT_CROWD_OPTIMIZE_VIS;
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0 &&
            (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
            // The end is in sight: stop at the stopping distance, braking on the way in.
            float distance = 0.0f;
            const float* from = ag->npos;
            for (int i = 0; i < ag->ncorners; ++i) {
                const float* to = &ag->cornerVerts[i * 3];
                distance += dtVdist(from, to);
                from = to;
            }
            const float gap = distance - agent->stoppingDistance();
            if (gap <= 0.0f) {
                params.maxSpeed = 0.0f;
            } else if (agent->autoBraking()) {
                params.maxSpeed =
                    std::min(params.maxSpeed, std::sqrt(2.0f * agent->acceleration() * gap));
            }
        }
        crowd->updateAgentParameters(agent->crowdIndex_, &params);
    }
}

void NavMeshWorld::SyncAgentsOut(float deltaTime) {
    dtCrowd* crowd = runtime_->crowd();
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ < 0) {
            continue;
        }
        const dtCrowdAgent* ag = crowd->getAgent(agent->crowdIndex_);
        Transform* transform = agent->transform();
        if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
            // The mesh went away under it (carving): it waits off the mesh.
            RemoveFromCrowd(*agent);
            agent->hasTarget_ = false;
            agent->placeMesh_ = meshStamp_;
            agent->placeStamp_ = transform->changeStamp();
            continue;
        }
        if (agent->updatePosition()) {
            transform->SetPosition(ToVector(ag->npos) + Vector3::up * agent->baseOffset());
        }
        if (agent->updateRotation()) {
            const Vector3 heading{ag->vel[0], 0.0f, ag->vel[2]};
            if (heading.sqrMagnitude() > 0.01f) {
                transform->SetRotation(Quaternion::RotateTowards(
                    transform->rotation(), Quaternion::LookRotation(heading),
                    agent->angularSpeed() * deltaTime));
            }
        }
        agent->seenStamp_ = transform->changeStamp();
        agent->cornersStep_ = stepCount();
    }
}

// ---------------------------------------------------------------- obstacles

void NavMeshWorld::Register(NavMeshObstacle& obstacle) {
    obstacle.nav_ = this;
    obstacle.carveRef_ = 0;
    obstacle.proxyIndex_ = -1;
    obstacle.dirty_ = true;
    obstacle.tracking_ = false;
    InsertByCreation(obstacles_, &obstacle);
    obstaclesDirty_ = true;
}

void NavMeshWorld::Unregister(NavMeshObstacle& obstacle) {
    RemoveCarve(obstacle);
    RemoveProxy(obstacle);
    std::erase(obstacles_, &obstacle);
    obstacle.nav_ = nullptr;
}

void NavMeshWorld::SyncObstacles(float deltaTime) {
    obstaclesDirty_ = false;
    if (!runtime_) {
        return;
    }
    for (NavMeshObstacle* obstacle : obstacles_) {
        NavMeshObstacle& o = *obstacle;
        const Transform* transform = o.transform();
        if (deltaTime <= 0.0f && !o.dirty_) {
            continue;
        }
        const Vector3 position = transform->TransformPoint(o.center());
        const Quaternion rotation = transform->rotation();
        if (!o.tracking_) {
            // A new obstacle counts as standing still.
            o.tracking_ = true;
            o.stationaryTime_ = o.carvingTimeToStationary();
            o.lastPosition_ = position;
            o.lastRotation_ = rotation;
            o.lastStamp_ = transform->changeStamp();
        } else if (deltaTime > 0.0f) {
            const bool moved = transform->changeStamp() != o.lastStamp_ &&
                               (Vector3::Distance(position, o.lastPosition_) > 1e-3f ||
                                Quaternion::Angle(rotation, o.lastRotation_) > 0.1f);
            if (!o.velocitySet_) {
                o.velocity_ = moved ? (position - o.lastPosition_) / deltaTime : Vector3::zero;
            }
            o.stationaryTime_ = moved ? 0.0f : o.stationaryTime_ + deltaTime;
            o.lastPosition_ = position;
            o.lastRotation_ = rotation;
            o.lastStamp_ = transform->changeStamp();
        }
        // A carved obstacle that only jitters within the move threshold stays carved.
        const bool nearCarve =
            o.carveRef_ != 0 &&
            Vector3::Distance(position, o.carvedPosition_) <= o.carvingMoveThreshold() &&
            Quaternion::Angle(rotation, o.carvedRotation_) <= 2.0f;
        const bool stationary = o.stationaryTime_ >= o.carvingTimeToStationary();
        const bool wantCarve = o.carving() && (!o.carveOnlyStationary() || stationary || nearCarve);
        UpdateCarve(o, wantCarve);
        UpdateProxy(o, o.carveRef_ == 0);
        o.dirty_ = false;
    }
}

void NavMeshWorld::RemoveCarve(NavMeshObstacle& obstacle) {
    if (obstacle.carveRef_ == 0 || !runtime_) {
        obstacle.carveRef_ = 0;
        return;
    }
    dtTileCache* cache = runtime_->tileCache();
    if (dtStatusFailed(cache->removeObstacle(obstacle.carveRef_))) {
        // The request queue is full: let the cache catch up, then ask again.
        runtime_->FlushTileCache();
        cache->removeObstacle(obstacle.carveRef_);
    }
    obstacle.carveRef_ = 0;
    tilesDirty_ = true;
}

void NavMeshWorld::UpdateCarve(NavMeshObstacle& o, bool wantCarve) {
    if (!wantCarve) {
        RemoveCarve(o);
        return;
    }
    const ObstaclePose pose = PoseOf(o);
    const bool current =
        o.carveRef_ != 0 && !o.dirty_ &&
        Vector3::Distance(pose.position, o.carvedPosition_) <= o.carvingMoveThreshold() &&
        Quaternion::Angle(pose.rotation, o.carvedRotation_) <= 2.0f;
    if (current) {
        return;
    }
    RemoveCarve(o);
    // The cut grows by the agent radius, as erosion does for baked walls, and reaches down by
    // the climb height so it meets the floor it stands on.
    const NavMeshBuildSettings& settings = runtime_->data().buildSettings();
    const float grow = settings.agentRadius;
    const float climb = settings.agentClimb;
    dtTileCache* cache = runtime_->tileCache();
    auto add = [&](dtObstacleRef* ref) -> dtStatus {
        if (o.shape() == NavMeshObstacleShape::Capsule) {
            float bottom[3];
            ToFloats(pose.position - Vector3::up * (pose.halfExtents.y + climb), bottom);
            return cache->addObstacle(bottom, pose.halfExtents.x + grow,
                                      pose.halfExtents.y * 2.0f + climb, ref);
        }
        const Vector3 up = pose.rotation * Vector3::up;
        if (std::fabs(up.y) > 0.999f) {
            const Vector3 forward = pose.rotation * Vector3::forward;
            const float yaw = std::atan2(forward.x, forward.z);
            float center[3];
            float half[3];
            ToFloats(pose.position - Vector3::up * (climb * 0.5f), center);
            ToFloats({pose.halfExtents.x + grow, pose.halfExtents.y + climb * 0.5f,
                      pose.halfExtents.z + grow},
                     half);
            return cache->addBoxObstacle(center, half, yaw, ref);
        }
        // Tilted: the axis-aligned box round it.
        Vector3 low = Vector3::positiveInfinity;
        Vector3 high = Vector3::negativeInfinity;
        for (int i = 0; i < 8; ++i) {
            const Vector3 h = pose.halfExtents;
            const Vector3 corner =
                pose.position + pose.rotation * Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y,
                                                        (i & 4) ? h.z : -h.z};
            low = Vector3::Min(low, corner);
            high = Vector3::Max(high, corner);
        }
        float bmin[3];
        float bmax[3];
        ToFloats(low - Vector3{grow, climb, grow}, bmin);
        ToFloats(high + Vector3{grow, 0.0f, grow}, bmax);
        return cache->addBoxObstacle(bmin, bmax, ref);
    };
    dtObstacleRef ref = 0;
    dtStatus status = add(&ref);
    if (dtStatusFailed(status)) {
        runtime_->FlushTileCache();
        status = add(&ref);
    }
    if (dtStatusFailed(status)) {
        if (!warnedObstacleLimit_) {
            warnedObstacleLimit_ = true;
            Log::Warning("NavMeshObstacle: the tile cache holds no more carving obstacles; "
                         "extra obstacles are only avoided");
        }
        return;
    }
    o.carveRef_ = ref;
    o.carvedPosition_ = pose.position;
    o.carvedRotation_ = pose.rotation;
    tilesDirty_ = true;
}

void NavMeshWorld::RemoveProxy(NavMeshObstacle& obstacle) {
    if (obstacle.proxyIndex_ >= 0 && runtime_ && runtime_->crowd()) {
        runtime_->crowd()->removeAgent(obstacle.proxyIndex_);
    }
    obstacle.proxyIndex_ = -1;
}

void NavMeshWorld::UpdateProxy(NavMeshObstacle& o, bool wantProxy) {
    if (!wantProxy || !runtime_ || !runtime_->crowd()) {
        RemoveProxy(o);
        return;
    }
    // Local steering sees the obstacle as a standing agent of its size.
    const ObstaclePose pose = PoseOf(o);
    const float radius = ProxyRadius(o, pose);
    dtPolyRef ref = 0;
    Vector3 nearest;
    const dtQueryFilter filter = runtime_->Filter(-1);
    if (!runtime_->FindNearest(pose.position,
                               runtime_->PlacementExtents(radius, pose.halfExtents.y * 2.0f + 1.0f),
                               filter, ref, nearest)) {
        RemoveProxy(o);
        return;
    }
    float point[3];
    ToFloats(nearest, point);
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = std::max(0.1f, pose.halfExtents.y * 2.0f);
    params.pathOptimizationRange = 1.0f;
    params.queryFilterType = 0;
    if (o.proxyIndex_ < 0) {
        o.proxyIndex_ = AddCrowdAgent(point, params);
        if (o.proxyIndex_ < 0) {
            return;
        }
    } else {
        runtime_->crowd()->updateAgentParameters(o.proxyIndex_, &params);
    }
    dtCrowdAgent* ag = runtime_->crowd()->getEditableAgent(o.proxyIndex_);
    ag->corridor.reset(ref, point);
    std::memcpy(ag->npos, point, sizeof(point));
    // With no acceleration the crowd keeps this velocity: neighbours predict the motion.
    const Vector3 velocity{o.velocity().x, 0.0f, o.velocity().z};
    ToFloats(velocity, ag->vel);
    ToFloats(velocity, ag->nvel);
    std::memset(ag->dvel, 0, sizeof(ag->dvel));
}

// ---------------------------------------------------------------- step

void NavMeshWorld::Step(float deltaTime) {
    RunPendingBuilds();
    if (!runtime_ || !runtime_->crowd() || deltaTime <= 0.0f) {
        return;
    }
    SyncObstacles(deltaTime);
    if (tilesDirty_) {
        runtime_->FlushTileCache();
        tilesDirty_ = false;
    }
    SyncAgentsIn();
    if (!runtime_->crowd()) {
        return;
    }
    runtime_->crowd()->update(deltaTime, nullptr);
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
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polygons.back() != endRef;
    if (partial) {
        float closest[3];
        runtime_->query()->closestPointOnPoly(polygons.back(), endPos, closest, nullptr);
        endPoint = ToVector(closest);
    }
    if (!runtime_->StraightPath(startPoint, endPoint, polygons.data(), count, path.corners_,
                                nullptr, false)) {
        path.corners_.clear();
        return false;
    }
    path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    path.polygons_.assign(polygons.begin(), polygons.end());
    path.meshStamp_ = meshStamp_;
    return true;
}

} // namespace engine
