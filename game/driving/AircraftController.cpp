/*
 * Runs one ride of the plane from boarding to release. Init reads the slider, resets the flight
 * state and starts a routine that sets IsInitialized after a short wait; until then FixedUpdate
 * does nothing. Each physics step then reads the throttle, runs the base step, samples the axes,
 * turns the body and applies thrust or gravity. StopVehicle and DeInit end this by clearing the
 * flag, and DeInit also gives the slider its own maximum back for the next Init.
 */
#include "game/driving/AircraftController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "game/camera/CameraManager.h"
#include "game/characters/Player.h"
#include "game/characters/StatsManager.h"
#include "game/input/AircraftControlPanel.h"
#include "game/vehicles/DrivableAircraft.h"

#include <stdexcept>

using engine::Mathf;
using engine::Vector3;
using Game::Character::Stats::StatsList;

namespace {

// The camera manager's camera is preferred, then the engine's main camera; the result is null when
// neither exists.
engine::Transform* GameCameraTransform() {
    if (auto* cameras = Game::Character::CameraManager::Instance()) {
        if (engine::Camera* camera = cameras->VelixCamera.get()) {
            return camera->transform();
        }
    }
    engine::Camera* main = engine::Camera::main();
    return main != nullptr ? main->transform() : nullptr;
}

engine::ui::Slider* ThrottleSlider() {
    try {
        Game::Vehicle::AircraftControlPanel* panel =
            Game::Vehicle::AircraftControlPanel::Instance();
        return panel->AircraftSpeedSlider.get();
    } catch (const std::runtime_error& error) {
        // A failed panel lookup becomes a null slider, so the ride still starts but FixedUpdate
        // reads a throttle of zero.
        engine::Log::Error(std::string("AircraftController: ") + error.what());
        return nullptr;
    }
}

} // namespace

void AircraftController::Init(::DrivableVehicle* drivableVehicle) {
    // A start still pending from an earlier Init would set IsInitialized too soon for this ride.
    if (startRoutine.valid()) {
        StopRoutine(startRoutine);
        startRoutine = {};
    }
    VehicleController::Init(drivableVehicle);
    IsInitialized = false;
    currentAircraft = dynamic_cast<DrivableAircraft*>(drivableVehicle);
    cameraTransform = GameCameraTransform();
    throttle = ThrottleSlider();
    const Player* driver = player.get();
    const float stat =
        driver != nullptr ? driver->stats.GetPlayerStat(StatsList::AircraftSpeed) : 0.0f;
    // The slider's maximum must be read before it is raised below. With a maximum of 100 and a
    // stat of 20 the ride's top is 120, and DeInit puts 100 back so that the stat is not added
    // twice.
    authoredMaximum = throttle ? throttle->maxValue() : 0.0f;
    maxSpeed = authoredMaximum + stat;
    if (engine::ui::Slider* slider = throttle.get()) {
        slider->SetMaxValue(maxSpeed);
        slider->SetValue(0.0f);
    }
    speedValue = 0.0f;
    xForce = zForce = xTiltAngle = zTiltAngle = 0.0f;
    isGrounded = GroundCheck();
    startRoutine = StartRoutine(StartNextFrame());
}

engine::Routine AircraftController::StartNextFrame() {
    co_await engine::WaitForSeconds(0.0f);
    // The handle is cleared first, so later calls do not try to stop a routine that is already
    // finishing. The vehicle may also have gone during the wait, and then the ride stays
    // uninitialized.
    startRoutine = {};
    if (!DrivableVehicle) {
        co_return;
    }
    IsInitialized = true;
    if (engine::Rigidbody* body = MainRigidbody.get()) {
        body->SetAngularDrag(RigidbodyAngularDrag);
    }
}

bool AircraftController::GroundCheck() const {
    const engine::Rigidbody* body = MainRigidbody.get();
    if (body == nullptr) {
        // Without a body the plane counts as grounded.
        return true;
    }
    const engine::Transform* pose = body->transform();
    const Vector3 down = -pose->up();
    // The ray starts 0.2 above the body's position and is 1 long, so it reaches 0.8 below it. It
    // follows the body's own down, not the world's, so a banked plane probes sideways.
    return engine::Physics::Raycast(pose->position() - down * GroundCheckRayLift, down,
                                    GroundCheckRayDistance, GroundLayerMask,
                                    engine::QueryTriggerInteraction::Ignore);
}

void AircraftController::FixedUpdate() {
    DrivableAircraft* aircraft = currentAircraft.get();
    engine::Rigidbody* body = MainRigidbody.get();
    if (!IsInitialized || aircraft == nullptr || body == nullptr) {
        return;
    }
    engine::ui::Slider* slider = throttle.get();
    speedValue = slider != nullptr ? slider->value() : 0.0f;
    if (slider != nullptr) {
        slider->SetMaxValue(maxSpeed);
    }
    Speed = speedValue;
    if (engine::AudioSource* engineSound = aircraft->EngineSound.get()) {
        // Half throttle gives a pitch of 0.5; the test avoids dividing by a zero maximum.
        engineSound->SetPitch(maxSpeed > 0.0f ? speedValue / maxSpeed : 0.0f);
    }
    VehicleController::FixedUpdate();
    // Should the base step stop the vehicle, no thrust or gravity change may follow.
    if (!IsInitialized) {
        return;
    }
    xAccelerationInput = Controls::GetAxis(xAxis);
    zAccelerationInput = -Controls::GetAxis(zAxis);
    verticalMovementInput = Controls::GetAxis(verticalAxis);
    isGrounded = GroundCheck();
    // Gravity is switched off each step and returns below only when the plane can fly and has
    // reached the height limit.
    body->SetUseGravity(false);
    Attitude(*body);
    if (canFly) {
        if (aircraft->transform()->position().y < MaximumAricraftY) {
            // Acceleration mode ignores mass, so Speed acts as units per second squared.
            body->AddForce(body->transform()->forward() * Speed, engine::ForceMode::Acceleration);
        } else {
            body->SetUseGravity(true);
        }
    }
    cameraTartget = aircraft->CameraTarget;
}

void AircraftController::Attitude(engine::Rigidbody& body) {
    const float frame = engine::Time::deltaTime();
    const float x = xAccelerationInput;
    const float z = zAccelerationInput;
    // Kept as the helicopter keeps them; the plane turns its body directly below.
    xTiltAngle = std::clamp(xTiltAngle + x * TiltAngleSpeed, -MaxTiltAngle, MaxTiltAngle);
    zTiltAngle = std::clamp(zTiltAngle + z * TiltAngleSpeed, -MaxTiltAngle, MaxTiltAngle);
    zForce = std::clamp(zForce + SideMovementForce * x, -MaximumSideForce, MaximumSideForce);
    xForce = std::clamp(xForce - SideMovementForce * z, -MaximumSideForce, MaximumSideForce);
    engine::Transform* pose = body.transform();
    if (x == 0.0f) {
        const Vector3 euler = pose->localEulerAngles();
        // LerpAngle takes the short way round, so 350 degrees rises towards 360. With a 0.02 s
        // step the factor is 0.04, and a roll of 30 becomes 28.8.
        const float roll = Mathf::LerpAngle(euler.z, 0.0f, 2.0f * frame);
        pose->SetLocalRotation(engine::Quaternion::Euler(euler.x, euler.y, roll));
        zForce = Mathf::Lerp(zForce, 0.0f, frame);
    }
    if (z == 0.0f) {
        zTiltAngle = Mathf::Lerp(zTiltAngle, 0.0f, frame);
        xForce = Mathf::Lerp(xForce, 0.0f, frame);
    }
    // These are degrees per step, not scaled by time, so the turn rate depends on the physics
    // rate. A full positive "Horizontal" gives z = -1: one degree of negative roll and one of
    // positive yaw.
    pose->Rotate(Vector3::right, -x, engine::Space::Self);
    pose->Rotate(Vector3::forward, z, engine::Space::Self);
    pose->Rotate(Vector3::up, -z, engine::Space::Self);
}

void AircraftController::DeInit(std::function<void()> callbackAfterDeInit) {
    if (startRoutine.valid()) {
        StopRoutine(startRoutine);
        startRoutine = {};
    }
    // isGrounded holds the result of the latest flight step, or of Init when no step has run.
    if (engine::Rigidbody* body = MainRigidbody.get(); body != nullptr && isGrounded) {
        body->SetUseGravity(true);
        body->SetAngularDrag(IdleAngularDrag);
    }
    IsInitialized = false;
    xForce = zForce = xTiltAngle = zTiltAngle = 0.0f;
    // The next ride starts again from the authored top throttle.
    if (engine::ui::Slider* slider = throttle.get()) {
        slider->SetMaxValue(authoredMaximum);
    }
    throttle = nullptr;
    deInitAction = nullptr;
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}

void AircraftController::StopVehicle(bool /*inMoment*/) {
    // Both kinds of stop only clear the flag; the slider's maximum and the body's settings are
    // left for DeInit.
    IsInitialized = false;
}
