// Obstacles: carved into the tile cache while they stand still, or seen by local steering
// as moving circles.

#include "engine/nav/NavMeshWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshRuntime.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

using navdetail::InsertByCreation;
using navdetail::ToFloats;

namespace {

// The world footprint of an obstacle.
struct ObstaclePose {
    // World space, taken from the obstacle's centre rather than the transform's origin.
    Vector3 position;
    Quaternion rotation;
    Vector3 halfExtents; // box: half edges; capsule: radius, half height, radius
};

// Signs of scale, size, radius and height are dropped, so a mirrored obstacle keeps a positive
// extent. A box of size (2, 1, 4) under scale (-1, 2, 1) gets half extents (1, 1, 2).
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
        // A circular footprint cannot stretch along one axis, so the larger horizontal scale wins:
        // radius 0.5 under x scale 2 and z scale 3 becomes 1.5.
        const float radius = std::fabs(obstacle.radius()) * std::max(s.x, s.z);
        pose.halfExtents = {radius, std::fabs(obstacle.height()) * s.y * 0.5f, radius};
    }
    return pose;
}

// Radius of the circle local steering sees for an obstacle.
float ProxyRadius(const NavMeshObstacle& obstacle, const ObstaclePose& pose) {
    if (obstacle.shape() == NavMeshObstacleShape::Box) {
        // Half the diagonal of the footprint, so the circle covers the corners at any yaw: half
        // extents 3 and 4 give 5.
        return std::sqrt(pose.halfExtents.x * pose.halfExtents.x +
                         pose.halfExtents.z * pose.halfExtents.z);
    }
    return pose.halfExtents.x;
}

} // namespace

void NavMeshWorld::Register(NavMeshObstacle& obstacle) {
    obstacle.nav_ = this;
    obstacle.carveRef_ = 0;
    obstacle.proxyIndex_ = -1;
    // Makes the next SyncObstacles handle the obstacle even when it is called with no time step.
    obstacle.dirty_ = true;
    // With tracking off, the first sync seeds the last pose instead of measuring a jump from a
    // stale one.
    obstacle.tracking_ = false;
    InsertByCreation(obstacles_, &obstacle);
    obstaclesDirty_ = true;
}

// The carve and the proxy go first, while the obstacle still holds the references that name them.
void NavMeshWorld::Unregister(NavMeshObstacle& obstacle) {
    RemoveCarve(obstacle);
    RemoveProxy(obstacle);
    std::erase(obstacles_, &obstacle);
    obstacle.nav_ = nullptr;
}

// A step of zero or less handles just the dirty obstacles and advances neither motion nor the
// standing clock. Without a runtime each obstacle keeps its own dirty_ flag, so a later sync still
// picks it up.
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
            // The clock starts at the full waiting time, so the stationary test below passes in
            // this same sync.
            o.stationaryTime_ = o.carvingTimeToStationary();
            o.lastPosition_ = position;
            o.lastRotation_ = rotation;
            o.lastStamp_ = transform->changeStamp();
        } else if (deltaTime > 0.0f) {
            // The change stamp spares the pose comparison for untouched transforms. Motion is
            // measured from the previous sync, so a drift below 1e-3 per step counts as standing;
            // UpdateCarve measures from the carved pose and catches the sum of such steps.
            const bool moved = transform->changeStamp() != o.lastStamp_ &&
                               (Vector3::Distance(position, o.lastPosition_) > 1e-3f ||
                                Quaternion::Angle(rotation, o.lastRotation_) > 0.1f);
            // A velocity marked as set is left alone. Otherwise it is derived from the step: 0.5
            // units in 0.1 seconds gives 5 units per second.
            if (!o.velocitySet_) {
                o.velocity_ = moved ? (position - o.lastPosition_) / deltaTime : Vector3::zero;
            }
            // One moving step restarts the whole wait.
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
        // With carveOnlyStationary off, a moving obstacle is carved too, and UpdateCarve then cuts
        // again only once it passes the move threshold.
        const bool wantCarve = o.carving() && (!o.carveOnlyStationary() || stationary || nearCarve);
        UpdateCarve(o, wantCarve);
        // Runs after UpdateCarve because it depends on the outcome: a carved obstacle has no
        // proxy, and one the tile cache refused falls back to a proxy.
        UpdateProxy(o, o.carveRef_ == 0);
        // Cleared last, since UpdateCarve reads it to force a new cut.
        o.dirty_ = false;
    }
}

void NavMeshWorld::RemoveCarve(NavMeshObstacle& obstacle) {
    // The reference has meaning only inside the runtime's tile cache, so without a runtime it is
    // simply forgotten.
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
    // removeObstacle only queues a request; the tiles change when the cache is next updated.
    tilesDirty_ = true;
}

void NavMeshWorld::UpdateCarve(NavMeshObstacle& o, bool wantCarve) {
    if (!wantCarve) {
        RemoveCarve(o);
        return;
    }
    const ObstaclePose pose = PoseOf(o);
    // Keeps the existing cut for small moves, because each new cut makes the cache rebuild the
    // tiles it touches. A dirty obstacle is cut again even when it has not moved.
    const bool current =
        o.carveRef_ != 0 && !o.dirty_ &&
        Vector3::Distance(pose.position, o.carvedPosition_) <= o.carvingMoveThreshold() &&
        Quaternion::Angle(pose.rotation, o.carvedRotation_) <= 2.0f;
    if (current) {
        return;
    }
    // The cache cannot move an obstacle, so the old cut is dropped before the new one is added. If
    // the addition fails, carveRef_ stays 0 and SyncObstacles asks for a proxy.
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
            // addObstacle takes the base of an upright cylinder and its full height. With the
            // centre at 1, half height 1 and climb 0.4, the base is at -0.4 and the height is 2.4,
            // so the top stays at 2.
            ToFloats(pose.position - Vector3::up * (pose.halfExtents.y + climb), bottom);
            return cache->addObstacle(bottom, pose.halfExtents.x + grow,
                                      pose.halfExtents.y * 2.0f + climb, ref);
        }
        const Vector3 up = pose.rotation * Vector3::up;
        // Within about 2.5 degrees of upright, or of upside down, yaw alone describes the box well
        // enough.
        if (std::fabs(up.y) > 0.999f) {
            const Vector3 forward = pose.rotation * Vector3::forward;
            // Zero when the box faces +z, a quarter turn when it faces +x.
            const float yaw = std::atan2(forward.x, forward.z);
            float center[3];
            float half[3];
            // Lowering the centre by half the climb and growing the half height by the same amount
            // moves only the bottom. Centre 1, half height 1 and climb 0.4 become 0.8 and 1.2: the
            // top stays at 2, the bottom drops to -0.4.
            ToFloats(pose.position - Vector3::up * (climb * 0.5f), center);
            ToFloats({pose.halfExtents.x + grow, pose.halfExtents.y + climb * 0.5f,
                      pose.halfExtents.z + grow},
                     half);
            return cache->addBoxObstacle(center, half, yaw, ref);
        }
        // Tilted: the axis-aligned box round it.
        Vector3 low = Vector3::positiveInfinity;
        Vector3 high = Vector3::negativeInfinity;
        // The three bits of i pick the sign on each axis: i = 5 is the corner +x, -y, +z.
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
        // The climb is taken off the bottom only; the top is not raised.
        ToFloats(low - Vector3{grow, climb, grow}, bmin);
        ToFloats(high + Vector3{grow, 0.0f, grow}, bmax);
        return cache->addBoxObstacle(bmin, bmax, ref);
    };
    dtObstacleRef ref = 0;
    dtStatus status = add(&ref);
    if (dtStatusFailed(status)) {
        // The cache refuses when its request queue is full or its obstacle slots are used up.
        // Working through the queue, which may hold the removal made above, can free both.
        runtime_->FlushTileCache();
        status = add(&ref);
    }
    if (dtStatusFailed(status)) {
        // A refused obstacle is tried again on later syncs, so without this flag the warning would
        // repeat each time.
        if (!warnedObstacleLimit_) {
            warnedObstacleLimit_ = true;
            Log::Warning("NavMeshObstacle: the tile cache holds no more carving obstacles; "
                         "extra obstacles are only avoided");
        }
        return;
    }
    o.carveRef_ = ref;
    // Later moves are measured against this pose, not the previous frame's, so small steps add up
    // until they pass the threshold.
    o.carvedPosition_ = pose.position;
    o.carvedRotation_ = pose.rotation;
    tilesDirty_ = true;
}

void NavMeshWorld::RemoveProxy(NavMeshObstacle& obstacle) {
    if (obstacle.proxyIndex_ >= 0 && runtime_ && runtime_->crowd()) {
        runtime_->crowd()->removeAgent(obstacle.proxyIndex_);
    }
    // Dropped even when the crowd is gone, as the index means nothing outside it.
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
        // Away from the mesh there is no polygon to stand on, so the proxy is dropped; a later
        // sync can create it again.
        RemoveProxy(o);
        return;
    }
    float point[3];
    ToFloats(nearest, point);
    // Zeroed first, so the speed and acceleration limits not set below stay at zero.
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = std::max(0.1f, pose.halfExtents.y * 2.0f);
    params.pathOptimizationRange = 1.0f;
    params.queryFilterType = 0;
    if (o.proxyIndex_ < 0) {
        o.proxyIndex_ = AddCrowdAgent(point, params);
        // No agent was created; the negative index makes the next update try again.
        if (o.proxyIndex_ < 0) {
            return;
        }
    } else {
        runtime_->crowd()->updateAgentParameters(o.proxyIndex_, &params);
    }
    dtCrowdAgent* ag = runtime_->crowd()->getEditableAgent(o.proxyIndex_);
    // The proxy is placed by hand on each update. Corridor and position must agree, because the
    // crowd moves an agent along its corridor from there.
    ag->corridor.reset(ref, point);
    std::memcpy(ag->npos, point, sizeof(point));
    // With no acceleration the crowd keeps this velocity: neighbours predict the motion.
    const Vector3 velocity{o.velocity().x, 0.0f, o.velocity().z};
    ToFloats(velocity, ag->vel);
    ToFloats(velocity, ag->nvel);
    std::memset(ag->dvel, 0, sizeof(ag->dvel));
}

} // namespace engine
