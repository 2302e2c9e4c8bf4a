/*
 * Keeps a joint's settings and tells the physics world when they change. OnEnable registers the
 * joint and OnDisable removes it; in between, a non-null state_ means the world must hear about
 * changes, and otherwise a setter just stores its value.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <cmath>

namespace engine {

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// Copies settings only; state_ stays null and the measured force and torque start fresh, so two
// joints never share one world state.
Joint::Joint(const Joint& other)
    : Component(other), connectedBody_(other.connectedBody_),
      hadConnectedBody_(other.hadConnectedBody_), anchor_(other.anchor_), axis_(other.axis_),
      connectedAnchor_(other.connectedAnchor_), autoConfigure_(other.autoConfigure_),
      breakForce_(other.breakForce_), breakTorque_(other.breakTorque_),
      enableCollision_(other.enableCollision_), enablePreprocessing_(other.enablePreprocessing_) {}

Joint::~Joint() {
    if (state_ != nullptr) {
        // Find may return null, and then there is no world to unregister from.
        if (PhysicsWorld* world = PhysicsWorld::Find()) {
            world->impl().RemoveJoint(*this);
        }
    }
}

void Joint::Awake() {
    // A joint needs a body of its own: it constrains that body.
    if (GetComponent<Rigidbody>() == nullptr) {
        gameObject()->AddComponent<Rigidbody>();
    }
}

void Joint::OnEnable() {
    PhysicsWorld::Get().impl().AddJoint(*this);
}

void Joint::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->impl().RemoveJoint(*this);
    }
}

void Joint::BeforeStep(detail::JointBuild& build, float step) {
    (void)build;
    (void)step;
}

void Joint::Rebuild() {
    if (state_ != nullptr) {
        PhysicsWorld::Get().impl().JointChanged(*this, false);
    }
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    // Remembers that a body was given, so that a pointer emptied later can be told from a joint
    // tied to the world.
    hadConnectedBody_ = body != nullptr;
    if (state_ != nullptr) {
        // Changes to the bodies, anchors or axis pass true here, whereas Rebuild passes false for
        // other settings.
        PhysicsWorld::Get().impl().JointChanged(*this, true);
    }
}

void Joint::SetAnchor(const Vector3& anchor) {
    if (!Finite(anchor)) {
        return;
    }
    anchor_ = anchor;
    if (state_ != nullptr) {
        PhysicsWorld::Get().impl().JointChanged(*this, true);
    }
}

void Joint::SetAxis(const Vector3& axis) {
    // Rejects lengths under 1e-6, which give no direction; (0, 0, 0.001) has squared length 1e-6
    // and is accepted.
    if (!Finite(axis) || axis.sqrMagnitude() < 1e-12f) {
        return;
    }
    axis_ = axis;
    if (state_ != nullptr) {
        PhysicsWorld::Get().impl().JointChanged(*this, true);
    }
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
    if (!Finite(anchor)) {
        return;
    }
    connectedAnchor_ = anchor;
    // Otherwise the next build would compute the anchor again and overwrite this one.
    autoConfigure_ = false;
    if (state_ != nullptr) {
        PhysicsWorld::Get().impl().JointChanged(*this, true);
    }
}

void Joint::SetAutoConfigureConnectedAnchor(bool value) {
    autoConfigure_ = value;
    if (state_ != nullptr) {
        PhysicsWorld::Get().impl().JointChanged(*this, true);
    }
}

void Joint::SetBreakForce(float force) {
    // NaN needs its own test because it compares false with everything; infinity is accepted.
    if (std::isnan(force) || force < 0.0f) {
        return;
    }
    breakForce_ = force;
    Rebuild();
}

void Joint::SetBreakTorque(float torque) {
    if (std::isnan(torque) || torque < 0.0f) {
        return;
    }
    breakTorque_ = torque;
    Rebuild();
}

void Joint::SetEnableCollision(bool enable) {
    if (enable != enableCollision_) {
        enableCollision_ = enable;
        Rebuild();
    }
}

} // namespace engine
