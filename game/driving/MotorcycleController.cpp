/*
 * Drives a motorcycle with a front and a rear wheel collider, a turning handlebar and a roll that
 * is set by hand instead of by physics. Update reads the controls, sets steering and motor torque,
 * then brakes; the order counts, because Drive and Braking use the MotorInput and reversing values
 * that Inputs has just worked out. LateUpdate rolls the bike into the turn, and FixedUpdate
 * applies the pitching torque. Init finds the wheels, handlebar and model piece, and DeInit puts
 * them back to rest. DropFromSpeed and DropFrom throw the rider off as a ragdoll.
 */
#include "game/driving/MotorcycleController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/time/Time.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/StatsManager.h"
#include "game/shop/StuffHelper.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/MotorcicleHandsPositionController.h"
#include "game/vehicles/MotorcycleSetup.h"
#include "game/vehicles/SimpleWheelController.h"
#include "game/vehicles/SteeringWheels.h"
#include "game/vehicles/VehicleGameplay.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using engine::Vector3;
using Game::Character::Stats::StatsList;

namespace {

float Lerp(float from, float to, float t) {
    // The clamp stops a long frame from carrying the value past its target: from 0 to 1 with t =
    // 1.5 gives 1, not 1.5.
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

SimpleWheelController* VisualOf(engine::WheelCollider* wheel) {
    return wheel != nullptr ? wheel->GetComponent<SimpleWheelController>() : nullptr;
}

} // namespace

void MotorcycleController::Init(::DrivableVehicle* drivableVehicle) {
    CarController::Init(drivableVehicle);
    motorcycleSpecific = dynamic_cast<MotorcycleSpecific*>(VehicleSpecific.get());
    MotorcycleSpecific* piece = motorcycleSpecific.get();
    if (piece == nullptr) {
        const std::string vehicle = drivableVehicle != nullptr ? drivableVehicle->name() : "?";
        throw std::runtime_error(vehicle + ": the motorbike's model piece is not a "
                                           "MotorcycleSpecific");
    }
    leanAngle = piece->MaxLeanAngle;
    driverModelPending = true;
    driverModelRoutine = StartRoutine(SwithDriverModelAfter(piece->GetOutAnimationTime));

    helm = piece->Helm;
    // Scales the wheel's steer angle to the handlebar's own range: with a HelmAngle of 45 and a
    // SteerAngle of 30 it is 1.5, so 20 degrees at the wheel turn the bar by 30. A zero SteerAngle
    // gives 1 and avoids the division.
    helmAngleMultiplier = SteerAngle != 0.0f ? piece->HelmAngle / SteerAngle : 1.0f;
    if (const engine::Transform* handlebar = helm.get()) {
        helmStartRotation = handlebar->localEulerAngles();
    }

    engine::Rigidbody* body = MainRigidbody.get();
    if (body != nullptr) {
        // Physics may not roll the bike; LateUpdate sets the z angle itself.
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationZ);
        body->SetMass(BikeMass);
        body->SetMaxAngularVelocity(2.0f);
    }

    mainDrivableVehicle = drivableVehicle;
    FrontWheelCollider = nullptr;
    RearWheelCollider = nullptr;
    const engine::WheelCollider* steered = nullptr;
    if (body != nullptr) {
        if (const auto* steering = body->gameObject()->GetComponentInChildren<SteeringWheels>();
            steering != nullptr && !steering->Wheels.empty()) {
            steered = steering->Wheels.front().get();
        }
        // The first steered wheel is the front and whatever else is found is the rear, so with
        // several others the last one stays. Without SteeringWheels the front remains null, and
        // the code that uses it skips it.
        for (engine::WheelCollider* wheel :
             body->gameObject()->GetComponentsInChildren<engine::WheelCollider>()) {
            (wheel == steered ? FrontWheelCollider : RearWheelCollider) = wheel;
        }
    }
    FrontWheelController = VisualOf(FrontWheelCollider.get());
    RearWheelController = VisualOf(RearWheelCollider.get());
    if (SimpleWheelController* front = FrontWheelController.get()) {
        front->WheelPoint = piece->FrontWheelPoint;
    }
    ResetWheelRadii();
    maxSpeed = CalcMaxSpeed(false);
}

engine::Routine MotorcycleController::SwithDriverModelAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Cleared before the bones are bound, so DeInit stops the routine only while it is still
    // waiting.
    driverModelPending = false;
    SwithDriverModel(true);
}

void MotorcycleController::SwithDriverModel(bool isGetin) {
    if (!isGetin) {
        return;
    }
    const MotorcycleSpecific* piece = motorcycleSpecific.get();
    MotorcicleHandsPositionController* hands =
        piece != nullptr ? piece->HandsController.get() : nullptr;
    const PlayerManager* manager = PlayerManager::Instance();
    const StuffHelper* stuff = manager != nullptr ? manager->CurrentStuffHelper.get() : nullptr;
    if (hands == nullptr || stuff == nullptr) {
        return;
    }
    hands->RightArm.Upperarm.bone = stuff->RightUpperArm;
    hands->RightArm.Forearm.bone = stuff->RightForeArm;
    hands->LeftArm.Upperarm.bone = stuff->LeftUpperArm;
    hands->LeftArm.Forearm.bone = stuff->LeftForeArm;
    hands->spine.spineTransform = stuff->Spine;
    hands->spine.chestTransform = stuff->Chest;
}

float MotorcycleController::CalcSpeedKmh() const {
    return CarController::CalcSpeedKmh();
}

void MotorcycleController::ResetWheelRadii() {
    for (SimpleWheelController* wheel : {FrontWheelController.get(), RearWheelController.get()}) {
        if (wheel != nullptr) {
            wheel->ResetWheelCollider();
        }
    }
}

void MotorcycleController::Update() {
    if (!IsInitialized) {
        return;
    }
    Inputs();
    ProceedStamina();
    Drive();
    ShiftGears(MotorInput);
    ProceedEnginePitchSound(MotorInput);
    Braking();
    BrakeEffect();
}

void MotorcycleController::FixedUpdate() {
    // Neither the car's step nor the base's stats and drowning: the bike does those per frame.
    if (IsInitialized) {
        Lean();
    }
}

void MotorcycleController::Inputs() {
    ::DrivableVehicle* vehicle = DrivableVehicle.get();
    VehicleGameplay* gameplay = VehicleGameplay::Installed();
    if (vehicle != nullptr && gameplay != nullptr && vehicle->DeepInWater &&
        gameplay->SensorInWater(*vehicle)) {
        MotorInput = 0.0f;
        if (engine::AudioSource* engineSource = EngineAudioSource.get()) {
            engineSource->Stop();
        }
        gameplay->WarnDrowning(true);
        // Leaving here means that lean, steering and reversing hold their last values while the
        // bike is under water.
        return;
    }
    leanInput = Controls::GetAxis(leanAxis);
    if (crashed) {
        MotorInput = 0.0f;
        steerInput = 0.0f;
    } else {
        MotorInput = Controls::GetAxis(throttleAxis);
        const float steer = Controls::GetAxis(steerAxis);
        const float top = maxSpeed != 0.0f ? maxSpeed : 1.0f;
        // Steering answers more slowly the faster the bike goes. With a SteerSpeedRate of 0.5,
        // half of top speed leaves 0.75 of the rate and top speed leaves 0.5. The speed is still
        // the previous frame's, as Drive refreshes it later.
        float rate =
            LeanRate * engine::Time::deltaTime() * (1.0f - SteerSpeedRate * std::abs(speed) / top);
        // A released stick returns to centre five times as fast.
        if (steer == 0.0f) {
            rate *= 5.0f;
        }
        steerInput = Lerp(steerInput, steer, rate);
    }
    const engine::Rigidbody* body = MainRigidbody.get();
    const float forward =
        body != nullptr ? Vector3::Dot(body->velocity(), body->transform()->forward()) : 0.0f;
    // Pulling back while the bike still rolls forward means braking, not reverse. At a forward
    // speed of 5 with MotorInput -1 this is false and Braking slows the bike; once the forward
    // speed falls under 0.1 it turns true and Drive backs up.
    reversing = MotorInput < 0.0f && forward < 0.1f;
}

void MotorcycleController::ProceedStamina() {
    if (Player* rider = player.get()) {
        rider->stats.stamina.DoFixedUpdate();
    }
}

void MotorcycleController::Drive() {
    ResetWheelRadii();
    speed = CalcSpeedKmh();
    const float top = maxSpeed != 0.0f ? maxSpeed : 1.0f;
    const float steerAngle =
        SteerAngle * steerInput * (1.0f - SteerSpeedRate * std::abs(speed) / top);
    if (engine::WheelCollider* front = FrontWheelCollider.get()) {
        front->SetSteerAngle(steerAngle);
    }
    if (engine::Transform* handlebar = helm.get()) {
        handlebar->SetLocalEulerAngles(helmStartRotation +
                                       Vector3(0.0f, 0.0f, steerAngle * helmAngleMultiplier));
    }
    engine::WheelCollider* rear = RearWheelCollider.get();
    engine::Rigidbody* body = MainRigidbody.get();
    // Past top speed the motor is cut, and the push on the body in the next branch is skipped too.
    if (speed > maxSpeed) {
        if (rear != nullptr) {
            rear->SetMotorTorque(0.0f);
        }
    } else if (!reversing) {
        const float throttle = Controls::GetAxis(throttleAxis);
        float pull = 0.0f;
        if (throttle > 0.0f && AnyWheelGrounded()) {
            const ::DrivableVehicle* vehicle = DrivableVehicle.get();
            // An extra push on the body besides the wheel torque, given only with a wheel on the
            // ground. Acceleration 2, a player factor of 1 and half throttle make pull 1, and so a
            // force of 1000 along forward.
            pull = (vehicle != nullptr ? vehicle->Acceleration : 1.0f) *
                   PlayerStat(static_cast<int>(StatsList::CarAcceleration)) * throttle;
        }
        if (rear != nullptr) {
            // Backward input counts as zero here, and the gear factor is held between 0.1 and 2 so
            // that it can neither remove the torque nor raise it without limit.
            rear->SetMotorTorque(EngineTorque * std::clamp(MotorInput, 0.0f, 1.0f) *
                                 std::clamp(gearEffect, 0.1f, 2.0f));
        }
        if (body != nullptr) {
            body->AddForce(body->transform()->forward() * 1000.0f * pull);
        }
    }
    if (reversing && rear != nullptr) {
        // Up to 10 km/h backwards: the speed is negative while reversing.
        rear->SetMotorTorque(std::abs(speed) < 10.0f ? MotorInput * EngineTorque * 0.25f : 0.0f);
    }
}

void MotorcycleController::Braking() {
    engine::WheelCollider* front = FrontWheelCollider.get();
    engine::WheelCollider* rear = RearWheelCollider.get();
    auto brakes = [&](float frontTorque, float rearTorque) {
        if (front != nullptr) {
            front->SetBrakeTorque(frontTorque);
        }
        if (rear != nullptr) {
            rear->SetBrakeTorque(rearTorque);
        }
    };
    // Near-neutral throttle puts a light drag, a twenty-fifth of Brake, on both wheels, so the
    // bike rolls out.
    if (std::abs(MotorInput) <= 0.05f) {
        isBraking = false;
        brakes(Brake / 25.0f, Brake / 25.0f);
    } else if (MotorInput >= 0.0f || reversing) {
        isBraking = false;
        brakes(0.0f, 0.0f);
    } else {
        isBraking = true;
        // The rear wheel takes five times the front's torque: MotorInput -0.5 with Brake 1000
        // gives 100 in front and 500 behind.
        brakes(std::abs(MotorInput) / 5.0f * Brake, std::abs(MotorInput) * Brake);
        if (engine::Rigidbody* body = MainRigidbody.get(); body != nullptr && AnyWheelGrounded()) {
            // MotorInput is negative in this branch, so the force along forward pushes backwards.
            body->AddForce(body->transform()->forward() * MotorInput * Brake);
        }
    }
}

void MotorcycleController::Lean() {
    engine::Rigidbody* body = MainRigidbody.get();
    // Input up to half is ignored. The torque below acts about the body's own x axis, so it tips
    // the nose up or down, and in the air it is 2.5 times as strong.
    if (body == nullptr || std::abs(leanInput) <= 0.5f) {
        return;
    }
    const float torque = AnyWheelGrounded() ? 2000.0f : 5000.0f;
    body->AddRelativeTorque(Vector3(torque * leanInput, 0.0f, 0.0f));
}

void MotorcycleController::LateUpdate() {
    engine::Rigidbody* body = MainRigidbody.get();
    if (!IsInitialized || body == nullptr || !AnyWheelGrounded()) {
        return;
    }
    engine::Transform* bike = body->transform();
    // At 90 degrees or more from upright the bike lies on its side or upside down, and it is left
    // that way instead of being pulled up.
    if (Vector3::Dot(bike->up(), Vector3::up) <= 0.0f) {
        return;
    }
    const float top = maxSpeed != 0.0f ? maxSpeed : 1.0f;
    // Up to speedToNextGear the lean grows with speed; beyond it the lean is full. With leanAngle
    // 40, steerInput 0.5 and a top of 100, a speed of 20 below the threshold gives -4 degrees, and
    // any speed above it gives -20. The blend below eases over that jump.
    const float target =
        speed > speedToNextGear ? -leanAngle * steerInput : speed * (-leanAngle * steerInput) / top;
    // A plain blend from 350 to 10 degrees would swing the long way round; LerpAngle takes the
    // short one.
    const float z = engine::Mathf::LerpAngle(bike->eulerAngles().z, target,
                                             LeanRate * engine::Time::deltaTime());
    const Vector3 own = transform()->eulerAngles();
    bike->SetEulerAngles({own.x, own.y, z});
}

void MotorcycleController::DropFromSpeed(float relativeSpeed) {
    // Unset wheels count as off the ground, and none_of is true for an empty list, so a bike
    // without wheels drops its rider at any speed.
    const bool airborne = std::none_of(wheels.begin(), wheels.end(), [](const auto& wheel) {
        return wheel && wheel->isGrounded();
    });
    if (std::abs(relativeSpeed) >= DropSpeed || airborne) {
        DropFrom();
    }
}

void MotorcycleController::DropFrom() {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions != nullptr && interactions->IsPossibleGetOut() && isActiveAndEnabled()) {
        StartRoutine(DropFromRoutine());
    }
}

engine::Routine MotorcycleController::DropFromRoutine() {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    engine::Rigidbody* body = MainRigidbody.get();
    Player* rider = interactions != nullptr ? interactions->Player() : nullptr;
    if (IsInitialized && rider != nullptr && body != nullptr) {
        // The roll lock from Init is lifted so that the bike can fall over.
        body->SetConstraints(engine::RigidbodyConstraints::None);
        engine::Transform* riderTransform = rider->transform();
        // The rider is raised one unit and unparented first, so that the ragdoll starts above the
        // seat and no longer follows the bike. It then takes over the bike's velocity and flies on
        // in the direction of travel.
        riderTransform->SetPosition(riderTransform->position() + Vector3::up);
        riderTransform->SetParent(nullptr);
        interactions->ResetCharacterHipsParent();
        rider->ReplaceOnRagdoll(true, body->velocity(), false);
        body->SetConstraints(engine::RigidbodyConstraints::None);
        interactions->GetOutFromVehicle(true);
    }
    co_await engine::WaitForSeconds(DropFromTimeOut);
}

void MotorcycleController::DeInit(std::function<void()> callbackAfterDeInit) {
    if (driverModelPending) {
        // A ride shorter than the get-in animation: the piece goes back before the bones bind.
        StopRoutine(driverModelRoutine);
        driverModelPending = false;
    }
    if (engine::Transform* handlebar = helm.get()) {
        handlebar->SetLocalEulerAngles(helmStartRotation);
    }
    if (SimpleWheelController* front = FrontWheelController.get()) {
        front->WheelPoint = nullptr;
    }
    if (engine::Rigidbody* body = MainRigidbody.get()) {
        body->SetCenterOfMass(primordialCenterOfMass);
        body->ResetInertiaTensor();
    }
    MotorInput = 0.0f;
    if (engine::WheelCollider* rear = RearWheelCollider.get()) {
        rear->SetMotorTorque(0.0f);
    }
    for (engine::WheelCollider* wheel : {FrontWheelCollider.get(), RearWheelCollider.get()}) {
        if (wheel != nullptr) {
            // Full brake on both wheels holds the empty bike in place. This has to happen before
            // the references are cleared below.
            wheel->SetBrakeTorque(Brake);
        }
    }
    FrontWheelCollider = nullptr;
    RearWheelCollider = nullptr;
    CarController::DeInit(std::move(callbackAfterDeInit));
}
