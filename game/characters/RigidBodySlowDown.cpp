/*
 * Limits each frame how far a body's velocity and distance may drift from the main body and the
 * parent transform, using the distance measured in Start as the reference.
 */
#include "game/characters/RigidBodySlowDown.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

void RigidBodySlowDown::Start() {
    rigidbody = GetComponent<engine::Rigidbody>();
    parrantTransform = transform()->parent();
    if (parrantTransform) {
        StartDistanceToParant =
            (transform()->position() - parrantTransform->position()).magnitude();
    }
}

void RigidBodySlowDown::Update() {
    engine::Rigidbody* body = rigidbody.get();
    engine::Rigidbody* main = MainRigidbody.get();
    if (body == nullptr) {
        return;
    }
    // The difference of the vectors is tested, so moving in another direction at equal speed can
    // also exceed the limit.
    if (main != nullptr && (body->velocity() - main->velocity()).magnitude() > MaxSpeed) {
        body->SetVelocity(main->velocity());
    }
    const engine::Transform* parent = parrantTransform.get();
    if (parent == nullptr) {
        return;
    }
    const engine::Vector3 fromParent = transform()->position() - parent->position();
    distanceToParrant = fromParent.magnitude();
    // Half as much again is tolerated: with a start distance of 2, a body at 3.1 is put back to 2
    // in the direction it already had.
    if (distanceToParrant > 1.5f * StartDistanceToParant) {
        body->Sleep();
        body->SetPosition(parent->position() + fromParent.normalized() * StartDistanceToParant);
        body->WakeUp();
    }
}
