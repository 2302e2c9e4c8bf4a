/*
 * Turns the rider's input into wheel torque, steering, braking, leaning and jumping, and throws
 * the rider off after a crash. Each frame Inputs fills MotorInput and reversing, ProceedStamina
 * may cut MotorInput, and Lean, Drive and Braking then act on what is left, so their order
 * matters. A drop runs as a routine that sets crashed, waits briefly, puts a ragdoll in the
 * rider's place and leaves the vehicle. Init finds the wheels and DeInit brakes and releases them;
 * without both wheels the per-frame work is skipped.
 */
#include "game/driving/BikeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/time/Time.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/StatsManager.h"
#include "game/driving/BikeAnimatorController.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/SteeringWheels.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;
using Game::Character::Stats::StatsList;

void BikeController::Init(::DrivableVehicle* drivableVehicle) {
    VehicleController::Init(drivableVehicle);
    engine::Rigidbody* body = MainRigidbody.get();
    if (body != nullptr) {
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationZ);
        body->SetMass(BikeMass);
        body->SetMaxAngularVelocity(2.0f);
    }
    mainDrivableVehicle = drivableVehicle;
    FrontWheelCollider = nullptr;
    RearWheelCollider = nullptr;
    if (body != nullptr) {
        // The first wheel listed in SteeringWheels becomes the front one and any other collider
        // the rear. With no steering list each collider lands in the rear slot, the front stays
        // null and IsInitialized ends up false.
        const engine::WheelCollider* steered = nullptr;
        if (const auto* steering = body->gameObject()->GetComponentInChildren<SteeringWheels>();
            steering != nullptr && !steering->Wheels.empty()) {
            steered = steering->Wheels.front().get();
        }
        for (engine::WheelCollider* wheel :
             body->gameObject()->GetComponentsInChildren<engine::WheelCollider>()) {
            (wheel == steered ? FrontWheelCollider : RearWheelCollider) = wheel;
        }
    }
    animatorController = GetComponent<BikeAnimatorController>();
    auto* bike = dynamic_cast<DrivableBike*>(drivableVehicle);
    if (BikeAnimatorController* animation = animatorController.get()) {
        animation->Init(bike != nullptr ? bike->animator() : nullptr);
    }
    const Player* rider = player.get();
    const float stat =
        rider != nullptr ? rider->stats.GetPlayerStat(StatsList::DrivingMaxSpeed) : 1.0f;
    // The rider's stat scales the vehicle's top speed once, here; without a rider the factor is 1,
    // without a vehicle the limit is 0.
    maxSpeed = (drivableVehicle != nullptr ? drivableVehicle->MaxSpeed : 0.0f) * stat;
    IsInitialized = FrontWheelCollider && RearWheelCollider;
    if (!IsInitialized && drivableVehicle != nullptr) {
        engine::Log::Error(drivableVehicle->name() +
                           ": a bicycle needs SteeringWheels and both wheel colliders");
    }
}

bool BikeController::AnyWheelGrounded() const {
    return (FrontWheelCollider && FrontWheelCollider->isGrounded()) ||
           (RearWheelCollider && RearWheelCollider->isGrounded());
}

float BikeController::Stamina() const {
    const Player* rider = player.get();
    return rider != nullptr ? rider->stats.stamina.Current : 0.0f;
}

// Only the part of the velocity along the body's forward counts: 5 m/s ahead gives 18, the same
// backwards gives -18, a pure sideways slide gives 0.
float BikeController::CalcSpeedKmh() const {
    const engine::Rigidbody* body = MainRigidbody.get();
    return body != nullptr ? Vector3::Dot(body->velocity(), body->transform()->forward()) * 3.6f
                           : 0.0f;
}

void BikeController::Update() {
    if (!IsInitialized) {
        return;
    }
    Inputs();
    ProceedStamina();
    Lean();
    Drive();
    Braking();
}

void BikeController::Inputs() {
    leanInput = Controls::GetAxis(leanAxis);
    if (Controls::GetButtonDown(jumpButton)) {
        Jump();
    }
    if (crashed) {
        MotorInput = 0.0f;
        steerInput = 0.0f;
    } else {
        MotorInput = Controls::GetAxis(throttleAxis);
        steerInput = Controls::GetAxis(steerAxis);
    }
    const engine::Rigidbody* body = MainRigidbody.get();
    const float forward =
        body != nullptr ? Vector3::Dot(body->velocity(), body->transform()->forward()) : 0.0f;
    // Pulling back while still rolling forward is braking, not reversing; Drive and Braking both
    // choose their case by this flag.
    reversing = MotorInput < 0.0f && forward < 0.0f;
}

void BikeController::ProceedStamina() {
    Player* rider = player.get();
    if (rider == nullptr) {
        return;
    }
    auto& stamina = rider->stats.stamina;
    if (MotorInput <= 0.0f) {
        stamina.DoFixedUpdate();
    } else {
        stamina.SetAmount(-engine::Time::deltaTime() * StaminaPerSecond);
    }
    // Forward input is cut at 10 stamina or less, for this frame only, since Inputs reads the axis
    // again in the next one. Negative input is left alone, so reversing stays valid.
    if (stamina.Current <= 10.0f && MotorInput > 0.0f) {
        MotorInput = 0.0f;
    }
}

void BikeController::Lean() {
    engine::Rigidbody* body = MainRigidbody.get();
    // Runs after ProceedStamina, so a rider too tired to pedal cannot lean either. Lean input up
    // to 0.3 is ignored; 0.5 gives a torque of 2500 about the body's own x axis.
    if (body != nullptr && std::abs(leanInput) > 0.3f && MotorInput > 0.0f) {
        body->AddRelativeTorque(Vector3(leanInput * 5000.0f, 0.0f, 0.0f));
    }
}

void BikeController::Drive() {
    Speed = CalcSpeedKmh();
    if (engine::WheelCollider* front = FrontWheelCollider.get()) {
        front->SetSteerAngle(steerInput * SteerAngle);
    }
    engine::WheelCollider* rear = RearWheelCollider.get();
    if (rear == nullptr) {
        return;
    }
    if (Speed > maxSpeed) {
        rear->SetMotorTorque(0.0f);
    } else if (!reversing) {
        // The clamp drops negative input: pulling back while not yet reversing gives no torque
        // here and is left to Braking.
        rear->SetMotorTorque(EngineTorque * std::clamp(MotorInput, 0.0f, 1.0f));
    }
    // Reversing gets a fifth of the torque: full back input gives -1 * 1500 / 5 = -300.
    if (reversing) {
        // Up to 10 km/h backwards: the speed is negative while reversing.
        rear->SetMotorTorque(std::abs(Speed) < 10.0f ? MotorInput * EngineTorque / 5.0f : 0.0f);
    }
}

void BikeController::Braking() {
    auto brakes = [this](float front, float rear) {
        if (engine::WheelCollider* wheel = FrontWheelCollider.get()) {
            wheel->SetBrakeTorque(front);
        }
        if (engine::WheelCollider* wheel = RearWheelCollider.get()) {
            wheel->SetBrakeTorque(rear);
        }
    };
    // Coasting, which includes a crashed or exhausted rider, drags both wheels with 2500 / 25 =
    // 100. Full back input while not reversing gives 500 in front and 2500 at the rear, and
    // driving either way releases both.
    if (std::abs(MotorInput) <= 0.05f) {
        brakingNow = false;
        brakes(Brake / 25.0f, Brake / 25.0f);
    } else if (MotorInput < 0.0f && !reversing) {
        brakingNow = true;
        brakes(std::abs(MotorInput) / 5.0f * Brake, Brake * std::abs(MotorInput));
    } else {
        brakingNow = false;
        brakes(0.0f, 0.0f);
    }
}

void BikeController::Jump() {
    const engine::WheelCollider* rear = RearWheelCollider.get();
    engine::Rigidbody* body = MainRigidbody.get();
    // The rear wheel must touch the ground, and this is checked before stamina is taken, so a
    // press in the air costs nothing.
    if (rear == nullptr || body == nullptr || !rear->isGrounded()) {
        return;
    }
    if (Player* rider = player.get()) {
        rider->stats.stamina.SetAmount(-StaminaPerJump);
    }
    body->AddForce(Vector3::up * jumpForce);
}

void BikeController::LateUpdate() {
    engine::Rigidbody* body = MainRigidbody.get();
    if (!IsInitialized || body == nullptr || !AnyWheelGrounded()) {
        return;
    }
    // On the ground the roll is reset to zero after the frame's other work; in the air the
    // rotation is left to physics.
    const Vector3 own = transform()->eulerAngles();
    body->transform()->SetEulerAngles({own.x, own.y, 0.0f});
}

void BikeController::DropFromSpeed(float relativeSpeed) {
    // In the air a hit of any strength throws the rider; with a wheel down it takes 14.8 m/s,
    // about 53 km/h.
    const bool airborne = !AnyWheelGrounded();
    if (std::abs(relativeSpeed) >= DropSpeed || airborne) {
        DropFrom();
    }
}

void BikeController::DropFrom() {
    if (isActiveAndEnabled()) {
        StartRoutine(DropFromRoutine());
    }
}

engine::Routine BikeController::DropFromRoutine() {
    // Set before the wait so that steering and pedalling stop at once;
    // BikeAnimatorController::SitDown clears it on the next ride.
    crashed = true;
    co_await engine::WaitForSeconds(DropFromTimeOut);
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    Player* rider = interactions != nullptr ? interactions->Player() : nullptr;
    ::DrivableVehicle* bike = DrivableVehicle.get();
    // Checked after the wait, because the ride may have ended or the rider gone in the meantime.
    if (!IsInitialized || rider == nullptr || bike == nullptr) {
        co_return;
    }
    // The y of the up vector is 1 upright and 0 lying flat; below 0.4 means tilted more than about
    // 66 degrees. The 2 m offset below is along the bicycle's own up, so when it lies down that
    // offset gives little height.
    const float height = transform()->up().y;
    engine::Transform* riderTransform = rider->transform();
    riderTransform->SetParent(bike->transform());
    riderTransform->SetLocalPosition({0.0f, 2.0f, 0.0f});
    if (height < 0.4f) {
        // The bicycle lies on its side.
        riderTransform->SetPosition(riderTransform->position() + Vector3::up * 2.0f);
    }
    riderTransform->SetParent(nullptr);
    interactions->SwitchSkeletons(false, false);
    rider->ResetRotation();
    engine::GameObject* ragdoll = nullptr;
    rider->ReplaceOnRagdoll(true, ragdoll, false);
    if (ragdoll != nullptr) {
        const Vector3 euler = ragdoll->transform()->eulerAngles();
        ragdoll->transform()->SetEulerAngles({euler.x, euler.y, 0.0f});
    }
    // Lets the riderless bicycle roll over, which Init had frozen.
    if (engine::Rigidbody* body = MainRigidbody.get()) {
        body->SetConstraints(engine::RigidbodyConstraints::None);
    }
    interactions->GetOutFromVehicle(true);
}

void BikeController::DeInit(std::function<void()> callbackAfterDeInit) {
    // Undoes the frozen roll and puts back the centre of mass before the inertia tensor is reset.
    if (engine::Rigidbody* body = MainRigidbody.get()) {
        body->SetConstraints(engine::RigidbodyConstraints::None);
        body->SetCenterOfMass(primordialCenterOfMass);
        body->ResetInertiaTensor();
    }
    MotorInput = 0.0f;
    if (engine::WheelCollider* rear = RearWheelCollider.get()) {
        rear->SetMotorTorque(0.0f);
    }
    // Full brakes keep the parked bicycle from rolling; they must be set before the wheel pointers
    // are cleared below.
    for (engine::WheelCollider* wheel : {FrontWheelCollider.get(), RearWheelCollider.get()}) {
        if (wheel != nullptr) {
            wheel->SetBrakeTorque(Brake);
        }
    }
    FrontWheelCollider = nullptr;
    RearWheelCollider = nullptr;
    if (BikeAnimatorController* animation = animatorController.get()) {
        animation->DeInit();
    }
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}
