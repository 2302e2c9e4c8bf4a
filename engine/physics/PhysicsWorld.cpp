#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/render/Mesh.h"
#include "engine/scene/World.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

namespace engine {

PhysicsWorld::PhysicsWorld()
    : impl_(std::make_unique<detail::PhysicsWorldImpl>(World::Current())) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    return World::Current().Service<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
    World* world = World::TryCurrent();
    return world != nullptr ? world->FindService<PhysicsWorld>() : nullptr;
}

} // namespace engine

namespace engine::detail {

PhysicsWorldImpl* PhysicsWorldImpl::active_ = nullptr;

namespace {

constexpr float kPoseTolerance = 1e-5f;

bool Near(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f &&
           std::fabs(a.z - b.z) <= 1e-5f;
}

bool Near(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kPoseTolerance * kPoseTolerance) {
        return false;
    }
    btQuaternion qa = a.getRotation();
    btQuaternion qb = b.getRotation();
    return std::fabs(qa.dot(qb)) > 1.0f - 1e-6f;
}

bool IsIdentity(const btTransform& t) {
    return Near(t, btTransform::getIdentity());
}

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

int Depth(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->parent(); p != nullptr; p = p->parent()) {
        ++depth;
    }
    return depth;
}

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) {
        std::swap(a, b);
    }
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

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
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), configuration_.get());
    // Gravity, forces and drag are applied by the engine before each step (the engine's order
    // and drag formula), so Bullet integrates no gravity of its own.
    dynamics_->setGravity(btVector3(0, 0, 0));
    dynamics_->getPairCache()->setOverlapFilterCallback(&filter_);
    for (std::uint32_t& mask : layerMasks_) {
        mask = ~0u;
    }
    gContactAddedCallback = &ContactAdded;
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
    active_ = this;
    system_ = world_.AddSystem(FramePhase::FixedStep, 0, [this] {
        if (autoSimulation) {
            Step(world_.time().fixedDeltaTime);
        }
    });
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    world_.RemoveSystem(system_);
    for (auto& joint : joints_) {
        UnbuildJoint(*joint);
        joint->joint->state_ = nullptr;
    }
    for (auto& state : colliders_) {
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
    dynamics_.reset();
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
    auto state = std::make_unique<ColliderState>();
    state->collider = &collider;
    state->id = nextId_++;
    state->layer = collider.gameObject()->layer();
    state->shapeDirty = collider.HasShape();
    collider.state_ = state.get();
    colliders_.push_back(std::move(state));
    structureDirty_ = true;
}

void PhysicsWorldImpl::RemoveCollider(Collider& collider) {
    ColliderState* state = collider.state_;
    if (state == nullptr) {
        return;
    }
    // Cleared first: a hook reacting to the exit may disable this collider again.
    collider.state_ = nullptr;
    DeliverExitsOf(*state);
    state->removed = true;
    ForgetCollider(*state);
    auto it =
        std::find_if(colliders_.begin(), colliders_.end(),
                     [&](const std::unique_ptr<ColliderState>& s) { return s.get() == state; });
    if (it != colliders_.end()) {
        std::unique_ptr<ColliderState> owned = std::move(*it);
        colliders_.erase(it);
        if (dispatchDepth_ > 0 || stepping_) {
            graveyard_.push_back(std::move(owned));
        }
    }
}

void PhysicsWorldImpl::ForgetCollider(ColliderState& state) {
    Detach(state);
}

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
    structureDirty_ = true;
}

void PhysicsWorldImpl::MarkOwnedCollidersDirty(Rigidbody& body) {
    for (Collider* collider : body.gameObject()->GetComponentsInChildren<Collider>()) {
        if (collider->state_ != nullptr) {
            collider->state_->ownerDirty = true;
        }
    }
}

void PhysicsWorldImpl::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.state_ != nullptr) {
        return;
    }
    auto body = std::make_unique<BodyState>();
    body->world = this;
    body->rigidbody = &rigidbody;
    body->id = nextId_++;
    body->empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass_, nullptr, body->empty.get(),
                                                  btVector3(1, 1, 1));
    body->actor.kind = ActorKind::Body;
    body->actor.body = body.get();
    body->actor.object = std::make_unique<btRigidBody>(info);
    body->actor.object->setUserPointer(&body->actor);
    rigidbody.state_ = body.get();
    bodies_.push_back(std::move(body));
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
        rigidbody.velocity_ = FromBt(body->rb()->getLinearVelocity());
        rigidbody.angularVelocity_ = FromBt(body->rb()->getAngularVelocity());
    }
    DropJointsOf(*body);
    auto release = [&](std::vector<ColliderState*>& list) {
        for (ColliderState* state : list) {
            if (state->own) {
                RemoveActor(*state->own);
                state->own.reset();
            }
            state->owner = nullptr;
            state->childIndex = -1;
            state->ownerDirty = true;
        }
        list.clear();
    };
    release(body->solids);
    release(body->triggers);
    release(body->wheels);
    RemoveActor(body->actor);
    rigidbody.state_ = nullptr;
    std::erase_if(bodies_, [&](const std::unique_ptr<BodyState>& b) { return b.get() == body; });
    std::erase(writeOrder_, body);
    structureDirty_ = true;
    orderDirty_ = true;
}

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
        RefreshActor(body->actor);
        for (ColliderState* trigger : body->triggers) {
            RefreshActor(*trigger->own);
        }
    }
}

void PhysicsWorldImpl::Teleport(BodyState& body) {
    if (!body.built) {
        return;
    }
    Transform& t = *body.rigidbody->transform();
    btTransform pose = ObjectPose(t) * body.comFrame;
    btRigidBody* rb = body.rb();
    rb->setWorldTransform(pose);
    rb->setInterpolationWorldTransform(pose);
    rb->updateInertiaTensor();
    if (!body.rigidbody->isKinematic_) {
        rb->activate(true);
    }
    dynamics_->updateSingleAabb(rb);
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
    UnbuildJoint(*state);
    joint.state_ = nullptr;
    std::erase_if(joints_, [&](const std::unique_ptr<JointState>& j) { return j.get() == state; });
}

void PhysicsWorldImpl::JointChanged(Joint& joint, bool frames) {
    JointState* state = joint.state_;
    if (state == nullptr) {
        return;
    }
    if (frames) {
        state->framesKnown = false;
    }
    state->dirty = true;
    state->broken = false;
    structureDirty_ = true;
}

// ---------------------------------------------------------------- building

BodyState* PhysicsWorldImpl::FindOwner(const Collider& collider) const {
    for (Transform* t = collider.transform(); t != nullptr; t = t->parent()) {
        for (const auto& component : t->gameObject()->components()) {
            if (auto* body = dynamic_cast<Rigidbody*>(component.get())) {
                if (body->state_ != nullptr) {
                    return body->state_;
                }
            }
        }
    }
    return nullptr;
}

void PhysicsWorldImpl::Flush() {
    if (!structureDirty_) {
        return;
    }
    structureDirty_ = false;
    for (auto& state : colliders_) {
        if (state->ownerDirty) {
            Resolve(*state);
        }
    }
    for (auto& state : colliders_) {
        if (state->shapeDirty) {
            RebuildColliderShape(*state);
        }
    }
    for (auto& body : bodies_) {
        if (body->dirty) {
            RebuildBody(*body);
        }
    }
    for (auto& joint : joints_) {
        if ((!joint->built || joint->dirty) && !joint->broken) {
            BuildJoint(*joint);
        }
    }
}

void PhysicsWorldImpl::Resolve(ColliderState& state) {
    state.ownerDirty = false;
    Detach(state);
    state.owner = FindOwner(*state.collider);
    state.trigger = state.collider->isTrigger();
    state.layer = state.collider->gameObject()->layer();
    Attach(state);
}

void PhysicsWorldImpl::Detach(ColliderState& state) {
    if (state.own) {
        RemoveActor(*state.own);
        state.own.reset();
    }
    if (BodyState* body = state.owner) {
        std::erase(body->triggers, &state);
        std::erase(body->wheels, &state);
        if (std::find(body->solids.begin(), body->solids.end(), &state) != body->solids.end()) {
            std::erase(body->solids, &state);
            // The compound still points at this shape: take the body out until it is rebuilt.
            RemoveActor(body->actor);
            body->rb()->setCollisionShape(body->empty.get());
            body->compound.reset();
            body->actor.single = nullptr;
            body->actor.compound = false;
            body->dirty = true;
            structureDirty_ = true;
        }
    }
    state.owner = nullptr;
    state.childIndex = -1;
}

namespace {

void InsertById(std::vector<ColliderState*>& list, ColliderState* state) {
    auto it = std::lower_bound(
        list.begin(), list.end(), state,
        [](const ColliderState* a, const ColliderState* b) { return a->id < b->id; });
    list.insert(it, state);
}

} // namespace

void PhysicsWorldImpl::Attach(ColliderState& state) {
    Collider& collider = *state.collider;
    state.seenStamp = collider.transform()->changeStamp();
    if (!collider.HasShape()) {
        if (state.owner != nullptr) {
            InsertById(state.owner->wheels, &state);
        }
        return;
    }
    if (!state.shape || state.shapeDirty) {
        BuildShape(state);
    }
    if (state.owner != nullptr && !state.trigger) {
        InsertById(state.owner->solids, &state);
        RemoveActor(state.owner->actor);
        state.owner->dirty = true;
        structureDirty_ = true;
        return;
    }
    auto actor = std::make_unique<Actor>();
    actor->kind = state.owner != nullptr ? ActorKind::Trigger : ActorKind::Static;
    actor->single = &state;
    actor->body = state.owner;
    actor->trigger = state.trigger;
    actor->object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *actor->object;
    object.setCollisionShape(state.shape.get());
    object.setUserPointer(actor.get());
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (state.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (state.owner != nullptr) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object.setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    object.setCollisionFlags(flags);
    state.own = std::move(actor);
    if (state.owner != nullptr) {
        state.local = ComputeLocal(state);
        InsertById(state.owner->triggers, &state);
        PlaceTriggers(*state.owner);
    } else {
        object.setWorldTransform(ColliderPose(collider));
    }
    AddActor(*state.own);
}

void PhysicsWorldImpl::BuildShape(ColliderState& state) {
    Collider& collider = *state.collider;
    StaticColliderShape desc;
    collider.DescribeShape(desc);
    Vector3 scale = Abs(collider.transform()->lossyScale());
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<MeshData> mesh;
    float volume = 1.0f;
    switch (desc.type) {
    case ColliderShapeType::Box: {
        Vector3 half = Abs(Vector3::Scale(desc.size, scale)) * 0.5f;
        half = Vector3::Max(half, Vector3(1e-4f, 1e-4f, 1e-4f));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        float smallest = std::min(half.x, std::min(half.y, half.z));
        box->setMargin(std::min(0.04f, 0.2f * smallest));
        volume = 8.0f * half.x * half.y * half.z;
        shape = std::move(box);
        break;
    }
    case ColliderShapeType::Sphere: {
        float r = std::fabs(desc.radius) * std::max(scale.x, std::max(scale.y, scale.z));
        r = std::max(r, 1e-4f);
        shape = std::make_unique<btSphereShape>(r);
        volume = 4.18879f * r * r * r;
        break;
    }
    case ColliderShapeType::Capsule: {
        int axis = std::clamp(desc.direction, 0, 2);
        float radial = axis == 0   ? std::max(scale.y, scale.z)
                       : axis == 1 ? std::max(scale.x, scale.z)
                                   : std::max(scale.x, scale.y);
        float axial = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
        float r = std::max(std::fabs(desc.radius) * radial, 1e-4f);
        float height = std::max(std::fabs(desc.height) * axial, 2.0f * r);
        float cylinder = height - 2.0f * r;
        if (axis == 0) {
            shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        } else if (axis == 1) {
            shape = std::make_unique<btCapsuleShape>(r, cylinder);
        } else {
            shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        }
        volume = 3.14159265f * r * r * cylinder + 4.18879f * r * r * r;
        break;
    }
    case ColliderShapeType::Mesh: {
        const std::vector<Vector3>* vertices = desc.vertices;
        const std::vector<int>* triangles = desc.triangles;
        bool usable = vertices != nullptr && triangles != nullptr && !vertices->empty() &&
                      triangles->size() >= 3;
        bool convex = desc.convex || state.owner != nullptr;
        if (!usable) {
            shape = std::make_unique<btEmptyShape>();
            volume = 1e-6f;
            break;
        }
        if (convex) {
            if (!desc.convex) {
                Log::Warning("MeshCollider on '" + collider.gameObject()->name() +
                             "' is on a Rigidbody: its convex hull is used");
            }
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vector3& v : *vertices) {
                hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
            }
            hull->recalcLocalAabb();
            hull->setMargin(0.01f);
            btVector3 min, max;
            hull->getAabb(btTransform::getIdentity(), min, max);
            btVector3 extent = max - min;
            volume = std::max(1e-6f, extent.x() * extent.y() * extent.z());
            shape = std::move(hull);
            break;
        }
        mesh = std::make_unique<MeshData>();
        mesh->vertices.reserve(vertices->size());
        for (const Vector3& v : *vertices) {
            mesh->vertices.push_back(ToBt(Vector3::Scale(v, scale)));
        }
        const int count = static_cast<int>(vertices->size());
        for (std::size_t i = 0; i + 2 < triangles->size(); i += 3) {
            int a = (*triangles)[i];
            int b = (*triangles)[i + 1];
            int c = (*triangles)[i + 2];
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
                continue;
            }
            // Cross(b - a, c - a) is the outward normal in the engine and Bullet's front side.
            mesh->indices.insert(mesh->indices.end(), {a, b, c});
        }
        if (mesh->indices.empty()) {
            shape = std::make_unique<btEmptyShape>();
            mesh.reset();
            volume = 1e-6f;
            break;
        }
        mesh->array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(),
            static_cast<int>(3 * sizeof(int)), count, &mesh->vertices[0][0],
            static_cast<int>(sizeof(btVector3)));
        shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
        volume = 1e-6f;
        break;
    }
    }
    shape->setUserPointer(&state);
    state.shape = std::move(shape);
    state.mesh = std::move(mesh);
    state.volume = std::max(volume, 1e-9f);
    state.builtScale = scale;
    state.shapeDirty = false;
}

void PhysicsWorldImpl::RebuildColliderShape(ColliderState& state) {
    if (!state.collider->HasShape()) {
        state.shapeDirty = false;
        return;
    }
    if (state.owner != nullptr && !state.trigger) {
        BodyState& body = *state.owner;
        RemoveActor(body.actor);
        body.rb()->setCollisionShape(body.empty.get());
        body.compound.reset();
        body.actor.single = nullptr;
        body.actor.compound = false;
        body.dirty = true;
        BuildShape(state);
        return;
    }
    if (state.own) {
        RemoveActor(*state.own);
        BuildShape(state);
        state.own->object->setCollisionShape(state.shape.get());
        if (state.owner != nullptr) {
            state.local = ComputeLocal(state);
            PlaceTriggers(*state.owner);
        } else {
            state.own->object->setWorldTransform(ColliderPose(*state.collider));
        }
        AddActor(*state.own);
        return;
    }
    BuildShape(state);
}

btTransform PhysicsWorldImpl::ObjectPose(const Transform& transform) {
    return ToBt(transform.position(), transform.rotation());
}

btTransform PhysicsWorldImpl::ColliderPose(const Collider& collider) {
    StaticColliderShape desc;
    collider.DescribeShape(desc);
    const Transform& t = *collider.transform();
    return ToBt(t.TransformPoint(desc.center), t.rotation());
}

btTransform PhysicsWorldImpl::ComputeLocal(const ColliderState& state) const {
    const Transform& ownerTransform = *state.owner->rigidbody->transform();
    return ObjectPose(ownerTransform).inverse() * ColliderPose(*state.collider);
}

void PhysicsWorldImpl::ComputeMass(BodyState& body) {
    Rigidbody& rb = *body.rigidbody;
    const float mass = rb.mass_;
    btTransform principal = btTransform::getIdentity();
    btVector3 inertia(1, 1, 1);
    if (body.solids.size() == 1) {
        principal = body.solids.front()->local;
        body.solids.front()->shape->calculateLocalInertia(mass, inertia);
    } else if (!body.solids.empty()) {
        btCompoundShape measure(false, static_cast<int>(body.solids.size()));
        std::vector<btScalar> masses;
        float totalVolume = 0.0f;
        for (ColliderState* solid : body.solids) {
            totalVolume += solid->volume;
        }
        for (ColliderState* solid : body.solids) {
            measure.addChildShape(solid->local, solid->shape.get());
            masses.push_back(mass * solid->volume / totalVolume);
        }
        measure.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    }
    if (rb.customCenterOfMass_) {
        principal.setOrigin(ToBt(rb.centerOfMass_));
    }
    if (rb.customInertiaRotation_) {
        principal.setRotation(ToBt(rb.inertiaTensorRotation_));
    }
    if (rb.customInertia_) {
        inertia = ToBt(rb.inertiaTensor_);
    }
    inertia.setMax(btVector3(1e-7f, 1e-7f, 1e-7f));
    body.comFrame = principal;
    body.comInverse = principal.inverse();
    body.inertia = inertia;
}

void PhysicsWorldImpl::ApplyBodySettings(BodyState& body) {
    Rigidbody& rb = *body.rigidbody;
    btRigidBody& object = *body.rb();
    int flags = object.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (rb.isKinematic_) {
        object.setMassProps(0, btVector3(0, 0, 0));
        flags =
            (flags | btCollisionObject::CF_KINEMATIC_OBJECT) & ~btCollisionObject::CF_STATIC_OBJECT;
        object.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        object.setMassProps(rb.mass_, body.inertia);
        flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (object.getActivationState() == DISABLE_DEACTIVATION) {
            object.forceActivationState(ACTIVE_TAG);
        }
    }
    object.setCollisionFlags(flags);
    object.setFlags(object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    object.setGravity(btVector3(0, 0, 0));
    object.setDamping(0, 0);
    auto free = [&](RigidbodyConstraints axis) {
        return HasAny(rb.constraints_, axis) ? 0.0f : 1.0f;
    };
    object.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                     free(RigidbodyConstraints::FreezePositionY),
                                     free(RigidbodyConstraints::FreezePositionZ)));
    object.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                      free(RigidbodyConstraints::FreezeRotationY),
                                      free(RigidbodyConstraints::FreezeRotationZ)));
    float sleepSpeed = std::sqrt(2.0f * std::max(0.0f, rb.sleepThreshold_));
    object.setSleepingThresholds(sleepSpeed, sleepSpeed);
    if (rb.detection_ != CollisionDetectionMode::Discrete && !body.solids.empty()) {
        btVector3 min, max;
        object.getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
        btVector3 extent = max - min;
        float smallest = std::min(extent.x(), std::min(extent.y(), extent.z()));
        object.setCcdMotionThreshold(0.5f * smallest);
        object.setCcdSweptSphereRadius(0.4f * smallest);
    } else {
        object.setCcdMotionThreshold(0);
        object.setCcdSweptSphereRadius(0);
    }
    object.updateInertiaTensor();
}

void PhysicsWorldImpl::RebuildBody(BodyState& body) {
    RemoveActor(body.actor);
    btRigidBody& object = *body.rb();
    for (ColliderState* solid : body.solids) {
        solid->local = ComputeLocal(*solid);
    }
    ComputeMass(body);
    btCollisionShape* shape = body.empty.get();
    body.actor.single = nullptr;
    body.actor.compound = false;
    std::unique_ptr<btCompoundShape> compound;
    if (body.solids.size() == 1 && IsIdentity(body.comInverse * body.solids.front()->local)) {
        shape = body.solids.front()->shape.get();
        body.actor.single = body.solids.front();
        body.solids.front()->childIndex = -1;
    } else if (!body.solids.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids.size()));
        for (std::size_t i = 0; i < body.solids.size(); ++i) {
            compound->addChildShape(body.comInverse * body.solids[i]->local,
                                    body.solids[i]->shape.get());
            body.solids[i]->childIndex = static_cast<int>(i);
        }
        shape = compound.get();
        body.actor.compound = true;
    }
    object.setCollisionShape(shape);
    body.compound = std::move(compound);
    ApplyBodySettings(body);
    Rigidbody& rb = *body.rigidbody;
    if (!body.built) {
        object.setLinearVelocity(ToBt(rb.velocity_));
        object.setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    Transform& t = *rb.transform();
    btTransform pose = ObjectPose(t) * body.comFrame;
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    object.updateInertiaTensor();
    body.seenStamp = t.changeStamp();
    body.depth = Depth(&t);
    body.dirty = false;
    body.built = true;
    AddActor(body.actor);
    for (ColliderState* trigger : body.triggers) {
        trigger->local = ComputeLocal(*trigger);
    }
    PlaceTriggers(body);
    // Joint frames hang on the centre of mass, which may have moved.
    for (auto& joint : joints_) {
        if (joint->built && (joint->build.a == &body || joint->build.b == &body)) {
            joint->dirty = true;
            structureDirty_ = true;
        }
    }
    orderDirty_ = true;
}

void PhysicsWorldImpl::PlaceTriggers(BodyState& body) {
    if (body.triggers.empty() || !body.built) {
        return;
    }
    btTransform frame = body.rb()->getWorldTransform() * body.comInverse;
    for (ColliderState* trigger : body.triggers) {
        if (trigger->own) {
            trigger->own->object->setWorldTransform(frame * trigger->local);
        }
    }
}

void PhysicsWorldImpl::UpdateLayerBits(Actor& actor) {
    std::uint32_t bits = 0;
    if (actor.kind == ActorKind::Body) {
        for (ColliderState* solid : actor.body->solids) {
            bits |= 1u << (solid->layer & 31);
        }
    } else if (actor.single != nullptr) {
        bits = 1u << (actor.single->layer & 31);
    }
    actor.layerBits = bits;
}

void PhysicsWorldImpl::AddActor(Actor& actor) {
    if (actor.inWorld) {
        return;
    }
    UpdateLayerBits(actor);
    if (actor.kind == ActorKind::Body) {
        dynamics_->addRigidBody(static_cast<btRigidBody*>(actor.object.get()), 1, -1);
    } else {
        dynamics_->addCollisionObject(actor.object.get(), 1, -1);
    }
    actor.inWorld = true;
}

void PhysicsWorldImpl::RemoveActor(Actor& actor) {
    if (!actor.inWorld) {
        return;
    }
    if (actor.kind == ActorKind::Body) {
        dynamics_->removeRigidBody(static_cast<btRigidBody*>(actor.object.get()));
    } else {
        dynamics_->removeCollisionObject(actor.object.get());
    }
    actor.inWorld = false;
}

void PhysicsWorldImpl::RefreshActor(Actor& actor) {
    if (actor.inWorld) {
        RemoveActor(actor);
        AddActor(actor);
    }
}

Actor* PhysicsWorldImpl::ActorOf(ColliderState& state) {
    if (state.own) {
        return state.own.get();
    }
    if (state.owner != nullptr && !state.trigger && state.collider->HasShape()) {
        return &state.owner->actor;
    }
    return nullptr;
}

// ---------------------------------------------------------------- filtering

bool PhysicsWorldImpl::OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                              btBroadphaseProxy* proxy1) const {
    auto* object0 = static_cast<btCollisionObject*>(proxy0->m_clientObject);
    auto* object1 = static_cast<btCollisionObject*>(proxy1->m_clientObject);
    auto* actor0 = static_cast<const Actor*>(object0->getUserPointer());
    auto* actor1 = static_cast<const Actor*>(object1->getUserPointer());
    if (actor0 == nullptr || actor1 == nullptr) {
        return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
               (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
    }
    return world_.ActorsMayTouch(*actor0, *actor1);
}

bool PhysicsWorldImpl::ActorsMayTouch(const Actor& a, const Actor& b) const {
    if (a.body != nullptr && a.body == b.body) {
        return false;
    }
    if ((a.body != nullptr && !a.body->rigidbody->detectCollisions_) ||
        (b.body != nullptr && !b.body->rigidbody->detectCollisions_)) {
        return false;
    }
    if (a.trigger || b.trigger) {
        if (a.body == nullptr && b.body == nullptr) {
            return false;
        }
    } else {
        bool dynamicA = a.kind == ActorKind::Body && !a.body->rigidbody->isKinematic_;
        bool dynamicB = b.kind == ActorKind::Body && !b.body->rigidbody->isKinematic_;
        if (!dynamicA && !dynamicB) {
            return false;
        }
    }
    if (!a.compound && !b.compound) {
        if (a.single == nullptr || b.single == nullptr) {
            return false;
        }
        return CollidersMayTouch(*a.single, *b.single);
    }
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
    a &= 31;
    b &= 31;
    if (collide) {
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
    for (auto& state : colliders_) {
        if (state->own && (state->own->layerBits & touched) != 0) {
            RefreshActor(*state->own);
        }
    }
}

void PhysicsWorldImpl::SetIgnoreCollision(Collider& a, Collider& b, bool ignore) {
    std::uint64_t key = PairKey(static_cast<std::uint32_t>(a.GetInstanceID()),
                                static_cast<std::uint32_t>(b.GetInstanceID()));
    if (ignore) {
        ignoredPairs_.insert(key);
    } else {
        ignoredPairs_.erase(key);
    }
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
    for (const btCollisionObjectWrapper* w = wrapper; w != nullptr; w = w->m_parent) {
        if (auto* state = static_cast<ColliderState*>(w->getCollisionShape()->getUserPointer())) {
            return state;
        }
    }
    if (wrapper == nullptr) {
        return nullptr;
    }
    auto* actor = static_cast<const Actor*>(wrapper->getCollisionObject()->getUserPointer());
    return actor != nullptr && !actor->compound ? actor->single : nullptr;
}

ColliderState* PhysicsWorldImpl::StateOf(const Actor& actor, int childIndex) {
    if (!actor.compound) {
        return actor.single;
    }
    const auto& solids = actor.body->solids;
    if (childIndex < 0 || childIndex >= static_cast<int>(solids.size())) {
        return nullptr;
    }
    return solids[static_cast<std::size_t>(childIndex)];
}

// ---------------------------------------------------------------- joints

btGeneric6DofSpring2Constraint& JointBuild::MakeSixDof() {
    auto constraint =
        std::make_unique<btGeneric6DofSpring2Constraint>(*bodyA, *bodyB, frameA, frameB, RO_XYZ);
    for (int axis = 0; axis < 6; ++axis) {
        constraint->setLimit(axis, 0, 0);
    }
    btGeneric6DofSpring2Constraint& ref = *constraint;
    this->constraint = std::move(constraint);
    return ref;
}

namespace {

// A rotation whose x axis is axis and whose y axis is as close to secondary as it can be.
btMatrix3x3 JointBasis(const Vector3& axis, const Vector3& secondary) {
    Vector3 x = axis.normalized();
    if (x.sqrMagnitude() < 0.5f) {
        x = Vector3::right;
    }
    Vector3 y = secondary - x * Vector3::Dot(secondary, x);
    if (y.sqrMagnitude() < 1e-8f) {
        Vector3 any = std::fabs(x.y) < 0.9f ? Vector3::up : Vector3::forward;
        y = any - x * Vector3::Dot(any, x);
    }
    y.Normalize();
    Vector3 z = Vector3::Cross(x, y);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

} // namespace

void PhysicsWorldImpl::BuildJoint(JointState& state) {
    UnbuildJoint(state);
    state.dirty = false;
    Joint& joint = *state.joint;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    if (own == nullptr || own->state_ == nullptr || !own->state_->built) {
        return;
    }
    Rigidbody* other = joint.connectedBody_.get();
    if (other == nullptr && joint.hadConnectedBody_) {
        return; // its connected body is gone: inert until another is connected
    }
    if (other == own) {
        Log::Error("A joint can't connect a body to itself ('" + joint.gameObject()->name() + "')");
        return;
    }
    if (other != nullptr && (other->state_ == nullptr || !other->state_->built)) {
        return; // waits for the connected body
    }
    if (!state.framesKnown) {
        Transform& t = *own->transform();
        Vector3 anchorWorld = t.TransformPoint(joint.anchor_);
        btMatrix3x3 basis = JointBasis(t.TransformDirection(joint.axis_),
                                       t.TransformDirection(joint.SecondaryAxis()));
        btTransform world(basis, ToBt(anchorWorld));
        state.localA = ObjectPose(t).inverse() * world;
        if (other != nullptr) {
            Transform& ot = *other->transform();
            if (joint.autoConfigure_) {
                joint.connectedAnchor_ = ot.InverseTransformPoint(anchorWorld);
            }
            btTransform connected(basis, ToBt(ot.TransformPoint(joint.connectedAnchor_)));
            state.localB = ObjectPose(ot).inverse() * connected;
        } else {
            if (joint.autoConfigure_) {
                joint.connectedAnchor_ = anchorWorld;
            }
            state.localB = btTransform(basis, ToBt(joint.connectedAnchor_));
        }
        state.framesKnown = true;
    }
    JointBuild& build = state.build;
    build.a = own->state_;
    build.b = other != nullptr ? other->state_ : nullptr;
    build.bodyA = build.a->rb();
    build.bodyB = build.b != nullptr ? build.b->rb() : &btTypedConstraint::getFixedBody();
    build.frameA = build.a->comInverse * state.localA;
    build.frameB = build.b != nullptr ? build.b->comInverse * state.localB : state.localB;
    build.step = world_.time().fixedDeltaTime;
    build.pushForce = 0.0f;
    joint.Build(build);
    if (build.constraint) {
        float limit = std::min(joint.breakForce_, joint.breakTorque_);
        if (std::isfinite(limit) && limit < 1e29f) {
            build.constraint->setBreakingImpulseThreshold(limit * build.step);
        }
        build.constraint->enableFeedback(true);
        build.constraint->setJointFeedback(&build.feedback);
        dynamics_->addConstraint(build.constraint.get(), !joint.enableCollision_);
        state.inWorld = true;
        build.bodyA->activate(true);
        build.bodyB->activate(true);
    }
    state.built = true;
}

void PhysicsWorldImpl::UnbuildJoint(JointState& state) {
    if (state.inWorld && state.build.constraint) {
        dynamics_->removeConstraint(state.build.constraint.get());
    }
    state.inWorld = false;
    state.build.constraint.reset();
    state.build.a = nullptr;
    state.build.b = nullptr;
    state.built = false;
}

void PhysicsWorldImpl::DropJointsOf(BodyState& body) {
    for (auto& joint : joints_) {
        if (joint->built && (joint->build.a == &body || joint->build.b == &body)) {
            UnbuildJoint(*joint);
            joint->dirty = true;
        }
    }
}

void PhysicsWorldImpl::CheckJoints() {
    std::vector<Ptr<Joint>> broken;
    for (auto& state : joints_) {
        if (!state->built) {
            continue;
        }
        Joint& joint = *state->joint;
        JointBuild& build = state->build;
        bool snapped = false;
        if (build.constraint) {
            // Bullet disables a constraint whose rows pass the breaking impulse.
            const btJointFeedback& feedback = build.feedback;
            joint.currentForce_ = FromBt(feedback.m_appliedForceBodyA);
            joint.currentTorque_ = FromBt(feedback.m_appliedTorqueBodyA);
            snapped = !build.constraint->isEnabled();
        } else {
            snapped = build.pushForce > joint.breakForce_;
        }
        if (snapped) {
            UnbuildJoint(*state);
            state->broken = true;
            joint.currentForce_ = Vector3::zero;
            joint.currentTorque_ = Vector3::zero;
            broken.emplace_back(&joint);
        }
    }
    for (auto& handle : broken) {
        if (Joint* joint = handle.get()) {
            float force = joint->breakForce_;
            joint->gameObject()->SendMessage("OnJointBreak", std::any(force),
                                             SendMessageOptions::DontRequireReceiver);
            if (handle) {
                Object::Destroy(joint);
            }
        }
    }
}

// ---------------------------------------------------------------- stepping

void PhysicsWorldImpl::SyncTransforms() {
    Flush();
    SyncBodies();
    SyncColliders();
    Flush();
    for (auto& body : bodies_) {
        PlaceTriggers(*body);
    }
}

void PhysicsWorldImpl::SyncBodies() {
    for (auto& body : bodies_) {
        if (!body->built) {
            continue;
        }
        Transform& t = *body->rigidbody->transform();
        if (t.changeStamp() != body->seenStamp) {
            Teleport(*body);
        }
        int depth = Depth(&t);
        if (depth != body->depth) {
            body->depth = depth;
            orderDirty_ = true;
        }
    }
}

void PhysicsWorldImpl::SyncColliders() {
    for (auto& owned : colliders_) {
        ColliderState& state = *owned;
        Collider& collider = *state.collider;
        if (!collider.HasShape() || state.ownerDirty) {
            continue;
        }
        int layer = collider.gameObject()->layer();
        if (layer != state.layer) {
            state.layer = layer;
            if (Actor* actor = ActorOf(state)) {
                RefreshActor(*actor);
            }
        }
        Transform& t = *collider.transform();
        if (t.changeStamp() == state.seenStamp) {
            continue;
        }
        state.seenStamp = t.changeStamp();
        if (FindOwner(collider) != state.owner) {
            state.ownerDirty = true;
            structureDirty_ = true;
            continue;
        }
        Vector3 scale = Abs(t.lossyScale());
        if (!Near(scale, state.builtScale)) {
            state.shapeDirty = true;
            structureDirty_ = true;
            continue;
        }
        if (state.owner == nullptr) {
            if (state.own) {
                state.own->object->setWorldTransform(ColliderPose(collider));
                dynamics_->updateSingleAabb(state.own->object.get());
            }
            continue;
        }
        btTransform local = ComputeLocal(state);
        if (Near(local, state.local)) {
            continue;
        }
        state.local = local;
        if (state.trigger) {
            continue;
        }
        BodyState& body = *state.owner;
        if (body.actor.compound && state.childIndex >= 0 && body.compound) {
            body.compound->updateChildTransform(state.childIndex, body.comInverse * local, true);
            if (body.actor.inWorld) {
                dynamics_->updateSingleAabb(body.rb());
            }
        } else {
            body.dirty = true;
            structureDirty_ = true;
        }
    }
}

void PhysicsWorldImpl::IntegrateBodies(float step) {
    const Vector3 g = gravity;
    for (auto& owned : bodies_) {
        BodyState& body = *owned;
        if (!body.built) {
            continue;
        }
        Rigidbody& rb = *body.rigidbody;
        btRigidBody& object = *body.rb();
        if (rb.hasMovePosition_ || rb.hasMoveRotation_) {
            btTransform pose = object.getWorldTransform() * body.comInverse;
            if (rb.hasMovePosition_) {
                pose.setOrigin(ToBt(rb.movePosition_));
            }
            if (rb.hasMoveRotation_) {
                pose.setRotation(ToBt(rb.moveRotation_.normalized()));
            }
            btTransform target = pose * body.comFrame;
            object.setWorldTransform(target);
            if (!rb.isKinematic_) {
                object.setInterpolationWorldTransform(target);
                object.activate(true);
            }
            object.updateInertiaTensor();
            body.moveTeleport = true;
            rb.hasMovePosition_ = false;
            rb.hasMoveRotation_ = false;
        }
        Rigidbody::Pending& pending = rb.pending_;
        if (rb.isKinematic_) {
            pending = {};
            body.wasActive = true;
            continue;
        }
        if (pending.any) {
            object.activate(true);
        }
        body.wasActive = object.isActive();
        if (!body.wasActive) {
            pending = {};
            body.contactVelocity = Vector3::zero;
            continue;
        }
        Vector3 v = FromBt(object.getLinearVelocity());
        Vector3 w = FromBt(object.getAngularVelocity());
        if (pending.any) {
            v += (pending.force / rb.mass_ + pending.acceleration) * step + pending.velocityChange;
            btVector3 turn = object.getInvInertiaTensorWorld() *
                             ToBt(pending.torque * step + pending.angularImpulse);
            w += FromBt(turn) + pending.angularAcceleration * step + pending.angularVelocityChange;
            pending = {};
        }
        if (rb.useGravity_) {
            v += g * step;
        }
        v *= 1.0f / (1.0f + rb.drag_ * step);
        w *= 1.0f / (1.0f + rb.angularDrag_ * step);
        const btVector3& linear = object.getLinearFactor();
        const btVector3& angular = object.getAngularFactor();
        v = Vector3::Scale(v, FromBt(linear));
        w = Vector3::Scale(w, FromBt(angular));
        float maxSpin = rb.maxAngularVelocity_;
        if (w.sqrMagnitude() > maxSpin * maxSpin) {
            w = w.normalized() * maxSpin;
        }
        object.setLinearVelocity(ToBt(v));
        object.setAngularVelocity(ToBt(w));
        body.contactVelocity = v;
    }
}

void PhysicsWorldImpl::SortWriteOrder() {
    writeOrder_.clear();
    for (auto& body : bodies_) {
        writeOrder_.push_back(body.get());
    }
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const BodyState* a, const BodyState* b) { return a->depth < b->depth; });
    orderDirty_ = false;
}

void PhysicsWorldImpl::WriteBack() {
    if (orderDirty_) {
        SortWriteOrder();
    }
    for (BodyState* body : writeOrder_) {
        if (!body->built) {
            continue;
        }
        btRigidBody& object = *body->rb();
        bool kinematic = body->rigidbody->isKinematic_;
        bool moved = kinematic ? body->moveTeleport
                               : (body->wasActive || object.isActive() || body->moveTeleport);
        if (kinematic) {
            body->contactVelocity = FromBt(object.getLinearVelocity());
        }
        body->moveTeleport = false;
        if (!moved) {
            continue;
        }
        btTransform pose = object.getWorldTransform() * body->comInverse;
        Transform& t = *body->rigidbody->transform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        body->seenStamp = t.changeStamp();
        for (auto* list : {&body->solids, &body->triggers, &body->wheels}) {
            for (ColliderState* state : *list) {
                state->seenStamp = state->collider->transform()->changeStamp();
            }
        }
    }
}

void PhysicsWorldImpl::Step(float step) {
    if (!(step > 0.0f) || !std::isfinite(step)) {
        return;
    }
    if (stepping_ || dispatchDepth_ > 0) {
        Log::Error("Physics can't be simulated from inside a physics step or its callbacks");
        return;
    }
    active_ = this;
    stepping_ = true;
    btContactSolverInfo& info = dynamics_->getSolverInfo();
    info.m_numIterations = std::max(1, solverIterations);
    info.m_restitutionVelocityThreshold = bounceThreshold;
    SyncTransforms();
    for (auto& joint : joints_) {
        if (joint->built) {
            joint->build.step = step;
            joint->joint->BeforeStep(joint->build, step);
        }
    }
    for (auto& body : bodies_) {
        if (body->built && !body->wheels.empty() && !body->rigidbody->isKinematic_) {
            int count = static_cast<int>(body->wheels.size());
            for (ColliderState* wheel : body->wheels) {
                static_cast<WheelCollider*>(wheel->collider)
                    ->Simulate(*this, *body->rigidbody, count, step);
            }
        }
    }
    IntegrateBodies(step);
    dynamics_->stepSimulation(step, 0, step);
    WriteBack();
    for (auto& body : bodies_) {
        PlaceTriggers(*body);
    }
    CheckJoints();
    GatherContacts();
    stepping_ = false;
    DeliverEvents();
    if (dispatchDepth_ == 0) {
        graveyard_.clear();
    }
}

} // namespace engine::detail
