#pragma once

// Bullet-facing internals of the physics module. Included only by engine/physics sources.

#include "engine/core/Delegate.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/StaticGeometry.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {
class Collider;
class Component;
class Joint;
class Rigidbody;
class Transform;
class World;
} // namespace engine

namespace engine::detail {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

// A pose or scale read back within these tolerances counts as unchanged.
inline constexpr float kPoseTolerance = 1e-5f;

inline bool Near(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f &&
           std::fabs(a.z - b.z) <= 1e-5f;
}

inline bool Near(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kPoseTolerance * kPoseTolerance) {
        return false;
    }
    btQuaternion qa = a.getRotation();
    btQuaternion qb = b.getRotation();
    return std::fabs(qa.dot(qb)) > 1.0f - 1e-6f;
}

inline bool IsIdentity(const btTransform& t) {
    return Near(t, btTransform::getIdentity());
}

inline Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Number of parents above the transform.
int Depth(const Transform* t);

struct BodyState;
struct ColliderState;
class PhysicsWorldImpl;

// The dynamics world with a hook between the solve and the integration of poses, where the
// engine trims the solved spin.
class EngineDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    EngineDynamicsWorld(PhysicsWorldImpl& owner, btDispatcher* dispatcher,
                        btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                        btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {}

protected:
    void integrateTransforms(btScalar timeStep) override;
    // Static colliders keep their boxes: the engine refreshes them when it moves or rebuilds one.
    void updateAabbs() override;

private:
    PhysicsWorldImpl& owner_;
};

enum class ActorKind : std::uint8_t {
    Static,  // one collider without a body
    Body,    // a Rigidbody and its solid colliders
    Trigger, // one trigger collider following its body
};

// One Bullet collision object and what it stands for.
struct Actor {
    ActorKind kind = ActorKind::Static;
    std::unique_ptr<btCollisionObject> object; // a btRigidBody for bodies
    ColliderState* single = nullptr;           // the collider, unless the body uses a compound
    BodyState* body = nullptr;                 // the body (for trigger actors: the one followed)
    bool compound = false;                     // children of the shape are the body's solids
    bool trigger = false;
    bool inWorld = false;
    std::uint32_t layerBits = 0; // layers of the colliders in it
    // The narrow-phase step from which the object has stood still in its present pose and
    // shape (see RestingPairCallback); kStirred while it moves or after anything changed it.
    int restSince = kStirred;
    static constexpr int kStirred = -1;
};

struct MeshData {
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

// The query filter's view of an actor, kept as the collision filter group of its broadphase
// proxy while it is in the world: a broadphase walk reads the proxy anyway, so it filters
// without touching the object. Bullet's default group bit stays set, so that Bullet's own
// group tests (all against the full mask in this world) see the group they always saw.
namespace QueryBits {
inline constexpr int Default = 1; // Bullet's default filter group
inline constexpr int LayerShift = 1;
inline constexpr int LayerMask = 31 << LayerShift;
inline constexpr int Trigger = 1 << 6;
inline constexpr int Removed = 1 << 7;
inline constexpr int Single = 1 << 8;   // one collider, whose layer and flags these are
inline constexpr int Compound = 1 << 9; // filtered child by child

[[nodiscard]] inline int Layer(int bits) {
    return (bits & LayerMask) >> LayerShift;
}
} // namespace QueryBits

struct ColliderState {
    Collider* collider = nullptr;
    std::uint32_t id = 0; // registration order: stable sorting of results and events
    std::size_t slot = 0; // index in the world's collider list
    bool removed = false;
    bool ownerDirty = true;
    bool shapeDirty = true;
    bool queued = false; // in the world's list of colliders to resolve or rebuild
    bool trigger = false;
    int layer = 0;
    int queryLayer = 0; // the object's layer as of the last query, read by query filters
    std::uint64_t seenStamp = 0;
    std::uint64_t listenStep = 0; // step in which `listens` was measured
    bool listens = false;         // a component of its objects may want contact callbacks
    Vector3 builtScale = Vector3::one;
    float volume = 1.0f;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<MeshData> mesh;
    BodyState* owner = nullptr;
    std::unique_ptr<Actor> own;                     // static or trigger actor
    int childIndex = -1;                            // in the owner's compound
    btTransform local = btTransform::getIdentity(); // shape frame in the owner's object frame
};

struct BodyState {
    PhysicsWorldImpl* world = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::uint32_t id = 0;
    Actor actor;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::vector<ColliderState*> solids; // in id order; compound children in the same order
    std::vector<ColliderState*> triggers;
    std::vector<ColliderState*> wheels;
    btTransform comFrame = btTransform::getIdentity(); // Bullet frame in the object frame
    btTransform comInverse = btTransform::getIdentity();
    btVector3 inertia{1, 1, 1};
    bool dirty = true;
    bool built = false;
    bool moveTeleport = false;
    bool wasActive = false;
    std::uint64_t seenStamp = 0;
    int depth = 0;
    Vector3 contactVelocity; // linear velocity the contacts of this step report
    // What the triggers were last placed from (see PlaceTriggers); triggersMoved is set when a
    // trigger's place in the body or its Bullet object changes.
    btTransform placedPose = btTransform::getIdentity();
    btTransform placedCom = btTransform::getIdentity();
    bool triggersMoved = true;

    [[nodiscard]] btRigidBody* rb() const { return static_cast<btRigidBody*>(actor.object.get()); }
};

// The frames and Bullet objects of one joint while it is built.
struct JointBuild {
    Joint* joint = nullptr;
    BodyState* a = nullptr;
    BodyState* b = nullptr; // null: tied to the world
    btRigidBody* bodyA = nullptr;
    btRigidBody* bodyB = nullptr; // the fixed body when b is null
    btTransform frameA;           // joint frame in A's Bullet frame
    btTransform frameB;           // joint frame in B's Bullet frame (world frame when b is null)
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    float step = 0.02f;
    float pushForce = 0.0f; // joints that push the bodies themselves report their force here

    [[nodiscard]] btGeneric6DofSpring2Constraint* sixDof() const {
        return static_cast<btGeneric6DofSpring2Constraint*>(constraint.get());
    }
    // A six-axis constraint between the two frames, every axis locked.
    btGeneric6DofSpring2Constraint& MakeSixDof();
};

struct JointState {
    Joint* joint = nullptr;
    std::uint32_t id = 0;
    JointBuild build;
    btTransform localA; // joint frame in the own object's frame
    btTransform localB; // in the connected object's frame, or in the world
    bool framesKnown = false;
    bool dirty = true;
    bool built = false;
    bool inWorld = false;
    bool broken = false;
};

// What a Rigidbody setting change needs.
enum BodyChange : int {
    BodyRebuild = 1,  // shape, centre of mass or kinematic flag: rebuild and re-add
    BodyMass = 2,     // mass and inertia
    BodySettings = 4, // constraints, detection mode, sleeping
    BodyFilter = 8,   // which pairs it may form
};

// The physics world of one engine world.
class PhysicsWorldImpl {
public:
    explicit PhysicsWorldImpl(World& world);
    ~PhysicsWorldImpl();
    PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
    PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

    // The physics world whose step or query is running; Bullet's global callbacks read it.
    [[nodiscard]] static PhysicsWorldImpl* Active() { return active_; }

    // ---- registration (components call these from their hooks) ----
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider, bool shape);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyChanged(Rigidbody& body, int what);
    // Moves a built body to its object's transform at once.
    void Teleport(BodyState& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    // frames: the anchors or axes changed, so the joint frames are measured again.
    void JointChanged(Joint& joint, bool frames);

    // ---- stepping ----
    // Builds what was added or changed since the last call.
    void Flush();
    // Moves bodies and colliders to transforms changed by game code.
    void SyncTransforms();
    void Step(float step);
    // Between the solve and the integration: spin about frozen body axes removed, the cap held.
    void TrimSolvedSpin();

    // ---- queries ----
    struct QueryFilter {
        int layerMask = ~0;
        bool hitTriggers = true;
        const Actor* skip = nullptr; // an actor to leave out (a wheel's own body)
        int collidesWithLayer = -1;  // also apply the collision matrix against this layer
    };
    [[nodiscard]] QueryFilter MakeFilter(int layerMask, QueryTriggerInteraction query) const;
    void PrepareQuery();
    // Brings the layers query filters read up to date (see ColliderState::queryLayer).
    void RefreshQueryLayers();
    bool RaycastClosest(const Vector3& origin, const Vector3& direction, float distance,
                        const QueryFilter& filter, RaycastHit* hit);
    void RaycastAll(const Vector3& origin, const Vector3& direction, float distance,
                    const QueryFilter& filter, std::vector<RaycastHit>& hits);
    bool SweepClosest(const btConvexShape& shape, const btTransform& start,
                      const Vector3& direction, float distance, const QueryFilter& filter,
                      RaycastHit* hit);
    void SweepAll(const btConvexShape& shape, const btTransform& start, const Vector3& direction,
                  float distance, const QueryFilter& filter, std::vector<RaycastHit>& hits);
    void Overlap(const btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
                 std::vector<Collider*>& results);
    bool RaycastCollider(const Collider& collider, const Vector3& origin, const Vector3& direction,
                         float distance, RaycastHit* hit);
    // Registration order of a collider (0 when it is not in the world).
    [[nodiscard]] static std::uint32_t IdOf(const Collider* collider);
    // Keeps the nearest `capacity` hits when there are more, then orders by collider.
    static int CopyNearest(std::vector<RaycastHit>& hits, std::span<RaycastHit> results);

    // ---- layers ----
    [[nodiscard]] bool LayersCollide(int a, int b) const {
        return (layerMasks_[a & 31] & (1u << (b & 31))) != 0;
    }
    void SetLayerCollision(int a, int b, bool collide);
    [[nodiscard]] std::uint32_t LayerMask(int layer) const { return layerMasks_[layer & 31]; }
    void SetIgnoreCollision(Collider& a, Collider& b, bool ignore);
    [[nodiscard]] bool IgnoresCollision(const Collider& a, const Collider& b) const;
    // Whether two colliders may touch (layers, ignored pairs, not one body).
    [[nodiscard]] bool CollidersMayTouch(const ColliderState& a, const ColliderState& b) const;
    [[nodiscard]] bool ActorsMayTouch(const Actor& a, const Actor& b) const;

    // ---- lookups ----
    [[nodiscard]] static ColliderState* StateOf(const btCollisionObjectWrapper* wrapper);
    [[nodiscard]] static ColliderState* StateOf(const Actor& actor, int childIndex);
    [[nodiscard]] BodyState* FindOwner(const Collider& collider) const;
    // In registration order; a removed collider leaves an empty entry until the list is
    // compacted, so callers skip null entries.
    [[nodiscard]] const std::vector<std::unique_ptr<ColliderState>>& colliders() const {
        return colliders_;
    }
    [[nodiscard]] btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    // World pose of the collider's shape (centre included, scale excluded).
    [[nodiscard]] static btTransform ColliderPose(const Collider& collider);
    // Object pose of a body and the Bullet frame of its centre of mass.
    [[nodiscard]] static btTransform ObjectPose(const Transform& transform);

    // ---- settings ----
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    float defaultContactOffset = 0.01f;
    float bounceThreshold = 2.0f;
    bool queriesHitTriggers = true;
    bool autoSimulation = true;
    bool autoSyncTransforms = false;
    int solverIterations = 10;

private:
    // One touching point, its normal out of the pair's second collider towards the first.
    struct ContactData {
        Vector3 point;
        Vector3 normal;
        float separation = 0.0f;
        float impulse = 0.0f;
    };
    // Points of one collider pair from one manifold, stored together in contacts_.
    struct ContactRun {
        std::uint64_t key = 0;
        std::uint32_t order = 0;
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
        ColliderState* first = nullptr; // lower id
        ColliderState* second = nullptr;
        bool trigger = false;
        bool asleep = false; // nothing on either side moves: kept, but reports no stay
    };
    struct RunRange {
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    struct PairState {
        std::uint64_t key = 0;
        ColliderState* first = nullptr;
        ColliderState* second = nullptr;
        bool trigger = false;
        bool announced = false; // its enter has been delivered
        bool asleep = false;
    };
    enum class EventKind { Enter, Stay, Exit };
    struct PairEvent {
        EventKind kind = EventKind::Enter;
        PairState pair;
        std::size_t begin = 0; // runs of this pair
        std::size_t end = 0;
    };
    class OverlapFilter : public btOverlapFilterCallback {
    public:
        explicit OverlapFilter(PhysicsWorldImpl& world) : world_(world) {}
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                     btBroadphaseProxy* proxy1) const override;

    private:
        PhysicsWorldImpl& world_;
    };

    // registration helpers
    // Queues a collider whose owner or shape must be worked out again at the next flush.
    void MarkDirty(ColliderState& state);
    // Drops the empty entries of removed colliders once they are many.
    void CompactColliders();
    void Resolve(ColliderState& state);
    void Detach(ColliderState& state);
    void Attach(ColliderState& state);
    // Colliders switched off and on again (traffic lights, pooled objects) reuse the states
    // and the static or trigger actors of those switched off before: each comes back as
    // fresh as a new one, and none is allocated while spares last.
    [[nodiscard]] std::unique_ptr<ColliderState> NewColliderState();
    void Recycle(std::unique_ptr<ColliderState> state);
    void RecycleGraveyard();
    // An actor out of the world, with a fresh btCollisionObject.
    [[nodiscard]] std::unique_ptr<Actor> NewActor();
    void Recycle(std::unique_ptr<Actor> actor);
    void BuildShape(ColliderState& state);
    void RebuildColliderShape(ColliderState& state);
    void RebuildBody(BodyState& body);
    void ComputeMass(BodyState& body);
    void ApplyBodySettings(BodyState& body);
    void AddActor(Actor& actor);
    void RemoveActor(Actor& actor);
    void RefreshActor(Actor& actor);
    [[nodiscard]] Actor* ActorOf(ColliderState& state);
    [[nodiscard]] btTransform ComputeLocal(const ColliderState& state) const;
    void PlaceTriggers(BodyState& body);
    // Bullet refreshes only active objects' boxes in a step: whatever the engine moves or
    // reshapes itself refreshes its box here, or a sleeping or static object keeps its old one.
    void RefreshBox(btCollisionObject& object);
    void UpdateLayerBits(Actor& actor);
    // What query filters read of an actor (see QueryBits), and copying it onto its proxy
    // while it is in the world.
    [[nodiscard]] static int QueryGroup(const Actor& actor);
    static void StoreQueryBits(Actor& actor);
    void ForgetCollider(ColliderState& state);
    void DropJointsOf(BodyState& body);
    void BuildJoint(JointState& joint);
    void UnbuildJoint(JointState& joint);
    void MarkOwnedCollidersDirty(Rigidbody& body);

    // stepping helpers
    void SyncBodies();
    void SyncColliders();
    void IntegrateBodies(float step);
    void WriteBack();
    void CheckJoints();
    void GatherContacts();
    void DeliverEvents();
    void Deliver(const PairEvent& event, ColliderState& self, ColliderState& other, bool selfFirst);
    void DeliverTo(Component& component, const PairEvent& event, Collider* otherCollider,
                   const Collision& collision);
    void DeliverExitsOf(ColliderState& state);
    void MarkAnnounced(std::uint64_t key);
    [[nodiscard]] bool Listens(ColliderState& state);
    [[nodiscard]] float ContactThreshold(const ColliderState& a, const ColliderState& b) const;
    bool cacheListeners_ = false; // during a step's dispatch
    void SortWriteOrder();
    // Bullet's narrow phase for one pair, left out when both objects have stood still since it
    // last ran: its contacts would come out the same. A static object is awake to Bullet, so
    // without this a sleeping body resting on the ground (or a trigger riding on one) had its
    // contacts worked out again every step.
    static void RestingPairCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                    const btDispatcherInfo& info);
    [[nodiscard]] bool StandsStill(Actor& actor) const;
    // The actor moved or changed outside Bullet's own integration.
    static void Stir(Actor& actor) { actor.restSince = Actor::kStirred; }
    int narrowStep_ = 0; // counts steps, read by RestingPairCallback

    static void OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0,
                               const btCollisionObjectWrapper* wrapper1);

    static PhysicsWorldImpl* active_;

    World& world_;
    DelegateToken system_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<EngineDynamicsWorld> dynamics_;
    OverlapFilter filter_;

    std::uint32_t layerMasks_[32];
    std::unordered_set<std::uint64_t> ignoredPairs_; // instance-id pairs
    std::uint32_t nextId_ = 1;
    bool structureDirty_ = false;
    bool orderDirty_ = true;

    std::vector<std::unique_ptr<ColliderState>> colliders_; // id order, null where removed
    std::size_t colliderHoles_ = 0;                         // null entries in colliders_
    std::vector<ColliderState*> dirtyColliders_;            // queued for the next flush
    std::vector<std::unique_ptr<BodyState>> bodies_;        // id order
    std::vector<std::unique_ptr<JointState>> joints_;
    std::vector<BodyState*> writeOrder_;                    // parents before children
    std::vector<std::unique_ptr<ColliderState>> graveyard_; // removed during a dispatch
    static constexpr std::size_t kMaxSpares = 1024;         // beyond this, removals free
    std::vector<std::unique_ptr<ColliderState>> spareColliders_;
    std::vector<std::unique_ptr<Actor>> spareActors_;
    std::vector<ColliderState*> overlapFound_; // an overlap query's hits, kept between queries

    std::vector<ContactData> contacts_;
    std::vector<ContactRun> runs_;
    // Sorting the runs: (key, run index) pairs sort faster than the runs. Manifolds keep their
    // order from step to step, so while the runs' keys come in the same sequence the last
    // step's permutation serves again.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> runOrder_;
    std::vector<std::uint64_t> lastRunKeys_;
    std::vector<std::uint32_t> runPermutation_;
    std::vector<ContactRun> sortedRuns_;
    std::vector<RunRange> ranges_; // runs of each pair in newPairs_
    std::vector<PairState> pairs_; // key order
    std::vector<PairState> newPairs_;
    std::vector<PairEvent> events_;
    Collision scratch_;
    int dispatchDepth_ = 0;
    bool stepping_ = false;
    std::uint64_t seenLayerChanges_ = 0; // GameObject::layerChangeCount() at the last query
    std::uint64_t stepCount_ = 0;
};

} // namespace engine::detail
