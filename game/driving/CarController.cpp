/*
 * Drives a car: steering, engine force, gears, engine pitch, brake sound and lights, scratch
 * sparks and the get-out. Init collects the wheels and sounds and derives the gear spacing from
 * the top speed. Each physics step first measures the signed speed and decides isBraking, because
 * the brake effects, gear choice, pitch and wheel torques all read them; ShiftGears then leaves a
 * gear and a gearEffect that scale pitch and push. DeInit stops the car at once but may hold back
 * the base class's part until the door animation has run.
 */
#include "game/driving/CarController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/time/Time.h"
#include "game/characters/Player.h"
#include "game/characters/StatsManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/CarSetup.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/SteeringWheels.h"
#include "game/vehicles/VehicleSound.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;
using Game::Character::Stats::StatsList;

namespace {

// The clamped factor means a long frame reaches the target at most and cannot overshoot it.
float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

} // namespace

// Without a driver the factor is 1, so products with it are unchanged.
float CarController::PlayerStat(int stat) const {
    const Player* driver = player.get();
    return driver != nullptr ? driver->stats.GetPlayerStat(static_cast<StatsList>(stat)) : 1.0f;
}

// Reverse is limited to half: a MaxSpeed of 200 with a stat of 1 gives 200 forward and 100
// backward.
float CarController::CalcMaxSpeed(bool isReverse) const {
    const ::DrivableVehicle* vehicle = DrivableVehicle.get();
    const float top = vehicle != nullptr ? vehicle->MaxSpeed : 0.0f;
    return top * (isReverse ? 0.5f : 1.0f) *
           PlayerStat(static_cast<int>(StatsList::DrivingMaxSpeed));
}

float CarController::CalcSpeedKmh() const {
    const engine::Rigidbody* body = MainRigidbody.get();
    if (body == nullptr) {
        return 0.0f;
    }
    return Vector3::Dot(body->velocity(), body->transform()->forward()) * 3.6f;
}

// Needs each existing wheel on the ground; null wheels are skipped and an empty list counts as
// grounded. BallCarController overrides this with its ray, so calls through it follow the
// vehicle's form.
bool CarController::OnGround() const {
    return std::all_of(wheels.begin(), wheels.end(),
                       [](const auto& wheel) { return !wheel || wheel->isGrounded(); });
}

// Looser than OnGround: one touching wheel is enough, and an empty list gives false.
bool CarController::AnyWheelGrounded() const {
    return std::any_of(wheels.begin(), wheels.end(),
                       [](const auto& wheel) { return wheel && wheel->isGrounded(); });
}

void CarController::Init(::DrivableVehicle* drivableVehicle) {
    VehicleController::Init(drivableVehicle);
    wheels.clear();
    steerWheels.clear();
    if (engine::Rigidbody* body = MainRigidbody.get()) {
        for (engine::WheelCollider* wheel :
             body->gameObject()->GetComponentsInChildren<engine::WheelCollider>()) {
            wheels.emplace_back(wheel);
            // Releases the brake that StopVehicle leaves on when a driver gets out.
            wheel->SetBrakeTorque(0.0f);
        }
        if (const auto* steering = body->gameObject()->GetComponentInChildren<SteeringWheels>()) {
            steerWheels = steering->Wheels;
        }
    }
    // Null when the vehicle's specific part is of another type; the sound setup below, the doors
    // and the brake effects are then skipped.
    carSpecific = dynamic_cast<CarSpecific*>(VehicleSpecific.get());
    vehicleStatus = drivableVehicle != nullptr ? drivableVehicle->GetVehicleStatus() : nullptr;
    if (const CarSpecific* piece = carSpecific.get(); piece != nullptr && drivableVehicle) {
        vehicleSound = drivableVehicle->SoundsPrefab;
        if (VehicleSound* sounds = vehicleSound.get()) {
            if (!piece->EngineSounds.empty()) {
                sounds->EngineSounds = piece->EngineSounds;
            }
            if (piece->GearShiftSound) {
                sounds->GearShiftSound = piece->GearShiftSound;
            }
        }
        if (engine::AudioSource* brake = BrakeAudioSource.get(); brake && piece->BrakeSound) {
            brake->SetClip(piece->BrakeSound);
            brake->SetLoop(true);
        }
        if (engine::AudioSource* engineSource = EngineAudioSource.get()) {
            engineSource->SetPitch(StartPitch);
        }
    }
    const float top = CalcMaxSpeed(false);
    // Spacing in km/h between gears: with a top of 200 and a last-gear share of 0.25 it is 150 / 5
    // = 30. The top speed cancels out of the timeout, which depends only on that share and
    // GearsCount. A zero spacing takes the fixed 0.9 to avoid dividing by zero.
    speedToNextGear = (top - lastGearOverallPercentage * top) / 5.0f;
    shiftGearTimeOut = speedToNextGear > 0.0f ? top / (speedToNextGear * GearsCount) : 0.9f;
    inited = true;
}

void CarController::Animate(::DrivableVehicle* drivableVehicle) {
    // Looked up here as well, so that the doors can open without Init having run first.
    carSpecific = dynamic_cast<CarSpecific*>(VehicleSpecific.get());
    engine::Animator* doors = carSpecific ? carSpecific->CarAnimator.get() : nullptr;
    if (doors != nullptr && drivableVehicle != nullptr && drivableVehicle->AnimateGetInOut) {
        doors->SetBool("EnterInCar", true);
        doors->SetTrigger("LeftOpen");
    }
}

void CarController::Update() {
    if (!IsInitialized) {
        return;
    }
    const float steer = Controls::GetAxis(steerAxis) * SteerMaxAngle;
    for (const auto& wheel : steerWheels) {
        if (wheel) {
            wheel->SetSteerAngle(steer);
        }
    }
    // Falls by 2 per second and stops once at or below -1: from 1 that takes one second.
    if (hitTimer > -1.0f) {
        hitTimer -= 2.0f * engine::Time::deltaTime();
    }
}

void CarController::FixedUpdate() {
    VehicleController::FixedUpdate();
    if (!IsInitialized) {
        return;
    }
    const float frame = engine::Time::deltaTime();
    speed = CalcSpeedKmh();
    const float throttle = Controls::GetAxis(throttleAxis);
    const float steer = Controls::GetAxis(steerAxis);
    // Truncation ignores creeping under 1 km/h: back throttle at 0.8 km/h is a start in reverse,
    // at 12.7 km/h it is braking.
    isBraking = throttle * std::trunc(speed) < 0.0f;
    BrakeEffect();
    // With the engine off there is no push, but braking was decided from the raw throttle above
    // and still counts.
    const float t = engineEnabled ? throttle : 0.0f;
    ShiftGears(t);
    ProceedEnginePitchSound(t);
    engine::Rigidbody* body = MainRigidbody.get();
    if (body != nullptr) {
        const bool belowTop = std::abs(speed) < CalcMaxSpeed(speed < 0.0f);
        // Throttle against the motion is let through even above the limit; otherwise a car at 210
        // with a limit of 200 could not brake.
        const bool against = (t < 0.0f && speed > 0.0f) || (t > 0.0f && speed < 0.0f);
        const bool drive = belowTop || against;
        if (drive && OnGround()) {
            const ::DrivableVehicle* vehicle = DrivableVehicle.get();
            const float acceleration = vehicle != nullptr ? vehicle->Acceleration : 1.0f;
            // The push needs OnGround, whereas the wheel torques below do not. After an upshift
            // gearEffect halves it for a while.
            body->AddRelativeForce(Vector3(0.0f, 0.0f, 1.0f) * t * PullForce * frame * gearEffect *
                                   acceleration *
                                   PlayerStat(static_cast<int>(StatsList::CarAcceleration)));
        }
        // The torque is shared evenly over the wheel list; an empty list must not reach the
        // division.
        const float perWheel = wheels.empty() ? 0.0f : frame * t * EngineTorque / wheels.size();
        for (const auto& wheel : wheels) {
            if (!wheel) {
                continue;
            }
            if (drive && isBraking) {
                wheel->SetMotorTorque(0.0f);
                wheel->SetBrakeTorque(BrakingTorque);
            } else if (drive) {
                wheel->SetMotorTorque(perWheel);
                wheel->SetBrakeTorque(0.0f);
            } else {
                // At top speed the engine lets go: a torque left on would keep pushing.
                wheel->SetMotorTorque(0.0f);
            }
        }
        // In reverse the turning torque changes sign, so the body swings the way the steered
        // wheels lead it; standing still counts as forward.
        const float direction = speed < 0.0f ? -1.0f : 1.0f;
        body->AddRelativeTorque(Vector3(0.0f, 1.0f, 0.0f) * direction * steer * RotateForce *
                                frame);
    }
    if (::DrivableVehicle* vehicle = DrivableVehicle.get()) {
        vehicle->ApplyStabilization(StabilizationForce * frame);
    }
}

void CarController::ShiftGears(float throttle) {
    const float frame = engine::Time::deltaTime();
    shiftGearTimer -= frame;
    // Until the timer runs out nothing below happens, so the car changes at most one gear per
    // timeout and gearEffect stays where the last shift left it.
    if (shiftGearTimer > 0.0f) {
        return;
    }
    if (std::abs(speed) < 0.1f || std::abs(throttle) < 0.2f) {
        return;
    }
    const int g = currGear;
    const float s = speedToNextGear;
    const float v = speed;
    // Recovery rate for gearEffect, smaller in high gears and near the top of a gear. With a
    // spacing of 30, gear 2, 45 km/h and a GearsCount of 5 it is 1 - 0.5 * (0.4 + 0.5) = 0.55.
    float k = s > 0.0f ? 1.0f - 0.5f * (static_cast<float>(g) / GearsCount + (v - s * (g - 1)) / s)
                       : 1.0f;
    // Gear 0 serves standing and reversing; any forward gear drops straight to it once the speed
    // is no longer positive.
    if (g != 0 && v <= 0.0f) {
        currGear = 0;
        k = 1.0f;
        shiftGearTimer = shiftGearTimeOut;
    } else if (v > s && g <= 5 && v > s * g) {
        // With a spacing of 30, gear 2 gives way to 3 above 60 km/h. The test on the current gear
        // makes 6 the highest.
        currGear = g + 1;
        gearEffect = 0.5f;
        shiftGearTimer = shiftGearTimeOut;
    } else if (g >= 2 && s * (g - 1) > v + 0.5f * s) {
        // Shifting down waits until half a spacing below the point of shifting up: with 30, gear 3
        // is reached above 60 but left below 45. Without that gap the gear would flicker around
        // the threshold.
        currGear = g - 1;
        shiftGearTimer = shiftGearTimeOut;
    }
    gearEffect = Lerp(gearEffect, 1.0f, std::abs(k) * frame);
}

void CarController::ProceedEnginePitchSound(float throttle) {
    engine::AudioSource* engineSource = EngineAudioSource.get();
    if (!MainRigidbody || engineSource == nullptr) {
        return;
    }
    const float frame = engine::Time::deltaTime();
    const float offset = carSpecific ? carSpecific->PitchOffset : 0.0f;
    // The pitch follows a smoothed speed, so that jolts in the measured one are not heard.
    averageSpeed = Lerp(averageSpeed, speed, frame);
    float low = 0.0f;
    float high = 0.0f;
    float target = 0.0f;
    const float span = speedToNextGear > 0.0f ? speedToNextGear : 1.0f;
    if (currGear > 1) {
        low = offset + 0.45f;
        high = offset + 2.0f;
        // Dividing by the gear makes the pitch fall on an upshift: with a spacing of 30 and no
        // offset, 60 km/h gives 1.0 in gear 2 and 0.67 in gear 3.
        target = offset + averageSpeed / (span * currGear);
    } else {
        low = offset + 0.4f;
        high = offset + 1.5f;
        // The absolute speed lets the pitch rise in reverse too: with no offset, half a spacing
        // gives 0.4 + 0.5 * 0.4 = 0.6.
        target = low + (std::abs(averageSpeed) / span + offset) * low;
    }
    // reducePitch remembers that coasting or braking has lowered the pitch. When throttle returns,
    // the pitch glides back and the flag clears within 0.01 of the target; only then does the
    // pitch follow the speed directly, which avoids a jump.
    bool returning = false;
    if (std::abs(throttle) < 0.1f) {
        reducePitch = true;
    } else {
        ProceedEngineSound(currGear);
        returning = reducePitch;
    }
    float pitch = engineSource->pitch();
    if (isBraking) {
        reducePitch = true;
        pitch = Lerp(pitch, low, 5.0f * frame);
    } else if (returning) {
        pitch = std::clamp(Lerp(pitch, target, 5.0f * frame), low, high);
        if (std::abs(pitch - target) <= 0.01f) {
            reducePitch = false;
        }
    } else if (reducePitch) {
        pitch = Lerp(pitch, low, 5.0f * frame);
    } else if (OnGround()) {
        pitch = std::clamp(target, low, high);
    } else {
        // Off the ground with throttle held, the pitch drifts towards half the upper bound instead
        // of following the speed.
        pitch = Lerp(pitch, high * 0.5f, high * frame);
    }
    engineSource->SetPitch(pitch);
}

void CarController::ProceedEngineSound(int id) {
    const VehicleSound* sounds = vehicleSound.get();
    engine::AudioSource* engineSource = EngineAudioSource.get();
    if (sounds == nullptr || engineSource == nullptr || sounds->EngineSounds.empty()) {
        return;
    }
    const int last = static_cast<int>(sounds->EngineSounds.size()) - 1;
    // Gears beyond the last clip share it: with four clips, gear 6 plays index 3. The shift sound
    // is tied to a change of clip, so moving between such gears is silent.
    const auto& clip = sounds->EngineSounds[static_cast<std::size_t>(std::clamp(id, 0, last))];
    if (engineSource->clip() != clip) {
        if (PointSoundManager* points = PointSoundManager::Instance();
            points != nullptr && sounds->GearShiftSound) {
            points->PlaySoundAtPoint(transform()->position(), sounds->GearShiftSound, 1.0f);
        }
        engineSource->SetClip(clip);
    }
    if (!engineSource->isPlaying()) {
        engineSource->Play();
    }
}

void CarController::BrakeEffect() {
    const CarSpecific* piece = carSpecific.get();
    if (piece == nullptr || piece->Taillights.empty()) {
        return;
    }
    if (engine::AudioSource* brake = BrakeAudioSource.get()) {
        // Acts only when sound and braking disagree, so a playing sound is not restarted each
        // step. It starts above one gear spacing, but once started it lasts until braking ends or
        // the car leaves the ground.
        if (isBraking != brake->isPlaying()) {
            if (std::abs(speed) > speedToNextGear && isBraking) {
                brake->Play();
            } else {
                brake->Stop();
            }
        }
        if (!OnGround()) {
            brake->Stop();
        }
    }
    // The first light stands for the whole set, so the others are touched only when the braking
    // state changes.
    const engine::GameObject* first = piece->Taillights.front().get();
    if (first != nullptr && first->activeSelf() != isBraking) {
        for (const auto& light : piece->Taillights) {
            if (light) {
                light->SetActive(isBraking);
            }
        }
    }
}

void CarController::Particles(const engine::Collision& collision) {
    if (collision.contactCount() == 0 || !ScratchParticles) {
        return;
    }
    const engine::ContactPoint contact = collision.GetContact(0);
    const Vector3 n = contact.normal;
    const Vector3 rv = collision.relativeVelocity();
    // The direction of sliding along the surface, with the part into it removed: normal (0,1,0)
    // and velocity (3,-4,0) give (1,0,0). The tests below then see 3 for the sliding speed and 0.6
    // for how flat the hit is; the more head-on the hit, the nearer both come to 0.
    const Vector3 slide = Vector3::Cross(Vector3::Cross(n, rv), n).normalized();
    if (std::abs(Vector3::Dot(slide, rv)) <= minScratchVelocity ||
        Vector3::Dot(slide, rv.normalized()) <= normalizedImpactAngle) {
        return;
    }
    PoolManager& pool = PoolManager::Instance();
    engine::GameObject* sparks = pool.GetFromPool(ScratchParticles.get(), contact.point,
                                                  engine::Quaternion::LookRotation(slide + rv));
    if (sparks != nullptr) {
        pool.ReturnToPoolWithDelay(sparks, 1.0f);
    }
}

bool CarController::EnabledToExit() {
    return AnyWheelGrounded();
}

void CarController::StopVehicle(bool inMoment) {
    // Only an immediate stop clears the velocity; otherwise the car rolls out against the brakes
    // set below.
    if (engine::Rigidbody* body = MainRigidbody.get(); inMoment && body != nullptr) {
        body->SetVelocity(Vector3::zero);
    }
    for (const auto& wheel : wheels) {
        if (wheel) {
            wheel->SetBrakeTorque(BrakeTorque);
        }
    }
    if (VehicleStatus* status = vehicleStatus.get(); status != nullptr && status->MainCollider) {
        status->MainCollider->SetMaterial(standartFrictionMaterial);
    }
}

void CarController::Drowning() {
    // Does nothing before Init or after DeInit, when no wheels or sounds are set up for a ride.
    if (!inited) {
        return;
    }
    VehicleController::Drowning();
    if (engine::AudioSource* engineSource = EngineAudioSource.get()) {
        engineSource->Stop();
    }
    for (const auto& wheel : wheels) {
        if (wheel) {
            wheel->SetBrakeTorque(BrakeTorque);
        }
    }
}

void CarController::DeInit(std::function<void()> callbackAfterDeInit) {
    // Must come before the wheel list is cleared, or no wheel would be braked.
    StopVehicle(false);
    if (engine::AudioSource* engineSource = EngineAudioSource.get()) {
        engineSource->Stop();
    }
    // Cleared at once, so that steering and driving stop even while the get-out animation delays
    // the rest.
    IsInitialized = false;
    wheels.clear();
    steerWheels.clear();
    engineEnabled = true;
    engine::Animator* doors = carSpecific ? carSpecific->CarAnimator.get() : nullptr;
    const engine::Rigidbody* body = MainRigidbody.get();
    const ::DrivableVehicle* vehicle =
        body != nullptr ? body->gameObject()->GetComponent<::DrivableVehicle>() : nullptr;
    if (doors != nullptr && vehicle != nullptr && vehicle->AnimateGetInOut) {
        doors->SetBool("EnterInCar", false);
        doors->SetTrigger("LeftOpen");
        // Kept in a member until the animation time is over; DeferredDeInit then passes it to the
        // base class. A non-null doors pointer also guarantees carSpecific in the next line.
        deInitAction = std::move(callbackAfterDeInit);
        StartRoutine(DeferredDeInitAfter(carSpecific->GetOutAnimationTime));
    } else {
        VehicleController::DeInit(std::move(callbackAfterDeInit));
    }
    inited = false;
}

engine::Routine CarController::DeferredDeInitAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    DeferredDeInit();
}

void CarController::DeferredDeInit() {
    std::function<void()> callback = std::move(deInitAction);
    // Emptied before the base call, so that a callback which sets a new deInitAction does not have
    // it wiped afterwards.
    deInitAction = nullptr;
    VehicleController::DeInit(std::move(callback));
}
