/*
 * Gives callers one static entry point to the current physics world, so there is no world object
 * to create or pass around. The fixed step or Simulate advances the bodies, and queries then read
 * the state that step left. Code that moves a transform and queries before the next step needs
 * SyncTransforms in between, or autoSyncTransforms switched on. Query families share a pattern: a
 * bool form tells whether something was hit, a RaycastHit& form also describes the hit, a vector
 * form gathers the hits, and a NonAlloc form fills the caller's span. The trailing layer mask and
 * trigger argument narrow what a query can see.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

#include <span>
#include <vector>

namespace engine {

// Colliders are handled here by pointer alone, so a forward declaration is enough. Code that
// dereferences a query result has to include the collider's header itself.
class Collider;

// The physics settings and queries of the current world. Queries see the world as of the
// last step (or SyncTransforms); colliders added since are included. Distances that are
// infinite, NaN or beyond MaxQueryDistance are clamped to it (NaN and negative ones to 0).
// Results of *All and overlap queries are unsorted but in a stable order for the same world;
// a non-alloc query with more hits than room keeps the nearest.
class Physics {
public:
    // This is a mask, not a layer number: 1 << 2 is 4, the bit of layer 2. Functions that take a
    // layer index want 2, not this constant.
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    // ~4 is -5, every bit but bit 2. The sign bit is set too, so layer 31 is included and a mask
    // must be tested with & and not with > 0.
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    // The Infinity defaults below end up as this length, so a collider 100001 units away is out of
    // reach even for a cast without a given distance.
    static constexpr float MaxQueryDistance = 100000.0f;

    // ---- settings ----
    [[nodiscard]] static Vector3 gravity();
    // Bodies are built with Bullet's world gravity disabled and their own gravity at zero
    // (ApplyBodySettings), so setting gravity on the Bullet world directly would not move them.
    static void SetGravity(const Vector3& gravity);
    [[nodiscard]] static float defaultContactOffset();
    static void SetDefaultContactOffset(float offset);
    // Relative speed below which contacts do not bounce.
    [[nodiscard]] static float bounceThreshold();
    // With a threshold of 2, a contact closing at 1.5 does not bounce, while one closing at 3 may.
    static void SetBounceThreshold(float threshold);
    [[nodiscard]] static bool queriesHitTriggers();
    // Queries default to QueryTriggerInteraction::UseGlobal, so a change here alters the calls
    // that leave that argument out. A call that must not depend on it should pass the argument.
    static void SetQueriesHitTriggers(bool hit);
    [[nodiscard]] static int defaultSolverIterations();
    static void SetDefaultSolverIterations(int iterations);
    // Off: the fixed step does not simulate; call Simulate.
    [[nodiscard]] static bool autoSimulation();
    // With this off, queries go on seeing the last simulated state until the caller runs Simulate
    // or SyncTransforms.
    static void SetAutoSimulation(bool automatic);
    // On: every query first reads transforms changed since the last step.
    [[nodiscard]] static bool autoSyncTransforms();
    // Suits code that alternates moves and casts. With it off, such a loop needs one
    // SyncTransforms after each move it wants the next cast to see.
    static void SetAutoSyncTransforms(bool automatic);

    // One step of the given length, with its contact and trigger callbacks.
    static void Simulate(float step);
    // Moves bodies and colliders to their transforms now.
    static void SyncTransforms();

    // ---- layers ----
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    // Both arguments are layer indices from 0 to 31, not masks.
    [[nodiscard]] static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers that collide with layer, as a mask.
    [[nodiscard]] static int GetLayerCollisionMask(int layer);
    // Works on one pair of colliders, where IgnoreLayerCollision works on two whole layers.
    // Passing false as the last argument lets the pair collide again.
    static void IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreCollision(Collider* collider1, Collider* collider2);

    // ---- rays ----
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // A layer mask has to follow an explicit maxDistance. Passed in the distance's place it
    // converts silently to float: DefaultRaycastLayers would become a distance of -5, which is
    // clamped to 0.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray crosses, one hit each.
    [[nodiscard]] static std::vector<RaycastHit>
    RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
               int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // The first element is not necessarily the nearest, so sort by distance where order matters.
    // Each call returns a new vector; frequent casts can reuse storage through the overload that
    // takes a list.
    [[nodiscard]] static std::vector<RaycastHit>
    RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
               int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // The same into a caller's list, which keeps its storage from cast to cast.
    static void RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits,
                           float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // The size of the span is the capacity: with room for 4 and 7 colliders crossed, the 4 nearest
    // are kept.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results,
                               float maxDistance = Mathf::Infinity,
                               int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction,
                               std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                               int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Takes an end point, not a direction, so the segment itself bounds the cast and there is no
    // maxDistance. To go on past the end, use Raycast with end - start as direction.
    static bool Linecast(const Vector3& start, const Vector3& end,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

    // ---- shape casts ----
    // A sphere swept from origin; colliders it overlaps at the start are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                           RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // radius and maxDistance are neighbouring floats here, so swapping them still compiles.
    static bool SphereCast(const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo,
                           float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Colliders overlapping at the start are reported with distance 0 and point zero.
    [[nodiscard]] static std::vector<RaycastHit>
    SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                  float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                  QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Test a hit's distance before using its point: at distance 0 the zero point marks a start
    // overlap and is not a place in the world.
    [[nodiscard]] static std::vector<RaycastHit>
    SphereCastAll(const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
                  int layerMask = DefaultRaycastLayers,
                  QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static int
    SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                       std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                       int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // A capsule between the centres of its end spheres, point1 and point2.
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                            const Vector3& direction, float maxDistance = Mathf::Infinity,
                            int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // The capsule's full length is the distance between the points plus twice the radius. Centres
    // 1 apart with radius 0.5 make a capsule 2 long, so each centre lies 0.5 from the middle.
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                            const Vector3& direction, RaycastHit& hitInfo,
                            float maxDistance = Mathf::Infinity,
                            int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static std::vector<RaycastHit>
    CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                   const Vector3& direction, float maxDistance = Mathf::Infinity,
                   int layerMask = DefaultRaycastLayers,
                   QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // halfExtents are half sizes: a 2 x 2 x 2 box is (1, 1, 1). orientation comes before
    // maxDistance, so a cast of limited length must pass the orientation too.
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                        RaycastHit& hitInfo, const Quaternion& orientation = Quaternion::identity,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

    // ---- overlaps ----
    [[nodiscard]] static bool
    CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // The Check functions default to DefaultRaycastLayers but the Overlap functions to AllLayers.
    // For the same box this can return false while OverlapBox lists a collider on layer 2; pass
    // the mask when the two must agree.
    [[nodiscard]] static bool
    CheckBox(const Vector3& center, const Vector3& halfExtents,
             const Quaternion& orientation = Quaternion::identity,
             int layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static bool
    CheckCapsule(const Vector3& start, const Vector3& end, float radius,
                 int layerMask = DefaultRaycastLayers,
                 QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // The pointers carry no ownership, so they must not be kept beyond the life of the colliders.
    [[nodiscard]] static std::vector<Collider*>
    OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                  QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static int
    OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                          int layerMask = AllLayers,
                          QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static std::vector<Collider*>
    OverlapBox(const Vector3& center, const Vector3& halfExtents,
               const Quaternion& orientation = Quaternion::identity, int layerMask = AllLayers,
               QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // results stands before orientation here, while OverlapBox has orientation in that place, so
    // arguments cannot be carried over from one to the other unchanged.
    static int OverlapBoxNonAlloc(
        const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
        const Quaternion& orientation = Quaternion::identity, int layerMask = AllLayers,
        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static std::vector<Collider*>
    OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                   int layerMask = AllLayers,
                   QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static int
    OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                           std::span<Collider*> results, int layerMask = AllLayers,
                           QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

    // ---- for the navigation baker ----
    static void CollectStaticGeometry(int layerMask, std::vector<Vector3>& vertices,
                                      std::vector<int>& indices);
};

} // namespace engine
