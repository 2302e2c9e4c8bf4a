// Joints: Bullet constraints built between bodies, rebuilt when a side changes, broken
// by force.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

// Needs bodyA, bodyB, frameA and frameB filled in already, since it dereferences both bodies. The
// build keeps ownership of the constraint; the caller gets a reference through which it can loosen
// axes.
btGeneric6DofSpring2Constraint& JointBuild::MakeSixDof() {
    auto constraint =
        std::make_unique<btGeneric6DofSpring2Constraint>(*bodyA, *bodyB, frameA, frameB, RO_XYZ);
    // Equal lower and upper limits lock an axis. Axes 0 to 2 are linear and 3 to 5 angular, so the
    // constraint starts as a rigid weld.
    for (int axis = 0; axis < 6; ++axis) {
        constraint->setLimit(axis, 0, 0);
    }
    // Taken before the move, which empties the local pointer but leaves the object where it is.
    btGeneric6DofSpring2Constraint& ref = *constraint;
    this->constraint = std::move(constraint);
    return ref;
}

namespace {

// A rotation whose x axis is axis and whose y axis is as close to secondary as it can be.
btMatrix3x3 JointBasis(const Vector3& axis, const Vector3& secondary) {
    Vector3 x = axis.normalized();
    // A unit vector has squared length 1, so a value under 0.5 means the axis gave no usable
    // direction.
    if (x.sqrMagnitude() < 0.5f) {
        x = Vector3::right;
    }
    // Subtracts the part of secondary that lies along x: with x (1,0,0), secondary (1,1,0) becomes
    // (0,1,0).
    Vector3 y = secondary - x * Vector3::Dot(secondary, x);
    // A secondary parallel to x leaves almost nothing. Up replaces it, or forward when x is itself
    // nearly vertical.
    if (y.sqrMagnitude() < 1e-8f) {
        Vector3 any = std::fabs(x.y) < 0.9f ? Vector3::up : Vector3::forward;
        y = any - x * Vector3::Dot(any, x);
    }
    y.Normalize();
    Vector3 z = Vector3::Cross(x, y);
    // The constructor takes rows, so the three axes end up as columns.
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

} // namespace

// Starts from an unbuilt state and clears dirty first, so an early return leaves the joint unbuilt
// until something marks it dirty again.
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
    // The frames are worked out once. A later rebuild reuses them, so bodies that have moved since
    // keep their original rest pose.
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
                // Written back in the connected object's local space, so both anchors start at the
                // same point.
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
    // Without a second body the joint holds to Bullet's shared static body, and frame B is in
    // world space.
    build.bodyB = build.b != nullptr ? build.b->rb() : &btTypedConstraint::getFixedBody();
    // Bullet measures constraint frames from the centre of mass, not from the object's origin.
    build.frameA = build.a->comInverse * state.localA;
    build.frameB = build.b != nullptr ? build.b->comInverse * state.localB : state.localB;
    build.step = world_.time().fixedDeltaTime;
    build.pushForce = 0.0f;
    joint.Build(build);
    if (build.constraint) {
        // Bullet has one threshold, an impulse, so the smaller limit is multiplied by the step:
        // force 500, torque 800 and step 0.02 give 10.
        float limit = std::min(joint.breakForce_, joint.breakTorque_);
        if (std::isfinite(limit) && limit < 1e29f) {
            build.constraint->setBreakingImpulseThreshold(limit * build.step);
        }
        build.constraint->enableFeedback(true);
        build.constraint->setJointFeedback(&build.feedback);
        // The second argument disables collision between the linked bodies, hence the negation.
        dynamics_->addConstraint(build.constraint.get(), !joint.enableCollision_);
        state.inWorld = true;
        build.bodyA->activate(true);
        build.bodyB->activate(true);
    }
    // Also set when Build made no constraint; CheckJoints then compares pushForce instead.
    state.built = true;
}

void PhysicsWorldImpl::UnbuildJoint(JointState& state) {
    // The world holds a plain pointer, so the constraint leaves it before being freed.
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
    // Messages wait until the loop over joints_ ends, because a handler may add or remove joints.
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
        // An earlier handler may have destroyed this joint, and its own handler may too, hence the
        // second test before Destroy.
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

} // namespace engine::detail
