/*
 * Enabling the rocket fixes its first direction and vets its target; from then on each physics
 * step sets velocity and heading. TargetTransform therefore has to be set before the object is
 * switched on, or its collider is not looked up and the player check is skipped.
 */
#include "game/combat/HomingMissile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/TargetManager.h"

void HomingMissile::Awake() {
    if (!rigidbodyMissile) {
        rigidbodyMissile = GetComponent<engine::Rigidbody>();
    }
}

void HomingMissile::OnEnable() {
    TargetDetermination();
}

void HomingMissile::TargetDetermination() {
    if (const TargetManager* targeting = TargetManager::Instance()) {
        currentRocketDirection = targeting->GetCameraScreenPointToRay().direction.normalized();
    } else {
        currentRocketDirection = transform()->forward();
    }
    // Drops the collider found on an earlier enable, so the aim can't stay on an old target.
    targetCollider = nullptr;
    if (engine::Transform* target = TargetTransform.get()) {
        if (target->CompareTag("Player")) {
            TargetTransform = nullptr;
        } else {
            targetCollider = target->GetComponent<engine::Collider>();
        }
    }
}

void HomingMissile::FixedUpdate() {
    MoveToTarget();
}

void HomingMissile::MoveToTarget() {
    engine::Rigidbody* body = rigidbodyMissile.get();
    engine::Transform* self = transform();
    const engine::Transform* target = TargetTransform.get();
    // A target that was only switched off counts as gone, just like a destroyed one.
    if (target != nullptr && target->gameObject()->activeInHierarchy()) {
        // Taken from the heading before this step's turn, so the turn below shows in the velocity
        // one step later.
        const engine::Vector3 velocity = self->forward() * Speed;
        if (body != nullptr) {
            body->SetVelocity(velocity);
        }
        const engine::Collider* collider = targetCollider.get();
        const engine::Vector3 aim =
            collider != nullptr ? collider->bounds().center : target->position();
        const engine::Vector3 toAim = aim - self->position();
        if (toAim.sqrMagnitude() > 0.0f) {
            // With Turn at 30, a target 90 degrees off is faced after three steps.
            self->SetRotation(engine::Quaternion::RotateTowards(
                self->rotation(), engine::Quaternion::LookRotation(toAim), Turn));
        }
        // Remembered so that the rocket flies on straight if the target is gone at the next step.
        if (velocity.sqrMagnitude() > 0.0f) {
            currentRocketDirection = velocity.normalized();
        }
        return;
    }
    if (currentRocketDirection.sqrMagnitude() > 0.0f) {
        self->SetRotation(engine::Quaternion::LookRotation(currentRocketDirection));
    }
    if (body != nullptr) {
        body->SetVelocity(currentRocketDirection * Speed);
    }
}
