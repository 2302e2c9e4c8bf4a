/*
 * Lets a city prop rest without a rigid body until a collision or an outside call knocks it loose.
 * Both ways lead through ReplaceOnDynamic, which adds the body once and starts the ClampSpeed
 * routine beside it. Awake notes the resting pose, and OnDisable undoes the change: it removes the
 * body, restores that pose and stops the routine. alreadyDynamic ties these together and must
 * change along with ownRigidbody.
 */
#include "game/city/PseudoDynamicObject.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

#include <string>

namespace {

// For RigidbodyClampSpeedPeriod, at the end of each frame, a prop faster than its limit is
// slowed down to it.
engine::Routine ClampSpeed(engine::Ptr<PseudoDynamicObject> self) {
    const float until = engine::Time::time() + PseudoDynamicObject::RigidbodyClampSpeedPeriod;
    while (engine::Time::time() < until) {
        co_await engine::WaitForEndOfFrame();
        // Fetched anew after each wait, because the prop may have been destroyed in the meantime.
        PseudoDynamicObject* prop = self.get();
        if (prop == nullptr) {
            co_return;
        }
        engine::Rigidbody* body = prop->ownRigidbody.get();
        if (!prop->alreadyDynamic || body == nullptr) {
            continue;
        }
        const engine::Vector3 velocity = body->velocity();
        if (velocity.magnitude() > prop->MaxVelocity) {
            // Only the speed is cut, not the heading: at the default limit, 100 along x becomes 75
            // along x.
            body->SetVelocity(velocity.normalized() * prop->MaxVelocity);
        }
    }
}

} // namespace

void PseudoDynamicObject::Awake() {
    // This is the pose a stash returns the prop to, so a prop moved on purpose after Awake still
    // goes back here.
    initialPosition = transform()->position();
    initialRotation = transform()->rotation();
    // A moving body needs a convex shape.
    if (auto* mesh = GetComponent<engine::MeshCollider>()) {
        mesh->SetConvex(true);
    }
}

void PseudoDynamicObject::SetAnimated(bool playing) {
    if (!isAnimated) {
        return;
    }
    if (auto* animation = GetComponent<engine::Animation>()) {
        if (!playing) {
            animation->Stop();
        }
        animation->SetEnabled(playing);
    }
}

void PseudoDynamicObject::OnCollisionEnter(const engine::Collision& collision) {
    engine::Rigidbody* other = collision.rigidbody();
    // Once loose, the prop leaves further hits to the physics. A hit by something without a rigid
    // body never frees it.
    if (alreadyDynamic || other == nullptr) {
        return;
    }
    const float impulse = collision.impulse().magnitude();
    if (IsDebug) {
        engine::Log::Info("PDO collision impule = " + std::to_string(impulse));
    }
    if (impulse < StayImpulse) {
        return;
    }
    SetAnimated(false);
    // The hitting body goes on as before the impact instead of stopping dead at the prop.
    other->SetVelocity(collision.relativeVelocity());
    ReplaceOnDynamic(engine::Vector3::zero, engine::Vector3::zero);
}

void PseudoDynamicObject::ReplaceOnDynamic(const engine::Vector3& force,
                                           const engine::Vector3& direction) {
    SetAnimated(false);
    if (!alreadyDynamic) {
        // Set once per release, so later calls skip the setup and just add their impulses to the
        // existing body.
        alreadyDynamic = true;
        ownRigidbody = gameObject()->AddComponent<engine::Rigidbody>();
        ownRigidbody->SetMass(static_cast<float>(BodyMass));
        StopRoutine(clamp);
        clamp = StartRoutine(ClampSpeed(this));
    }
    if (engine::Rigidbody* body = ownRigidbody.get()) {
        // An impulse is divided by the mass: 500 on a body of 100 adds a speed of 5.
        // OnCollisionEnter passes zero for both, so it frees the prop without an extra push.
        body->AddForce(force, engine::ForceMode::Impulse);
        body->AddTorque(direction, engine::ForceMode::Impulse);
    }
}

void PseudoDynamicObject::OnDisable() {
    // Only a stash (the object itself switched off) puts it back, not this component alone.
    if (gameObject()->activeInHierarchy() || !ownRigidbody) {
        return;
    }
    // The body goes before the pose is put back, so nothing is left to carry on the old motion
    // when the prop is switched on again.
    engine::Object::DestroyImmediate(ownRigidbody.get());
    ownRigidbody = nullptr;
    alreadyDynamic = false;
    transform()->SetPositionAndRotation(initialPosition, initialRotation);
    SetAnimated(true);
    StopRoutine(clamp);
    clamp = {};
}
