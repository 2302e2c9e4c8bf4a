// Ray, sweep and overlap queries over the Bullet world, filtered by layer mask and trigger rule.

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine::detail {

namespace {

using Filter = PhysicsWorldImpl::QueryFilter;

// The filter's test of one collider, by its layer and flags.
inline bool Passes(const PhysicsWorldImpl& world, int layer, bool trigger, bool removed,
                   const Filter& filter) {
    // The layer must lie in 0 to 31 for the shift. A mask of 5, bits 0 and 2, lets through layers
    // 0 and 2 only.
    if (removed || (filter.layerMask & (1 << layer)) == 0 || (trigger && !filter.hitTriggers)) {
        return false;
    }
    // A negative collidesWithLayer switches the layer collision test off.
    return filter.collidesWithLayer < 0 || world.LayersCollide(filter.collidesWithLayer, layer);
}

// Reads the layer cached in the state, so RefreshQueryLayers must have run since the last layer
// change. The mask with 31 keeps the shift in Passes within range.
bool Accepts(const PhysicsWorldImpl& world, const ColliderState& state, const Filter& filter) {
    return Passes(world, state.queryLayer & 31, state.trigger, state.removed, filter);
}

// The same for the one collider of an object, as its query bits describe it.
inline bool SinglePasses(const PhysicsWorldImpl& world, int bits, const Filter& filter) {
    return Passes(world, QueryBits::Layer(bits), (bits & QueryBits::Trigger) != 0,
                  (bits & QueryBits::Removed) != 0, filter);
}

// Whether any collider of the proxy's object may pass; compounds are filtered child by child.
bool ActorPasses(const PhysicsWorldImpl& world, const btBroadphaseProxy* proxy,
                 const Filter& filter) {
    // With no actor to skip, the bits stored in the proxy's filter group are enough, and the
    // collision object's memory is not touched.
    if (filter.skip == nullptr) {
        const int bits = proxy->m_collisionFilterGroup;
        if ((bits & QueryBits::Compound) != 0) {
            return true;
        }
        // A proxy with neither the Compound nor the Single bit has no collider to report and is
        // turned away.
        return (bits & QueryBits::Single) != 0 && SinglePasses(world, bits, filter);
    }
    // An actor to skip: the proxy's object is read.
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* actor = static_cast<const Actor*>(object->getUserPointer());
    if (actor == nullptr) {
        return false;
    }
    // Actors that share a body with the skipped one are left out too, so a body's query does not
    // find another part of itself.
    if (actor == filter.skip || (actor->body != nullptr && actor->body == filter.skip->body)) {
        return false;
    }
    if (actor->compound) {
        return true;
    }
    return actor->single != nullptr && Accepts(world, *actor->single, filter);
}

// Turns an object reported by Bullet into the collider that was hit. The index in the local shape
// info goes to StateOf, with -1 when Bullet gave no info.
ColliderState* HitState(const btCollisionObject* object,
                        const btCollisionWorld::LocalShapeInfo* info) {
    auto* actor = static_cast<const Actor*>(object->getUserPointer());
    if (actor == nullptr) {
        return nullptr;
    }
    return PhysicsWorldImpl::StateOf(*actor, info != nullptr ? info->m_triangleIndex : -1);
}

// A hit before it becomes a RaycastHit. The fraction runs from 0 at the start to 1 at the full
// cast length, and triangle stays -1 unless a mesh triangle is known.
struct RawHit {
    ColliderState* state = nullptr;
    float fraction = 1.0f;
    btVector3 point;
    btVector3 normal;
    int triangle = -1;
};

// Exact ray tests for the primitive shapes; others go to Bullet. A ray that starts inside a
// solid does not hit it.
struct ShapeHit {
    float t = 0.0f; // distance along the unit direction
    btVector3 normal;
    int triangle = -1;
};

// Narrows [near, far] to where the ray lies between the box's two faces across axis i; false
// once the ray cannot meet the box. near grows only for a later entry, so that of two equal
// entries the first axis gives the normal.
[[gnu::always_inline]] inline bool Slab(int i, const btVector3& half, const btVector3& from,
                                        const btVector3& dir, float& near, float& far, int& axis) {
    // A ray parallel to the faces never crosses them, and dividing by such a small component would
    // be meaningless. It stays in play only if it already starts between them, and near and far
    // keep their values.
    if (std::fabs(dir[i]) < 1e-12f) {
        return from[i] >= -half[i] && from[i] <= half[i];
    }
    // With half 1, a start at -5 and direction +1, the faces are crossed at t0 = 4 and t1 = 6.
    // With direction -1 from +5 they come out as 6 and 4, so the swap puts the entry first.
    float inverse = 1.0f / dir[i];
    float t0 = (-half[i] - from[i]) * inverse;
    float t1 = (half[i] - from[i]) * inverse;
    if (t0 > t1) {
        std::swap(t0, t1);
    }
    if (t0 > near) {
        near = t0;
        axis = i;
    }
    far = std::min(far, t1);
    // The ray is inside all slabs tested so far between near and far, so once near passes far no
    // common stretch is left.
    return near <= far;
}

// Called for every box a ray meets: the three slabs unrolled, the margin read without a
// virtual call.
[[gnu::always_inline]] inline bool RayBox(const btBoxShape& box, const btVector3& from,
                                          const btVector3& dir, float maxT, ShapeHit& hit) {
    const float margin = box.getMarginNV();
    // Bullet stores box extents shrunk by the margin; adding it back gives the full size.
    const btVector3 half = box.getHalfExtentsWithoutMargin() + btVector3(margin, margin, margin);
    float near = -BT_LARGE_FLOAT;
    float far = BT_LARGE_FLOAT;
    int axis = -1;
    if (!Slab(0, half, from, dir, near, far, axis) || !Slab(1, half, from, dir, near, far, axis) ||
        !Slab(2, half, from, dir, near, far, axis)) {
        return false;
    }
    // A negative near means the ray starts inside the box or has it behind, and neither counts as
    // a hit. The axis is still -1 if no slab set an entry, which would leave no face for the
    // normal.
    if (axis < 0 || near < 0.0f || near > maxT) {
        return false;
    }
    hit.t = near;
    hit.normal = btVector3(0, 0, 0);
    // The normal points back against the ray on the entry axis: a ray travelling along +x enters
    // by the -x face and gets (-1,0,0).
    hit.normal[axis] = dir[axis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

// Entry of a ray into a sphere at centre c; false when it misses or starts inside.
bool RaySphereAt(const btVector3& c, float r, const btVector3& from, const btVector3& dir,
                 float maxT, ShapeHit& hit) {
    // Solves t*t + 2*b*t + k = 0 for a unit dir. From (-5,0,0) along +x at a sphere of radius 1
    // around the origin, b is -5, k is 24, the discriminant is 1 and t is 4, with normal (-1,0,0).
    btVector3 m = from - c;
    float b = m.dot(dir);
    float k = m.length2() - r * r;
    if (k <= 0.0f) {
        return false;
    }
    // The start is outside and the centre lies behind, so the ray only moves away.
    if (b > 0.0f) {
        return false;
    }
    float discriminant = b * b - k;
    if (discriminant < 0.0f) {
        return false;
    }
    // The smaller root is the entry; the larger would be the exit on the far side.
    float t = -b - std::sqrt(discriminant);
    if (t < 0.0f || t > maxT) {
        return false;
    }
    hit.t = t;
    hit.normal = (from + dir * t - c) / r;
    return true;
}

// Works in the capsule's own frame, as a cylinder side closed by a sphere at each end. The parts
// are tried in turn, and best.t shrinks with each hit so a later part wins only if it is no
// farther away.
bool RayCapsule(const btCapsuleShape& capsule, const btVector3& from, const btVector3& dir,
                float maxT, ShapeHit& hit) {
    const int up = capsule.getUpAxis();
    const float r = capsule.getRadius();
    const float half = capsule.getHalfHeight();
    btVector3 a(0, 0, 0);
    btVector3 b(0, 0, 0);
    a[up] = -half;
    b[up] = half;
    // Inside: no hit.
    float along = std::clamp(from[up], -half, half);
    // The point on the capsule's inner segment closest to the start: clamping the height to
    // [-half, half] covers both the side and the rounded ends with one distance test.
    btVector3 nearest(0, 0, 0);
    nearest[up] = along;
    if ((from - nearest).length2() <= r * r) {
        return false;
    }
    bool found = false;
    ShapeHit best;
    best.t = maxT;
    // The side: distance to the axis, in the plane across it.
    btVector3 flatFrom = from;
    btVector3 flatDir = dir;
    // Dropping the height turns the side into a circle of radius r and the ray into a line in that
    // plane.
    flatFrom[up] = 0.0f;
    flatDir[up] = 0.0f;
    float qa = flatDir.length2();
    // A ray along the axis has no movement across it, so it can't enter through the side and only
    // the ends matter.
    if (qa > 1e-12f) {
        float qb = flatFrom.dot(flatDir);
        float qc = flatFrom.length2() - r * r;
        // The flattened direction is shorter than 1 for a slanted ray, so unlike in RaySphereAt,
        // qa stays in the equation and divides the root. The resulting t is still distance along
        // the full ray.
        float discriminant = qb * qb - qa * qc;
        if (discriminant >= 0.0f) {
            float t = (-qb - std::sqrt(discriminant)) / qa;
            float y = from[up] + dir[up] * t;
            // The equation describes an endless cylinder, so a crossing counts only between the
            // two end centres.
            if (t >= 0.0f && t <= best.t && y >= -half && y <= half) {
                best.t = t;
                best.normal = (flatFrom + flatDir * t) / r;
                found = true;
            }
        }
    }
    ShapeHit cap;
    for (const btVector3& end : {a, b}) {
        if (RaySphereAt(end, r, from, dir, best.t, cap)) {
            float y = from[up] + dir[up] * cap.t;
            // Half of each end sphere lies within the cylinder and is not surface. With half 1,
            // the lower sphere counts only where y is -1 or less, the upper only where y is 1 or
            // more.
            bool outside = end[up] < 0.0f ? y <= -half : y >= half;
            if (outside) {
                best = cap;
                found = true;
            }
        }
    }
    if (found) {
        hit = best;
    }
    return found;
}

// Keeps the triangle index, which the base class does not store. Bullet reports successively
// nearer hits to it, so the index left at the end belongs to the nearest.
class NearestRayResult : public btCollisionWorld::ClosestRayResultCallback {
public:
    using ClosestRayResultCallback::ClosestRayResultCallback;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        triangle =
            result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int triangle = -1;
};

// A ray against any shape but a box, placed at pose, in world space. Kept out of line, so
// that the box test, the most common one, stays small where it is inlined.
[[gnu::noinline]] bool RayOtherShape(const btCollisionObject& object, const btCollisionShape& shape,
                                     const btTransform& pose, const btVector3& from,
                                     const btVector3& dir, float maxT, ShapeHit& hit) {
    const int type = shape.getShapeType();
    if (type == CAPSULE_SHAPE_PROXYTYPE) {
        // Into the shape's frame without building the inverse pose.
        btVector3 localFrom = pose.invXform(from);
        // A vector times a matrix applies the transpose, which for a rotation is its inverse. The
        // length stays 1, so a distance found in the local frame holds in world space as well.
        btVector3 localDir = dir * pose.getBasis();
        if (!RayCapsule(static_cast<const btCapsuleShape&>(shape), localFrom, localDir, maxT,
                        hit)) {
            return false;
        }
        hit.normal = pose.getBasis() * hit.normal;
        return true;
    }
    if (type == SPHERE_SHAPE_PROXYTYPE) {
        float r = static_cast<const btSphereShape&>(shape).getRadius();
        // A sphere looks the same under any rotation, so it is tested in world space and needs no
        // conversion of the normal.
        return RaySphereAt(pose.getOrigin(), r, from, dir, maxT, hit);
    }
    if (type == EMPTY_SHAPE_PROXYTYPE) {
        return false;
    }
    btVector3 to = from + dir * maxT;
    NearestRayResult callback(from, to);
    // Back faces are filtered so that a ray leaving a mesh through a triangle's rear does not hit
    // it; the second flag selects Bullet's GJK ray test for convex shapes.
    callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                       btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to),
                                    const_cast<btCollisionObject*>(&object), &shape, pose,
                                    callback);
    if (!callback.hasHit()) {
        return false;
    }
    // Bullet's fraction is relative to the ray handed to it, which is maxT long: 0.25 of a reach
    // of 40 is a distance of 10.
    hit.t = callback.m_closestHitFraction * maxT;
    hit.normal = callback.m_hitNormalWorld;
    hit.triangle = callback.triangle;
    return true;
}

// A ray against one shape placed at pose, in world space.
[[gnu::always_inline]] inline bool RayShape(const btCollisionObject& object,
                                            const btCollisionShape& shape, const btTransform& pose,
                                            const btVector3& from, const btVector3& dir, float maxT,
                                            ShapeHit& hit) {
    // Either branch expects a unit dir, and returns a distance of at most maxT with a world space
    // normal.
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) {
        return RayOtherShape(object, shape, pose, from, dir, maxT, hit);
    }
    // Into the box's frame without building the inverse pose.
    btVector3 localFrom = pose.invXform(from);
    btVector3 localDir = dir * pose.getBasis();
    if (!RayBox(static_cast<const btBoxShape&>(shape), localFrom, localDir, maxT, hit)) {
        return false;
    }
    hit.normal = pose.getBasis() * hit.normal;
    return true;
}

// Walks the broadphase along the ray and tests each collider that passes the filter.
class RayWalker : public btBroadphaseRayCallback {
public:
    RayWalker(const PhysicsWorldImpl& world, const Filter& filter, const btVector3& from,
              const btVector3& dir, float length, std::vector<RawHit>* all)
        : world_(world), filter_(filter), from_(from), dir_(dir), length_(length), all_(all) {
        for (int i = 0; i < 3; ++i) {
            // The broadphase uses these inverses and signs to test bounding boxes along the ray. A
            // zero component gets a huge finite value in place of a division by zero.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // With a unit direction, the box tests measure in distance, so the limit is the length
        // itself.
        m_lambda_max = length;
        best.fraction = 1.0f;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const int bits = proxy->m_collisionFilterGroup;
        if ((bits & QueryBits::Single) != 0 && filter_.skip == nullptr) {
            // One collider, filtered by its proxy's bits. The object's shape is the collider's:
            // the state comes from the shape the test reads anyway, and the actor is not read.
            if (SinglePasses(world_, bits, filter_)) {
                const btCollisionShape& shape = *object->getCollisionShape();
                Test(*object, shape, object->getWorldTransform(),
                     static_cast<ColliderState*>(shape.getUserPointer()));
            }
            return true;
        }
        // Reached for compounds, for queries with an actor to skip, and for proxies without the
        // Single bit. Passing also means the actor pointer read below is not null when a skip is
        // set.
        if (!ActorPasses(world_, proxy, filter_)) {
            return true;
        }
        const btTransform& pose = object->getWorldTransform();
        auto* actor = static_cast<const Actor*>(object->getUserPointer());
        if (actor->compound) {
            const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
            const auto& solids = actor->body->solids;
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                // Child i of the compound belongs to solids[i], so the two lists must be kept in
                // the same order.
                ColliderState* state = solids[static_cast<std::size_t>(i)];
                // ActorPasses lets compounds through untested, so layer and trigger rules are
                // applied to the children here.
                if (Accepts(world_, *state, filter_)) {
                    Test(*object, *compound->getChildShape(i),
                         pose * compound->getChildTransform(i), state);
                }
            }
        } else if (actor->single != nullptr) {
            Test(*object, *object->getCollisionShape(), pose, actor->single);
        }
        return true;
    }

    RawHit best;

private:
    // The state is only passed on: the walk reads no collider state until the hits are known.
    [[gnu::always_inline]] void Test(const btCollisionObject& object, const btCollisionShape& shape,
                                     const btTransform& pose, ColliderState* state) {
        // When only the nearest hit is wanted, each hit shortens the tests that follow: a best
        // fraction of 0.3 on a ray of 100 leaves a reach of 30. Collecting all hits needs the full
        // length each time.
        float reach = all_ != nullptr ? length_ : best.fraction * length_;
        ShapeHit hit;
        if (!RayShape(object, shape, pose, from_, dir_, reach, hit)) {
            return;
        }
        RawHit raw;
        raw.state = state;
        raw.fraction = hit.t / length_;
        raw.point = from_ + dir_ * hit.t;
        raw.normal = hit.normal;
        // Bullet can give an index for shapes that are not meshes, so it is kept only for mesh
        // colliders. The state is read only when there is an index to judge.
        raw.triangle = hit.triangle >= 0 && state->mesh ? hit.triangle : -1;
        if (all_ != nullptr) {
            // The first hit is taken whatever its fraction: best starts at 1, so a hit at the very
            // end of the ray would otherwise fail the comparison.
            all_->push_back(raw);
        } else if (best.state == nullptr || raw.fraction < best.fraction) {
            best = raw;
        }
    }

    const PhysicsWorldImpl& world_;
    const Filter& filter_;
    btVector3 from_;
    btVector3 dir_;
    float length_;
    std::vector<RawHit>* all_;
};

// Works in two modes. With a list it gathers hits along the whole sweep; without one it keeps the
// nearest and narrows the sweep as it goes.
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const PhysicsWorldImpl& world, const Filter& filter, std::vector<RawHit>* all)
        : world_(world), filter_(filter), all_(all) {}

    // Replaces Bullet's own group and mask test, because the group field of these proxies carries
    // query bits.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ActorPasses(world_, proxy, filter_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        ColliderState* state = HitState(result.m_hitCollisionObject, result.m_localShapeInfo);
        // A compound got past needsCollision as a whole, so the child that was hit is filtered
        // here. Returning the unchanged fraction lets a refused collider block nothing behind it.
        if (state == nullptr || !Accepts(world_, *state, filter_)) {
            return m_closestHitFraction;
        }
        RawHit hit;
        hit.state = state;
        hit.fraction = result.m_hitFraction;
        // Bullet gives the normal either in world space or in the hit object's frame; the second
        // case is rotated by the object's pose.
        hit.normal = normalInWorldSpace
                         ? result.m_hitNormalLocal
                         : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                               result.m_hitNormalLocal;
        // Despite its name, Bullet fills this point in world space, so it needs no conversion.
        hit.point = result.m_hitPointLocal;
        if (all_ != nullptr) {
            all_->push_back(hit);
            // The fraction is not reduced, so colliders farther along are still reported.
            return m_closestHitFraction;
        }
        // Shapes touching the start are not hits of a single cast.
        if (result.m_hitFraction <= 1e-6f) {
            return m_closestHitFraction;
        }
        best = hit;
        // Bullet drops later candidates beyond this fraction, so each accepted hit replaces the
        // previous best without a comparison.
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }

    RawHit best;

private:
    const PhysicsWorldImpl& world_;
    const Filter& filter_;
    std::vector<RawHit>* all_;
};

// Adds a collider once per contact point, so found can hold repeats, which Overlap removes
// afterwards.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const PhysicsWorldImpl& world, const Filter& filter,
                    const btCollisionObject& query, std::vector<ColliderState*>& found)
        : found(found), world_(world), filter_(filter), query_(query) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ActorPasses(world_, proxy, filter_);
    }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* wrapper0, int, int,
                             const btCollisionObjectWrapper* wrapper1, int, int) override {
        // Bullet may put the query object on either side of the pair, so the other side is picked
        // by address.
        const btCollisionObjectWrapper* other =
            wrapper0->getCollisionObject() == &query_ ? wrapper1 : wrapper0;
        ColliderState* state = PhysicsWorldImpl::StateOf(other);
        if (state != nullptr && Accepts(world_, *state, filter_)) {
            found.push_back(state);
        }
        return 0;
    }

    std::vector<ColliderState*>& found;

private:
    const PhysicsWorldImpl& world_;
    const Filter& filter_;
    const btCollisionObject& query_;
};

// Needs a raw hit with a state. The fraction is scaled by the same distance the cast was made
// with: 0.25 of 40 gives 10.
RaycastHit ToHit(const RawHit& raw, float distance) {
    RaycastHit hit;
    hit.collider = raw.state->collider;
    hit.point = FromBt(raw.point);
    hit.normal = FromBt(raw.normal).normalized();
    hit.distance = raw.fraction * distance;
    hit.triangleIndex = raw.triangle;
    return hit;
}

// One hit per collider, the nearest, in registration order.
void Collapse(std::vector<RawHit>& raw) {
    // Sorting by id and then by fraction puts a collider's nearest hit first in its group, the one
    // that unique keeps. Hits (2, 0.5), (1, 0.9), (2, 0.2) become (1, 0.9), (2, 0.2).
    std::sort(raw.begin(), raw.end(), [](const RawHit& a, const RawHit& b) {
        return a.state->id != b.state->id ? a.state->id < b.state->id : a.fraction < b.fraction;
    });
    raw.erase(std::unique(raw.begin(), raw.end(),
                          [](const RawHit& a, const RawHit& b) { return a.state == b.state; }),
              raw.end());
}

} // namespace

// Sets only the mask and trigger rule; the skipped actor and the layer collision test keep their
// defaults unless the caller fills them in. UseGlobal falls back on the world's
// queriesHitTriggers.
PhysicsWorldImpl::QueryFilter PhysicsWorldImpl::MakeFilter(int layerMask,
                                                           QueryTriggerInteraction query) const {
    QueryFilter filter;
    filter.layerMask = layerMask;
    filter.hitTriggers = query == QueryTriggerInteraction::Collide ||
                         (query == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    return filter;
}

// Brings the world up to date for a query. Transforms are not synchronised while a step is
// running; pending work is then only flushed. Layers come last, so that the loop sees the
// colliders as they are after that work.
void PhysicsWorldImpl::PrepareQuery() {
    active_ = this;
    if (autoSyncTransforms && !stepping_) {
        SyncTransforms();
    } else {
        Flush();
    }
    RefreshQueryLayers();
}

void PhysicsWorldImpl::RefreshQueryLayers() {
    // Filters read the layers cached in the collider states; they are read again only when
    // some object's layer has changed since the last look.
    if (GameObject::layerChangeCount() == seenLayerChanges_) {
        return;
    }
    seenLayerChanges_ = GameObject::layerChangeCount();
    for (auto& state : colliders_) {
        if (state != nullptr) {
            state->queryLayer = state->collider->gameObject()->layer();
            // The proxy bits of a single collider's actor hold its layer too and must be stored
            // again, or the fast path in RayWalker would filter by the old one. Children of
            // compounds are filtered by queryLayer alone.
            if (Actor* actor = ActorOf(*state); actor != nullptr && actor->single == state.get()) {
                StoreQueryBits(*actor);
            }
        }
    }
}

// The direction must have unit length and the distance be above zero, since hits are divided by it
// to give fractions. A null hit pointer asks only whether something was struck.
bool PhysicsWorldImpl::RaycastClosest(const Vector3& origin, const Vector3& direction,
                                      float distance, const QueryFilter& filter, RaycastHit* hit) {
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + direction * distance);
    RayWalker walker(*this, filter, from, ToBt(direction), distance, nullptr);
    // Asks the broadphase directly, so the exact shape tests are the walker's own and not those of
    // Bullet's world ray test.
    broadphase_->rayTest(from, to, walker);
    if (walker.best.state == nullptr) {
        return false;
    }
    if (hit != nullptr) {
        *hit = ToHit(walker.best, distance);
    }
    return true;
}

// Replaces the contents of hits. The order is by registration id, not by distance; a caller with
// limited room can pick the nearest through CopyNearest.
void PhysicsWorldImpl::RaycastAll(const Vector3& origin, const Vector3& direction, float distance,
                                  const QueryFilter& filter, std::vector<RaycastHit>& hits) {
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + direction * distance);
    // The walk calls no outside code, so one buffer serves every cast.
    thread_local std::vector<RawHit> raw;
    raw.clear();
    RayWalker walker(*this, filter, from, ToBt(direction), distance, &raw);
    broadphase_->rayTest(from, to, walker);
    Collapse(raw);
    hits.clear();
    hits.reserve(raw.size());
    for (const RawHit& r : raw) {
        hits.push_back(ToHit(r, distance));
    }
}

// The shape slides without turning: the end pose copies the start's rotation and moves only the
// origin. Colliders already touched at the start are passed over by the callback.
bool PhysicsWorldImpl::SweepClosest(const btConvexShape& shape, const btTransform& start,
                                    const Vector3& direction, float distance,
                                    const QueryFilter& filter, RaycastHit* hit) {
    btTransform end = start;
    end.setOrigin(start.getOrigin() + ToBt(direction * distance));
    SweepCallback callback(*this, filter, nullptr);
    dynamics_->convexSweepTest(&shape, start, end, callback, 0);
    if (callback.best.state == nullptr) {
        return false;
    }
    if (hit != nullptr) {
        *hit = ToHit(callback.best, distance);
    }
    return true;
}

void PhysicsWorldImpl::SweepAll(const btConvexShape& shape, const btTransform& start,
                                const Vector3& direction, float distance, const QueryFilter& filter,
                                std::vector<RaycastHit>& hits) {
    btTransform end = start;
    end.setOrigin(start.getOrigin() + ToBt(direction * distance));
    std::vector<RawHit> raw;
    SweepCallback callback(*this, filter, &raw);
    dynamics_->convexSweepTest(&shape, start, end, callback, 0);
    // Colliders overlapping the start: distance 0, point zero, normal against the sweep.
    std::vector<Collider*> overlapping;
    Overlap(shape, start, filter, overlapping);
    // A collider overlapping the start is reported by the entry built below, so any hit the sweep
    // found for it is dropped to avoid listing it twice.
    std::erase_if(raw, [&](const RawHit& r) {
        return std::find(overlapping.begin(), overlapping.end(), r.state->collider) !=
               overlapping.end();
    });
    Collapse(raw);
    hits.clear();
    for (Collider* collider : overlapping) {
        RaycastHit hit;
        hit.collider = collider;
        hit.normal = -direction;
        hits.push_back(hit);
    }
    for (const RawHit& r : raw) {
        hits.push_back(ToHit(r, distance));
    }
    // Each part is already in id order, but joined they are not, so the whole list is sorted
    // again.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return IdOf(a.collider) < IdOf(b.collider);
    });
}

void PhysicsWorldImpl::Overlap(const btCollisionShape& shape, const btTransform& pose,
                               const QueryFilter& filter, std::vector<Collider*>& results) {
    // A temporary object that is never added to the world; it only lends the shape and pose to the
    // contact test. Bullet's setter takes a non-const pointer, hence the cast.
    btCollisionObject query;
    query.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    query.setWorldTransform(pose);
    // A member buffer reused between calls to save allocations. Its contents last only until the
    // next Overlap, so results are copied out before returning.
    std::vector<ColliderState*>& found = overlapFound_;
    found.clear();
    OverlapCallback callback(*this, filter, query, found);
    dynamics_->contactTest(&query, callback);
    // Brings repeats of a collider next to each other so that unique can remove them, and gives
    // results the same order as the casts.
    std::sort(found.begin(), found.end(),
              [](const ColliderState* a, const ColliderState* b) { return a->id < b->id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    results.clear();
    for (ColliderState* state : found) {
        results.push_back(state->collider);
    }
}

// Tests one collider directly, with no broadphase and no filter, so layers and triggers play no
// part. A collider without a shape, or whose actor is not in the world, is a miss.
bool PhysicsWorldImpl::RaycastCollider(const Collider& collider, const Vector3& origin,
                                       const Vector3& direction, float distance, RaycastHit* hit) {
    ColliderState* state = collider.state_;
    if (state == nullptr || !state->shape) {
        return false;
    }
    Actor* actor = ActorOf(*state);
    if (actor == nullptr || !actor->inWorld) {
        return false;
    }
    btTransform pose = actor->object->getWorldTransform();
    if (actor->compound) {
        // A compound's child sits at an offset from the body, so its own pose is the body's pose
        // followed by the child's.
        pose = pose * actor->body->compound->getChildTransform(state->childIndex);
    }
    ShapeHit found;
    if (!RayShape(*actor->object, *state->shape, pose, ToBt(origin), ToBt(direction), distance,
                  found)) {
        return false;
    }
    if (hit != nullptr) {
        hit->collider = state->collider;
        hit->point = origin + direction * found.t;
        hit->normal = FromBt(found.normal).normalized();
        // Already a distance, since the direction is of unit length; no fraction is involved here.
        hit->distance = found.t;
        hit->triangleIndex = state->mesh ? found.triangle : -1;
    }
    return true;
}

// Returns how many hits were written, at most the size of results. When there are too many, the
// farthest are dropped: distances 5, 1 and 3 with room for two keep 1 and 3. The hits vector
// itself is shortened.
int PhysicsWorldImpl::CopyNearest(std::vector<RaycastHit>& hits, std::span<RaycastHit> results) {
    if (hits.size() > results.size()) {
        auto keep = hits.begin() + static_cast<std::ptrdiff_t>(results.size());
        // Moves the nearest ones to the front without sorting the rest. Equal distances are
        // settled by id, so the same hits survive each time.
        std::nth_element(hits.begin(), keep, hits.end(),
                         [](const RaycastHit& a, const RaycastHit& b) {
                             return a.distance != b.distance ? a.distance < b.distance
                                                             : IdOf(a.collider) < IdOf(b.collider);
                         });
        hits.erase(keep, hits.end());
        // nth_element leaves the kept hits in no set order, so registration order is restored.
        std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
            return IdOf(a.collider) < IdOf(b.collider);
        });
    }
    std::copy(hits.begin(), hits.end(), results.begin());
    return static_cast<int>(hits.size());
}

std::uint32_t PhysicsWorldImpl::IdOf(const Collider* collider) {
    // Hits keep the collider; its registration id orders results the same way every run.
    const ColliderState* state = collider != nullptr ? collider->state_ : nullptr;
    // A missing collider, or one without a state, counts as id 0 in the ordering.
    return state != nullptr ? state->id : 0;
}

} // namespace engine::detail
