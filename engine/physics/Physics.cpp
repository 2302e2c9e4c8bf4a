/*
 * Forwards settings, layer rules and spatial queries to the physics world reached through
 * PhysicsWorld::Get(). A query checks its input, calls PrepareQuery, builds a Bullet shape where
 * it needs one, makes a filter from the layer mask and trigger mode, and lets the world search.
 * Input that fails the checks yields false, zero or an empty list instead of an exception.
 * Overloads that take a Ray or omit the hit forward to a fuller form, which keeps the checks in
 * few places. Ray and overlap queries into caller buffers share scratch lists kept per thread.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/StaticGeometry.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <cmath>

namespace engine {

namespace {

using detail::PhysicsWorldImpl;

// Looked up on every call, so no reference to the world is held between calls.
PhysicsWorldImpl& Impl() {
    return PhysicsWorld::Get().impl();
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Bullet never sees an infinite or NaN length.
float ClampDistance(float distance) {
    // NaN is tested explicitly because it fails the <= comparison, and std::min below would then
    // return it unchanged.
    if (std::isnan(distance) || distance <= 0.0f) {
        return 0.0f;
    }
    // An infinite distance ends up as MaxQueryDistance.
    return std::min(distance, Physics::MaxQueryDistance);
}

// A usable cast: finite origin, non-zero finite direction (normalised), positive length.
bool PrepareCast(const Vector3& origin, Vector3& direction, float& distance) {
    // Both direction and distance are rewritten in place, so callers pass their own copies and use
    // the adjusted values afterwards.
    distance = ClampDistance(distance);
    if (distance <= 0.0f || !Finite(origin) || !Finite(direction)) {
        return false;
    }
    direction = direction.normalized();
    // A normalised direction has a squared length near 1 and a zero vector has 0, so 0.5 separates
    // them with ample room for rounding.
    return direction.sqrMagnitude() > 0.5f;
}

// Zero is allowed; the shape builders raise it to 1e-4 so that Bullet still gets a shape with some
// size.
bool ValidRadius(float radius) {
    return std::isfinite(radius) && radius >= 0.0f;
}

// A capsule shape and pose with its end-sphere centres at a and b.
struct CapsuleQuery {
    // Owns the shape, so the CapsuleQuery has to stay alive until the sweep or overlap that uses
    // it has returned.
    std::unique_ptr<btCapsuleShape> shape;
    btTransform pose;
};

// Bullet's capsule stands along y, centred on its origin, and its height counts only the distance
// between the sphere centres. With a = (0, 0, 0), b = (0, 2, 0) and radius 0.5, the height is 2,
// the pose sits at (0, 1, 0) unrotated, and the capsule measures 3 from tip to tip.
CapsuleQuery MakeCapsule(const Vector3& a, const Vector3& b, float radius) {
    Vector3 axis = b - a;
    float length = axis.magnitude();
    // Coinciding end points give no axis to divide by the length; the capsule is then in effect a
    // sphere and needs no rotation.
    Quaternion rotation = length > 1e-6f ? Quaternion::FromToRotation(Vector3::up, axis / length)
                                         : Quaternion::identity;
    CapsuleQuery query;
    query.shape = std::make_unique<btCapsuleShape>(std::max(radius, 1e-4f), length);
    query.pose = detail::ToBt((a + b) * 0.5f, rotation);
    return query;
}

// Fills as much of the caller's buffer as there are results for and drops the rest: 5 found with
// room for 3 returns 3. Slots past the returned count keep their old contents.
int CopyColliders(const std::vector<Collider*>& found, std::span<Collider*> results) {
    std::size_t count = std::min(found.size(), results.size());
    std::copy_n(found.begin(), count, results.begin());
    return static_cast<int>(count);
}

} // namespace

// ---------------------------------------------------------------- settings

Vector3 Physics::gravity() {
    return Impl().gravity;
}
void Physics::SetGravity(const Vector3& gravity) {
    // A single NaN or infinite component would spread to the motion of every body gravity acts on,
    // so such a vector leaves the old gravity in place.
    if (Finite(gravity)) {
        Impl().gravity = gravity;
    }
}
float Physics::defaultContactOffset() {
    return Impl().defaultContactOffset;
}
void Physics::SetDefaultContactOffset(float offset) {
    // Keeps the offset above zero; NaN also becomes 1e-5, since std::max returns its first
    // argument when the comparison fails.
    Impl().defaultContactOffset = std::max(1e-5f, offset);
}
float Physics::bounceThreshold() {
    return Impl().bounceThreshold;
}
void Physics::SetBounceThreshold(float threshold) {
    Impl().bounceThreshold = std::max(0.0f, threshold);
}
bool Physics::queriesHitTriggers() {
    return Impl().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    Impl().queriesHitTriggers = hit;
}
int Physics::defaultSolverIterations() {
    return Impl().solverIterations;
}
void Physics::SetDefaultSolverIterations(int iterations) {
    // Zero or negative counts become 1, so the solver is given at least one pass.
    Impl().solverIterations = std::max(1, iterations);
}
bool Physics::autoSimulation() {
    return Impl().autoSimulation;
}
void Physics::SetAutoSimulation(bool automatic) {
    Impl().autoSimulation = automatic;
}
bool Physics::autoSyncTransforms() {
    return Impl().autoSyncTransforms;
}
void Physics::SetAutoSyncTransforms(bool automatic) {
    Impl().autoSyncTransforms = automatic;
}

// Steps the world directly, without consulting the autoSimulation flag here.
void Physics::Simulate(float step) {
    Impl().Step(step);
}

void Physics::SyncTransforms() {
    Impl().SyncTransforms();
}

// ---------------------------------------------------------------- layers

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Layers are bit positions in a 32-bit mask, hence the range 0 to 31; other numbers are
    // ignored without an error.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        return;
    }
    // The world records which layers collide, the opposite of ignore, so the flag is inverted here
    // and again in GetIgnoreLayerCollision.
    Impl().SetLayerCollision(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // A layer out of range is reported as not ignored.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        return false;
    }
    return !Impl().LayersCollide(layer1, layer2);
}

int Physics::GetLayerCollisionMask(int layer) {
    if (layer < 0 || layer > 31) {
        return 0;
    }
    // The mask may use bit 31, which makes the int negative, so callers should test bits with &
    // and not compare the value with zero.
    return static_cast<int>(Impl().LayerMask(layer));
}

void Physics::IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore) {
    // A collider paired with itself is no pair to ignore, so it is skipped along with null
    // arguments.
    if (collider1 == nullptr || collider2 == nullptr || collider1 == collider2) {
        return;
    }
    Impl().SetIgnoreCollision(*collider1, *collider2, ignore);
}

bool Physics::GetIgnoreCollision(Collider* collider1, Collider* collider2) {
    if (collider1 == nullptr || collider2 == nullptr) {
        return false;
    }
    return Impl().IgnoresCollision(*collider1, *collider2);
}

// ---------------------------------------------------------------- rays

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction query) {
    // Copied because PrepareCast normalises the direction in place and the parameter is const.
    Vector3 dir = direction;
    if (!PrepareCast(origin, dir, maxDistance)) {
        return false;
    }
    PhysicsWorldImpl& world = Impl();
    // Comes before the search in each query of this file, so a new query type should keep the same
    // order.
    world.PrepareQuery();
    return world.RaycastClosest(origin, dir, maxDistance, world.MakeFilter(layerMask, query),
                                nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                      float maxDistance, int layerMask, QueryTriggerInteraction query) {
    // Cleared before the checks so that a rejected cast leaves a default hit and not the result of
    // an earlier one.
    hitInfo = RaycastHit{};
    Vector3 dir = direction;
    if (!PrepareCast(origin, dir, maxDistance)) {
        return false;
    }
    PhysicsWorldImpl& world = Impl();
    world.PrepareQuery();
    return world.RaycastClosest(origin, dir, maxDistance, world.MakeFilter(layerMask, query),
                                &hitInfo);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                      QueryTriggerInteraction query) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, query);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction query) {
    return Raycast(ray.origin, ray.direction, hitInfo, maxDistance, layerMask, query);
}

namespace {
// Every hit along the ray into `hits` (cleared first).
void CastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
             QueryTriggerInteraction query, std::vector<RaycastHit>& hits) {
    // Done before the checks, so a reused list never shows old hits after a rejected cast.
    hits.clear();
    Vector3 dir = direction;
    if (!PrepareCast(origin, dir, maxDistance)) {
        return;
    }
    PhysicsWorldImpl& world = Impl();
    world.PrepareQuery();
    world.RaycastAll(origin, dir, maxDistance, world.MakeFilter(layerMask, query), hits);
}
} // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction query) {
    std::vector<RaycastHit> hits;
    CastAll(origin, direction, maxDistance, layerMask, query, hits);
    return hits;
}

void Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                         int layerMask, QueryTriggerInteraction query) {
    CastAll(ray.origin, ray.direction, maxDistance, layerMask, query, hits);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction query) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, query);
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction,
                             std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction query) {
    // With no room for results the cast itself is skipped.
    if (results.empty()) {
        return 0;
    }
    // Kept between casts: a cast into a caller's buffer allocates nothing once it has grown.
    thread_local std::vector<RaycastHit> hits;
    CastAll(origin, direction, maxDistance, layerMask, query, hits);
    // The complete list is gathered first and then reduced, as the buffer may be smaller than the
    // number of hits.
    return PhysicsWorldImpl::CopyNearest(hits, results);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                             int layerMask, QueryTriggerInteraction query) {
    return RaycastNonAlloc(ray.origin, ray.direction, results, maxDistance, layerMask, query);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                       QueryTriggerInteraction query) {
    // The difference serves as both direction and length: from (0, 0, 0) to (0, 0, 5) it casts
    // along z for 5 units. Equal end points give length 0, which PrepareCast rejects, so the
    // result is false.
    Vector3 delta = end - start;
    return Raycast(start, delta, delta.magnitude(), layerMask, query);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo, int layerMask,
                       QueryTriggerInteraction query) {
    Vector3 delta = end - start;
    return Raycast(start, delta, hitInfo, delta.magnitude(), layerMask, query);
}

// ---------------------------------------------------------------- shape casts

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction query) {
    hitInfo = RaycastHit{};
    Vector3 dir = direction;
    // The radius has to be checked here because PrepareCast only looks at origin, direction and
    // distance.
    if (!ValidRadius(radius) || !PrepareCast(origin, dir, maxDistance)) {
        return false;
    }
    PhysicsWorldImpl& world = Impl();
    world.PrepareQuery();
    // The shape lives on the stack and is used only during the sweep call; a radius of 0 becomes
    // 1e-4.
    btSphereShape sphere(std::max(radius, 1e-4f));
    return world.SweepClosest(sphere, detail::ToBt(origin, Quaternion::identity), dir, maxDistance,
                              world.MakeFilter(layerMask, query), &hitInfo);
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                         QueryTriggerInteraction query) {
    // Serves only to satisfy the fuller overload and is thrown away; callers learn just whether
    // something was hit.
    RaycastHit hit;
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, query);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance,
                         int layerMask, QueryTriggerInteraction query) {
    return SphereCast(ray.origin, radius, ray.direction, hitInfo, maxDistance, layerMask, query);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius,
                                               const Vector3& direction, float maxDistance,
                                               int layerMask, QueryTriggerInteraction query) {
    std::vector<RaycastHit> hits;
    Vector3 dir = direction;
    if (!ValidRadius(radius) || !PrepareCast(origin, dir, maxDistance)) {
        // Rejected input returns the list still empty, which looks the same as a cast that met
        // nothing.
        return hits;
    }
    PhysicsWorldImpl& world = Impl();
    world.PrepareQuery();
    btSphereShape sphere(std::max(radius, 1e-4f));
    world.SweepAll(sphere, detail::ToBt(origin, Quaternion::identity), dir, maxDistance,
                   world.MakeFilter(layerMask, query), hits);
    return hits;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                               int layerMask, QueryTriggerInteraction query) {
    return SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, query);
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, int layerMask,
                                QueryTriggerInteraction query) {
    if (results.empty()) {
        return 0;
    }
    // The vector belongs to this call, unlike the per-thread list in RaycastNonAlloc.
    std::vector<RaycastHit> hits =
        SphereCastAll(origin, radius, direction, maxDistance, layerMask, query);
    return PhysicsWorldImpl::CopyNearest(hits, results);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, float maxDistance, int layerMask,
                          QueryTriggerInteraction query) {
    RaycastHit hit;
    return CapsuleCast(point1, point2, radius, direction, hit, maxDistance, layerMask, query);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                          int layerMask, QueryTriggerInteraction query) {
    hitInfo = RaycastHit{};
    Vector3 dir = direction;
    // PrepareCast checks point1 as the origin, so only point2 needs a separate test.
    if (!ValidRadius(radius) || !Finite(point2) || !PrepareCast(point1, dir, maxDistance)) {
        return false;
    }
    PhysicsWorldImpl& world = Impl();
    world.PrepareQuery();
    // Built after the checks, since a NaN end point would spoil both the length and the rotation.
    CapsuleQuery capsule = MakeCapsule(point1, point2, radius);
    return world.SweepClosest(*capsule.shape, capsule.pose, dir, maxDistance,
                              world.MakeFilter(layerMask, query), &hitInfo);
}

std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& point1, const Vector3& point2,
                                                float radius, const Vector3& direction,
                                                float maxDistance, int layerMask,
                                                QueryTriggerInteraction query) {
    std::vector<RaycastHit> hits;
    Vector3 dir = direction;
    if (!ValidRadius(radius) || !Finite(point2) || !PrepareCast(point1, dir, maxDistance)) {
        return hits;
    }
    PhysicsWorldImpl& world = Impl();
    world.PrepareQuery();
    CapsuleQuery capsule = MakeCapsule(point1, point2, radius);
    world.SweepAll(*capsule.shape, capsule.pose, dir, maxDistance,
                   world.MakeFilter(layerMask, query), hits);
    return hits;
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      RaycastHit& hitInfo, const Quaternion& orientation, float maxDistance,
                      int layerMask, QueryTriggerInteraction query) {
    hitInfo = RaycastHit{};
    Vector3 dir = direction;
    if (!Finite(halfExtents) || !PrepareCast(center, dir, maxDistance)) {
        return false;
    }
    PhysicsWorldImpl& world = Impl();
    world.PrepareQuery();
    // Negative extents count by their size and flat ones get a minimal thickness: (-1, 0, 2)
    // becomes (1, 0.0001, 2).
    Vector3 half = Vector3::Max(
        Vector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)),
        Vector3(1e-4f, 1e-4f, 1e-4f));
    btBoxShape box(detail::ToBt(half));
    // Normalised because a quaternion that is not of unit length does not describe a pure
    // rotation.
    return world.SweepClosest(box, detail::ToBt(center, orientation.normalized()), dir, maxDistance,
                              world.MakeFilter(layerMask, query), &hitInfo);
}

// ---------------------------------------------------------------- overlaps

namespace {

// Each clears `found` first.
void SphereOverlap(const Vector3& position, float radius, int layerMask,
                   QueryTriggerInteraction query, std::vector<Collider*>& found) {
    // Clearing comes before the checks; the callers that use the shared list would otherwise
    // report colliders from the previous query when the input is rejected.
    found.clear();
    if (!ValidRadius(radius) || !Finite(position)) {
        return;
    }
    PhysicsWorldImpl& world = Impl();
    world.PrepareQuery();
    btSphereShape sphere(std::max(radius, 1e-4f));
    world.Overlap(sphere, detail::ToBt(position, Quaternion::identity),
                  world.MakeFilter(layerMask, query), found);
}

void BoxOverlap(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                int layerMask, QueryTriggerInteraction query, std::vector<Collider*>& found) {
    found.clear();
    if (!Finite(center) || !Finite(halfExtents)) {
        return;
    }
    PhysicsWorldImpl& world = Impl();
    world.PrepareQuery();
    Vector3 half = Vector3::Max(
        Vector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)),
        Vector3(1e-4f, 1e-4f, 1e-4f));
    btBoxShape box(detail::ToBt(half));
    // Replaces the collision margin Bullet gives shapes by default, so the overlap test works with
    // the box's own extents.
    box.setMargin(0.0f);
    world.Overlap(box, detail::ToBt(center, orientation.normalized()),
                  world.MakeFilter(layerMask, query), found);
}

void CapsuleOverlap(const Vector3& point0, const Vector3& point1, float radius, int layerMask,
                    QueryTriggerInteraction query, std::vector<Collider*>& found) {
    found.clear();
    // An overlap has no direction or distance, so PrepareCast does not apply and both end points
    // are tested here.
    if (!ValidRadius(radius) || !Finite(point0) || !Finite(point1)) {
        return;
    }
    PhysicsWorldImpl& world = Impl();
    world.PrepareQuery();
    CapsuleQuery capsule = MakeCapsule(point0, point1, radius);
    world.Overlap(*capsule.shape, capsule.pose, world.MakeFilter(layerMask, query), found);
}

// Kept between queries: a query into a caller's buffer, or a check, allocates nothing once
// this has grown.
std::vector<Collider*>& KeptColliders() {
    // One list per thread, handed out by reference: the next check or buffer query on the same
    // thread overwrites it, so callers copy or test the contents before returning and must not
    // hold on to it.
    thread_local std::vector<Collider*> found;
    return found;
}

} // namespace

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction query) {
    // A list of its own, because it is returned to the caller and must outlast later queries.
    std::vector<Collider*> found;
    SphereOverlap(position, radius, layerMask, query, found);
    return found;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius,
                                   std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction query) {
    std::vector<Collider*>& found = KeptColliders();
    SphereOverlap(position, radius, layerMask, query, found);
    // The copy leaves the caller with results that the next query on this thread cannot change.
    return CopyColliders(found, results);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction query) {
    std::vector<Collider*> found;
    BoxOverlap(center, halfExtents, orientation, layerMask, query, found);
    return found;
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                std::span<Collider*> results, const Quaternion& orientation,
                                int layerMask, QueryTriggerInteraction query) {
    std::vector<Collider*>& found = KeptColliders();
    BoxOverlap(center, halfExtents, orientation, layerMask, query, found);
    return CopyColliders(found, results);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1,
                                               float radius, int layerMask,
                                               QueryTriggerInteraction query) {
    std::vector<Collider*> found;
    CapsuleOverlap(point0, point1, radius, layerMask, query, found);
    return found;
}

int Physics::OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                    std::span<Collider*> results, int layerMask,
                                    QueryTriggerInteraction query) {
    std::vector<Collider*>& found = KeptColliders();
    CapsuleOverlap(point0, point1, radius, layerMask, query, found);
    return CopyColliders(found, results);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction query) {
    std::vector<Collider*>& found = KeptColliders();
    SphereOverlap(position, radius, layerMask, query, found);
    // The search collects all matching colliders although only emptiness is tested; rejected input
    // leaves the list empty and so reads as no overlap.
    return !found.empty();
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents,
                       const Quaternion& orientation, int layerMask,
                       QueryTriggerInteraction query) {
    std::vector<Collider*>& found = KeptColliders();
    BoxOverlap(center, halfExtents, orientation, layerMask, query, found);
    return !found.empty();
}

bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, int layerMask,
                           QueryTriggerInteraction query) {
    std::vector<Collider*>& found = KeptColliders();
    CapsuleOverlap(start, end, radius, layerMask, query, found);
    return !found.empty();
}

void Physics::CollectStaticGeometry(int layerMask, std::vector<Vector3>& vertices,
                                    std::vector<int>& indices) {
    // The engine:: qualifier is needed, as the plain name would find this member first and call
    // itself without end.
    engine::CollectStaticGeometry(layerMask, vertices, indices);
}

} // namespace engine
