/*
 * Looks back over each physics step of an airborne body for a collider lying between its last and
 * its present position. Start caches the components and sizes, and FixedUpdate checks the step,
 * then stores position and time as the start of the next one. Without a rigidbody nothing is done.
 */
#include "game/characters/DontGoThroughThings.h"

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/characters/AnimationController.h"

#include <algorithm>
#include <any>

void DontGoThroughThings::Start() {
    // The ray runs one unit above the body's position. The offset is in both end points, so it
    // cancels out of the movement.
    offset = engine::Vector3(0.0f, 1.0f, 0.0f);
    myRigidbody = GetComponent<engine::Rigidbody>();
    myCollider = GetComponent<engine::Collider>();
    controller = GetComponent<Game::Character::CharacterController::AnimationController>();
    if (myRigidbody) {
        previousPosition = myRigidbody->position() + offset;
    }
    if (myCollider) {
        const engine::Vector3 extents = myCollider->bounds().extents;
        minimumExtent = std::min({extents.x, extents.y, extents.z});
        // With a smallest extent of 0.3 and a skin of 0.1 this is 0.27.
        partialExtent = minimumExtent * (1.0f - skinWidth);
    }
    previousTime = engine::Time::fixedTime();
}

void DontGoThroughThings::FixedUpdate() {
    engine::Rigidbody* body = myRigidbody.get();
    if (body == nullptr) {
        return;
    }
    const float now = engine::Time::fixedTime();
    const engine::Vector3 movement = body->position() + offset - previousPosition;
    const auto* animation = controller.get();
    const float distance = movement.magnitude();
    // A step that comes 0.3 s or more after the last one is not checked. The distance test also
    // guards the divisions below.
    if (animation != nullptr && !animation->AnimOnGround && now - previousTime < minDeltaTime &&
        distance > 0.0f) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(previousPosition, movement / distance, hit, distance,
                                     layerMask.value) &&
            hit.collider != nullptr && hit.collider != myCollider.get()) {
            if (hit.collider->isTrigger()) {
                // The trigger's own entry hook, as if the body had touched it.
                hit.collider->SendMessage("OnTriggerEnter", std::any(myCollider.get()),
                                          engine::SendMessageOptions::DontRequireReceiver);
            } else {
                body->SetPosition(hit.point - movement / distance * partialExtent);
                const engine::Vector3 velocity = body->velocity();
                // Only the speed is cut, not the direction: a fall of 20 becomes a fall of 5.
                if (velocity.magnitude() > 5.0f) {
                    body->SetVelocity(velocity.normalized() * 5.0f);
                }
            }
        }
    }
    previousTime = now;
    // Read again because the check may have moved the body.
    previousPosition = body->position() + offset;
}
