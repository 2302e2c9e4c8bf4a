/*
 * Connects one component to its agent in the Detour crowd of the world's navigation. Enabling
 * registers it with NavMeshWorld, which as a friend also maintains run-time fields such as
 * crowdIndex_. Methods that read the crowd first pass through InCrowd, directly or by way of
 * isOnNavMesh, and return a fallback when it fails. SetDestination asks the crowd to plan, while
 * SetPath writes a finished path into the agent's corridor. The crowd's corners are trusted only
 * while cornersStep_ equals the world's step count, so SetPath and Move set it to 0 after changing
 * the corridor.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshRuntime.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/scene/World.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <cstring>

namespace engine {

using navdetail::ToFloats;
using navdetail::ToVector;

namespace {

// The stages a Detour target request passes through before its path is ready. No target, a failed
// request and a valid path are not pending.
[[nodiscard]] bool PendingState(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

} // namespace

// Run-time fields are left out on purpose and keep their defaults; a copied crowdIndex_ would make
// two components claim one crowd slot. A new setting has to be added to this list by hand, or
// copies silently get its default.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other), speed_(other.speed_), angularSpeed_(other.angularSpeed_),
      acceleration_(other.acceleration_), stoppingDistance_(other.stoppingDistance_),
      autoBraking_(other.autoBraking_), isStopped_(other.isStopped_),
      updatePosition_(other.updatePosition_), updateRotation_(other.updateRotation_),
      radius_(other.radius_), height_(other.height_), baseOffset_(other.baseOffset_),
      avoidance_(other.avoidance_), avoidancePriority_(other.avoidancePriority_),
      areaMask_(other.areaMask_) {}

NavMeshAgent::~NavMeshAgent() {
    // Covers destruction without an earlier OnDisable. An agent that was never registered has a
    // null nav_.
    if (nav_) {
        nav_->Unregister(*this);
    }
}

void NavMeshAgent::OnEnable() {
    NavMeshWorld::Of(World::Current()).Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (nav_) {
        nav_->Unregister(*this);
    }
}

// True means that crowdIndex_, the runtime and the crowd can all be used, so callers dereference
// them without further tests. The index is read after Flush, because applying changes may alter
// it. Even the const getters can therefore trigger pending mesh work.
bool NavMeshAgent::InCrowd() const {
    if (!nav_) {
        return false;
    }
    nav_->Flush();
    return crowdIndex_ >= 0 && nav_->runtime() && nav_->runtime()->crowd();
}

// Before registration there is nobody to tell, and the values simply wait in the fields.
void NavMeshAgent::NotifySettings() {
    if (nav_) {
        nav_->AgentSettingsChanged(*this);
    }
}

// ---------------------------------------------------------------- destination and path

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!isOnNavMesh()) {
        Log::Error("\"SetDestination\" can only be called on an active agent that has been "
                   "placed on a NavMesh.");
        return false;
    }
    // The comparison uses the point as asked for, because target_ has been moved onto the mesh and
    // may differ from it. The limit is a squared length, so 1e-8 means points closer than 0.0001.
    if (hasTarget_ && Vector3::SqrMagnitude(target - requested_) < 1e-8f) {
        // The same target again: planning it anew would drop the path until the next step.
        const dtCrowdAgent* ag = nav_->runtime()->crowd()->getAgent(crowdIndex_);
        // Only a valid or pending request is kept; after a failed one, asking again for the same
        // point plans anew.
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID || PendingState(ag->targetState)) {
            return true;
        }
    }
    // The state has to be read before RequestTarget, since a new request replaces the one whose
    // path is to be kept.
    const dtCrowdAgent* ag = nav_->runtime()->crowd()->getAgent(crowdIndex_);
    // The path walked so far keeps steering the agent while the new one is planned.
    keptPath_ = hasTarget_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
                ag->corridor.getPathCount() > 0;
    float point[3];
    ToFloats(target, point);
    if (!nav_->RequestTarget(*this, point)) {
        keptPath_ = false;
        return false;
    }
    // Stored only on success, so a refused target doesn't count as the one already held.
    requested_ = target;
    return true;
}

Vector3 NavMeshAgent::destination() const {
    return hasTarget_ ? target_ : nextPosition();
}

NavMeshPath NavMeshAgent::path() const {
    NavMeshPath result;
    if (!InCrowd() || !hasTarget_) {
        return result;
    }
    const dtCrowdAgent* ag = nav_->runtime()->crowd()->getAgent(crowdIndex_);
    // A path being replanned is still returned, because the corridor keeps the old route until the
    // new one arrives.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID && !ag->targetReplan) {
        return result;
    }
    const dtPathCorridor& corridor = ag->corridor;
    nav_->runtime()->StraightPath(ToVector(ag->npos), ToVector(corridor.getTarget()),
                                  corridor.getPath(), corridor.getPathCount(), result.corners_,
                                  nullptr, false);
    result.status_ = pathStatus();
    // The polygons and the mesh stamp travel with the corners so that SetPath can later check
    // whether the route still fits the mesh.
    result.polygons_.assign(corridor.getPath(), corridor.getPath() + corridor.getPathCount());
    result.meshStamp_ = nav_->meshStamp();
    return result;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    if (!isOnNavMesh() || path.corners_.empty() || path.polygons_.empty() ||
        path.status_ == NavMeshPathStatus::PathInvalid) {
        return false;
    }
    navdetail::NavMeshRuntime& runtime = *nav_->runtime();
    const Vector3 end = path.corners_.back();
    // Polygon references have meaning only for the mesh they came from, so the stamp is compared
    // first and each reference is then checked. The loop ends at the first invalid one.
    bool usable = path.meshStamp_ == nav_->meshStamp();
    for (std::size_t i = 0; usable && i < path.polygons_.size(); ++i) {
        usable = runtime.mesh()->isValidPolyRef(path.polygons_[i]);
    }
    dtCrowdAgent* ag = runtime.crowd()->getEditableAgent(crowdIndex_);
    const dtPolyRef first = ag->corridor.getFirstPoly();
    const auto start = std::find(path.polygons_.begin(), path.polygons_.end(), first);
    if (!usable || start == path.polygons_.end()) {
        // Carving changed the polygons, or the agent left them: plan to the same end.
        return SetDestination(end);
    }
    float target[3];
    ToFloats(end, target);
    // The corridor must begin at the polygon the agent stands on, so the part already behind it is
    // cut off. For a path A, B, C, D with the agent in C, the offset is 2 and the corridor becomes
    // C, D.
    const int offset = static_cast<int>(start - path.polygons_.begin());
    ag->corridor.setCorridor(target, path.polygons_.data() + offset,
                             static_cast<int>(path.polygons_.size()) - offset);
    // The cached walls around the agent were gathered for the old corridor and are dropped with
    // it.
    ag->boundary.reset();
    // From here the agent is put in the state it would have after a finished request, so that the
    // crowd neither waits for a planner nor starts one. targetRef has to equal the corridor's last
    // polygon, otherwise pathStatus would call the path partial.
    ag->targetRef = path.polygons_.back();
    dtVcopy(ag->targetPos, target);
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0.0f;
    ag->partial = path.status_ == NavMeshPathStatus::PathPartial;
    cornersStep_ = 0;
    hasTarget_ = true;
    target_ = end;
    return true;
}

void NavMeshAgent::ResetPath() {
    if (InCrowd()) {
        nav_->runtime()->crowd()->resetMoveTarget(crowdIndex_);
    }
    // Cleared outside the crowd too, so an old target doesn't come back when the agent joins
    // again.
    hasTarget_ = false;
}

bool NavMeshAgent::CalculatePath(const Vector3& targetPosition, NavMeshPath& path) {
    if (!isOnNavMesh()) {
        // Clears what the caller's path held before, so that its old corners aren't taken for a
        // result.
        path.ClearCorners();
        return false;
    }
    float start[3];
    float target[3];
    ToFloats(nextPosition(), start);
    ToFloats(targetPosition, target);
    return nav_->PlanPath(start, target, areaMask_, path);
}

bool NavMeshAgent::pathPending() const {
    if (!InCrowd() || !hasTarget_) {
        return false;
    }
    const dtCrowdAgent* ag = nav_->runtime()->crowd()->getAgent(crowdIndex_);
    // A replan doesn't count as pending, because the old path stays in use; hasPath reports that
    // case instead. The two are therefore never true together for the same state.
    return PendingState(ag->targetState) && !ag->targetReplan;
}

bool NavMeshAgent::hasPath() const {
    if (!InCrowd() || !hasTarget_) {
        return false;
    }
    const dtCrowdAgent* ag = nav_->runtime()->crowd()->getAgent(crowdIndex_);
    // A path that is being planned again still counts.
    return ag->targetState == DT_CROWDAGENT_TARGET_VALID ||
           (ag->targetReplan && PendingState(ag->targetState));
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    if (!hasPath()) {
        return NavMeshPathStatus::PathInvalid;
    }
    const dtCrowdAgent* ag = nav_->runtime()->crowd()->getAgent(crowdIndex_);
    // The path is also partial when the corridor ends in a polygon other than the target's, even
    // if the crowd hasn't set its flag.
    const bool partial = ag->partial || ag->corridor.getLastPoly() != ag->targetRef;
    return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

float NavMeshAgent::remainingDistance() const {
    if (!InCrowd() || !hasTarget_) {
        return 0.0f;
    }
    if (!hasPath()) {
        return Mathf::Infinity;
    }
    const std::uint64_t step = nav_->stepCount();
    // Both stamps must match the current step. Move and SetPath reset cornersStep_, which also
    // invalidates a distance cached earlier in the same step.
    if (remainingStep_ == step && cornersStep_ == step) {
        return remaining_;
    }
    const dtCrowdAgent* ag = nav_->runtime()->crowd()->getAgent(crowdIndex_);
    const Vector3 position = ToVector(ag->npos);
    float distance = 0.0f;
    // The crowd keeps only the next few corners. The end flag on the last one shows that the list
    // reaches the target; without it the sum would come out too short.
    if (cornersStep_ == step && ag->ncorners > 0 &&
        (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        // The end is among the crowd's corners of this step: no need to walk the corridor.
        Vector3 from = position;
        // From (0, 0, 0) over the corners (3, 0, 0) and (3, 0, 4), this adds 3 and 4 to give 7.
        for (int i = 0; i < ag->ncorners; ++i) {
            const Vector3 corner = ToVector(&ag->cornerVerts[i * 3]);
            distance += Vector3::Distance(from, corner);
            from = corner;
        }
    } else {
        std::vector<Vector3> corners;
        const dtPathCorridor& corridor = ag->corridor;
        if (!nav_->runtime()->StraightPath(position, ToVector(corridor.getTarget()),
                                           corridor.getPath(), corridor.getPathCount(), corners,
                                           nullptr, false)) {
            return Mathf::Infinity;
        }
        Vector3 from = position;
        // The first corner is the start position itself and adds zero.
        for (const Vector3& corner : corners) {
            distance += Vector3::Distance(from, corner);
            from = corner;
        }
    }
    if (cornersStep_ == step) {
        remainingStep_ = step;
        remaining_ = distance;
    }
    return distance;
}

bool NavMeshAgent::SamplePathPosition(int areaMask, float maxDistance, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    hit.position = nextPosition();
    if (!hasPath()) {
        hit.hit = true;
        return true;
    }
    navdetail::NavMeshRuntime& runtime = *nav_->runtime();
    const dtCrowdAgent* ag = runtime.crowd()->getAgent(crowdIndex_);
    const dtPathCorridor& corridor = ag->corridor;
    std::vector<Vector3> corners;
    std::vector<dtPolyRef> refs;
    runtime.StraightPath(ToVector(ag->npos), ToVector(corridor.getTarget()), corridor.getPath(),
                         corridor.getPathCount(), corners, &refs, true);
    float walked = 0.0f;
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        // refs[i] gives the area of the segment that starts at corners[i], so both lists must stay
        // in step. The area is tested before the length, so a forbidden area stops the walk at its
        // border, and the mask then names the area refused.
        const int area = runtime.AreaOf(refs[i]);
        hit.mask = 1 << area;
        if ((areaMask & hit.mask) == 0) {
            hit.position = corners[i];
            hit.distance = walked;
            hit.hit = true;
            return true;
        }
        const float length = Vector3::Distance(corners[i], corners[i + 1]);
        if (walked + length >= maxDistance) {
            // With corners at 0, 3 and 7 along a line and maxDistance 5, the first segment leaves
            // walked at 3, and the second gives t = (5 - 3) / 4 = 0.5, the point at 5. A segment
            // of zero length would otherwise divide by zero.
            const float t = length > 0.0f ? (maxDistance - walked) / length : 0.0f;
            hit.position = Vector3::Lerp(corners[i], corners[i + 1], t);
            hit.distance = maxDistance;
            return false;
        }
        walked += length;
    }
    if (!corners.empty()) {
        hit.position = corners.back();
        if (!refs.empty()) {
            hit.mask = 1 << runtime.AreaOf(refs.back());
        }
    }
    hit.distance = walked;
    hit.hit = true;
    return true;
}

bool NavMeshAgent::FindClosestEdge(NavMeshHit& hit) const {
    return NavMesh::FindClosestEdge(nextPosition(), hit, areaMask_);
}

bool NavMeshAgent::Raycast(const Vector3& targetPosition, NavMeshHit& hit) const {
    return NavMesh::Raycast(nextPosition(), targetPosition, hit, areaMask_);
}

// ---------------------------------------------------------------- simulation state

bool NavMeshAgent::isOnNavMesh() const {
    if (!InCrowd()) {
        return false;
    }
    // A crowd slot alone is not enough: Detour marks an agent invalid when it has no polygon to
    // stand on.
    return nav_->runtime()->crowd()->getAgent(crowdIndex_)->state != DT_CROWDAGENT_STATE_INVALID;
}

Vector3 NavMeshAgent::steeringTarget() const {
    if (!InCrowd()) {
        return nextPosition();
    }
    const dtCrowdAgent* ag = nav_->runtime()->crowd()->getAgent(crowdIndex_);
    // While a new target is being planned, hasPath is false, yet the corridor still holds the
    // previous route. This flag lets steering go on along it instead of returning the agent's own
    // position.
    const bool kept = keptPath_ && PendingState(ag->targetState);
    if (!hasTarget_ || (!hasPath() && !kept)) {
        return ToVector(ag->npos);
    }
    if (cornersStep_ == nav_->stepCount() && !kept) {
        return ag->ncorners > 0 ? ToVector(ag->cornerVerts) : ToVector(ag->npos);
    }
    // The path changed since the crowd last looked: find the first corner now.
    std::vector<Vector3> corners;
    const dtPathCorridor& corridor = ag->corridor;
    nav_->runtime()->StraightPath(ToVector(ag->npos), ToVector(corridor.getTarget()),
                                  corridor.getPath(), corridor.getPathCount(), corners, nullptr,
                                  false);
    // corners[0] is the agent's position, so the corner to head for is the second entry.
    return corners.size() > 1 ? corners[1] : ToVector(ag->npos);
}

Vector3 NavMeshAgent::desiredVelocity() const {
    if (!InCrowd()) {
        return Vector3::zero;
    }
    // nvel is the velocity after obstacle avoidance; Detour keeps the one from before it in dvel.
    return ToVector(nav_->runtime()->crowd()->getAgent(crowdIndex_)->nvel);
}

Vector3 NavMeshAgent::velocity() const {
    if (!InCrowd()) {
        return Vector3::zero;
    }
    return ToVector(nav_->runtime()->crowd()->getAgent(crowdIndex_)->vel);
}

void NavMeshAgent::SetVelocity(const Vector3& velocity) {
    if (InCrowd()) {
        // Overwrites the current velocity only. The next crowd step steers it back toward the
        // wanted one, limited by the acceleration.
        ToFloats(velocity, nav_->runtime()->crowd()->getEditableAgent(crowdIndex_)->vel);
    }
}

Vector3 NavMeshAgent::nextPosition() const {
    if (!InCrowd()) {
        // The simulated position is at the feet, so the offset is taken off the pivot: a pivot at
        // y = 1.5 with baseOffset_ 0.5 gives y = 1. Warp and Move add it back when they write the
        // transform.
        return gameObject() ? transform()->position() - Vector3::up * baseOffset_
                            : offMeshPosition_;
    }
    return ToVector(nav_->runtime()->crowd()->getAgent(crowdIndex_)->npos);
}

void NavMeshAgent::SetNextPosition(const Vector3& position) {
    if (!InCrowd()) {
        return;
    }
    const Vector3 current = nextPosition();
    // Going through Move keeps the agent on the mesh, so it may end up short of the requested
    // position.
    Move(position - current);
}

bool NavMeshAgent::Warp(const Vector3& newPosition) {
    if (!nav_) {
        return false;
    }
    // Warp also serves agents outside the crowd and so can't use InCrowd; it must flush here
    // before it looks at crowdIndex_.
    nav_->Flush();
    float point[3];
    ToFloats(newPosition, point);
    bool placed = false;
    if (crowdIndex_ >= 0) {
        placed = nav_->TeleportAgent(*this, point, false);
    } else {
        // Off the mesh: try to join it at the new position.
        placed = nav_->PlaceAgent(*this, &newPosition);
    }
    if (!placed) {
        return false;
    }
    // The target is dropped only once the agent has been placed; a failed warp returns earlier and
    // leaves it.
    hasTarget_ = false;
    if (updatePosition_) {
        transform()->SetPosition(nextPosition() + Vector3::up * baseOffset_);
    }
    // Taken after the position is written, so the agent's own change isn't mistaken for the owner
    // moving the object.
    seenStamp_ = transform()->changeStamp();
    return true;
}

void NavMeshAgent::Move(const Vector3& offset) {
    if (!InCrowd()) {
        return;
    }
    navdetail::NavMeshRuntime& runtime = *nav_->runtime();
    dtCrowdAgent* ag = runtime.crowd()->getEditableAgent(crowdIndex_);
    float target[3];
    ToFloats(ToVector(ag->npos) + offset, target);
    const dtQueryFilter* filter = runtime.crowd()->getFilter(ag->params.queryFilterType);
    // movePosition slides along the surface, stops at its edges and adjusts the corridor on the
    // way. The position is copied back from the corridor because the two must agree; if the move
    // fails, npos stays as it was.
    if (ag->corridor.movePosition(target, runtime.query(), filter)) {
        dtVcopy(ag->npos, ag->corridor.getPos());
    }
    cornersStep_ = 0;
    if (updatePosition_) {
        transform()->SetPosition(ToVector(ag->npos) + Vector3::up * baseOffset_);
        seenStamp_ = transform()->changeStamp();
    }
}

// ---------------------------------------------------------------- settings

void NavMeshAgent::SetSpeed(float speed) {
    // Negative speeds become 0. So does NaN, because std::max returns its first argument when the
    // comparison is false.
    speed_ = std::max(0.0f, speed);
    NotifySettings();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    acceleration_ = std::max(0.0f, acceleration);
    NotifySettings();
}

void NavMeshAgent::SetUpdatePosition(bool update) {
    updatePosition_ = update;
    if (gameObject()) {
        // Accepts the object where it is now, so that moves made before the switch aren't taken as
        // new ones.
        seenStamp_ = transform()->changeStamp();
    }
}

void NavMeshAgent::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    NotifySettings();
}

void NavMeshAgent::SetHeight(float height) {
    // Unlike the radius, the height may not be zero: Detour requires a crowd agent's height to be
    // positive.
    height_ = std::max(0.01f, height);
    NotifySettings();
}

void NavMeshAgent::SetObstacleAvoidanceType(ObstacleAvoidanceType type) {
    avoidance_ = type;
    NotifySettings();
}

void NavMeshAgent::SetAreaMask(int mask) {
    // CalculatePath, Raycast and FindClosestEdge read this field directly, while the crowd has to
    // be told through NotifySettings.
    areaMask_ = mask;
    NotifySettings();
}

} // namespace engine
