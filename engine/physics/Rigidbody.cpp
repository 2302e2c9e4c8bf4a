/*
 * Holds a body's settings, velocities and queued forces, and passes them on to the Bullet body
 * behind state_ while there is one. Setters that affect the built body store the value first and
 * then call Changed with a code for what must be redone. Getters of live values go through Ready,
 * which flushes waiting changes, and fall back to the members or the transform when nothing is
 * built. Forces and moves only fill pending_ and the move fields, which wait for the next step.
 * OnEnable adds the body to the world; OnDisable and the destructor take it out.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Exact comparison, no tolerance: even the smallest change counts as a new value.
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

// Velocities are read through the getters, so a copy of a moving body starts with its live speed
// and not the last one stored. Queued forces, pending moves and state_ are left at their defaults,
// since they belong to the source's own body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), IBodyMover(other), mass_(other.mass_), drag_(other.drag_),
      angularDrag_(other.angularDrag_), useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_), detectCollisions_(other.detectCollisions_),
      interpolation_(other.interpolation_), detection_(other.detection_),
      constraints_(other.constraints_), maxAngularVelocity_(other.maxAngularVelocity_),
      maxDepenetrationVelocity_(other.maxDepenetrationVelocity_),
      sleepThreshold_(other.sleepThreshold_), customCenterOfMass_(other.customCenterOfMass_),
      centerOfMass_(other.centerOfMass_), customInertia_(other.customInertia_),
      inertiaTensor_(other.inertiaTensor_), customInertiaRotation_(other.customInertiaRotation_),
      inertiaTensorRotation_(other.inertiaTensorRotation_), velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody::~Rigidbody() {
    if (state_ != nullptr) {
        // Find and not Get: during shutdown the world may be gone already, and Get would make a
        // new one just to remove a body from it.
        if (PhysicsWorld* world = PhysicsWorld::Find()) {
            world->impl().RemoveBody(*this);
        }
    }
}

detail::BodyState* Rigidbody::Ready() const {
    if (state_ == nullptr) {
        return nullptr;
    }
    // Changed or added since the last step: build it now so reads see it.
    state_->world->Flush();
    // state_ is tested again because Flush runs world code that can change it. After a non-null
    // result callers may use state_ directly. Even const getters can therefore trigger a build.
    return state_ != nullptr && state_->built ? state_ : nullptr;
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().impl().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->impl().RemoveBody(*this);
    }
}

// With no state_ the new value just stays in its member. Otherwise the code in what tells the
// world how much to redo, from a filter change up to a full rebuild.
void Rigidbody::Changed(int what) {
    if (state_ != nullptr) {
        PhysicsWorld::Get().impl().BodyChanged(*this, what);
    }
}

// ---------------------------------------------------------------- settings

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass)) {
        return;
    }
    // The lower bound turns a mass of 0 or less into 1e-7, so the division by mass_ in AddForce is
    // never by zero. Clamping comes before the comparison, so repeating an out-of-range mass
    // causes no second update.
    mass = std::clamp(mass, 1e-7f, 1e9f);
    if (mass == mass_) {
        return;
    }
    mass_ = mass;
    Changed(detail::BodyMass);
}

void Rigidbody::SetDrag(float drag) {
    if (std::isfinite(drag)) {
        // A negative drag becomes 0, which keeps the divisor 1 + drag x step from dropping below 1
        // and speeding the body up.
        drag_ = std::max(0.0f, drag);
    }
}

void Rigidbody::SetAngularDrag(float drag) {
    if (std::isfinite(drag)) {
        angularDrag_ = std::max(0.0f, drag);
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) {
        return;
    }
    // Both the stored and the live velocities are cleared, so no getter reports the old motion
    // after the switch. A body that is not built yet keeps its stored velocities.
    if (state_ != nullptr && state_->built && kinematic) {
        velocity_ = Vector3::zero;
        angularVelocity_ = Vector3::zero;
        state_->rb()->setLinearVelocity(btVector3(0, 0, 0));
        state_->rb()->setAngularVelocity(btVector3(0, 0, 0));
    }
    isKinematic_ = kinematic;
    Changed(detail::BodyRebuild);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    if (mode == detection_) {
        return;
    }
    detection_ = mode;
    Changed(detail::BodySettings);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (constraints == constraints_) {
        return;
    }
    // The rotation freezes choose the principal frame, which the shape hangs on.
    const bool turnChanged = (constraints & RigidbodyConstraints::FreezeRotation) !=
                             (constraints_ & RigidbodyConstraints::FreezeRotation);
    constraints_ = constraints;
    Changed(turnChanged ? detail::BodyRebuild : detail::BodySettings);
}

bool Rigidbody::freezeRotation() const {
    // True only when all rotation bits are set; a body with just some of them frozen reads as
    // false.
    return (constraints_ & RigidbodyConstraints::FreezeRotation) ==
           RigidbodyConstraints::FreezeRotation;
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    if (freeze) {
        SetConstraints(constraints_ | RigidbodyConstraints::FreezeRotation);
    } else {
        // Clears every rotation bit, including ones set separately through SetConstraints; the
        // other constraints stay.
        SetConstraints(constraints_ & ~RigidbodyConstraints::FreezeRotation);
    }
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detect == detectCollisions_) {
        return;
    }
    detectCollisions_ = detect;
    Changed(detail::BodyFilter);
}

void Rigidbody::SetMaxAngularVelocity(float value) {
    if (std::isfinite(value)) {
        maxAngularVelocity_ = std::max(0.0f, value);
    }
}

void Rigidbody::SetSleepThreshold(float value) {
    if (std::isfinite(value) && value != sleepThreshold_) {
        sleepThreshold_ = std::max(0.0f, value);
        Changed(detail::BodySettings);
    }
}

Vector3 Rigidbody::centerOfMass() const {
    if (customCenterOfMass_) {
        return centerOfMass_;
    }
    return Ready() != nullptr ? detail::FromBt(state_->comFrame.getOrigin()) : Vector3::zero;
}

void Rigidbody::SetCenterOfMass(const Vector3& center) {
    // An equal value is skipped only while the custom centre is in force. After ResetCenterOfMass
    // the old value is still in centerOfMass_, and setting it again must switch it back on.
    if (!Finite(center) || (customCenterOfMass_ && Same(center, centerOfMass_))) {
        return;
    }
    customCenterOfMass_ = true;
    centerOfMass_ = center;
    Changed(detail::BodyRebuild);
}

void Rigidbody::ResetCenterOfMass() {
    if (customCenterOfMass_) {
        customCenterOfMass_ = false;
        Changed(detail::BodyRebuild);
    }
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (Ready() != nullptr) {
        // Bullet keeps a body's world transform at its centre of mass, so its origin is the answer
        // without further conversion.
        return detail::FromBt(state_->rb()->getWorldTransform().getOrigin());
    }
    return transform()->TransformPoint(centerOfMass());
}

Vector3 Rigidbody::inertiaTensor() const {
    if (customInertia_) {
        return inertiaTensor_;
    }
    return Ready() != nullptr ? detail::FromBt(state_->inertia) : Vector3::one;
}

void Rigidbody::SetInertiaTensor(const Vector3& inertia) {
    if (!Finite(inertia)) {
        return;
    }
    customInertia_ = true;
    // Each axis gets a small positive floor, as Bullet works with the inverse of the inertia: (0,
    // 2, 3) is stored as (1e-7, 2, 3).
    inertiaTensor_ = Vector3::Max(inertia, Vector3(1e-7f, 1e-7f, 1e-7f));
    Changed(detail::BodyMass);
}

Quaternion Rigidbody::inertiaTensorRotation() const {
    if (customInertiaRotation_) {
        return inertiaTensorRotation_;
    }
    return Ready() != nullptr ? detail::FromBt(state_->comFrame.getRotation())
                              : Quaternion::identity;
}

void Rigidbody::SetInertiaTensorRotation(const Quaternion& rotation) {
    customInertiaRotation_ = true;
    inertiaTensorRotation_ = rotation.normalized();
    // The rotation is part of comFrame, on which the shape hangs, so this needs a rebuild where
    // SetInertiaTensor gets by with a mass update.
    Changed(detail::BodyRebuild);
}

void Rigidbody::ResetInertiaTensor() {
    if (customInertia_ || customInertiaRotation_) {
        customInertia_ = false;
        customInertiaRotation_ = false;
        Changed(detail::BodyRebuild);
    }
}

// ---------------------------------------------------------------- state

Vector3 Rigidbody::velocity() const {
    if (Ready() != nullptr) {
        return detail::FromBt(state_->rb()->getLinearVelocity());
    }
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!Finite(velocity)) {
        return;
    }
    // Stored even when no live body takes it, so a value set while disabled can be read back.
    velocity_ = velocity;
    if (Ready() != nullptr && !isKinematic_) {
        state_->rb()->setLinearVelocity(detail::ToBt(velocity));
        // Setting zero does not wake a sleeping body; a real velocity must, or the solver would
        // skip the body and it would stay put.
        if (velocity.sqrMagnitude() > 0.0f) {
            state_->rb()->activate(true);
        }
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (Ready() != nullptr) {
        return detail::FromBt(state_->rb()->getAngularVelocity());
    }
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (!Finite(angularVelocity)) {
        return;
    }
    angularVelocity_ = angularVelocity;
    if (Ready() != nullptr && !isKinematic_) {
        state_->rb()->setAngularVelocity(detail::ToBt(angularVelocity));
        if (angularVelocity.sqrMagnitude() > 0.0f) {
            state_->rb()->activate(true);
        }
    }
}

Vector3 Rigidbody::position() const {
    if (Ready() != nullptr) {
        // The Bullet transform sits at the centre of mass, and comInverse leads back to the
        // object's origin. With the centre at local (0, 1, 0), no rotation and a Bullet origin of
        // (0, 5, 0), the result is (0, 4, 0).
        return detail::FromBt((state_->rb()->getWorldTransform() * state_->comInverse).getOrigin());
    }
    return transform()->position();
}

void Rigidbody::SetPosition(const Vector3& position) {
    if (!Finite(position)) {
        return;
    }
    transform()->SetPosition(position);
    if (state_ != nullptr) {
        // Teleport is handed no pose, so the transform has to be set before this call.
        PhysicsWorld::Get().impl().Teleport(*state_);
    }
}

Quaternion Rigidbody::rotation() const {
    if (Ready() != nullptr) {
        return detail::FromBt(
            (state_->rb()->getWorldTransform() * state_->comInverse).getRotation());
    }
    return transform()->rotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    transform()->SetRotation(rotation);
    if (state_ != nullptr) {
        PhysicsWorld::Get().impl().Teleport(*state_);
    }
}

// ---------------------------------------------------------------- forces

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Finite(force) || isKinematic_) {
        return;
    }
    switch (mode) {
    case ForceMode::Force:
        pending_.force += force;
        break;
    case ForceMode::Acceleration:
        pending_.acceleration += force;
        break;
    case ForceMode::Impulse:
        // Divided by the mass at the time of the call: an impulse of 10 on a mass of 2 queues 5
        // m/s, and a later SetMass does not alter it.
        pending_.velocityChange += force / mass_;
        break;
    case ForceMode::VelocityChange:
        pending_.velocityChange += force;
        break;
    }
    pending_.any = true;
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Finite(torque) || isKinematic_) {
        return;
    }
    switch (mode) {
    case ForceMode::Force:
        pending_.torque += torque;
        break;
    case ForceMode::Acceleration:
        pending_.angularAcceleration += torque;
        break;
    case ForceMode::Impulse:
        // Unlike a linear impulse this is queued undivided; the inertia is not applied here.
        pending_.angularImpulse += torque;
        break;
    case ForceMode::VelocityChange:
        pending_.angularVelocityChange += torque;
        break;
    }
    pending_.any = true;
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!Finite(force) || !Finite(position)) {
        return;
    }
    AddForce(force, mode);
    // The lever arm runs from the centre of mass to the point. A force of (0, 0, 10) applied 2
    // units along x gives a torque of (0, -20, 0); a force through the centre gives none.
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(explosionForce) || !Finite(explosionPosition)) {
        return;
    }
    Vector3 point = ClosestPointOnBounds(explosionPosition);
    float distance = (point - explosionPosition).magnitude();
    float scale = 1.0f;
    if (explosionRadius > 0.0f) {
        if (distance > explosionRadius) {
            return;
        }
        // At distance 4 with radius 10 the scale is 0.6, so a force of 500 pushes with 300. Inside
        // the bounds the distance is 0 and the full force applies.
        scale = 1.0f - distance / explosionRadius;
    }
    Vector3 center = explosionPosition - Vector3::up * upwardsModifier;
    Vector3 direction = point - center;
    // The nearest point coincides with the centre when the explosion is inside the bounds and not
    // lowered. The push then goes towards the centre of mass; if that coincides as well, there is
    // no direction and nothing is applied.
    if (direction.sqrMagnitude() < 1e-10f) {
        direction = worldCenterOfMass() - center;
    }
    direction = direction.normalized();
    if (direction.sqrMagnitude() < 0.5f) {
        return;
    }
    AddForceAtPosition(direction * (explosionForce * scale), point, mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (Finite(position)) {
        // Only the last target before the step counts. The separate flag lets any position, zero
        // included, be a valid target, and lets a move go without a turn.
        movePosition_ = position;
        hasMovePosition_ = true;
    }
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    moveRotation_ = rotation;
    hasMoveRotation_ = true;
}

bool Rigidbody::MoveBody(const Vector3& position, const Quaternion& rotation, float deltaTime) {
    if (!isActiveAndEnabled() || !Finite(position)) {
        return false;
    }
    const Transform& t = *transform();
    if (rotation != t.rotation()) {
        MoveRotation(rotation);
    }
    if (isKinematic_) {
        if (position != t.position()) {
            MovePosition(position);
        }
        return true;
    }
    if (deltaTime > 0.0f) {
        Vector3 v = velocity();
        // Being 0.1 ahead with a deltaTime of 0.02 gives 5 m/s. This replaces the horizontal
        // velocity outright, while y keeps what velocity() returned.
        v.x = (position.x - t.position().x) / deltaTime;
        v.z = (position.z - t.position().z) / deltaTime;
        SetVelocity(v);
    }
    return true;
}

void Rigidbody::Sleep() {
    if (Ready() == nullptr || isKinematic_) {
        return;
    }
    btRigidBody& body = *state_->rb();
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
    // Forces queued before the call are dropped, so they cannot set the body moving again at the
    // next step.
    pending_ = {};
}

void Rigidbody::WakeUp() {
    if (Ready() != nullptr) {
        state_->rb()->activate(true);
    }
}

bool Rigidbody::IsSleeping() const {
    return Ready() != nullptr && state_->rb()->getActivationState() == ISLAND_SLEEPING;
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (Ready() == nullptr) {
        return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - worldCenterOfMass());
    }
    const btRigidBody& body = *state_->rb();
    // Despite the Bullet name, the point is an offset from the centre of mass along world axes,
    // not in body space. A spin of (0, 1, 0) at offset (2, 0, 0) adds (0, 0, -2) to the linear
    // velocity.
    btVector3 relative = detail::ToBt(worldPoint) - body.getWorldTransform().getOrigin();
    return detail::FromBt(body.getVelocityInLocalPoint(relative));
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& relativePoint) const {
    return GetPointVelocity(transform()->TransformPoint(relativePoint));
}

Vector3 Rigidbody::ClosestPointOnBounds(const Vector3& position) const {
    bool any = false;
    Bounds all;
    for (Collider* collider : gameObject()->GetComponentsInChildren<Collider>()) {
        // Children may belong to another body further down, so each collider must name this one as
        // its own; disabled or shapeless ones are left out.
        if (!collider->HasShape() || !collider->isActiveAndEnabled() ||
            collider->attachedRigidbody() != this) {
            continue;
        }
        Bounds b = collider->bounds();
        if (!any) {
            // The first box is assigned, not merged, so that the default Bounds never stretches
            // the union.
            all = b;
            any = true;
        } else {
            all.Encapsulate(b);
        }
    }
    // With no usable collider the centre of mass stands in, which lets AddExplosionForce still
    // push the body.
    return any ? all.ClosestPoint(position) : worldCenterOfMass();
}

} // namespace engine
