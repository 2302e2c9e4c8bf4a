/*
 * Runs the player character's free flight: starts and ends it, turns the character toward the look
 * point and writes the body's velocity from camera direction and input. ManageSuperFlying compares
 * the player's own flying state with the IsSuperFlying flag and calls the start or stop step when
 * they differ, while SuperFlyMovement does the steering. The collision callbacks keep the
 * direction of contact with a static object in collisionNormal, which the movement step reads to
 * slide along the surface. Zero in that field means no contact.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/characters/AnimationController.h"
#include "game/characters/Player.h"
#include "game/characters/SurfaceSensor.h"

#include <cmath>

namespace Game::Character::CharacterController {

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

constexpr float kInputDeadZone = 0.1f;
constexpr float kFlightDrag = 1.0f;

} // namespace

void AnimationController::ManageSuperFlying() {
    const Player* body = player.get();
    if (body == nullptr) {
        return;
    }
    if (body->IsFlying()) {
        SetGliding(false);
        if (!IsSuperFlying) {
            StartSuperFlying();
        }
    } else if (IsSuperFlying) {
        StopSuperFlying();
    }
}

void AnimationController::StartSuperFlying() {
    Player* body = player.get();
    if (body != nullptr) {
        body->AbortMoveToCar();
    }
    if (rbody) {
        rbody->SetDrag(kFlightDrag);
    }
    if (body != nullptr) {
        // The flags record that this flight raised an exemption, so that its end takes back just
        // those. They also keep a repeated start from raising one twice.
        if (RDCollInvulOnFly && !flyRaisedCollInvul) {
            body->SetRDCollInvul(true);
            flyRaisedCollInvul = true;
        }
        if (RDExpInvulOnFly && !flyRaisedExpInvul) {
            body->SetRDExpInvul(true);
            flyRaisedExpInvul = true;
        }
    }
    SwitchButtonsState();
    IsSuperFlying = true;
    StartSuperFlyEvent();
}

void AnimationController::StopSuperFlying() {
    ResetDrag();
    ResetCollisionNormal();
    ReleaseFlyExemptions();
    SwitchButtonsState();
    IsSuperFlying = false;
    StopSuperFlyEvent();
    engine::Transform* t = transform();
    // Keeps the heading and drops pitch and roll: a character stopped at pitch 40 and heading 90
    // ends at (0, 90, 0). Transform and body get the same rotation so that they agree.
    const Quaternion yaw = Quaternion::Euler(0.0f, t->rotation().eulerAngles().y, 0.0f);
    t->SetRotation(yaw);
    if (rbody) {
        rbody->SetRotation(yaw);
    }
    SetCapsuleToVertical();
}

// An exemption whose flag is down is left as it is, so a flight that began with the option off
// does not cancel protection set elsewhere.
void AnimationController::ReleaseFlyExemptions() {
    Player* body = player.get();
    if (body == nullptr) {
        return;
    }
    if (flyRaisedCollInvul) {
        body->SetRDCollInvul(false);
        flyRaisedCollInvul = false;
    }
    if (flyRaisedExpInvul) {
        body->SetRDExpInvul(false);
        flyRaisedExpInvul = false;
    }
}

// Switching the option off during a flight ends the exemption at once if the flight raised it.
// Switching it on during a flight waits for the next StartSuperFlying, where the option is read.
void AnimationController::SetCollisionInvulStatus(bool status) {
    RDCollInvulOnFly = status;
    if (!status && IsSuperFlying && flyRaisedCollInvul) {
        if (Player* body = player.get()) {
            body->SetRDCollInvul(false);
        }
        flyRaisedCollInvul = false;
    }
}

void AnimationController::SetExplosionInvulStatus(bool status) {
    RDExpInvulOnFly = status;
    if (!status && IsSuperFlying && flyRaisedExpInvul) {
        if (Player* body = player.get()) {
            body->SetRDExpInvul(false);
        }
        flyRaisedExpInvul = false;
    }
}

void AnimationController::SetCapsuleToVertical() {
    engine::CapsuleCollider* c = capsule.get();
    if (c != nullptr && c->direction() != 1) {
        c->SetDirection(1);
        c->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    }
}

void AnimationController::SetCapsuleToHorizontal() {
    if (engine::CapsuleCollider* c = capsule.get()) {
        c->SetDirection(2);
        c->SetCenter(Vector3(0.0f, 0.55f, 0.0f));
    }
}

void AnimationController::ResetDrag() {
    if (rbody) {
        rbody->SetDrag(defaultDrag);
    }
}

// The raised resetNearWalls makes the next SuperFlyMovement count as near a wall for one step,
// even with a zero normal; in a sprint that step keeps the current rotation.
void AnimationController::ResetCollisionNormal() {
    collisionNormal = Vector3::zero;
    resetNearWalls = true;
}

// Flips the buttons rather than setting a state. With a cooldown of 2 begun at 10, a call at 11
// does nothing, and one at 12 flips them and restarts the cooldown from 12.
void AnimationController::SwitchButtonsState() {
    const float now = engine::Time::time();
    if (now < FlyInputsCDstart + FlyInputsCD) {
        return;
    }
    for (const auto& button : FlyInputs) {
        if (engine::GameObject* object = button.get()) {
            object->SetActive(!object->activeSelf());
        }
    }
    FlyInputsCDstart = now;
}

void AnimationController::AutoResetButtonsState() {
    if (FlyInputs.empty()) {
        return;
    }
    const engine::GameObject* first = FlyInputs.front().get();
    if (first == nullptr || first->activeSelf() ||
        engine::Time::time() < FlyInputsCDstart + FlyInputsCD) {
        return;
    }
    for (const auto& button : FlyInputs) {
        if (engine::GameObject* object = button.get()) {
            object->SetActive(true);
        }
    }
}

void AnimationController::SuperFlyMovement() {
    engine::Rigidbody* body = rbody.get();
    if (body == nullptr) {
        return;
    }
    engine::Transform* t = transform();
    const float dt = engine::Time::deltaTime();
    body->SetUseGravity(false);
    flyNearWalls = collisionNormal != Vector3::zero;
    if (resetNearWalls) {
        flyNearWalls = true;
        resetNearWalls = false;
    }

    // In local space the look point gives the remaining turn directly. For d = (1, 0, 1) the yaw
    // is 45 degrees; smoothed at dt = 0.02 the factor is 0.2, so this step turns by 9.
    const Vector3 d = t->InverseTransformDirection(lookPos - t->position());
    const float smoothing = input.smoothAimRotation ? dt * 10.0f : 1.0f;
    Quaternion yaw = Quaternion::identity;
    Quaternion pitch = Quaternion::identity;
    const bool steering = std::fabs(input.inputMove.y) >= kInputDeadZone ||
                          std::fabs(input.inputMove.x) >= kInputDeadZone;
    if (input.sprint) {
        // The minus sign is needed because a positive turn about the right axis tips the nose
        // down, while a positive d.y means the look point is above.
        pitch = Quaternion::AngleAxis(-std::atan2(d.y, d.z) * Mathf::Rad2Deg * smoothing,
                                      Vector3::right);
    } else if (steering || input.AttackState.Aim) {
        yaw = Quaternion::AngleAxis(std::atan2(d.x, d.z) * Mathf::Rad2Deg * smoothing, Vector3::up);
    }
    const Quaternion q = t->rotation() * yaw * pitch;
    Vector3 e = q.eulerAngles();

    Vector3 c = cameraTransform ? cameraTransform->forward() : t->forward();
    const Game::Character::SurfaceSensor* sensor = SurfaceSensor.get();
    const bool inWater = sensor != nullptr && sensor->InWater();
    const bool nearGround =
        AnimOnGround || (sensor != nullptr && (sensor->AboveWater() || sensor->InWater()));
    if (nearGround) {
        // Euler angles read 0..360: a nose-up pitch (near 360) is held at the limit too.
        e.x = std::min(e.x, MaxAngleNearTheGround);
        // Moving forward while looking down would drive the character into the ground or water, so
        // the downward part is removed.
        if (c.y < 0.0f && input.inputMove.y > 0.0f) {
            c.y = 0.0f;
        }
    }
    if (inWater) {
        Vector3 position = body->position();
        // At dt = 0.02 the body covers 4 percent of the remaining height to the surface, so it
        // eases toward it instead of jumping there.
        position.y = Mathf::Lerp(position.y, sensor->CurrWaterSurfaceHeight(), 2.0f * dt);
        body->SetPosition(position);
    }

    Quaternion target = t->rotation();
    if (flyNearWalls) {
        turnAnimMult = -1;
        // A view into the wall has a negative dot product with its normal. Projected on the wall's
        // plane it becomes motion along the wall, and normalizing restores its full length. A zero
        // normal gives 0 and leaves c as it is.
        if (Vector3::Dot(c, collisionNormal) < 0.0f && input.inputMove.y > 0.0f) {
            c = Vector3::ProjectOnPlane(c, collisionNormal).normalized();
        }
    } else {
        turnAnimMult = 1;
        target = Quaternion::Euler(e.x, e.y, 0.0f);
    }

    float speed = 0.0f;
    float sideSpeed = 0.0f;
    if (input.sprint) {
        speed = SuperFlySprintSpeed;
        t->SetRotation(target);
        SetCapsuleToHorizontal();
    } else {
        speed = input.inputMove.y >= 0.0f ? SuperFlySpeed : SuperFlyBackwardsSpeed;
        sideSpeed = SuperFlyStrafeSpeed;
        t->SetRotation(Quaternion::Lerp(t->rotation(), Quaternion::Euler(0.0f, e.y, 0.0f),
                                        dt * FlyRotationLerpMult));
        SetCapsuleToVertical();
    }
    body->SetRotation(t->rotation());

    if (!steering) {
        // No input: the body drifts, slowed by the flight's drag, and comes to hover.
        return;
    }
    if (input.sprint) {
        const Vector3 direction = nearGround ? c : t->forward();
        body->SetVelocity(direction * forwardAmount * speed);
    } else {
        const Vector3 right = cameraTransform ? cameraTransform->right() : t->right();
        body->SetVelocity(c * forwardAmount * speed + right * strafeAmount * sideSpeed);
    }
}

bool AnimationController::IsStaticObjectLayer(int layer) const {
    return layer >= 0 && (layer == SimpleObjectsLH || layer == ComplexObjectsLH);
}

void AnimationController::OnCollisionEnter(const engine::Collision& collision) {
    // Goes before the IsSuperFlying test because a rope flight needs its contacts outside super
    // flight too.
    RopeFlightContact(collision);
    if (!IsSuperFlying) {
        return;
    }
    const engine::GameObject* other = collision.gameObject();
    if (other != nullptr && IsStaticObjectLayer(other->layer())) {
        collisionNormal = collision.impulse().normalized();
    }
}

void AnimationController::OnCollisionExit(const engine::Collision& collision) {
    if (!IsSuperFlying) {
        return;
    }
    const engine::GameObject* other = collision.gameObject();
    if (other != nullptr && IsStaticObjectLayer(other->layer())) {
        collisionNormal = Vector3::zero;
    }
}

} // namespace Game::Character::CharacterController
