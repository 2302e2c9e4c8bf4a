/*
 * Swims a ridden shark in two halves that share a few fields. The frame update reads the sticks
 * and buttons and turns them into a thrust value, bubbles and stamina cost; the physics step then
 * turns the body and applies that thrust. In water the stored pitch and heading are the truth and
 * the body is set from them; out of water the flow reverses and they are read back from the body,
 * so that steering resumes from the real pose. Both halves stand still until set-up is done and
 * again once the vehicle is stopped.
 */
#include "game/driving/SharkController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/characters/Player.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/SharkSetup.h"
#include "game/vehicles/VehicleGameplay.h"

#include <algorithm>

using engine::Mathf;
using engine::Vector3;
using Game::Character::Stats::StatsList;

namespace {

// Gives 0 when nobody rides, so sums built on a stat fall back to their base value.
float PlayerStat(const VehicleController& controller, StatsList stat) {
    const auto* player = controller.player.get();
    return player != nullptr ? player->stats.GetPlayerStat(stat) : 0.0f;
}

} // namespace

// The top speed is fixed here for the whole ride: a SharkSpeed stat of 2 gives 40 + 2 * 5 = 50
// with the default base, and a stat gained later counts from the next Init.
void SharkController::Init(::DrivableVehicle* drivableVehicle) {
    VehicleController::Init(drivableVehicle);
    animator = GetComponentInChildren<engine::Animator>();
    maxSpeed = maxSpeedValue + PlayerStat(*this, StatsList::SharkSpeed) * 5.0f;
    speedValue = 0.0f;
    sharkSpecific = dynamic_cast<::SharkSpecific*>(VehicleSpecific.get());
    bubbleParticleSystem = sharkSpecific ? sharkSpecific->bubblesParticleSystem.get() : nullptr;
    if (auto* camera = Game::Character::CameraManager::Instance()) {
        if (auto* mode = camera->SetMode(Game::Character::Modes::Modes::Type::Shark, false)) {
            mode->SetCameraConfigMode("Shark");
        }
    }
    ReadAngles();
}

// Without a vehicle or an installed gameplay object the answer is false, so the shark is then
// handled as out of water: no bubbles, gravity on.
bool SharkController::InWater() const {
    const ::DrivableVehicle* vehicle = DrivableVehicle.get();
    const VehicleGameplay* gameplay = VehicleGameplay::Installed();
    return vehicle != nullptr && gameplay != nullptr && gameplay->SensorInWater(*vehicle);
}

void SharkController::ReadAngles() {
    const Vector3 euler = transform()->eulerAngles();
    // Pitch as a signed angle: read back in 0..360, a nose 10 degrees up would be 350 and
    // the clamp would throw it 45 degrees down.
    verticalAngle = Mathf::DeltaAngle(0.0f, euler.x);
    horizontalAngle = euler.y;
}

void SharkController::Update() {
    if (!IsInitialized) {
        return;
    }
    // The second axis is asked when the first reads exactly zero. The two are never added, so two
    // sticks pushed together can't turn faster than one.
    VerticalRotationInput = Controls::GetAxis(vertical);
    if (VerticalRotationInput == 0.0f) {
        VerticalRotationInput = Controls::GetAxis(verticalR);
    }
    HorizontalRotationInput = Controls::GetAxis(horizontal);
    if (HorizontalRotationInput == 0.0f) {
        HorizontalRotationInput = Controls::GetAxis(horizontalR);
    }
    swim = Controls::GetButton(swimButton);
    sprint = Controls::GetButton(sprintButton);
    Bubbles(engine::Time::deltaTime());
}

// Also chooses the thrust, not just the effect: speedValue set here is what FixedUpdate pushes
// with. Out of water it returns early and keeps the old value, which has no effect there because
// the push is applied in water alone.
void SharkController::Bubbles(float frame) {
    engine::ParticleSystem* bubbles = bubbleParticleSystem.get();
    if (!InWater()) {
        if (bubbles != nullptr) {
            bubbles->Stop();
        }
        return;
    }
    if (bubbles != nullptr && !bubbles->isPlaying()) {
        bubbles->Play();
    }
    auto* player = this->player.get();
    float target = 1.0f;
    // Swim is tested first, so holding both buttons gives half speed and costs no stamina.
    if (swim) {
        target = 35.0f;
        speedValue = maxSpeed * 0.5f;
        bubblesRate = Mathf::Lerp(bubblesRate, 1.0f, frame);
    } else if (sprint && player != nullptr && player->stats.stamina.Current > 5.0f) {
        target = 75.0f;
        speedValue = maxSpeed;
        bubblesRate = Mathf::Lerp(bubblesRate, 2.0f, frame);
        // The cost follows frame time: 100 a second by default, so a 0.02 s frame takes 2 points.
        // At 5 points or fewer the sprint branch is refused and the thrust drops to zero.
        player->stats.stamina.Change(-staminaPerSwim * frame);
    } else {
        speedValue = 0.0f;
        bubblesRate = Mathf::Lerp(bubblesRate, 0.1f, frame);
    }
    bubbleEmissionRate = target;
    if (bubbles != nullptr) {
        auto& emission = bubbles->emission();
        // Moves by the frame time's share of the gap, so the stream swells instead of jumping:
        // from 5 towards 75, a 0.02 s frame gives 5 + 70 * 0.02 = 6.4.
        emission.rateOverTime = Mathf::Lerp(emission.rateOverTime.constant(), target, frame);
    }
    if (engine::Animator* shark = animator.get()) {
        shark->SetFloat("SpeedMultipler", bubblesRate);
    }
}

void SharkController::FixedUpdate() {
    engine::Rigidbody* body = MainRigidbody.get();
    ::DrivableVehicle* vehicle = DrivableVehicle.get();
    if (!IsInitialized || body == nullptr || vehicle == nullptr) {
        return;
    }
    const float step = engine::Time::fixedDeltaTime();
    if (InWater()) {
        // Gravity is switched at each step according to the water test, so a shark crossing the
        // surface changes behaviour at the next step.
        body->SetUseGravity(false);
        // Minus, because a positive pitch points the nose down. The change is per physics step and
        // not scaled by its length: one degree at full stick by default, so another step length
        // gives another turning rate.
        verticalAngle = std::clamp(verticalAngle - TurnAngleSpeed * VerticalRotationInput,
                                   -MaxTurnAngleVertical, MaxTurnAngleVertical);
        // Heading has no limit. A stat of 0 turns 2.5 degrees per step at full stick, a stat of 5
        // turns 5 / 5 + 2.5 = 3.5.
        horizontalAngle += HorizontalRotationInput *
                           (PlayerStat(*this, StatsList::SharkAcceleration) / 5.0f + 2.5f);
        body->SetRotation(engine::Quaternion::Euler(verticalAngle, horizontalAngle, 0.0f));
        // In the shark's own axes x is sideways: a velocity of (3, 0, 10) becomes (0, 0, 10)
        // before it is turned back to world axes.
        velX = transform()->InverseTransformDirection(body->velocity());
        velX.x = 0.0f;
        body->SetVelocity(transform()->TransformDirection(velX));
        // speedValue acts as an acceleration regardless of mass, not as a velocity to reach.
        body->AddForce(body->transform()->forward() * speedValue, engine::ForceMode::Acceleration);
    } else {
        body->SetUseGravity(true);
        if (vehicle->OnGround) {
            if (auto* rider = player.get()) {
                // Scaled by the step, so the default 50 is damage per second: 1 point in a 0.02 s
                // step.
                rider->OnHit(Game::Character::CharacterController::DamageType::Water, nullptr,
                             waterDamage * step, Vector3::zero, Vector3::zero, 0.0f);
            }
        } else {
            body->AddForce(Vector3(0.5f, -10.0f, 0.5f), engine::ForceMode::Acceleration);
            engine::Transform* shark = body->transform();
            if (shark->localRotation().x < 0.5f) {
                const Vector3 forward = shark->forward();
                const Vector3 velocity = body->velocity();
                const Vector3 turned(Mathf::LerpAngle(forward.x, velocity.x, step),
                                     Mathf::LerpAngle(forward.y, velocity.y, step),
                                     Mathf::LerpAngle(forward.z, velocity.z, step));
                // A vector of almost no length has no direction to normalise; the nose then stays
                // where it was.
                if (turned.sqrMagnitude() > 1e-8f) {
                    shark->SetForward(turned.normalized());
                }
            }
        }
        // Keeps the stored angles equal to the tumbling body's. Without it the first step back in
        // water would snap the shark to the pose it had when it left.
        ReadAngles();
    }
    if (VehicleGameplay* gameplay = VehicleGameplay::Installed(); gameplay != nullptr && player) {
        gameplay->RegenerateStats(*this);
    }
}
