// Building: colliders resolved to their bodies, Bullet shapes, compounds, masses and the
// collision objects that stand for them.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

// Counts the ancestors: a root gives 0, its child 1, a grandchild 2. t must not be null, since its
// parent is read before any test.
int Depth(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->parent(); p != nullptr; p = p->parent()) {
        ++depth;
    }
    return depth;
}

// Climbs from the collider's own object to the root, so the nearest Rigidbody wins. One whose
// state_ is null is passed over and the search goes on above it. A null result makes the collider
// static or, without a shape, leaves it unattached.
BodyState* PhysicsWorldImpl::FindOwner(const Collider& collider) const {
    for (Transform* t = collider.transform(); t != nullptr; t = t->parent()) {
        for (const auto& component : t->gameObject()->components()) {
            if (auto* body = detail::CastComponent<Rigidbody>(component.get())) {
                if (body->state_ != nullptr) {
                    return body->state_;
                }
            }
        }
    }
    return nullptr;
}

// Carries out deferred changes in order of dependence: owners, shapes, bodies, joints. A body
// needs its final list of solids and their shapes, and a joint needs the centre of mass that the
// body's rebuild sets.
void PhysicsWorldImpl::Flush() {
    if (!structureDirty_) {
        return;
    }
    // Cleared before the work because Detach, Attach and RebuildBody may raise it again. Clearing
    // it at the end would lose those requests; one left standing costs another pass over the
    // lists.
    structureDirty_ = false;
    CompactColliders();
    // Only the queued colliders, in registration order as a walk over all of them would
    // meet them; any queued while this runs are taken in too.
    std::sort(dirtyColliders_.begin(), dirtyColliders_.end(),
              [](const ColliderState* a, const ColliderState* b) { return a->id < b->id; });
    // Indexed, with the size read again each turn, because a push into the vector during Resolve
    // could invalidate iterators.
    for (std::size_t i = 0; i < dirtyColliders_.size(); ++i) {
        if (dirtyColliders_[i]->ownerDirty) {
            Resolve(*dirtyColliders_[i]);
        }
    }
    // Attach has already rebuilt the dirty shapes of colliders resolved above and cleared their
    // flags, so those are not built twice.
    for (std::size_t i = 0; i < dirtyColliders_.size(); ++i) {
        if (dirtyColliders_[i]->shapeDirty) {
            RebuildColliderShape(*dirtyColliders_[i]);
        }
    }
    for (ColliderState* state : dirtyColliders_) {
        state->queued = false;
    }
    dirtyColliders_.clear();
    // Runs once the colliders are settled, so a body with several changed solids is rebuilt once
    // and not once per solid.
    for (auto& body : bodies_) {
        if (body->dirty) {
            RebuildBody(*body);
        }
    }
    // Last, because RebuildBody marks the built joints of a rebuilt body dirty and they are then
    // renewed in this same pass. A broken joint stays broken even when dirty.
    for (auto& joint : joints_) {
        if ((!joint->built || joint->dirty) && !joint->broken) {
            BuildJoint(*joint);
        }
    }
}

// Detach works on the old owner and so must come before FindOwner replaces it. Trigger flag and
// layer are read before Attach, which chooses the actor's kind and flags by them.
void PhysicsWorldImpl::Resolve(ColliderState& state) {
    state.ownerDirty = false;
    Detach(state);
    state.owner = FindOwner(*state.collider);
    state.trigger = state.collider->isTrigger();
    state.layer = state.collider->gameObject()->layer();
    state.queryLayer = state.layer;
    Attach(state);
}

// Undoes Attach whichever form it took. The owner's three lists are searched without regard to the
// trigger flag, and erasing an absent entry does nothing.
void PhysicsWorldImpl::Detach(ColliderState& state) {
    if (state.own) {
        // The actor leaves the Bullet world before it is recycled; otherwise the world would keep
        // a pointer to an object no longer in use.
        RemoveActor(*state.own);
        Recycle(std::move(state.own));
    }
    if (BodyState* body = state.owner) {
        std::erase(body->triggers, &state);
        std::erase(body->wheels, &state);
        if (std::find(body->solids.begin(), body->solids.end(), &state) != body->solids.end()) {
            std::erase(body->solids, &state);
            // The compound still points at this shape: take the body out until it is rebuilt.
            RemoveActor(body->actor);
            // The empty shape goes in before the compound is freed, so the rigid body never points
            // at a deleted shape.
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

// Keeps the list sorted by id: 7 put into 2, 5, 9 gives 2, 5, 7, 9. Compound child indices and the
// order of the mass sums then do not depend on the order of attaching.
void InsertById(std::vector<ColliderState*>& list, ColliderState* state) {
    auto it = std::lower_bound(
        list.begin(), list.end(), state,
        [](const ColliderState* a, const ColliderState* b) { return a->id < b->id; });
    list.insert(it, state);
}

// Indexed by body axis. AlignWithFrozenAxes and ApplyBodySettings share it so that both mean the
// same axis by the same index.
constexpr RigidbodyConstraints kRotationAxes[3] = {RigidbodyConstraints::FreezeRotationX,
                                                   RigidbodyConstraints::FreezeRotationY,
                                                   RigidbodyConstraints::FreezeRotationZ};

// With some rotation axes frozen, the principal frame takes those body axes as its own and
// diagonalises the inertia of the free axes alone (the coupling to the frozen ones carries no
// motion). Zeroing the frozen axes' inverse inertia then holds them whatever the body's
// heading, and the free axes turn through the inertia they have with the others held.
void AlignWithFrozenAxes(RigidbodyConstraints constraints, btTransform& principal,
                         btVector3& inertia) {
    int frozenCount = 0;
    int frozen = -1;
    for (int i = 0; i < 3; ++i) {
        if (HasAny(constraints, kRotationAxes[i])) {
            ++frozenCount;
            frozen = i;
        }
    }
    // With nothing frozen the given principal frame stands. With all three frozen, the zero
    // angular factor in ApplyBodySettings stops rotation, so the frame need not be aligned.
    if (frozenCount == 0 || frozenCount == 3) {
        return;
    }
    const btMatrix3x3& r = principal.getBasis();
    const btMatrix3x3 tensor = r.scaled(inertia) * r.transpose(); // in the body frame
    // With two axes frozen this is already the answer: the body's own axes, with the tensor's
    // diagonal as the inertia.
    btMatrix3x3 basis = btMatrix3x3::getIdentity();
    btVector3 values(tensor[0][0], tensor[1][1], tensor[2][2]);
    if (frozenCount == 1) {
        // The free plane (a, b) keeps a right-handed frame with the frozen axis k.
        const int k = frozen;
        // Cyclic order: frozen axis 1 gives a = 2 and b = 0.
        const int a = (k + 1) % 3;
        const int b = (k + 2) % 3;
        const btScalar aa = tensor[a][a];
        const btScalar bb = tensor[b][b];
        const btScalar ab = tensor[a][b];
        // The angle that cancels the coupling ab. For aa = 3, bb = 1, ab = 1 it is half of
        // atan2(2, 2), 22.5 degrees, and the two values become about 3.414 and 0.586, still
        // summing to 4. Equal aa and bb cause no division by zero.
        const btScalar angle = 0.5f * std::atan2(2.0f * ab, aa - bb);
        const btScalar c = std::cos(angle);
        const btScalar s = std::sin(angle);
        btVector3 u(0, 0, 0);
        btVector3 v(0, 0, 0);
        u[a] = c;
        u[b] = s;
        v[a] = -s;
        v[b] = c;
        // The turned axes are written as columns; column k stays that of the identity, which is
        // the frozen body axis.
        for (int row = 0; row < 3; ++row) {
            basis[row][a] = u[row];
            basis[row][b] = v[row];
        }
        values[a] = aa * c * c + 2.0f * ab * c * s + bb * s * s;
        values[b] = aa * s * s - 2.0f * ab * c * s + bb * c * c;
    }
    // r refers to this very basis, so it may be overwritten only after the tensor is taken. The
    // origin, the centre of mass, is left as it was.
    principal.setBasis(basis);
    inertia = values;
}

} // namespace

// Puts a detached collider in one of three places: without a shape, in its owner's wheels; as a
// solid, in its owner's solids, for RebuildBody to assemble; otherwise in an actor of its own,
// static or following the body as a trigger. Owner, trigger and layer must be set beforehand.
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
        // The body stays out of the world until RebuildBody adds it again, so no step runs with
        // the old shape and mass.
        RemoveActor(state.owner->actor);
        state.owner->dirty = true;
        structureDirty_ = true;
        return;
    }
    std::unique_ptr<Actor> actor = NewActor();
    actor->kind = state.owner != nullptr ? ActorKind::Trigger : ActorKind::Static;
    actor->single = &state;
    actor->body = state.owner;
    actor->trigger = state.trigger;
    btCollisionObject& object = *actor->object;
    object.setCollisionShape(state.shape.get());
    // Leads from the Bullet object back to its actor, as the shape's user pointer leads to the
    // collider state.
    object.setUserPointer(actor.get());
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (state.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (state.owner != nullptr) {
        // The engine moves this object, not the solver, hence kinematic. Without deactivation it
        // stays active, and Bullet keeps refreshing its box as it moves.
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
        // Gets PlaceTriggers past its early return for an unmoved body. If the body is not built
        // yet, placing is left to RebuildBody.
        state.owner->triggersMoved = true;
        PlaceTriggers(*state.owner);
    } else {
        object.setWorldTransform(ColliderPose(collider));
    }
    AddActor(*state.own);
}

// Bakes the scale into the dimensions, while the collider's centre is left to ColliderPose. The
// old shape is freed here, so objects using it must be out of the world first. The volume serves
// as the weight by which ComputeMass shares out the mass.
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
        // Size (2, 1, 4) with scale (1, 2, 1) gives half extents (1, 1, 2) and volume 16. The
        // lower bound on the next line keeps a flat box from having no thickness.
        Vector3 half = Abs(Vector3::Scale(desc.size, scale)) * 0.5f;
        half = Vector3::Max(half, Vector3(1e-4f, 1e-4f, 1e-4f));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        float smallest = std::min(half.x, std::min(half.y, half.z));
        // A thin box gets a thinner margin: a smallest half extent of 0.1 gives 0.02, while 1
        // gives the full 0.04.
        box->setMargin(std::min(0.04f, 0.2f * smallest));
        volume = 8.0f * half.x * half.y * half.z;
        shape = std::move(box);
        break;
    }
    case ColliderShapeType::Sphere: {
        // The largest scale wins, since the shape must stay round: radius 0.5 under scale (1, 3,
        // 2) becomes 1.5.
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
        // Bullet wants the distance between the end spheres' centres, not the full height. Height
        // 2 and radius 0.5 give 1; a height below the diameter was raised to it above and gives 0,
        // a sphere.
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
        // Bullet's triangle mesh shape is meant for objects that do not move, so under a body the
        // mesh is replaced by its hull.
        bool convex = desc.convex || state.owner != nullptr;
        // An empty shape instead of none lets later code use state.shape without a null test, and
        // the tiny volume gives it almost no share of the mass.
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
                // false puts off the bounds update, which recalcLocalAabb then does once for all
                // points.
                hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
            }
            hull->recalcLocalAabb();
            hull->setMargin(0.01f);
            btVector3 min, max;
            hull->getAabb(btTransform::getIdentity(), min, max);
            btVector3 extent = max - min;
            // The volume of the hull's bounding box, an approximation used to weigh this solid
            // against the others.
            volume = std::max(1e-6f, extent.x() * extent.y() * extent.z());
            shape = std::move(hull);
            break;
        }
        // Bullet's mesh shape reads these arrays in place and does not copy them, so they must
        // live as long as the shape and must not grow once their addresses are handed over.
        mesh = std::make_unique<MeshData>();
        mesh->vertices.reserve(vertices->size());
        for (const Vector3& v : *vertices) {
            mesh->vertices.push_back(ToBt(Vector3::Scale(v, scale)));
        }
        const int count = static_cast<int>(vertices->size());
        // An incomplete last triangle is dropped: 8 indices give 2 triangles. Triangles with an
        // index outside the vertices are skipped, so Bullet never reads past the array.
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
    // The shape is replaced before the mesh, so the old shape is destroyed while the arrays it
    // points at still exist.
    state.shape = std::move(shape);
    state.mesh = std::move(mesh);
    // Keeps the total volume that ComputeMass divides by above zero, even for a box at its
    // smallest size, whose volume is 8e-12.
    state.volume = std::max(volume, 1e-9f);
    state.builtScale = scale;
    state.shapeDirty = false;
}

// Renews the shape of a collider whose owner stays the same. A solid takes its body apart and
// leaves it dirty for the body pass of Flush; an actor of its own is updated on the spot.
void PhysicsWorldImpl::RebuildColliderShape(ColliderState& state) {
    if (!state.collider->HasShape()) {
        state.shapeDirty = false;
        return;
    }
    if (state.owner != nullptr && !state.trigger) {
        BodyState& body = *state.owner;
        RemoveActor(body.actor);
        // The body and its compound let go of the old shape before BuildShape frees it.
        body.rb()->setCollisionShape(body.empty.get());
        body.compound.reset();
        body.actor.single = nullptr;
        body.actor.compound = false;
        body.dirty = true;
        BuildShape(state);
        return;
    }
    if (state.own) {
        // Out of the world during the exchange, since BuildShape frees the shape the object still
        // points at. Adding it again gives it a box that fits the new one.
        RemoveActor(*state.own);
        BuildShape(state);
        state.own->object->setCollisionShape(state.shape.get());
        if (state.owner != nullptr) {
            state.local = ComputeLocal(state);
            state.owner->triggersMoved = true;
            PlaceTriggers(*state.owner);
        } else {
            state.own->object->setWorldTransform(ColliderPose(*state.collider));
        }
        AddActor(*state.own);
        return;
    }
    BuildShape(state);
}

// Position and rotation alone: scale is already in the shapes.
btTransform PhysicsWorldImpl::ObjectPose(const Transform& transform) {
    return ToBt(transform.position(), transform.rotation());
}

// The centre passes through the whole transform, scale included. Centre (1, 0, 0) on an unrotated
// object at x = 5 with scale 2 and no parent lands at x = 7.
btTransform PhysicsWorldImpl::ColliderPose(const Collider& collider) {
    StaticColliderShape desc;
    collider.DescribeShape(desc);
    const Transform& t = *collider.transform();
    return ToBt(t.TransformPoint(desc.center), t.rotation());
}

// Relative to the Rigidbody's transform, not to its centre of mass; users apply comInverse on top.
// The owner must not be null.
btTransform PhysicsWorldImpl::ComputeLocal(const ColliderState& state) const {
    const Transform& ownerTransform = *state.owner->rigidbody->transform();
    return ObjectPose(ownerTransform).inverse() * ColliderPose(*state.collider);
}

// Sets the body's centre-of-mass frame and the inertia along its axes. It reads each solid's local
// pose, which RebuildBody therefore refreshes first. Custom values then replace the computed ones,
// each on its own.
void PhysicsWorldImpl::ComputeMass(BodyState& body) {
    Rigidbody& rb = *body.rigidbody;
    const float mass = rb.mass_;
    btTransform principal = btTransform::getIdentity();
    // Stays in force for a body without solids, so that it can still turn.
    btVector3 inertia(1, 1, 1);
    // A lone solid lends the body its own frame. Unless custom values or freezes change that
    // frame, comInverse times local is the identity and RebuildBody needs no compound.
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
            // Shares by volume: a mass of 10 over volumes 1 and 4 gives 2 and 8.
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
    AlignWithFrozenAxes(rb.constraints_, principal, inertia);
    // Bullet takes a zero inertia as immovable, so the floor keeps a free axis from locking.
    // Frozen axes are zeroed later, in ApplyBodySettings.
    inertia.setMax(btVector3(1e-7f, 1e-7f, 1e-7f));
    body.comFrame = principal;
    body.comInverse = principal.inverse();
    body.inertia = inertia;
}

// Needs the inertia from ComputeMass and the final collision shape, from which the continuous
// detection sizes are taken, so RebuildBody calls it after both are in place.
void PhysicsWorldImpl::ApplyBodySettings(BodyState& body) {
    Rigidbody& rb = *body.rigidbody;
    btRigidBody& object = *body.rb();
    int flags = object.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (rb.isKinematic_) {
        // Zero mass makes Bullet mark the object static. The flags were read before this call and
        // are written back below, which leaves it kinematic instead.
        object.setMassProps(0, btVector3(0, 0, 0));
        flags =
            (flags | btCollisionObject::CF_KINEMATIC_OBJECT) & ~btCollisionObject::CF_STATIC_OBJECT;
        object.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // A zero inertia is a zero inverse: no impulse turns the body about a frozen axis,
        // which the principal frame shares with the body (AlignWithFrozenAxes).
        btVector3 inertia = body.inertia;
        for (int i = 0; i < 3; ++i) {
            if (HasAny(rb.constraints_, kRotationAxes[i])) {
                inertia[i] = 0;
            }
        }
        object.setMassProps(rb.mass_, inertia);
        flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        // Left from a time as a kinematic body. It has to be forced, because the plain setter does
        // not leave this state; otherwise the body could never sleep.
        if (object.getActivationState() == DISABLE_DEACTIVATION) {
            object.forceActivationState(ACTIVE_TAG);
        }
    }
    object.setCollisionFlags(flags);
    // Without this flag addRigidBody would hand the body the world's gravity each time it enters,
    // undoing the zero set next.
    object.setFlags(object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    object.setGravity(btVector3(0, 0, 0));
    object.setDamping(0, 0);
    auto free = [&](RigidbodyConstraints axis) {
        return HasAny(rb.constraints_, axis) ? 0.0f : 1.0f;
    };
    object.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                     free(RigidbodyConstraints::FreezePositionY),
                                     free(RigidbodyConstraints::FreezePositionZ)));
    // Rotation freezes act on the body's own axes, through its inertia; only a body frozen
    // about every axis is also stopped by Bullet's factor, which acts on the world's axes.
    object.setAngularFactor(HasAny(~rb.constraints_, RigidbodyConstraints::FreezeRotation) ? 1.0f
                                                                                           : 0.0f);
    // Reads the threshold as kinetic energy per unit of mass, v * v / 2, and solves for the speed:
    // 0.005 gives 0.1. A negative threshold counts as 0.
    float sleepSpeed = std::sqrt(2.0f * std::max(0.0f, rb.sleepThreshold_));
    object.setSleepingThresholds(sleepSpeed, sleepSpeed);
    if (rb.detection_ != CollisionDetectionMode::Discrete && !body.solids.empty()) {
        btVector3 min, max;
        object.getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
        btVector3 extent = max - min;
        float smallest = std::min(extent.x(), std::min(extent.y(), extent.z()));
        // A sweep is considered once a step moves the body by more than half its thinnest extent,
        // with a sphere that fits inside it. An extent of 0.2 gives a threshold of 0.1 and a
        // radius of 0.08.
        object.setCcdMotionThreshold(0.5f * smallest);
        object.setCcdSweptSphereRadius(0.4f * smallest);
    } else {
        object.setCcdMotionThreshold(0);
        object.setCcdSweptSphereRadius(0);
    }
    object.updateInertiaTensor();
}

// Takes the body out of the world, refreshes its solids' places, mass, shape, settings and pose in
// that order, and puts it back. Triggers and joints follow, since both depend on the new centre of
// mass.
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
    // A solid that sits exactly on the centre-of-mass frame is used directly. A custom centre of
    // mass, for one, breaks that and needs a compound, even with a single child, to hold the
    // offset.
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
    // The new shape goes in before the move below frees the old compound.
    object.setCollisionShape(shape);
    body.compound = std::move(compound);
    ApplyBodySettings(body);
    Rigidbody& rb = *body.rigidbody;
    // Starting velocities are applied on the first build only; later rebuilds keep the motion the
    // simulation has reached.
    if (!body.built) {
        object.setLinearVelocity(ToBt(rb.velocity_));
        object.setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    Transform& t = *rb.transform();
    // A Bullet body sits at its centre of mass: an unrotated object at x = 5 with its centre 1
    // along x is placed at 6.
    btTransform pose = ObjectPose(t) * body.comFrame;
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    // Again, because the world-space inertia depends on the rotation just set.
    object.updateInertiaTensor();
    body.seenStamp = t.changeStamp();
    body.depth = Depth(&t);
    body.dirty = false;
    body.built = true;
    RefreshBox(object);
    AddActor(body.actor);
    for (ColliderState* trigger : body.triggers) {
        trigger->local = ComputeLocal(*trigger);
    }
    // The local places may have changed while pose and centre did not, so the early return in
    // PlaceTriggers must be overruled.
    body.triggersMoved = true;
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
    // Placing again from the same pose, centre and places would give the same poses: a body
    // at rest (parked, asleep) leaves its triggers where they are.
    const btTransform& pose = body.rb()->getWorldTransform();
    if (!body.triggersMoved && pose == body.placedPose && body.comInverse == body.placedCom) {
        return;
    }
    body.placedPose = pose;
    body.placedCom = body.comInverse;
    body.triggersMoved = false;
    // Goes back from the centre of mass to the transform's frame, in which the local places are
    // given. Without rotation, a body at 6 with its centre at 1 gives 5, and a trigger at local 2
    // lands at 7.
    btTransform frame = pose * body.comInverse;
    for (ColliderState* trigger : body.triggers) {
        if (trigger->own) {
            const btTransform placed = frame * trigger->local;
            if (!(placed == trigger->own->object->getWorldTransform())) {
                Stir(*trigger->own);
            }
            trigger->own->object->setWorldTransform(placed);
            // Bullet's step may pass over inactive objects when it updates boxes, so theirs is
            // refreshed here.
            if (!trigger->own->object->isActive()) {
                RefreshBox(*trigger->own->object);
            }
        }
    }
}

// An object outside the world has no broadphase handle and so no box to update; adding it creates
// one.
void PhysicsWorldImpl::RefreshBox(btCollisionObject& object) {
    if (object.getBroadphaseHandle() != nullptr) {
        dynamics_->updateSingleAabb(&object);
    }
}

// Collects the actor's layers as a mask: solids on layers 2 and 5 give 4 + 32 = 36. A body without
// solids gets 0. The & 31 keeps the shift within 32 bits.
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

// Packs what a query needs to know of an actor into its group number. A compound is only marked as
// such, because its children may differ in layer.
int PhysicsWorldImpl::QueryGroup(const Actor& actor) {
    int bits = QueryBits::Default;
    if (actor.compound) {
        bits |= QueryBits::Compound;
    } else if (const ColliderState* state = actor.single) {
        bits |= QueryBits::Single | ((state->queryLayer & 31) << QueryBits::LayerShift);
        bits |= state->trigger ? QueryBits::Trigger : 0;
        bits |= state->removed ? QueryBits::Removed : 0;
    }
    return bits;
}

// Renews the bits in place, without taking the actor out. One outside the world has no proxy and
// gets its bits from AddActor.
void PhysicsWorldImpl::StoreQueryBits(Actor& actor) {
    if (btBroadphaseProxy* proxy = actor.object->getBroadphaseHandle(); proxy != nullptr) {
        proxy->m_collisionFilterGroup = QueryGroup(actor);
    }
}

// Does nothing for an actor already in the world. Layer bits are renewed before the object goes
// in, so they are current when Bullet starts forming pairs.
void PhysicsWorldImpl::AddActor(Actor& actor) {
    if (actor.inWorld) {
        return;
    }
    UpdateLayerBits(actor);
    Stir(actor);
    // Every group test of Bullet's is against the full mask; the engine's own pair filter
    // decides which pairs form.
    const int group = QueryGroup(actor);
    if (actor.kind == ActorKind::Body) {
        dynamics_->addRigidBody(static_cast<btRigidBody*>(actor.object.get()), group, -1);
    } else {
        dynamics_->addCollisionObject(actor.object.get(), group, -1);
        if (actor.kind == ActorKind::Static) {
            // Adding leaves the box without the contact margin a step gives it.
            RefreshBox(*actor.object);
        }
    }
    actor.inWorld = true;
}

// Does nothing for an actor already out, so callers need not check. The call must match the one
// used for adding, since rigid bodies are also kept in a list of their own.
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

// Leaving and entering drops the actor's old pairs and lets them form anew under its present
// layers. An actor outside gets the same from its next AddActor.
void PhysicsWorldImpl::RefreshActor(Actor& actor) {
    if (actor.inWorld) {
        RemoveActor(actor);
        AddActor(actor);
    }
}

// Static colliders and triggers have their own actor, while solids share their body's. The result
// is null for a collider without a shape, and for one with neither actor nor owner.
Actor* PhysicsWorldImpl::ActorOf(ColliderState& state) {
    if (state.own) {
        return state.own.get();
    }
    if (state.owner != nullptr && !state.trigger && state.collider->HasShape()) {
        return &state.owner->actor;
    }
    return nullptr;
}

} // namespace engine::detail
