// Agents: their crowd slots, placement on the mesh, targets, and the poses read in before
// the crowd update and written back after it.

#include "engine/nav/NavMeshWorld.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshRuntime.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

using navdetail::InsertByCreation;
using navdetail::ToFloats;
using navdetail::ToVector;

namespace {

// The rotation that looks along a level heading (x, z), which must not be zero. It turns
// about the vertical only, so the half angle comes straight from the heading's cosine and
// sine; the general look rotation builds three axes and a matrix for the same result (it
// agrees to float rounding, with the same sign: w >= 0 while the turn is under 120
// degrees). Every agent that turns needs this every step.
Quaternion LevelLookRotation(float x, float z) {
    const float length = std::sqrt(x * x + z * z);
    const float cosine = z / length;
    const float sine = x / length;
    if (cosine > -0.5f) {
        const float w = std::sqrt((1.0f + cosine) * 0.5f);
        return {0.0f, sine / (2.0f * w), 0.0f, w};
    }
    // Near a half turn w is small: found from the sine of the half angle instead.
    const float y = std::sqrt((1.0f - cosine) * 0.5f);
    return {0.0f, y, 0.0f, sine / (2.0f * y)};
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

} // namespace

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
    agent.stepTransform_ = agent.transform();
    agent.crowdIndex_ = -1;
    agent.hasTarget_ = false;
    agent.keptPath_ = false;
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
    agent.keptPath_ = false;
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
    if (transformsFound_ != Transform::pathChangeCount()) {
        transformsFound_ = Transform::pathChangeCount();
        for (NavMeshAgent* agent : agents_) {
            agent->stepTransform_ = agent->transform();
        }
    }
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent* agent = agents_[i];
        Transform* transform = agent->stepTransform_;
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
        float maxSpeed = agent->isStopped() ? 0.0f : agent->speed();
        const float maxAcceleration = agent->acceleration();
        unsigned char updateFlags = ag->params.updateFlags;
        if (agent->obstacleAvoidanceType() != ObstacleAvoidanceType::NoObstacleAvoidance) {
            // Sampling velocities is the crowd's dearest work. With no other agent or
            // obstacle near (as of the last step) the agent keeps its desired velocity; walls
            // alone need no sampling, the path already keeps off them.
            const bool near = ag->nneis > 0;
            updateFlags = near ? updateFlags | DT_CROWD_OBSTACLE_AVOIDANCE
                               : updateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE;
        }
        // Shortcuts along the path are looked for every fourth step, agents taking turns.
        updateFlags = (stepCount_ + i) % 4 == 0 ? updateFlags | DT_CROWD_OPTIMIZE_VIS
                                                : updateFlags & ~DT_CROWD_OPTIMIZE_VIS;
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
                maxSpeed = 0.0f;
            } else if (agent->autoBraking()) {
                maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * agent->acceleration() * gap));
            }
        }
        // Written only when something changed: most steps change nothing.
        if (maxSpeed != ag->params.maxSpeed || maxAcceleration != ag->params.maxAcceleration ||
            updateFlags != ag->params.updateFlags) {
            dtCrowdAgentParams params = ag->params;
            params.maxSpeed = maxSpeed;
            params.maxAcceleration = maxAcceleration;
            params.updateFlags = updateFlags;
            crowd->updateAgentParameters(agent->crowdIndex_, &params);
        }
    }
}

void NavMeshWorld::SyncAgentsOut(float deltaTime) {
    dtCrowd* crowd = runtime_->crowd();
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ < 0) {
            continue;
        }
        const dtCrowdAgent* ag = crowd->getAgent(agent->crowdIndex_);
        Transform* transform = agent->stepTransform_;
        if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
            // The mesh went away under it (carving): it waits off the mesh.
            RemoveFromCrowd(*agent);
            agent->hasTarget_ = false;
            agent->placeMesh_ = meshStamp_;
            agent->placeStamp_ = transform->changeStamp();
            continue;
        }
        // The turn is worked out from the pose before the move, and both are written at once.
        const Vector3 heading{ag->vel[0], 0.0f, ag->vel[2]};
        const bool turns = agent->updateRotation() && heading.sqrMagnitude() > 0.01f;
        // A root's world rotation is its local one: reading that leaves the world matrix,
        // made stale by the last write, to whoever needs it.
        const Quaternion rotation =
            turns ? Quaternion::RotateTowards(
                        transform->parent() ? transform->rotation() : transform->localRotation(),
                        LevelLookRotation(heading.x, heading.z), agent->angularSpeed() * deltaTime)
                  : Quaternion::identity;
        if (agent->updatePosition()) {
            const Vector3 position = ToVector(ag->npos) + Vector3::up * agent->baseOffset();
            if (turns) {
                transform->SetPositionAndRotation(position, rotation);
            } else {
                transform->SetPosition(position);
            }
        } else if (turns) {
            transform->SetRotation(rotation);
        }
        agent->seenStamp_ = transform->changeStamp();
        agent->cornersStep_ = stepCount();
    }
}

} // namespace engine
