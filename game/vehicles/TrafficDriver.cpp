/*
 * Drives a traffic vehicle along a lane of the road map by applying forces, wheel torque and
 * steering to the vehicle's body. Init binds this object to a body and a route, and a short
 * routine then chooses the starting speed. Each frame Update moves the target on, works out
 * direction and speed, and applies them, while OnTriggerStay marks the road ahead as blocked and
 * so brings the wanted speed to zero. SlowUpdate sizes the trigger by speed and reports vehicles
 * that have left the active sectors.
 */
#include "game/vehicles/TrafficDriver.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/time/Time.h"
#include "game/city/RoadMap.h"
#include "game/city/TrafficManager.h"
#include "game/core/PointSoundManager.h"
#include "game/core/SectorManager.h"
#include "game/core/TypeOfSound.h"
#include "game/vehicles/CarSetup.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/SteeringWheels.h"
#include "game/vehicles/VehicleGameplay.h"
#include "game/vehicles/VehicleSetup.h"

#include <algorithm>
#include <cmath>

using engine::Mathf;
using engine::Vector3;

namespace Game::Traffic {

TrafficDriver::TrafficDriver() {
    slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdateTime);
}

// The slow update is built anew because its lambda captures this; a copied one would run on the
// other object. Only the audio source and the tuning values are taken over, not the route or the
// driving state.
TrafficDriver::TrafficDriver(const TrafficDriver& other)
    : Component(other), EngineAudioSource(other.EngineAudioSource), pullForce(other.pullForce),
      engineTorque(other.engineTorque), rotateForce(other.rotateForce),
      brakeTorque(other.brakeTorque), steerMaxAngle(other.steerMaxAngle) {
    slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdateTime);
}

void TrafficDriver::Awake() {
    if (PseudoObstacleLayerNumber == -1) {
        PseudoObstacleLayerNumber = engine::LayerMask::NameToLayer(PseudoObstaclesLayerName);
    }
    trigger = GetComponent<engine::BoxCollider>();
    // Read only once, because SlowUpdate later stretches the box and a second reading would take
    // the stretched size for the template's.
    if (engine::BoxCollider* box = trigger.get(); box != nullptr && !triggerSizeRead) {
        templateTriggerSize = box->size();
        triggerSizeRead = true;
    }
}

// Starts a fresh run, so state from an earlier one is reset here. The position is set before
// RecalcTarget, which falls back on it when there is no lane.
void TrafficDriver::Init(std::shared_ptr<RoadMap> map, engine::Rigidbody* rb,
                         engine::Transform* initialPoint, RoadMapPoint* from, RoadMapPoint* to,
                         int lane) {
    m_Map = std::move(map);
    fromPoint = from;
    toPoint = to;
    line = lane;
    IsControlled = true;
    initPoint = fromPoint != nullptr ? fromPoint->Point : Vector3::zero;
    stayTimeout = 0.0f;
    initTime = engine::Time::timeSinceLevelLoad();
    RootBody = rb;
    InitialPoint = initialPoint;
    if (initialPoint != nullptr) {
        transform()->SetPositionAndRotation(initialPoint->position(), initialPoint->rotation());
    }
    if (engine::BoxCollider* box = trigger.get()) {
        // Slightly more than half the size: a template height of 2 puts the centre at 1.02, so a
        // box that high begins 0.02 above the origin.
        box->SetCenter(Vector3(0.0f, templateTriggerSize.y * 0.51f, templateTriggerSize.z * 0.51f));
    }
    RecalcTarget();

    wheels.clear();
    drivableVehicle = nullptr;
    steeringWheels = nullptr;
    if (rb != nullptr) {
        drivableVehicle = rb->GetComponent<DrivableVehicle>();
        steeringWheels = rb->GetComponent<SteeringWheels>();
        for (engine::WheelCollider* wheel :
             rb->GetComponentsInChildren<engine::WheelCollider>(true)) {
            wheels.emplace_back(wheel);
        }
    }
    float maxSpeed = 0.0f;
    if (DrivableVehicle* vehicle = drivableVehicle.get()) {
        vehicle->ConstraintsSetup(true);
        // A parked car stands on its substrate; traffic drives it on its wheels.
        vehicle->ChangeSubstrate(false);
        maxSpeed = vehicle->MaxSpeed;
        if (const VehicleSpecific* piece = vehicle->VehicleSpecificPrefab.get()) {
            pullForce = piece->PullForce;
            engineTorque = piece->EngineTorque;
            rotateForce = piece->RotateForce;
            brakeTorque = piece->BrakeTorque;
            steerMaxAngle = piece->SteerMaxAngle;
        }
    }
    const int share = engine::Random::Range(20, 40);
    // A random share of the top speed, in km/h: 30 percent of 200 gives 60, then capped by
    // SpeedLimit. Without a vehicle it is 0.
    cruiseVel = std::min(maxSpeed * static_cast<float>(share) * 0.01f, SpeedLimit);
    roadBlocked = false;
    // Cleared before the routine starts, so that it doesn't take its speed from an obstacle met in
    // an earlier run.
    lastVehicle = nullptr;
    pseudoObsacleObject = nullptr;
    StartRoutine(CalculateStartSpeed(CalculateStartSpeedTime));
    // Releases the brakes that DisableControll may have left on.
    for (const auto& handle : wheels) {
        if (engine::WheelCollider* wheel = handle.get()) {
            wheel->SetMotorTorque(0.0f);
            wheel->SetBrakeTorque(0.0f);
        }
    }
    if (engine::AudioSource* source = EngineAudioSource.get()) {
        // Only a CarSpecific has engine sounds; with another kind of vehicle no clip is set or
        // played.
        const auto* car =
            drivableVehicle
                ? dynamic_cast<const CarSpecific*>(drivableVehicle->VehicleSpecificPrefab.get())
                : nullptr;
        if (car != nullptr && !car->EngineSounds.empty() && car->EngineSounds.front()) {
            source->SetClip(car->EngineSounds.front());
            source->Play();
        }
    }
}

// Clearing IsControlled and RootBody also ends a start-speed routine that is still waiting, at its
// next step.
void TrafficDriver::DeInit() {
    if (engine::AudioSource* source = EngineAudioSource.get()) {
        source->Stop();
        source->SetClip(nullptr);
    }
    IsControlled = false;
    RootBody = nullptr;
    InitialPoint = nullptr;
}

// Lets go of the vehicle with its brakes on. RootBody stays set, so SlowUpdate goes on checking
// whether the vehicle is out of range.
void TrafficDriver::DisableControll() {
    IsControlled = false;
    for (const auto& handle : wheels) {
        if (engine::WheelCollider* wheel = handle.get()) {
            wheel->SetMotorTorque(0.0f);
            wheel->SetBrakeTorque(brakeTorque);
        }
    }
}

void TrafficDriver::RecalcTarget() {
    TrafficManager* traffic = TrafficManager::InstanceOrNull();
    if (traffic == nullptr || !m_Map || fromPoint == nullptr || toPoint == nullptr) {
        engine::Log::Error(name() + ": TrafficDriver has no lane to follow");
        // Start and target at one place make a lane of no length, for which Update skips lane
        // keeping.
        startLine = target = transform()->position();
        return;
    }
    traffic->CalcTargetPoint(*m_Map, *fromPoint, *toPoint, line, startLine, target);
}

// While calculateStartSpeed is set, OnTriggerStay records what lies ahead. A vehicle going the
// same way passes on its velocity, a pseudo obstacle gives a standstill, and if neither turns up
// before the time runs out the vehicle starts at cruising speed along the lane.
engine::Routine TrafficDriver::CalculateStartSpeed(float time) {
    calculateStartSpeed = true;
    while (true) {
        co_await engine::WaitForEndOfFrame();
        engine::Rigidbody* body = RootBody.get();
        if (!IsControlled || body == nullptr) {
            break;
        }
        if (DrivableVehicle* ahead = lastVehicle.get()) {
            const Vector3 forward = body->transform()->forward();
            const Vector3 aheadForward = ahead->transform()->forward();
            // The dot product of two unit vectors is the cosine of their angle, so a larger value
            // means a smaller angle. An oncoming vehicle fails this and the wait goes on.
            if (Vector3::Dot(forward, aheadForward) >=
                std::cos(SameDirectionAngle * Mathf::Deg2Rad)) {
                if (engine::Rigidbody* aheadBody = ahead->MainRigidbody()) {
                    body->SetVelocity(aheadBody->velocity());
                }
                break;
            }
        }
        if (pseudoObsacleObject) {
            body->SetVelocity(Vector3::zero);
            break;
        }
        time -= engine::Time::deltaTime();
        if (time <= 0.0f) {
            // From km/h to m/s: 54 becomes 15.
            body->SetVelocity((target - startLine).normalized() * cruiseVel / 3.6f);
            break;
        }
    }
    calculateStartSpeed = false;
}

engine::BoxCollider* TrafficDriver::Trigger() const {
    return trigger.get();
}

// Returns m/s, while cruiseVel and the point's limit are in km/h. Near toPoint the lower of the
// two counts: 60 with a limit of 36 gives 10.
float TrafficDriver::CalcCurrentCruiseVel() const {
    if (roadBlocked) {
        return 0.0f;
    }
    float velocity = cruiseVel;
    if (toPoint != nullptr && RootBody &&
        (RootBody->transform()->position() - toPoint->Point).sqrMagnitude() <
            SpeedLimitDistance * SpeedLimitDistance) {
        velocity = std::min(velocity, toPoint->SpeedLimit);
    }
    return velocity / 3.6f;
}

void TrafficDriver::Update() {
    // Runs before the early returns, so the range check also goes on for a vehicle in the air or
    // no longer controlled.
    slowUpdateProc->ProceedOnFixedUpdate();
    DrivableVehicle* vehicle = drivableVehicle.get();
    if (!IsControlled || vehicle == nullptr || !vehicle->OnGround) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    Klaxon();
    // OnTriggerStay keeps refilling the timer while something is ahead. With 0.01 left and a frame
    // of 0.02 it goes to -0.01, and the next frame opens the road again.
    if (stayTimeout < 0.0f) {
        stayTimeout = 0.0f;
        roadBlocked = false;
    } else if (stayTimeout > 0.0f) {
        stayTimeout -= dt;
    }
    engine::Rigidbody* body = RootBody.get();
    if (body == nullptr) {
        return;
    }
    engine::Transform* car = body->transform();
    const Vector3 position = car->position();
    // 9 is the square of 3 units. The route moves on before the lane is measured below, so this
    // frame already steers by the new one.
    if ((position - target).sqrMagnitude() < 9.0f && m_Map && fromPoint != nullptr &&
        toPoint != nullptr) {
        TrafficManager::GetNextRoute(*m_Map, fromPoint, toPoint, line);
        RecalcTarget();
    }

    const Vector3 lane = target - startLine;
    // For a lane along +z this is (-1, 0, 0).
    const Vector3 left = Vector3::Cross(lane.normalized(), Vector3::up);
    const Vector3 toTarget = target - position;
    Vector3 direction = toTarget.normalized();
    float forwardFactor = Vector3::Dot(car->forward(), direction);
    // Measured across the road only: the lane ends lie 0.5 m above it, so the car's own
    // height under them would count as being off the lane all the time. Two lane ends at one
    // place give no line to keep to.
    const Vector3 flatLane(lane.x, 0.0f, lane.z);
    const Vector3 flatToTarget(toTarget.x, 0.0f, toTarget.z);
    const float laneLength = flatLane.magnitude();
    if (laneLength > 0.0f) {
        // The cross product over the lane length is the distance from the lane's line: a lane of
        // (0, 0, 10) and a target offset of (2, 0, 5) give 20 / 10 = 2.
        const float offLine = Vector3::Cross(flatToTarget, flatLane).magnitude() / laneLength;
        TrafficManager* traffic = TrafficManager::InstanceOrNull();
        const float lineSize = traffic != nullptr ? traffic->RoadLineSize : 3.0f;
        if (offLine > lineSize * LineFollowAccuracy) {
            // Strengthens the sideways part the direction already has, so the car cuts back to the
            // line sooner; the halved factor below slows it meanwhile.
            direction =
                (direction + left * ReturnToLineSpeed * Vector3::Dot(direction, left)).normalized();
            forwardFactor *= 0.5f;
        }
    }

    // Negative when rolling backwards. SlowUpdate also uses it for the length of the trigger.
    speed = Vector3::Dot(body->velocity(), car->forward());
    const float cruise = CalcCurrentCruiseVel();
    // MinSpeedValue keeps some speed wanted even when the car stands across its direction, or it
    // could not drive itself round.
    const float diff = cruise * std::max(std::abs(forwardFactor), MinSpeedValue) - speed;
    // Only the sign is kept, with a dead band. Wanting 10 at a speed of 12 gives -2, so acc is -1
    // if SpeedAccuracy is below 2, and the car brakes.
    const float acc = std::abs(diff) > SpeedAccuracy ? Mathf::Sign(diff) : 0.0f;
    const bool braking = Mathf::Sign(acc) * Mathf::Sign(speed) < 0.0f;

    // Builds up towards 1 and falls to 0 at once when the road is blocked, so the car pulls away
    // gently afterwards.
    accelerationImitation =
        cruise == 0.0f ? 0.0f
                       : Mathf::Lerp(accelerationImitation, 1.0f, dt * AccelerationImitationRate);
    // Braking also builds up from 0, and starts over each time it ends.
    onBrakeForceMultiplier =
        braking ? Mathf::Lerp(onBrakeForceMultiplier, OnBrakeForceMultiplier, dt * OnBrakeForceRate)
                : 0.0f;
    if (engine::AudioSource* source = EngineAudioSource.get()) {
        source->SetPitch(
            Mathf::Lerp(source->pitch(),
                        Mathf::Clamp(accelerationImitation + MinPitch, MinPitch, MaxPitch), dt));
    }

    body->AddRelativeForce(Vector3::forward * acc * static_cast<float>(pullForce) * dt *
                           (braking ? onBrakeForceMultiplier : accelerationImitation));
    // The torque is shared evenly; without wheels the division would be by zero.
    if (!wheels.empty()) {
        const float perWheel = accelerationImitation * dt * acc * static_cast<float>(engineTorque) /
                               static_cast<float>(wheels.size());
        for (const auto& handle : wheels) {
            if (engine::WheelCollider* wheel = handle.get()) {
                wheel->SetMotorTorque(perWheel);
            }
        }
    }

    // The sideways part of the direction as the car sees it, positive to the right: 30 degrees to
    // the right gives 0.5.
    steer = car->InverseTransformDirection(direction).x;
    // The sign of the speed turns the car the other way when it rolls backwards.
    body->AddRelativeTorque(Vector3::up * Mathf::Sign(speed) * steer *
                            static_cast<float>(rotateForce) * dt);
    if (SteeringWheels* steering = steeringWheels.get()) {
        // Clamped: above 1.2 x top speed the steering would reverse, and a top speed of 0
        // would divide by zero.
        const float top = vehicle->MaxSpeed * CollideTriggerSpeedCoef / 3.6f;
        const float factor = top > 0.0f ? Mathf::Clamp01(1.0f - std::abs(speed) / top) : 0.0f;
        // The faster the car, the smaller the angle: at half of top the wheels turn half as far.
        const float angle = steer * static_cast<float>(steerMaxAngle) * factor;
        vehicle->SteerStabilization(angle);
        for (const auto& handle : steering->Wheels) {
            if (engine::WheelCollider* wheel = handle.get()) {
                wheel->SetSteerAngle(angle);
            }
        }
    }
    vehicle->ApplyStabilization(dt * StabilizationForce);
}

// Any contact blocks the road, but what was touched is recorded only while the start speed is
// being worked out.
void TrafficDriver::OnTriggerStay(engine::Collider* other) {
    if (IsControlled) {
        stayTimeout = StayTimeout;
        roadBlocked = true;
    }
    if (!calculateStartSpeed || other == nullptr) {
        return;
    }
    // The vehicle's own colliders are left out, or it would match its own speed.
    if (auto* vehicle = other->GetComponentInParent<DrivableVehicle>();
        vehicle != nullptr && vehicle != drivableVehicle.get()) {
        lastVehicle = vehicle;
    }
    if (other->gameObject()->layer() == PseudoObstacleLayerNumber) {
        pseudoObsacleObject = other->gameObject();
    }
}

// A free road resets the timer, so the first horn comes KlaxonTimeoutMin after a block begins and
// later ones at random intervals.
void TrafficDriver::Klaxon() {
    if (!roadBlocked) {
        klaxonTimeout = KlaxonTimeoutMin;
        return;
    }
    klaxonTimeout -= engine::Time::deltaTime();
    if (klaxonTimeout < 0.0f) {
        if (PointSoundManager* sounds = PointSoundManager::Instance()) {
            sounds->PlaySoundAtPoint(transform()->position(), TypeOfSound::Klaxon);
        }
        klaxonTimeout = engine::Random::Range(KlaxonTimeoutMin, KlaxonTimeoutMax);
    }
}

void TrafficDriver::SlowUpdate() {
    if (engine::BoxCollider* box = trigger.get()) {
        Vector3 size = box->size();
        // The faster the car, the further ahead it looks. A length of 10 puts the centre at 5, so
        // the box still begins at the origin.
        size.z = std::max(std::abs(speed) * CollideTriggerSpeedCoef, MinTriggerSize);
        box->SetSize(size);
        Vector3 centre = box->center();
        centre.z = size.z * 0.5f;
        box->SetCenter(centre);
    }
    DrivableVehicle* vehicle = drivableVehicle.get();
    engine::Rigidbody* body = RootBody.get();
    if (vehicle == nullptr || body == nullptr || !SectorManager::Exists()) {
        return;
    }
    const SectorManager& sectors = SectorManager::Instance();
    const Vector3 position = body->position();
    if (sectors.IsInActiveSector(position)) {
        return;
    }
    // For the first 2 seconds a vehicle that started in an active sector is kept, even if its body
    // is already outside.
    if (engine::Time::timeSinceLevelLoad() - initTime <= 2.0f &&
        sectors.IsInActiveSector(initPoint)) {
        return;
    }
    const VehicleGameplay* gameplay = VehicleGameplay::Installed();
    // A vehicle in the camera's view is not reported, so it doesn't vanish before the player's
    // eyes.
    if (gameplay != nullptr && gameplay->IsInCameraFrustrum(position)) {
        return;
    }
    if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) {
        traffic->TrafficVehicleOutOfRange(*vehicle, *this);
    }
}

} // namespace Game::Traffic
