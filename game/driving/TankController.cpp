/*
 * Drives a tank by giving its left and right wheels different torque, plus a direct yaw push on
 * the hull. Each physics step applies forces first and reads the controls last, so the forces use
 * the input, speed and reversing state of the step before, while sound and particles use the fresh
 * ones. The frame update is visual: it sets wheel models and track bones on the ground, adds up
 * each wheel's spin angle and scrolls the track textures by it. Set-up borrows dust and exhaust
 * from the pool, and switching the engine off or ending the ride gives them back.
 */
#include "game/driving/TankController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/characters/Player.h"
#include "game/characters/StatsManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SoundManager.h"
#include "game/vehicles/DrivableTank.h"

#include <algorithm>
#include <cmath>

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using Game::Character::Stats::StatsList;

namespace {

bool Grounded(const engine::WheelCollider* wheel) {
    return wheel != nullptr && wheel->isGrounded();
}

// Switches emission rather than the whole system, so particles already in the air live out their
// time. Null is accepted because an effect may have no prefab.
void Emit(engine::ParticleSystem* particles, bool on) {
    if (particles != nullptr) {
        particles->emission().enabled = on;
    }
}

} // namespace

void TankController::Init(::DrivableVehicle* drivableVehicle) {
    // DeInit clears this flag and FixedUpdate does nothing without it, so a reused controller has
    // to raise it again.
    engineEnabled = true;
    VehicleController::Init(drivableVehicle);

    SoundManager& sounds = SoundManager::instance();
    currentVolume = sounds.GetSoundValue();
    // The held token keeps a second Init from adding a second listener. The new volume is picked
    // up by EngineSound, which eases the loop towards it.
    if (!gameSoundToken) {
        gameSoundToken = sounds.GameSoundChanged.Add(this, [this](float value) {
            currentVolume = SoundManager::instance().GetSoundValue() * value;
        });
    }
    if (engine::AudioSource* loop = EngineRunningAudioSource.get()) {
        loop->SetClip(EngineRunningAudioClip);
        loop->SetLoop(true);
        loop->SetVolume(currentVolume);
        loop->Play();
    }

    // Must come before the joint wheel list and the spin angles below, which are built from these
    // lists.
    if (const auto* tank = dynamic_cast<const DrivableTank*>(drivableVehicle)) {
        WheelTransformLeft = tank->WheelTransformLeft;
        WheelTransformsRight = tank->WheelTransformsRight;
        WheelCollidersLeft = tank->WheelCollidersLeft;
        WheelCollidersRight = tank->WheelCollidersRight;
        UselessGearTransformsLeft = tank->UselessGearTransformsLeft;
        UselessGearTransformsRight = tank->UselessGearTransformsRight;
        TrackBoneTransformsLeft = tank->TrackBoneTransformsLeft;
        TrackBoneTransformsRight = tank->TrackBoneTransformsRight;
        TrackObjectLeft = tank->TrackObjectLeft;
        TrackObjectRight = tank->TrackObjectRight;
        ExhaustGasPoint = tank->ExhaustGasPoint;
    }
    const Player* driver = player.get();
    const float stat =
        driver != nullptr ? driver->stats.GetPlayerStat(StatsList::DrivingMaxSpeed) : 1.0f;
    // In the same units as speed, that is, after ToShowSpeedMultipler, since the two are compared
    // directly. With no driver the factor is 1.
    MaxSpeed = (drivableVehicle != nullptr ? drivableVehicle->MaxSpeed : 0.0f) * stat;

    // Left wheels come first, so FirstRpm on this list reads the first left wheel whenever there
    // is one; braking and reversing depend on that.
    allWheelColliders = WheelCollidersLeft;
    allWheelColliders.insert(allWheelColliders.end(), WheelCollidersRight.begin(),
                             WheelCollidersRight.end());
    PoolManager& pool = PoolManager::Instance();
    wheelParticles.clear();
    engine::Rigidbody* hull = MainRigidbody.get();
    const Quaternion hullRotation =
        hull != nullptr ? hull->transform()->rotation() : Quaternion::identity;
    if (engine::GameObject* dust = WheelSlipPrefab.get()) {
        for (const auto& wheel : allWheelColliders) {
            if (!wheel) {
                continue;
            }
            engine::GameObject* taken =
                pool.GetFromPool(dust, wheel->transform()->position(), hullRotation);
            if (taken == nullptr) {
                continue;
            }
            // Parented with its world pose kept, so the dust travels with its wheel.
            taken->transform()->SetParent(wheel->transform(), true);
            wheelParticles.emplace_back(taken->GetComponent<engine::ParticleSystem>());
        }
    }
    // Both exhausts at the outlet, so that the per-step rules have something to switch.
    if (engine::GameObject* outlet = ExhaustGasPoint.get()) {
        // Returns null for a missing prefab or an empty-handed pool; Emit and ReturnParticles both
        // accept that.
        const auto take = [&](engine::ParticleSystem* prefab) -> engine::ParticleSystem* {
            if (prefab == nullptr) {
                return nullptr;
            }
            engine::ParticleSystem* taken = pool.GetFromPool(
                prefab, outlet->transform()->position(), outlet->transform()->rotation());
            if (taken != nullptr) {
                taken->transform()->SetParent(outlet->transform(), true);
            }
            return taken;
        };
        initedNormalExhaustGas = take(NormalExhaustGas.get());
        initedHeavyExhaustGas = take(HeavyExhaustGas.get());
    }

    if (hull != nullptr) {
        hull->SetMaxAngularVelocity(MaxAngularVelocity);
    }
    // One angle per wheel, starting at zero. PlaceSide and SpinSprockets refuse to run when the
    // counts differ, so a change to a wheel list needs a new assign.
    rotationValueLeft.assign(WheelCollidersLeft.size(), 0.0f);
    rotationValueRight.assign(WheelCollidersRight.size(), 0.0f);
    reversing = false;
    // The first step applies forces before it reads the controls; a throttle left from an earlier
    // ride would push the tank for that step.
    motorInput = 0.0f;
    steerInput = 0.0f;
    lastVelocity = 0.0f;
}

// An empty side or a null first wheel counts as standing still.
float TankController::FirstRpm(const std::vector<engine::Ptr<engine::WheelCollider>>& side) const {
    const engine::WheelCollider* first = side.empty() ? nullptr : side.front().get();
    return first != nullptr ? first->rpm() : 0.0f;
}

void TankController::FixedUpdate() {
    VehicleController::FixedUpdate();
    engine::Rigidbody* hull = MainRigidbody.get();
    if (!IsInitialized || !engineEnabled || hull == nullptr) {
        return;
    }
    SpinSprockets(UselessGearTransformsRight, WheelCollidersRight, rotationValueRight);
    SpinSprockets(UselessGearTransformsLeft, WheelCollidersLeft, rotationValueLeft);

    // Engine: rule A on each side, nothing above the top speed.
    const bool overTop = speed > MaxSpeed;
    // The sign makes steering add on one side and subtract on the other. Above the top speed both
    // sides get zero, in reverse too; the torque is written even then because a wheel collider
    // keeps the last value it was given.
    for (const auto& [side, sign] :
         {std::pair{&WheelCollidersLeft, 1.0f}, std::pair{&WheelCollidersRight, -1.0f}}) {
        for (const auto& wheel : *side) {
            if (wheel) {
                wheel->SetMotorTorque(overTop ? 0.0f : WheelMotorTorque(*wheel, sign));
            }
        }
    }

    // Steering: a yaw acceleration while a third wheel touches the ground and the hull turns
    // slower than the cap.
    const auto third = [](const std::vector<engine::Ptr<engine::WheelCollider>>& side) {
        // A side with fewer than three wheels gives null, which counts as not grounded, so such a
        // side can't enable the steering push.
        return side.size() > 2 ? side[2].get() : nullptr;
    };
    // The part of the spin about the hull's own up axis, in radians per second. Rolling or
    // pitching over rough ground doesn't use up the steering cap.
    const float yawRate = Vector3::Dot(hull->angularVelocity(), hull->transform()->up());
    if ((Grounded(third(WheelCollidersLeft)) || Grounded(third(WheelCollidersRight))) &&
        std::abs(yawRate) < MaxSteerAngularVelocity) {
        // In reverse the same stick direction yaws the hull the other way, as a car does when
        // backing.
        const Vector3 axis = reversing ? Vector3::down : Vector3::up;
        hull->AddRelativeTorque(axis * steerInput * SteerTorque, engine::ForceMode::Acceleration);
    }

    // The same torque for both sides. Zero is written as well, otherwise the wheels would go on
    // braking after the throttle is pressed.
    const float brake = WheelBrakeTorque();
    for (const auto& wheel : allWheelColliders) {
        if (wheel) {
            wheel->SetBrakeTorque(brake);
        }
    }

    // These three keep their order: the sound needs the new engine speed, and the particles the
    // new speed and input.
    ReadInputs();
    EngineSound();
    ParticlesStep();
}

// Forward, throttle and signed steering are summed and clamped. Throttle 1 with steering 0.5 gives
// the left side 1.5, cut to 1, and the right side 0.5; no throttle with steering 1 gives 1 and -1,
// so the tank pivots on the spot. Reverse ignores steering and ground contact and lets the
// negative input make the torque negative, leaving turns to the yaw push.
float TankController::WheelMotorTorque(const engine::WheelCollider& wheel, float sign) const {
    if (reversing) {
        return speed < MaxReverseSpeed ? motorInput * EngineTorque : 0.0f;
    }
    // A wheel in the air or already at MaxWheelRpm gets no torque, so it isn't spun up further.
    if (!wheel.isGrounded() || std::abs(wheel.rpm()) >= MaxWheelRpm) {
        return 0.0f;
    }
    const float push =
        std::clamp(std::clamp(motorInput, 0.0f, 1.0f) + std::clamp(steerInput * sign, -1.0f, 1.0f),
                   -1.0f, 1.0f);
    return EngineTorque * push * EngineTorqueCurve.Evaluate(speed);
}

// With the throttle at exactly zero, a slow tank that isn't steering is held by a reduced brake; a
// faster or turning one rolls freely. Pulling back while the first wheel still turns faster than
// MinSpeedToHardBrake brakes in proportion: -0.5 gives half of BrakeTorque. Otherwise the result
// is zero, which lets the tank start backwards.
float TankController::WheelBrakeTorque() const {
    if (motorInput == 0.0f) {
        return speed < SmoothBrakeSpeed && std::abs(steerInput) < 0.1f
                   ? BrakeTorque / SmoothBrakeTorqueReducer
                   : 0.0f;
    }
    if (motorInput < -0.1f && FirstRpm(allWheelColliders) > MinSpeedToHardBrake) {
        return BrakeTorque * std::abs(motorInput);
    }
    return 0.0f;
}

void TankController::ReadInputs() {
    engine::Rigidbody* hull = MainRigidbody.get();
    motorInput = Controls::GetAxis(throttleAxis);
    steerInput = Controls::GetAxis(steerAxis);
    const float firstRpm = FirstRpm(allWheelColliders);
    // Pulling back isn't reversing until the first wheel has slowed below SpeedToReversing; before
    // that WheelBrakeTorque can treat the same input as a brake. Decided before the steering flip
    // below, which depends on it.
    reversing = motorInput < 0.0f && firstRpm < SpeedToReversing;
    const float leftRpm = FirstRpm(WheelCollidersLeft);
    const float rightRpm = FirstRpm(WheelCollidersRight);
    // Rolling backwards without reversing on purpose: the turn keeps its sense on screen.
    if (leftRpm < MoveDownRpm && rightRpm < MoveDownRpm && !reversing) {
        steerInput = -steerInput;
    }
    const Vector3 velocity = hull->velocity();
    // The length of the velocity, so it has no sign: backing up and falling also raise it. The
    // signed forward part is kept apart, for the acceleration.
    speed = velocity.magnitude() * ToShowSpeedMultipler;
    const float forward = hull->transform()->InverseTransformDirection(velocity).z;
    const float frame = engine::Time::deltaTime();
    // A zero frame time gives zero instead of a division by zero.
    acceleration = frame > 0.0f ? (forward - lastVelocity) / frame : 0.0f;
    lastVelocity = forward;
    // Drag rises with forward acceleration, which softens a hard start: half of
    // AccelerationReducer gives 0.5, and the full value or more gives 1.
    hull->SetDrag(std::clamp(acceleration / AccelerationReducer, 0.0f, 1.0f));
    // The sides are added before the absolute value, so a pivot at 100 and -100 rpm cancels out
    // and leaves the engine at MinEngineRPM.
    engineRPM = std::clamp(MinEngineRPM + std::abs(leftRpm + rightRpm) * EngineRpmMultipler,
                           MinEngineRPM, MaxEngineRPM);
}

// Pitch and volume aim at a target from engine speed and controls and close part of the gap each
// step: 2 * 0.02 = 4% with a 0.02 s step.
void TankController::EngineSound() {
    engine::AudioSource* loop = EngineRunningAudioSource.get();
    if (loop == nullptr) {
        return;
    }
    const float frame = engine::Time::deltaTime();
    // Backward throttle counts as zero here, though the volume below takes its absolute value.
    // Throttle 0.2 with full steering gives 0.2 + 0.5 = 0.7; no input at all still gives 0.35, the
    // idle.
    const float load = std::clamp(std::clamp(motorInput, 0.0f, 1.0f) +
                                      std::clamp(std::abs(steerInput), 0.0f, 0.5f),
                                  0.35f, 0.85f);
    const float pitch = Mathf::Lerp(
        0.4f, 1.0f, (engineRPM - MinEngineRPM / 1.5f) / (MinEngineRPM + MaxEngineRPM) + load);
    loop->SetPitch(Mathf::Lerp(loop->pitch(), pitch, 2.0f * frame));
    const float volume = std::clamp(std::clamp(std::abs(motorInput), 0.0f, 1.0f) +
                                        std::clamp(std::abs(steerInput), 0.0f, 1.0f),
                                    0.35f, 0.85f) *
                         currentVolume;
    loop->SetVolume(Mathf::Lerp(loop->volume(), volume, 2.0f * frame));
}

void TankController::ParticlesStep() {
    if (WheelSlipPrefab && !wheelParticles.empty()) {
        for (std::size_t i = 0; i < wheelParticles.size() && i < allWheelColliders.size(); ++i) {
            Emit(wheelParticles[i].get(),
                 speed > SmokeInitMinSpeed && Grounded(allWheelColliders[i].get()));
        }
    }
    // The two exhausts are independent: this one depends on speed, the heavy one on the controls,
    // so both can run together when the tank pulls away.
    Emit(initedNormalExhaustGas.get(), speed < NormalExhaustMaxSpeed);
    Emit(initedHeavyExhaustGas.get(), std::abs(motorInput) > 0.1f || std::abs(steerInput) > 0.1f);
}

// All gears of a side share the spin angle of its middle wheel, index 3 of 7, so they turn
// together even when single wheels slip. Each then takes the orientation of the collider with its
// own index; gears beyond the number of wheels are left alone.
void TankController::SpinSprockets(const std::vector<engine::Ptr<engine::Transform>>& gears,
                                   const std::vector<engine::Ptr<engine::WheelCollider>>& wheels,
                                   const std::vector<float>& rotation) const {
    if (wheels.empty() || rotation.size() != wheels.size()) {
        return;
    }
    const std::size_t middle = wheels.size() / 2;
    const engine::WheelCollider* hub = wheels[middle].get();
    const float steer = hub != nullptr ? hub->steerAngle() : 0.0f;
    const Quaternion spin = Quaternion::Euler(rotation[middle], steer, 0.0f);
    for (std::size_t i = 0; i < gears.size() && i < wheels.size(); ++i) {
        if (gears[i] && wheels[i]) {
            gears[i]->SetRotation(wheels[i]->transform()->rotation() * spin);
        }
    }
}

void TankController::Update() {
    if (!IsInitialized) {
        return;
    }
    // Both sides are placed before the tracks scroll, because PlaceSide advances the angles that
    // ScrollTrack reads.
    PlaceSide(WheelTransformsRight, TrackBoneTransformsRight, WheelCollidersRight,
              rotationValueRight);
    PlaceSide(WheelTransformLeft, TrackBoneTransformsLeft, WheelCollidersLeft, rotationValueLeft);
    ScrollTrack(TrackObjectLeft.get(), rotationValueLeft);
    ScrollTrack(TrackObjectRight.get(), rotationValueRight);
}

// Casts a ray down from each wheel's centre to find where the suspension rests. With radius 0.5,
// suspension 0.3 and scale 1 the ray is 0.8 long; ground at 0.6 puts the model 0.1 below the
// centre. On a miss it hangs at 0.3, the same place a hit at the full 0.8 would give, so a wheel
// leaving the ground doesn't jump.
void TankController::PlaceSide(const std::vector<engine::Ptr<engine::Transform>>& wheelModels,
                               const std::vector<engine::Ptr<engine::Transform>>& bones,
                               const std::vector<engine::Ptr<engine::WheelCollider>>& wheels,
                               std::vector<float>& rotation) {
    const engine::Rigidbody* hull = MainRigidbody.get();
    if (hull == nullptr || wheels.empty() || rotation.size() != wheels.size()) {
        return;
    }
    const float scale = hull->transform()->localScale().y;
    // Read before the loop advances the angles, so all wheel models of the side show the same spin
    // in a frame, whatever their own rpm.
    const float middleSpin = rotation[wheels.size() / 2];
    const float frame = engine::Time::deltaTime();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const engine::WheelCollider* wheel = wheels[i].get();
        if (wheel == nullptr) {
            continue;
        }
        const engine::Transform* pose = wheel->transform();
        const Vector3 centre = pose->TransformPoint(wheel->center());
        const Vector3 up = pose->up();
        engine::Transform* model = i < wheelModels.size() ? wheelModels[i].get() : nullptr;
        engine::Transform* bone = i < bones.size() ? bones[i].get() : nullptr;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(
                centre, -up, hit, (wheel->suspensionDistance() + wheel->radius()) * scale,
                engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore)) {
            if (model != nullptr) {
                model->SetPosition(hit.point + up * wheel->radius() * scale);
            }
            if (bone != nullptr) {
                // TrackOffset lifts the bone off the contact point; the miss case below subtracts
                // it from the full reach to match.
                bone->SetPosition(hit.point + up * TrackOffset * scale);
            }
        } else {
            if (model != nullptr) {
                model->SetPosition(centre - up * wheel->suspensionDistance() * scale);
            }
            if (bone != nullptr) {
                bone->SetPosition(
                    centre -
                    up * (wheel->suspensionDistance() + wheel->radius() - TrackOffset) * scale);
            }
        }
        if (model != nullptr) {
            model->SetRotation(pose->rotation() * Quaternion::Euler(middleSpin, 0.0f, 0.0f));
        }
        // Each wheel adds up its own angle, on the ground or not, and for any rpm sign, so backing
        // up runs the wheels and the track texture backwards.
        rotation[i] += wheel->rpm() * RpmMultipler * frame;
    }
}

// The middle wheel's angle stands for the whole track. The offset comes from the summed angle
// rather than being added to the old offset, so it stays in step with the wheels.
void TankController::ScrollTrack(engine::Renderer* track,
                                 const std::vector<float>& rotation) const {
    if (track == nullptr || rotation.empty()) {
        return;
    }
    const std::shared_ptr<engine::Material> material = track->material();
    if (!material) {
        return;
    }
    const engine::Vector2 offset(
        rotation[rotation.size() / 2] / OffsetReducer * TrackScrollSpeedMultipler, 0.0f);
    material->SetTextureOffset("_MainTex", offset);
    // Moved by the same amount as the main texture, or the relief would slide across the picture.
    material->SetTextureOffset("_BumpMap", offset);
}

// The list is emptied and both pointers cleared, so a second call does nothing. DisableEngine
// followed by DeInit makes that second call, and without the clearing the same objects would go
// back to the pool twice.
void TankController::ReturnParticles() {
    PoolManager& pool = PoolManager::Instance();
    for (const auto& dust : wheelParticles) {
        if (engine::ParticleSystem* particles = dust.get()) {
            pool.ReturnToPool(particles->gameObject());
        }
    }
    wheelParticles.clear();
    for (engine::Ptr<engine::ParticleSystem>* exhaust :
         {&initedNormalExhaustGas, &initedHeavyExhaustGas}) {
        if (engine::ParticleSystem* particles = exhaust->get()) {
            pool.ReturnToPool(particles->gameObject());
        }
        *exhaust = nullptr;
    }
}

void TankController::StopEngineLoop() {
    if (engine::AudioSource* loop = EngineRunningAudioSource.get()) {
        loop->Stop();
    }
}

// Motor torque is cleared too: once FixedUpdate stops writing to the wheels, they would keep
// driving against the brake with the last value.
void TankController::BrakeAll(float torque) {
    for (const auto& wheel : allWheelColliders) {
        if (wheel) {
            wheel->SetMotorTorque(0.0f);
            wheel->SetBrakeTorque(torque);
        }
    }
}

// The particles are taken from the pool in Init alone, so after this the tank has no dust or
// exhaust until the next Init.
void TankController::DisableEngine() {
    VehicleController::DisableEngine();
    ReturnParticles();
    StopEngineLoop();
}

// Brakes after the engine is off, at full BrakeTorque rather than the reduced holding brake.
void TankController::Drowning() {
    DisableEngine();
    BrakeAll(BrakeTorque);
}

// The flag goes down first so that no later step overwrites the brake set here. The wheels are
// left braked at BrakeTorque times DeInitBrakeMultipler, and the callback is handed to the base
// last, after the tank's own sound, listener and particles have been released.
void TankController::DeInit(std::function<void()> callbackAfterDeInit) {
    engineEnabled = false;
    // The ride's listener goes with the ride: a pooled controller rides many times.
    if (gameSoundToken) {
        SoundManager::instance().GameSoundChanged.Remove(*gameSoundToken);
        gameSoundToken.reset();
    }
    StopEngineLoop();
    ReturnParticles();
    BrakeAll(BrakeTorque * DeInitBrakeMultipler);
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}
