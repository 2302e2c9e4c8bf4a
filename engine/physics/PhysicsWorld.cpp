/*
 * Registers colliders, bodies and joints with a Bullet world, decides which of them may touch, and
 * sets the friction and bounciness of their contacts. Adding a component or changing its structure
 * mostly sets flags and queues its state, and the Bullet side is brought up to date later. Pairs
 * are filtered as whole actors when their boxes meet, then by single colliders inside compounds.
 * Components and their states point at each other, so removal clears the component's pointer, and
 * collider states dropped during a step or an event wait in a graveyard. Bullet's plain callbacks
 * reach the world through one static pointer.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/scene/World.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

namespace engine {

PhysicsWorld::PhysicsWorld()
    : impl_(std::make_unique<detail::PhysicsWorldImpl>(World::Current())) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    return World::Current().Service<PhysicsWorld>();
}

// For callers that may run while no world is current: they get null and must check for it.
PhysicsWorld* PhysicsWorld::Find() {
    World* world = World::TryCurrent();
    return world != nullptr ? world->FindService<PhysicsWorld>() : nullptr;
}

} // namespace engine

namespace engine::detail {

// The world constructed or stepped last. Bullet's global callbacks take no user data, so they look
// here.
PhysicsWorldImpl* PhysicsWorldImpl::active_ = nullptr;

namespace {

// The smaller id goes into the high half, so both orders give one key: (7, 3) and (3, 7) both
// become 3 * 2^32 + 7.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) {
        std::swap(a, b);
    }
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

// Materials are looked up per contact point because the children of one compound can have
// different ones. A side without a known collider uses the default material.
bool ContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                  const btCollisionObjectWrapper* wrapper1, int, int) {
    ColliderState* a = PhysicsWorldImpl::StateOf(wrapper0);
    ColliderState* b = PhysicsWorldImpl::StateOf(wrapper1);
    const PhysicMaterial& ma =
        a != nullptr ? a->collider->EffectiveMaterial() : PhysicMaterial::Default();
    const PhysicMaterial& mb =
        b != nullptr ? b->collider->EffectiveMaterial() : PhysicMaterial::Default();
    point.m_combinedFriction = PhysicMaterial::Combine(ma.SolverFriction(), ma.frictionCombine(),
                                                       mb.SolverFriction(), mb.frictionCombine());
    point.m_combinedRestitution = PhysicMaterial::Combine(ma.bounciness(), ma.bounceCombine(),
                                                          mb.bounciness(), mb.bounceCombine());
    return true;
}

// The finer filter for compounds: ActorsMayTouch admits them on layer bits alone, and this refuses
// the child pairs whose colliders must not meet. Shapes that carry no collider state are let
// through.
bool ChildShapesMayTouch(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    PhysicsWorldImpl* world = PhysicsWorldImpl::Active();
    auto* a = static_cast<const ColliderState*>(shape0->getUserPointer());
    auto* b = static_cast<const ColliderState*>(shape1->getUserPointer());
    if (world == nullptr || a == nullptr || b == nullptr) {
        return true;
    }
    return world->CollidersMayTouch(*a, *b);
}

} // namespace

// ---------------------------------------------------------------- lifetime

PhysicsWorldImpl::PhysicsWorldImpl(World& world) : world_(world), filter_(*this) {
    // The dynamics world keeps raw pointers to these four objects, so they are made first and have
    // to outlive it.
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<EngineDynamicsWorld>(*this, dispatcher_.get(), broadphase_.get(),
                                                      solver_.get(), configuration_.get());
    // Gravity, forces and drag are applied by the engine before each step (the engine's order
    // and drag formula), so Bullet integrates no gravity of its own.
    dynamics_->setGravity(btVector3(0, 0, 0));
    // Sleeping and static objects keep their boxes between steps (see RefreshBox).
    dynamics_->setForceUpdateAllAabbs(false);
    dynamics_->getPairCache()->setOverlapFilterCallback(&filter_);
    dispatcher_->setNearCallback(&RestingPairCallback);
    // All bits set: each layer meets each other layer until SetLayerCollision clears a pair.
    for (std::uint32_t& mask : layerMasks_) {
        mask = ~0u;
    }
    // These hooks are global to the process, so the world constructed last installs its own over
    // those of an earlier one.
    gContactAddedCallback = &ContactAdded;
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
    active_ = this;
    system_ = world_.AddSystem(FramePhase::FixedStep, 0, [this] {
        // Read at each fixed step, so automatic stepping can be switched at run time. When it is
        // off, Step has to be called by hand.
        if (autoSimulation) {
            Step(world_.time().fixedDeltaTime);
        }
    });
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Taken out first, so the scheduler cannot start a step on a world that is half torn down.
    world_.RemoveSystem(system_);
    for (auto& joint : joints_) {
        // Joints go before the bodies they connect. Clearing state_ matters because a component
        // may outlive this world, and the add and remove methods take null to mean unregistered.
        UnbuildJoint(*joint);
        joint->joint->state_ = nullptr;
    }
    for (auto& state : colliders_) {
        if (state == nullptr) {
            continue;
        }
        if (state->own) {
            RemoveActor(*state->own);
        }
        state->collider->state_ = nullptr;
    }
    for (auto& body : bodies_) {
        RemoveActor(body->actor);
        body->rigidbody->state_ = nullptr;
    }
    joints_.clear();
    colliders_.clear();
    graveyard_.clear();
    bodies_.clear();
    // By now the actors have been removed from the dynamics world, so it holds no pointers to the
    // objects just destroyed.
    dynamics_.reset();
    // If another world has become active since, the pointer and the hooks are left to it.
    if (active_ == this) {
        active_ = nullptr;
        gContactAddedCallback = nullptr;
        gCompoundChildShapePairCallback = nullptr;
        gCompoundCompoundChildShapePairCallback = nullptr;
    }
}

// ---------------------------------------------------------------- registration

void PhysicsWorldImpl::AddCollider(Collider& collider) {
    if (collider.state_ != nullptr) {
        return;
    }
    std::unique_ptr<ColliderState> state = NewColliderState();
    state->collider = &collider;
    // Colliders, bodies and joints draw on one counter, so an id is unique across the three.
    state->id = nextId_++;
    state->layer = collider.gameObject()->layer();
    state->queryLayer = state->layer;
    state->shapeDirty = collider.HasShape();
    // The index the entry is about to get. RemoveCollider relies on it, so whatever reorders
    // colliders_ must renumber the slots.
    state->slot = colliders_.size();
    collider.state_ = state.get();
    MarkDirty(*state);
    colliders_.push_back(std::move(state));
}

void PhysicsWorldImpl::MarkDirty(ColliderState& state) {
    structureDirty_ = true;
    // The flag keeps a state from being queued twice, however many changes arrive before the queue
    // is worked off.
    if (!state.queued) {
        state.queued = true;
        dirtyColliders_.push_back(&state);
    }
}

// Entries shift and slots change here, so it must not run while a loop is walking colliders_.
void PhysicsWorldImpl::CompactColliders() {
    // Amortised: at most one move per entry for every removal since the last compaction.
    if (colliderHoles_ < 64 || colliderHoles_ * 2 < colliders_.size()) {
        return;
    }
    std::erase(colliders_, nullptr);
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        colliders_[i]->slot = i;
    }
    colliderHoles_ = 0;
}

void PhysicsWorldImpl::RemoveCollider(Collider& collider) {
    ColliderState* state = collider.state_;
    if (state == nullptr) {
        return;
    }
    // Cleared first: a hook reacting to the exit may disable this collider again.
    collider.state_ = nullptr;
    // Exits go out before the collider is detached, while its state is still complete.
    DeliverExitsOf(*state);
    state->removed = true;
    if (Actor* actor = ActorOf(*state); actor != nullptr && actor->single == state) {
        StoreQueryBits(*actor);
    }
    ForgetCollider(*state);
    if (state->queued) {
        // The queue holds raw pointers, and a recycled state could otherwise be worked on under
        // its next collider.
        std::erase(dirtyColliders_, state);
        state->queued = false;
    }
    // Found by its slot, and its entry left empty: no walk over the other colliders, and
    // the rest keep their registration order.
    std::unique_ptr<ColliderState> owned = std::move(colliders_[state->slot]);
    ++colliderHoles_;
    // A running step or dispatch may still refer to this state, so it is kept intact until
    // RecycleGraveyard.
    if (dispatchDepth_ > 0 || stepping_) {
        graveyard_.push_back(std::move(owned));
    } else {
        Recycle(std::move(owned));
    }
}

std::unique_ptr<ColliderState> PhysicsWorldImpl::NewColliderState() {
    if (spareColliders_.empty()) {
        return std::make_unique<ColliderState>();
    }
    // Recycle has already reset the spare to a default state, so it can be filled in like a new
    // one.
    std::unique_ptr<ColliderState> state = std::move(spareColliders_.back());
    spareColliders_.pop_back();
    return state;
}

void PhysicsWorldImpl::Recycle(std::unique_ptr<ColliderState> state) {
    // The collider's own Bullet object leaves the world before the reset, which would otherwise
    // destroy an object the world still points to.
    if (state->own) {
        RemoveActor(*state->own);
        Recycle(std::move(state->own));
    }
    *state = ColliderState{}; // its shape goes: the next collider builds its own
    // Beyond the limit the state is simply freed on return.
    if (spareColliders_.size() < kMaxSpares) {
        spareColliders_.push_back(std::move(state));
    }
}

void PhysicsWorldImpl::RecycleGraveyard() {
    for (auto& state : graveyard_) {
        Recycle(std::move(state));
    }
    graveyard_.clear();
}

// Supplies actors with a plain collision object. Those of bodies are set up in AddBody, with a
// btRigidBody, and do not come from this pool.
std::unique_ptr<Actor> PhysicsWorldImpl::NewActor() {
    if (spareActors_.empty()) {
        auto actor = std::make_unique<Actor>();
        actor->object = std::make_unique<btCollisionObject>();
        return actor;
    }
    std::unique_ptr<Actor> actor = std::move(spareActors_.back());
    spareActors_.pop_back();
    return actor;
}

// The caller must have taken the actor out of the dynamics world first. With the pool full, the
// actor and its object are freed on return.
void PhysicsWorldImpl::Recycle(std::unique_ptr<Actor> actor) {
    if (spareActors_.size() >= kMaxSpares) {
        return;
    }
    // Held aside because resetting the actor would destroy the object, and the point is to reuse
    // its allocation.
    std::unique_ptr<btCollisionObject> object = std::move(actor->object);
    *actor = Actor{};
    *object = btCollisionObject{}; // every setting as a new object has it
    actor->object = std::move(object);
    spareActors_.push_back(std::move(actor));
}

void PhysicsWorldImpl::ForgetCollider(ColliderState& state) {
    Detach(state);
}

// A shape change asks for new geometry, if the collider has any. Otherwise the collider's owning
// body is looked up again. Both wait in the queue.
void PhysicsWorldImpl::ColliderChanged(Collider& collider, bool shape) {
    ColliderState* state = collider.state_;
    if (state == nullptr) {
        return;
    }
    if (shape) {
        state->shapeDirty = collider.HasShape();
    } else {
        state->ownerDirty = true;
    }
    MarkDirty(*state);
}

void PhysicsWorldImpl::MarkOwnedCollidersDirty(Rigidbody& body) {
    // The search also reaches colliders under nested bodies. Marking those too does no more than
    // have their owner determined again.
    for (Collider* collider : body.gameObject()->GetComponentsInChildren<Collider>()) {
        if (collider->state_ != nullptr) {
            collider->state_->ownerDirty = true;
            MarkDirty(*collider->state_);
        }
    }
}

// Makes an unbuilt body. Its colliders, and with them its shape, are settled later.
void PhysicsWorldImpl::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.state_ != nullptr) {
        return;
    }
    auto body = std::make_unique<BodyState>();
    body->world = this;
    body->rigidbody = &rigidbody;
    body->id = nextId_++;
    body->empty = std::make_unique<btEmptyShape>();
    // No motion state is given: poses are read and written directly on the object, in Teleport,
    // IntegrateBodies and WriteBack.
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass_, nullptr, body->empty.get(),
                                                  btVector3(1, 1, 1));
    body->actor.kind = ActorKind::Body;
    body->actor.body = body.get();
    body->actor.object = std::make_unique<btRigidBody>(info);
    // The filters cast this pointer back to an Actor. It stays valid as bodies_ grows, because the
    // actor lives inside the separately allocated BodyState.
    body->actor.object->setUserPointer(&body->actor);
    rigidbody.state_ = body.get();
    bodies_.push_back(std::move(body));
    // Colliders already registered at or below this object may now belong to the new body.
    MarkOwnedCollidersDirty(rigidbody);
    structureDirty_ = true;
    orderDirty_ = true;
}

void PhysicsWorldImpl::RemoveBody(Rigidbody& rigidbody) {
    BodyState* body = rigidbody.state_;
    if (body == nullptr) {
        return;
    }
    if (body->built) {
        // Saved to the component, since the Bullet object that holds the velocities is about to be
        // destroyed.
        rigidbody.velocity_ = FromBt(body->rb()->getLinearVelocity());
        rigidbody.angularVelocity_ = FromBt(body->rb()->getAngularVelocity());
    }
    // Joints are dropped while the body still exists, because a constraint refers to its rigid
    // body.
    DropJointsOf(*body);
    // Hands the colliders back without an owner and queues them, so the next flush can find them
    // another body or treat them as static. Own objects are removed here because they belong to
    // the old arrangement.
    auto release = [&](std::vector<ColliderState*>& list) {
        for (ColliderState* state : list) {
            if (state->own) {
                RemoveActor(*state->own);
                Recycle(std::move(state->own));
            }
            state->owner = nullptr;
            state->childIndex = -1;
            state->ownerDirty = true;
            MarkDirty(*state);
        }
        list.clear();
    };
    release(body->solids);
    release(body->triggers);
    release(body->wheels);
    RemoveActor(body->actor);
    rigidbody.state_ = nullptr;
    // This destroys the BodyState, so its joints, colliders and Bullet object have to be detached
    // by now.
    std::erase_if(bodies_, [&](const std::unique_ptr<BodyState>& b) { return b.get() == body; });
    // writeOrder_ holds raw pointers, so the entry goes at once instead of waiting for the next
    // sort.
    std::erase(writeOrder_, body);
    structureDirty_ = true;
    orderDirty_ = true;
}

// Takes a set of flags. A rebuild, or a body not built yet, makes the finer updates pointless, so
// they are skipped. A mass change also reapplies the settings.
void PhysicsWorldImpl::BodyChanged(Rigidbody& rigidbody, int what) {
    BodyState* body = rigidbody.state_;
    if (body == nullptr) {
        return;
    }
    if ((what & BodyRebuild) != 0 || !body->built) {
        body->dirty = true;
        structureDirty_ = true;
        return;
    }
    if ((what & BodyMass) != 0) {
        ComputeMass(*body);
        ApplyBodySettings(*body);
    } else if ((what & BodySettings) != 0) {
        ApplyBodySettings(*body);
    }
    if ((what & BodyFilter) != 0) {
        // Each trigger has a Bullet object with pairs of its own, so refreshing the body's actor
        // alone would leave theirs decided under the old filter.
        RefreshActor(body->actor);
        for (ColliderState* trigger : body->triggers) {
            RefreshActor(*trigger->own);
        }
    }
}

// Moves a built body to its transform's pose at once, without sweeping through the space between.
void PhysicsWorldImpl::Teleport(BodyState& body) {
    if (!body.built) {
        return;
    }
    Transform& t = *body.rigidbody->transform();
    btTransform pose = ObjectPose(t) * body.comFrame;
    btRigidBody* rb = body.rb();
    rb->setWorldTransform(pose);
    // Both poses are set, so Bullet does not read the jump of a kinematic body as velocity.
    rb->setInterpolationWorldTransform(pose);
    // The world-space inertia depends on the rotation, and IntegrateBodies uses it to turn torque
    // into spin.
    rb->updateInertiaTensor();
    // Resting pairs would otherwise be skipped with the contacts of the old place.
    Stir(body.actor);
    if (!body.rigidbody->isKinematic_) {
        rb->activate(true);
    }
    RefreshBox(*rb);
    body.seenStamp = t.changeStamp();
    PlaceTriggers(body);
}

void PhysicsWorldImpl::AddJoint(Joint& joint) {
    if (joint.state_ != nullptr) {
        return;
    }
    auto state = std::make_unique<JointState>();
    state->joint = &joint;
    state->id = nextId_++;
    state->build.joint = &joint;
    joint.state_ = state.get();
    joints_.push_back(std::move(state));
    structureDirty_ = true;
}

void PhysicsWorldImpl::RemoveJoint(Joint& joint) {
    JointState* state = joint.state_;
    if (state == nullptr) {
        return;
    }
    // The constraint leaves Bullet before the state that describes it is destroyed.
    UnbuildJoint(*state);
    joint.state_ = nullptr;
    std::erase_if(joints_, [&](const std::unique_ptr<JointState>& j) { return j.get() == state; });
}

void PhysicsWorldImpl::JointChanged(Joint& joint, bool frames) {
    JointState* state = joint.state_;
    if (state == nullptr) {
        return;
    }
    // When only other settings change, the frames already worked out are kept and not taken again
    // from the current poses.
    if (frames) {
        state->framesKnown = false;
    }
    state->dirty = true;
    // A change also gives a broken joint another chance to be built.
    state->broken = false;
    structureDirty_ = true;
}

// ---------------------------------------------------------------- filtering

bool PhysicsWorldImpl::OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                              btBroadphaseProxy* proxy1) const {
    // Asked when two boxes begin to overlap. A pair that is let in is not asked about again, so
    // code that changes the rules calls RefreshActor.
    auto* object0 = static_cast<btCollisionObject*>(proxy0->m_clientObject);
    auto* object1 = static_cast<btCollisionObject*>(proxy1->m_clientObject);
    auto* actor0 = static_cast<const Actor*>(object0->getUserPointer());
    auto* actor1 = static_cast<const Actor*>(object1->getUserPointer());
    if (actor0 == nullptr || actor1 == nullptr) {
        // An object without an actor falls back on Bullet's usual test, in which each side's mask
        // must accept the other's group.
        return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
               (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
    }
    return world_.ActorsMayTouch(*actor0, *actor1);
}

// Also keeps restSince, the step in which the actor was first found still. Repeated calls while it
// rests leave that number alone, and movement resets it.
bool PhysicsWorldImpl::StandsStill(Actor& actor) const {
    bool still = false;
    switch (actor.kind) {
    case ActorKind::Static:
        still = true; // moving one stirs it
        break;
    case ActorKind::Body:
    case ActorKind::Trigger:
        // Bullet moves a dynamic body only while it is awake; a kinematic one may be moved by
        // its owner at any time, so it never counts as still. A trigger rides on its body.
        still = actor.body != nullptr && !actor.body->rigidbody->isKinematic_ &&
                actor.body->rb()->getActivationState() == ISLAND_SLEEPING;
        break;
    }
    if (!still) {
        actor.restSince = Actor::kStirred;
    } else if (actor.restSince == Actor::kStirred) {
        actor.restSince = narrowStep_;
    }
    return still;
}

void PhysicsWorldImpl::RestingPairCallback(btBroadphasePair& pair,
                                           btCollisionDispatcher& dispatcher,
                                           const btDispatcherInfo& info) {
    PhysicsWorldImpl* world = Active();
    auto* object0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* object1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    auto* actor0 = static_cast<Actor*>(object0->getUserPointer());
    auto* actor1 = static_cast<Actor*>(object1->getUserPointer());
    if (world != nullptr && actor0 != nullptr && actor1 != nullptr) {
        // Both are asked, so each learns this step whether it stands still.
        const bool still0 = world->StandsStill(*actor0);
        const bool still1 = world->StandsStill(*actor1);
        // The pair's last run is kept in the pair's spare field (Bullet zeroes it for a new
        // pair, and a new pair has no algorithm yet, so it always runs once).
        if (still0 && still1 && pair.m_algorithm != nullptr &&
            pair.m_internalTmpValue >= std::max(actor0->restSince, actor1->restSince)) {
            // An actor found still in step 12 has its pair run once more then, as the last run was
            // in step 11. In step 13 the stored 12 is no older than restSince, so the pair is
            // skipped and keeps its existing contacts.
            return;
        }
        pair.m_internalTmpValue = world->narrowStep_;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool PhysicsWorldImpl::ActorsMayTouch(const Actor& a, const Actor& b) const {
    // The null test matters: two actors without bodies would otherwise count as parts of the same
    // body.
    if (a.body != nullptr && a.body == b.body) {
        return false;
    }
    if ((a.body != nullptr && !a.body->rigidbody->detectCollisions_) ||
        (b.body != nullptr && !b.body->rigidbody->detectCollisions_)) {
        return false;
    }
    if (a.trigger || b.trigger) {
        // A trigger needs a body on at least one side, so two bodiless colliders report nothing to
        // each other.
        if (a.body == nullptr && b.body == nullptr) {
            return false;
        }
    } else {
        bool dynamicA = a.kind == ActorKind::Body && !a.body->rigidbody->isKinematic_;
        bool dynamicB = b.kind == ActorKind::Body && !b.body->rigidbody->isKinematic_;
        // Solid contacts need a dynamic body to push. Static and kinematic actors are not paired
        // among themselves.
        if (!dynamicA && !dynamicB) {
            return false;
        }
    }
    if (!a.compound && !b.compound) {
        // A body may have no solid collider at all, and then there is nothing to touch.
        if (a.single == nullptr || b.single == nullptr) {
            return false;
        }
        return CollidersMayTouch(*a.single, *b.single);
    }
    // A coarse test: one permitted layer pair is enough. If a holds layers 0 and 2 and b holds
    // layer 5, the pair passes when 2 meets 5 even if 0 does not.
    for (int layer = 0; layer < 32; ++layer) {
        if ((a.layerBits & (1u << layer)) != 0 && (layerMasks_[layer] & b.layerBits) != 0) {
            return true;
        }
    }
    return false;
}

bool PhysicsWorldImpl::CollidersMayTouch(const ColliderState& a, const ColliderState& b) const {
    if (!LayersCollide(a.layer, b.layer)) {
        return false;
    }
    // Skips both id lookups and the key in the common case that no pair is ignored.
    if (!ignoredPairs_.empty()) {
        auto ida = static_cast<std::uint32_t>(a.collider->GetInstanceID());
        auto idb = static_cast<std::uint32_t>(b.collider->GetInstanceID());
        if (ignoredPairs_.count(PairKey(ida, idb)) != 0) {
            return false;
        }
    }
    return true;
}

void PhysicsWorldImpl::SetLayerCollision(int a, int b, bool collide) {
    // Wraps the layer into 0 to 31, so the shifts stay within the mask: 33 is taken as 1.
    a &= 31;
    b &= 31;
    if (collide) {
        // Both directions are written, which lets the filters test a single one.
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    } else {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    }
    // Existing pairs were admitted under the old matrix: let the broadphase find them again.
    std::uint32_t touched = (1u << a) | (1u << b);
    for (auto& body : bodies_) {
        if ((body->actor.layerBits & touched) != 0) {
            RefreshActor(body->actor);
        }
    }
    // Bodiless colliders and triggers have objects of their own, which the loop over the bodies
    // does not reach.
    for (auto& state : colliders_) {
        if (state != nullptr && state->own && (state->own->layerBits & touched) != 0) {
            RefreshActor(*state->own);
        }
    }
}

// The pair is stored by instance id and not by state, so the choice outlasts a collider being
// unregistered and added again.
void PhysicsWorldImpl::SetIgnoreCollision(Collider& a, Collider& b, bool ignore) {
    std::uint64_t key = PairKey(static_cast<std::uint32_t>(a.GetInstanceID()),
                                static_cast<std::uint32_t>(b.GetInstanceID()));
    if (ignore) {
        ignoredPairs_.insert(key);
    } else {
        ignoredPairs_.erase(key);
    }
    // Both actors are refreshed so that a pair already decided is put to the filter again. An
    // unregistered collider has none.
    for (Collider* collider : {&a, &b}) {
        if (collider->state_ != nullptr) {
            if (Actor* actor = ActorOf(*collider->state_)) {
                RefreshActor(*actor);
            }
        }
    }
}

bool PhysicsWorldImpl::IgnoresCollision(const Collider& a, const Collider& b) const {
    std::uint64_t key = PairKey(static_cast<std::uint32_t>(a.GetInstanceID()),
                                static_cast<std::uint32_t>(b.GetInstanceID()));
    return ignoredPairs_.count(key) != 0;
}

ColliderState* PhysicsWorldImpl::StateOf(const btCollisionObjectWrapper* wrapper) {
    // Bullet wraps the parts of a shape in a chain of wrappers. Walking outward finds the nearest
    // shape that names a collider, so a part without a pointer resolves to the shape that contains
    // it.
    for (const btCollisionObjectWrapper* w = wrapper; w != nullptr; w = w->m_parent) {
        if (auto* state = static_cast<ColliderState*>(w->getCollisionShape()->getUserPointer())) {
            return state;
        }
    }
    if (wrapper == nullptr) {
        return nullptr;
    }
    auto* actor = static_cast<const Actor*>(wrapper->getCollisionObject()->getUserPointer());
    // At this point a compound cannot tell which child was hit, so the result is null rather than
    // a guess.
    return actor != nullptr && !actor->compound ? actor->single : nullptr;
}

ColliderState* PhysicsWorldImpl::StateOf(const Actor& actor, int childIndex) {
    if (!actor.compound) {
        return actor.single;
    }
    // Child indices follow the order of solids, so the two lists have to be changed together. An
    // index outside the list gives null, and an actor that is not compound ignores the index.
    const auto& solids = actor.body->solids;
    if (childIndex < 0 || childIndex >= static_cast<int>(solids.size())) {
        return nullptr;
    }
    return solids[static_cast<std::size_t>(childIndex)];
}

} // namespace engine::detail
