// One physics step: transforms moved by game code read in, forces integrated, Bullet
// stepped, poses written back parents first.

#include "engine/core/EngineStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// The projection onto the axes about which the body may turn: the identity less the body's own
// frozen axes, in world space. False when no rotation is frozen.
bool FreeTurnProjection(const BodyState& body, btMatrix3x3& projection) {
    const RigidbodyConstraints constraints = body.rigidbody->constraints();
    if (!HasAny(constraints, RigidbodyConstraints::FreezeRotation)) {
        return false;
    }
    // Bullet holds the pose at the centre of mass. Multiplying by comInverse gives the object's
    // own pose, whose columns are the axes the constraints name.
    const btMatrix3x3 basis = (body.rb()->getWorldTransform() * body.comInverse).getBasis();
    const RigidbodyConstraints axes[3] = {RigidbodyConstraints::FreezeRotationX,
                                          RigidbodyConstraints::FreezeRotationY,
                                          RigidbodyConstraints::FreezeRotationZ};
    btScalar m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        if (!HasAny(constraints, axes[i])) {
            continue;
        }
        const btVector3 axis = basis.getColumn(i);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                // Subtracting the axis times its own transpose removes the part of a vector along
                // that axis. The columns are perpendicular, so several frozen axes do not disturb
                // one another. For an upright body with Y frozen, m[1][1] drops to 0 and a spin of
                // (1, 2, 3) comes out as (1, 0, 3).
                m[r][c] -= axis[r] * axis[c];
            }
        }
    }
    projection.setValue(m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1],
                        m[2][2]);
    return true;
}

// Spin about frozen axes removed, then the body's cap on its angular speed.
btVector3 TrimSpin(const BodyState& body, btVector3 spin) {
    btMatrix3x3 projection;
    if (FreeTurnProjection(body, projection)) {
        spin = projection * spin;
    }
    const float maxSpin = body.rigidbody->maxAngularVelocity();
    // The strict test on squares also keeps a zero spin away from the division by its length. With
    // a cap of 7, a spin of (0, 14, 0) gives 196 > 49 and is halved.
    if (spin.length2() > maxSpin * maxSpin) {
        spin *= maxSpin / spin.length();
    }
    return spin;
}

} // namespace

// Bullet calls this after its solver and before it moves the bodies. Contacts and joints can bring
// back spin that IntegrateBodies had trimmed, so it is trimmed again before orientations advance.
void EngineDynamicsWorld::integrateTransforms(btScalar timeStep) {
    owner_.TrimSolvedSpin();
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

// Whatever moves a sleeping or static object has to call RefreshBox itself, or the broadphase goes
// on pairing it by its old box.
void EngineDynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (object->isActive() && !object->isStaticObject()) {
            updateSingleAabb(object);
        }
    }
}

void PhysicsWorldImpl::TrimSolvedSpin() {
    for (auto& owned : bodies_) {
        BodyState& body = *owned;
        if (!body.built || body.rigidbody->isKinematic_ || !body.rb()->isActive()) {
            continue;
        }
        btRigidBody& object = *body.rb();
        object.setAngularVelocity(TrimSpin(body, object.getAngularVelocity()));
    }
}

void PhysicsWorldImpl::SyncTransforms() {
    // Flushed before the comparison so that pending additions and changes come first, and again
    // afterwards because SyncColliders may mark colliders or bodies dirty. Triggers are placed
    // last, against the final poses.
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
        // WriteBack stores the stamp that its own writes leave behind, so a simulated pose does
        // not return here as a teleport.
        if (t.changeStamp() == body->seenStamp) {
            continue;
        }
        Teleport(*body);
        // A new parent anywhere up the chain changes the stamp, so an unchanged body keeps
        // its depth.
        int depth = Depth(&t);
        if (depth != body->depth) {
            body->depth = depth;
            orderDirty_ = true;
        }
    }
}

void PhysicsWorldImpl::SyncColliders() {
    for (auto& owned : colliders_) {
        // RemoveCollider leaves an empty entry until the list is compacted.
        if (owned == nullptr) {
            continue;
        }
        ColliderState& state = *owned;
        Collider& collider = *state.collider;
        if (!collider.HasShape() || state.ownerDirty) {
            continue;
        }
        int layer = collider.gameObject()->layer();
        // Compared ahead of the stamp test, so a new layer is noticed on a collider that has not
        // moved.
        if (layer != state.layer) {
            state.layer = layer;
            state.queryLayer = layer;
            if (Actor* actor = ActorOf(state)) {
                RefreshActor(*actor);
            }
        }
        Transform& t = *collider.transform();
        if (t.changeStamp() == state.seenStamp) {
            continue;
        }
        // Stored before the early exits below: each of them has either queued the needed work or
        // found that there is none.
        state.seenStamp = t.changeStamp();
        if (FindOwner(collider) != state.owner) {
            state.ownerDirty = true;
            MarkDirty(state);
            continue;
        }
        // Absolute values, so mirroring alone rebuilds nothing: a scale of (-2, 1, 1) still
        // matches a shape built at (2, 1, 1).
        Vector3 scale = Abs(t.lossyScale());
        if (!Near(scale, state.builtScale)) {
            state.shapeDirty = true;
            MarkDirty(state);
            continue;
        }
        if (state.owner == nullptr) {
            if (state.own) {
                // Without a body the collider has a Bullet object of its own, which can be moved
                // in place. Bullet does not refresh its box, and stirring it makes resting pairs
                // run again.
                state.own->object->setWorldTransform(ColliderPose(collider));
                RefreshBox(*state.own->object);
                Stir(*state.own);
            }
            continue;
        }
        btTransform local = ComputeLocal(state);
        // A collider carried along by its body has a new stamp but the same pose relative to the
        // body, and needs nothing more.
        if (Near(local, state.local)) {
            continue;
        }
        state.local = local;
        if (state.trigger) {
            if (state.owner != nullptr) {
                state.owner->triggersMoved = true;
            }
            continue;
        }
        BodyState& body = *state.owner;
        if (body.actor.compound && state.childIndex >= 0 && body.compound) {
            // Compound children are placed relative to the centre of mass. With that centre at (0,
            // 1, 0) and no rotation, a local position of (0, 3, 0) becomes (0, 2, 0). Other bodies
            // are rebuilt instead.
            body.compound->updateChildTransform(state.childIndex, body.comInverse * local, true);
            RefreshBox(*body.rb());
            Stir(body.actor);
        } else {
            body.dirty = true;
            structureDirty_ = true;
        }
    }
}

// Runs before Bullet steps: requested moves first, then pending forces, gravity, drag, frozen axes
// and the spin cap. Pending input is used up or dropped here for each built body, so it acts for
// one step at most.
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
            // Starts from the current pose, so a request for position alone keeps the rotation,
            // and the reverse.
            btTransform pose = object.getWorldTransform() * body.comInverse;
            if (rb.hasMovePosition_) {
                pose.setOrigin(ToBt(rb.movePosition_));
            }
            if (rb.hasMoveRotation_) {
                pose.setRotation(ToBt(rb.moveRotation_.normalized()));
            }
            btTransform target = pose * body.comFrame;
            object.setWorldTransform(target);
            Stir(body.actor);
            if (!rb.isKinematic_) {
                // A kinematic body keeps its old interpolation pose: Bullet derives its velocity
                // from the gap between the two, and WriteBack reads that velocity. For a dynamic
                // body the gap is closed.
                object.setInterpolationWorldTransform(target);
                object.activate(true);
            }
            object.updateInertiaTensor();
            if (!object.isActive()) {
                RefreshBox(object);
            }
            // Tells WriteBack to copy the pose out even if the body is otherwise at rest.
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
        // Read before the step, so a body that falls asleep during it still has its last movement
        // written back.
        body.wasActive = object.isActive();
        if (!body.wasActive) {
            pending = {};
            body.contactVelocity = Vector3::zero;
            continue;
        }
        Vector3 v = FromBt(object.getLinearVelocity());
        Vector3 w = FromBt(object.getAngularVelocity());
        if (pending.any) {
            // With a force of 10, a mass of 2 and a step of 0.02, the velocity gains 0.1.
            // velocityChange is added whole, whatever the step.
            v += (pending.force / rb.mass_ + pending.acceleration) * step + pending.velocityChange;
            btVector3 turn = object.getInvInertiaTensorWorld() *
                             ToBt(pending.torque * step + pending.angularImpulse);
            w += FromBt(turn) + pending.angularAcceleration * step + pending.angularVelocityChange;
            pending = {};
        }
        if (rb.useGravity_) {
            v += g * step;
        }
        // Dividing, rather than subtracting a share, keeps large drag from reversing the motion:
        // drag 1 over 0.02 turns 10 into about 9.8, and drag 100 turns it into about 3.3.
        v *= 1.0f / (1.0f + rb.drag_ * step);
        w *= 1.0f / (1.0f + rb.angularDrag_ * step);
        // Applied after gravity, so an axis with a factor of 0 gains no fall speed either.
        v = Vector3::Scale(v, FromBt(object.getLinearFactor()));
        object.setLinearVelocity(ToBt(v));
        object.setAngularVelocity(TrimSpin(body, ToBt(w)));
        body.contactVelocity = v;
    }
}

void PhysicsWorldImpl::SortWriteOrder() {
    writeOrder_.clear();
    for (auto& body : bodies_) {
        writeOrder_.push_back(body.get());
    }
    // Bodies of equal depth keep their registration order, which makes the write order repeatable.
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const BodyState* a, const BodyState* b) { return a->depth < b->depth; });
    orderDirty_ = false;
}

void PhysicsWorldImpl::WriteBack() {
    if (orderDirty_) {
        SortWriteOrder();
    }
    // Parents come first because moving a parent afterwards would carry along a child that already
    // had its simulated world pose.
    for (BodyState* body : writeOrder_) {
        if (!body->built) {
            continue;
        }
        btRigidBody& object = *body->rb();
        bool kinematic = body->rigidbody->isKinematic_;
        // A kinematic body follows its transform, so it is written only after a requested move. A
        // dynamic one is written if it was awake before or after the step.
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
        // Moving the body changed these stamps too. Taking them over spares SyncColliders from
        // checking each collider again next step.
        for (auto* list : {&body->solids, &body->triggers, &body->wheels}) {
            for (ColliderState* state : *list) {
                state->seenStamp = state->collider->transform()->changeStamp();
            }
        }
    }
}

void PhysicsWorldImpl::Step(float step) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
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
    RefreshQueryLayers(); // wheels cast rays inside the step
    // Joints and wheels run after the sync, so they see current poses, and before IntegrateBodies,
    // so forces they leave pending count in this step.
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
    // Advanced before Bullet runs, because RestingPairCallback stamps pairs and actors with this
    // number.
    ++narrowStep_;
    {
        const EngineStats::LibraryTimer timer(EngineStats::physicsLibrarySeconds);
        // Zero substeps makes Bullet take one step of exactly this length, with no time carried
        // over to the next call.
        dynamics_->stepSimulation(step, 0, step);
    }
    WriteBack();
    for (auto& body : bodies_) {
        PlaceTriggers(*body);
    }
    CheckJoints();
    GatherContacts();
    stepping_ = false;
    DeliverEvents();
    // At a greater depth an outer dispatch may still hold pointers to removed colliders, so they
    // stay in the graveyard.
    if (dispatchDepth_ == 0) {
        RecycleGraveyard();
    }
}

} // namespace engine::detail
