/*
 * Drives a bound vehicle towards the player or round a list of waypoints, with one decision per
 * physics step. Init binds the body, wheels and sensor boxes and sets isWorking; DeInit releases
 * them. In between, OnSensorStay raises obstacle flags, and FixedUpdate turns a heading into steer
 * and throttle, lets ProceedSensors and ProceedStack correct them, applies them as forces and
 * wheel settings, then clears the flags. The measured speed is in m/s, while cruising and wanted
 * speeds are in km/h, so conversions sit where the two meet.
 */
#include "game/driving/Autopilot.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/time/Time.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/core/PoolManager.h"
#include "game/driving/AutoPilotGunController.h"
#include "game/vehicles/CarSetup.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/SteeringWheels.h"

#include <algorithm>
#include <cmath>
#include <limits>

using engine::Mathf;
using engine::Vector3;

namespace {

// Removes height from a distance test: a target 10 m straight overhead counts as 0 m away.
Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}

// The enum's number picks the entry in SensorsExpanders and SensorsShift, so the enum's order and
// the order of both arrays must change together.
std::size_t Index(CollisionTrigger::Sensor sensor) {
    return static_cast<std::size_t>(sensor);
}

} // namespace

void Autopilot::Awake() {
    const int water = engine::NavMesh::GetAreaFromName(WaterAreaName);
    // A negative index means the area does not exist and cannot be shifted. The mask is then 0,
    // and the water test in ChaseStep lets the passengers out wherever the path leads. Area 3
    // would give 1 << 3 = 8.
    waterMask = water >= 0 ? 1 << water : 0;
#ifndef NDEBUG
    if (!NavMeshAgent) {
        engine::Log::Error("NavMeshAgent not found");
    }
#endif
    engineAudioSource = GetComponent<engine::AudioSource>();
    slowUpdateProc.emplace([this] { UpdateSensors(); }, 0.5f);
    sensors.clear();
    if (const engine::GameObject* triggers = Triggers.get()) {
        for (CollisionTrigger* trigger :
             triggers->GetComponentsInChildren<CollisionTrigger>(true)) {
            if (auto* box = trigger->GetComponent<engine::BoxCollider>()) {
                // The map holds one box per kind, so a second trigger of the same kind replaces
                // the first.
                sensors[trigger->SensorType] = box;
            }
        }
    }
}

DrivableVehicle* Autopilot::Vehicle() const {
    return drivableVehicle.get();
}

engine::Rigidbody* Autopilot::Root() const {
    return rootBody.get();
}

void Autopilot::Update() {
    if (isWorking && NavMeshAgent) {
        // Puts the agent back at its parent's origin each frame while working. The agent serves to
        // plan the path; the vehicle itself is moved by forces on its body.
        NavMeshAgent->transform()->SetLocalPosition(Vector3::zero);
    }
}

void Autopilot::InitChase(engine::Rigidbody* vehicleBody) {
    Init(Tactic::Chase, vehicleBody);
    if (const DrivableVehicle* vehicle = drivableVehicle.get()) {
        cruiseVel = vehicle->MaxSpeed;
    }
    // Starts the car already rolling, with the launch speed capped at SpeedLimit: a MaxSpeed of
    // 150 km/h gives 100 / 3.6 = 27.8 m/s. The cap does not touch cruiseVel, which stays at 150.
    if (engine::Rigidbody* body = rootBody.get()) {
        body->SetVelocity(body->transform()->forward() *
                          (std::min(cruiseVel, SpeedLimit) / MsToKmh));
    }
    if (auto* gun = GetComponent<AutoPilotGunController>()) {
        gun->Setup();
    }
    m_OnInit.Invoke();
}

void Autopilot::InitWaypointTour(const std::vector<engine::Ptr<engine::Transform>>& newWaypoints,
                                 engine::Rigidbody* vehicleBody) {
    Init(Tactic::WaypointTour, vehicleBody);
    waypoints = newWaypoints;
    engine::Rigidbody* body = rootBody.get();
    // Picks the closest waypoint as the start, skipping empty entries. With fewer than two
    // waypoints, or without a body, no search is made and waypointIndex keeps its earlier value.
    if (waypoints.size() >= 2 && body != nullptr) {
        float nearest = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < waypoints.size(); ++i) {
            if (!waypoints[i]) {
                continue;
            }
            const float d = Vector3::Distance(waypoints[i]->position(), body->position());
            if (d < nearest) {
                nearest = d;
                waypointIndex = static_cast<int>(i);
            }
        }
        if (NavMeshAgent && waypoints[static_cast<std::size_t>(waypointIndex)]) {
            // Goes straight to the agent and not through SetDestination, whose time limit could
            // drop the first target.
            NavMeshAgent->SetDestination(
                waypoints[static_cast<std::size_t>(waypointIndex)]->position());
        }
    }
    const float topSpeed = drivableVehicle ? drivableVehicle->MaxSpeed : cruiseVel;
    // Draws the tour's pace as a percentage of the top speed, then caps it. A top speed of 120
    // km/h with a draw of 50 gives 60 km/h; 200 with a draw of 60 gives 120, cut to 100.
    cruiseVel =
        std::min(topSpeed * static_cast<float>(engine::Random::Range(20, 70)) / 100.0f, SpeedLimit);
}

// Shared start of both tactics. A null body changes just the tactic and rootBody, and FixedUpdate
// then does nothing for want of a body. The vehicle must be looked up before InitSensors, which
// takes its measurements from it, and isWorking is set last, once everything the physics step
// reads is in place.
void Autopilot::Init(Tactic newTactic, engine::Rigidbody* vehicleBody) {
    tactic = newTactic;
    rootBody = vehicleBody;
    if (vehicleBody == nullptr) {
        return;
    }
    drivableVehicle = vehicleBody->GetComponent<DrivableVehicle>();
    if (DrivableVehicle* vehicle = drivableVehicle.get()) {
        // A parked car stands on its substrate: the autopilot drives it on its wheels.
        vehicle->ChangeSubstrate(false);
    }
    steeringWheels = vehicleBody->GetComponentInChildren<SteeringWheels>();
    wheels.clear();
    for (engine::WheelCollider* wheel :
         vehicleBody->GetComponentsInChildren<engine::WheelCollider>()) {
        wheels.emplace_back(wheel);
    }
    if (engine::AudioSource* source = engineAudioSource.get()) {
        const DrivableVehicle* vehicle = drivableVehicle.get();
        // Engine sounds exist on the car kind of setup alone; a vehicle with another setup, or
        // with an empty sound list, starts no engine sound here.
        const auto* car =
            vehicle != nullptr
                ? dynamic_cast<const CarSpecific*>(vehicle->VehicleSpecificPrefab.get())
                : nullptr;
        if (car != nullptr && !car->EngineSounds.empty()) {
            source->SetClip(car->EngineSounds.front());
            source->SetLoop(true);
            source->Play();
        }
    }
    // Releases the brake that BrakeAndStop may have left on these wheels; otherwise the motor
    // would work against it.
    for (const auto& wheel : wheels) {
        if (wheel) {
            wheel->SetBrakeTorque(0.0f);
        }
    }
    InitSensors();
    if (NavMeshAgent) {
        // DeInit switches the agent's object off and BrakeAndStop halts the agent, so both have to
        // be undone before a new drive.
        NavMeshAgent->gameObject()->SetActive(true);
        NavMeshAgent->transform()->SetLocalPosition(Vector3::zero);
        NavMeshAgent->SetIsStopped(false);
    }
    isWorking = true;
}

// Lays the boxes side by side across the vehicle. For a width of 2 m the front box is 1 m wide in
// the middle, and the side boxes are 0.5 m wide with centres at 0.75 m, filling the rest up to the
// flanks at 1 m. Lengths are left to UpdateSensors. Without a vehicle setup the boxes keep their
// sizes.
void Autopilot::InitSensors() {
    const DrivableVehicle* vehicle = drivableVehicle.get();
    const VehicleSpecific* setup =
        vehicle != nullptr ? vehicle->VehicleSpecificPrefab.get() : nullptr;
    if (setup == nullptr) {
        return;
    }
    const float width = setup->MaxWidth;
    const float height = setup->MaxHeight;
    const float frontWidth = width * 0.5f;
    const float sideWidth = width * 0.25f;
    for (auto& [kind, handle] : sensors) {
        engine::BoxCollider* box = handle.get();
        if (box == nullptr) {
            continue;
        }
        Vector3 size = box->size();
        Vector3 center = box->center();
        switch (kind) {
        case Sensor::Front:
            size.x = frontWidth;
            center.x = 0.0f;
            break;
        case Sensor::Right:
        case Sensor::Left:
            size.x = sideWidth;
            center.x = (frontWidth + sideWidth) * 0.5f * (kind == Sensor::Right ? 1.0f : -1.0f);
            break;
        case Sensor::RightBlocking:
        case Sensor::LeftBlocking:
            // A blocking box keeps its own width and starts where the vehicle ends: with a width
            // of 2 m and a box 1 m wide, its centre is at 1.5 m and it covers 1 m to 2 m.
            center.x = (width + size.x) * 0.5f * (kind == Sensor::RightBlocking ? 1.0f : -1.0f);
            break;
        }
        size.y = height;
        center.y = height * 0.5f;
        box->SetSize(size);
        box->SetCenter(center);
    }
}

void Autopilot::UpdateSensors() {
    // Reversing would give boxes of negative length: a car backing up looks nowhere ahead.
    const float v = std::clamp(speed, 0.0f, MaxSensorVelocity) * SensorSizeVelocityFactor;
    for (auto& [kind, handle] : sensors) {
        engine::BoxCollider* box = handle.get();
        if (box == nullptr) {
            continue;
        }
        // At 20 m/s, v is 20 * 0.6 = 12. A kind with expander 2 and shift 0 then looks 24 m ahead,
        // and one with expander 1 and shift 3 looks 15 m. Above 50 m/s the boxes stop growing.
        const float length = v * SensorsExpanders[Index(kind)] + SensorsShift[Index(kind)];
        Vector3 size = box->size();
        Vector3 center = box->center();
        size.z = length;
        // Half the length as the centre keeps the box's near face at the trigger's origin, so it
        // grows forwards only.
        center.z = length * 0.5f;
        box->SetSize(size);
        box->SetCenter(center);
    }
}

// Raises the flag of the sensor that something occupies. A collider without a rigidbody, such as a
// wall, counts at any distance within the box; one with a rigidbody can be passed over because of
// its motion. FixedUpdate reads the flags and clears them at the end of its step.
void Autopilot::OnSensorStay(engine::Collider* otherCollider, Sensor sensor) {
    const engine::Rigidbody* car = rootBody.get();
    if (otherCollider == nullptr || car == nullptr) {
        return;
    }
    if (const engine::Rigidbody* other = otherCollider->attachedRigidbody()) {
        // The vehicle's own colliders can lie inside its sensor boxes and must not count as
        // obstacles.
        if (other == car) {
            return;
        }
        // Positive when the other body pulls away along the car's forward, negative when the gap
        // shrinks.
        const float closing =
            Vector3::Dot(car->transform()->forward(), other->velocity() - car->velocity());
        // The farther the other body, the faster the car must close in for it to count. At 10 m
        // the limit is -5: a relative speed of -4 m/s is ignored, -8 raises the flag. At 3 m the
        // limit is 2, so even a body moving at the car's own speed counts.
        if (closing > 5.0f - Vector3::Distance(car->position(), other->position())) {
            return;
        }
    }
    switch (sensor) {
    case Sensor::Front:
        frontS = true;
        break;
    case Sensor::Right:
        rightS = true;
        break;
    case Sensor::Left:
        leftS = true;
        break;
    case Sensor::RightBlocking:
        rightBlockS = true;
        break;
    case Sensor::LeftBlocking:
        leftBlockS = true;
        break;
    }
}

// Runs one step in a fixed order: water check, sensor lengths, speed, stall detection, tactic,
// stabilization. The boxes are therefore sized from the speed of the step before. The flags are
// cleared last because the tactic has to read them first.
void Autopilot::FixedUpdate() {
    if (!isWorking) {
        return;
    }
    DrivableVehicle* vehicle = drivableVehicle.get();
    engine::Rigidbody* body = rootBody.get();
    if (vehicle == nullptr || body == nullptr) {
        return;
    }
    if (vehicle->DeepInWater) {
        Drowning();
        return;
    }
    // The sensors report stays only while a side moves; a car stopped behind another would
    // lose sight of it once both rest.
    body->WakeUp();
    const float dt = engine::Time::fixedDeltaTime();
    if (slowUpdateProc) {
        slowUpdateProc->ProceedOnFixedUpdate();
    }
    speed = body->transform()->InverseTransformDirection(body->velocity()).z;
    // Steps slower than 3 km/h (0.83 m/s) add to the timer until it passes 3 seconds. ProceedStack
    // then counts the same timer down, so nothing may be added here while isStacked is set.
    if (!isStacked && std::abs(speed) * MsToKmh < StackVelocity) {
        stackTimer += dt;
        if (stackTimer > StackTimeToAction) {
            isStacked = true;
        }
    }
    if (tactic == Tactic::Chase) {
        ChaseStep(dt);
    } else {
        TourStep(dt);
    }
    vehicle->ApplyStabilization(dt * StabilizationForce);
    frontS = leftS = leftBlockS = rightS = rightBlockS = false;
}

void Autopilot::ChaseStep(float dt) {
    DrivableVehicle* vehicle = drivableVehicle.get();
    engine::Rigidbody* body = rootBody.get();
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // The target is chosen anew at each step, so the chase passes from the player's body to the
    // player's vehicle, and back, as soon as the player gets in or out.
    target = nullptr;
    if (interactions != nullptr) {
        if (interactions->IsDrivingAVehicle() && interactions->LastDrivableVehicle) {
            target = interactions->LastDrivableVehicle->MainRigidbody();
        } else if (const auto* player = interactions->Player()) {
            target = player->rigidbody;
        }
    }
    float throttle = 0.0f;
    float steer = 0.0f;
    engine::Rigidbody* chased = target.get();
    // With nobody to chase, a wanted speed of 0 brings the car to rest.
    if (chased == nullptr) {
        ProceedSensors(throttle, steer, 0.0f);
        ThrottleFixedUpdate(throttle, dt);
        SteeringFixedUpdate(steer, dt);
        return;
    }
    engine::Transform* car = body->transform();
    const Vector3 carPosition = car->position();
    const Vector3 targetPosition = chased->position();
    const float d = Vector3::Distance(Flat(carPosition), Flat(targetPosition));
    // Within 20 m of a target slower than 5 km/h (1.39 m/s) the car stops chasing and brakes to
    // let its passengers out.
    if (d < MaxDistanceToDrop &&
        chased->velocity().magnitude() < MaxTargetVelocityToDrop * KmhToMs) {
        // Steers to stand parallel to the target, not towards it: the target's forward seen in the
        // car's own axes gives the turn still needed.
        steer = car->InverseTransformDirection(chased->transform()->forward()).x;
        ProceedSensors(throttle, steer, 0.0f);
        // The door and path checks wait until the car is slower than 5 m/s and then run at most
        // once in 2 seconds, whether they succeed or not.
        if (speed < 5.0f && exitBlockTime <= 0.0f) {
            exitBlockTime = ExitBlockedCheckFreq;
            Vector3 offset;
            if (!vehicle->IsDoorBlockedOffset(DropPassengersBlockingLayer, car, offset, true) &&
                !vehicle->DeepInWater) {
                bool pathClear = true;
                if (const engine::NavMeshAgent* agent = NavMeshAgent.get()) {
                    // Over all areas the sample stops short only where the path ends, and
                    // near its target the path always ends within 50 m: only water where
                    // the sample lands keeps the passengers in.
                    engine::NavMeshHit hit;
                    agent->SamplePathPosition(engine::NavMesh::AllAreas, 50.0f, hit);
                    pathClear = (hit.mask & waterMask) == 0;
                }
                // A tank does not drop its crew: it halts beside the target and stays at work.
                if (pathClear && dynamic_cast<DrivableTank*>(vehicle) == nullptr) {
                    isWorking = false;
                    DropPassangers();
                }
            }
        }
    } else {
        // Aims 5 m ahead of the target along its forward, so that the car cuts in front of it.
        const Vector3 chasePoint =
            targetPosition + chased->transform()->forward() * TargetForwardShift;
        Vector3 direction = chasePoint - carPosition;
        // Beyond 30 m the agent's path gives the heading, which leads round obstacles; nearer, the
        // straight line does.
        if (d > NavigatorToUseDistance) {
            SetDestination(chasePoint, 1.0f);
            if (const engine::NavMeshAgent* agent = NavMeshAgent.get()) {
                direction = agent->desiredVelocity();
            }
        }
        const Vector3 dir = direction.normalized();
        const Vector3 local = car->InverseTransformDirection(dir);
        // The sideways part of a unit vector is the sine of the angle: a point 30 degrees to the
        // right gives 0.5, but so does one at 150 degrees. The test below tells them apart and,
        // for a point behind, uses full lock at a tenth of the cruising speed.
        steer = local.x;
        float wanted = cruiseVel;
        if (Vector3::Dot(car->forward(), dir) < 0.0f) {
            steer = Mathf::Sign(local.x);
            wanted = cruiseVel * 0.1f;
        }
        if (Vector3::Distance(Flat(carPosition), chasePoint) < CheckChaseDistance) {
            wanted = 0.0f;
        }
        ProceedSensors(throttle, steer, wanted);
        // Has to follow ProceedSensors, since during a stall it replaces the zero throttle set
        // there.
        ProceedStack(throttle, steer, dt);
    }
    ThrottleFixedUpdate(throttle, dt);
    SteeringFixedUpdate(steer, dt);
    if (exitBlockTime > 0.0f) {
        exitBlockTime -= dt;
    }
}

void Autopilot::TourStep(float dt) {
    engine::Rigidbody* body = rootBody.get();
    if (waypoints.empty() || body == nullptr) {
        return;
    }
    engine::Transform* car = body->transform();
    // DeInit does not reset waypointIndex, so the remainder brings an index left from a longer
    // list back into range.
    auto index = static_cast<std::size_t>(waypointIndex) % waypoints.size();
    if (waypoints[index] &&
        Vector3::Distance(car->position(), waypoints[index]->position()) < CheckDistance) {
        // The remainder closes the loop: after the last of four waypoints, (3 + 1) % 4 returns to
        // 0.
        index = (index + 1) % waypoints.size();
        waypointIndex = static_cast<int>(index);
        if (waypoints[index]) {
            SetDestination(waypoints[index]->position(), 1.0f);
        }
    }
    // Without an agent there is no path to follow and the car drives straight ahead.
    const Vector3 dir =
        NavMeshAgent ? NavMeshAgent->desiredVelocity().normalized() : car->forward();
    const Vector3 local = car->InverseTransformDirection(dir);
    float steer = local.x;
    if (Vector3::Dot(car->forward(), dir) < 0.0f) {
        steer = Mathf::Sign(local.x);
    }
    float throttle = 0.0f;
    ProceedSensors(throttle, steer, cruiseVel);
    ProceedStack(throttle, steer, dt);
    ThrottleFixedUpdate(throttle, dt);
    SteeringFixedUpdate(steer, dt);
}

// Limits how often a new path is requested. A call that comes too early is dropped, not kept for
// later; the chase calls again at each step while the target is far, so its next request after the
// interval gets through.
void Autopilot::SetDestination(const Vector3& point, float timeOut) {
    const float now = engine::Time::time();
    if (now - lastTimeSetDestination < timeOut) {
        return;
    }
    lastTimeSetDestination = now;
    if (engine::NavMeshAgent* agent = NavMeshAgent.get()) {
        agent->SetDestination(point);
    }
}

// Turns a wanted speed in km/h into throttle and bends the steering away from obstacles. During a
// stall it sets throttle to 0 and leaves steer as it came, because ProceedStack reads the wanted
// side from it.
void Autopilot::ProceedSensors(float& throttle, float& steer, float shouldBeSpeed) const {
    throttle = 0.0f;
    if (isStacked) {
        return;
    }
    if (frontS) {
        // Aims 5 percent below the present speed, so the braking is in proportion to it: at 60
        // km/h the wanted speed is 57 and the throttle is -3 / 5 = -0.6.
        shouldBeSpeed = speed * MsToKmh * 0.95f;
    }
    // A blocked side forbids steering towards it. With both sides blocked the two clamps leave 0,
    // straight ahead.
    if (rightBlockS) {
        steer = std::clamp(steer, -1.0f, 0.0f);
    }
    if (leftBlockS) {
        steer = std::clamp(steer, 0.0f, 1.0f);
    }
    // Moves away from an obstacle on one side unless the other side is blocked. With obstacles on
    // both sides and neither blocked, the left one is tested first and the car moves right.
    if (leftS && !rightBlockS) {
        steer += 0.5f;
    } else if (rightS && !leftBlockS) {
        steer -= 0.5f;
    }
    // Full throttle is used until the car is within 5 km/h of the wanted speed, then it fades: at
    // 48 with 50 wanted it is 0.4.
    throttle = std::clamp((shouldBeSpeed - speed * MsToKmh) / SpeedAccuracy, -1.0f, 1.0f);
    steer = std::clamp(steer, -1.0f, 1.0f);
}

// Frees a stalled car while the timer runs down from about 3 seconds: roughly two seconds in
// reverse, then one second forwards with the opposite lock.
void Autopilot::ProceedStack(float& throttle, float& steer, float dt) {
    if (!isStacked) {
        return;
    }
    if (stackTimer > 0.0f) {
        stackTimer -= dt;
    } else {
        isStacked = false;
        stackSteerSign = 0;
    }
    throttle = -1.0f;
    steer = Mathf::Sign(steer);
    // Reversing with the lock away from the wanted side swings the nose towards it. The sign is
    // held once set, so a heading that changes sides during the manoeuvre does not turn the wheels
    // over.
    if (stackSteerSign == 0) {
        stackSteerSign = static_cast<int>(-steer);
    }
    // At 2.5 seconds left, r is 2.5 - 1 = 1.5, and at 1.5 it is 1.5 - 0, so both reverse. At 0.5
    // it is 0.5, and the car goes forwards.
    const float r = stackTimer - std::trunc(stackTimer / 2.0f);
    if (r > OneWayTime) {
        throttle = -1.0f;
        steer = static_cast<float>(stackSteerSign);
    } else {
        throttle = 1.0f;
        steer = static_cast<float>(-stackSteerSign);
    }
}

void Autopilot::ThrottleFixedUpdate(float throttle, float dt) {
    engine::Rigidbody* body = rootBody.get();
    if (body == nullptr) {
        return;
    }
    float force = throttle * PullForce * dt;
    // Throttle against the direction of travel is braking and gets three times the force.
    if (Mathf::Sign(throttle) * Mathf::Sign(speed) < 0.0f) {
        force *= OnBrakeForceMultiplier;
    }
    body->AddRelativeForce({0.0f, 0.0f, force});
    if (wheels.empty()) {
        return;
    }
    // The engine's torque is shared among the wheels: a full throttle step of 0.02 s with four
    // wheels gives 0.02 * 10000 / 4 = 50 on each.
    const float torque = dt * throttle * EngineTorque / static_cast<float>(wheels.size());
    for (const auto& wheel : wheels) {
        if (wheel) {
            wheel->SetMotorTorque(torque);
        }
    }
}

void Autopilot::SteeringFixedUpdate(float steer, float dt) {
    engine::Rigidbody* body = rootBody.get();
    const DrivableVehicle* vehicle = drivableVehicle.get();
    if (body == nullptr || vehicle == nullptr) {
        return;
    }
    // The sign of the speed reverses the turn when backing up, as steered wheels would. A full
    // lock over 0.02 s gives 200, which the tank's factor raises to 400000.
    float torque = Mathf::Sign(speed) * steer * RotateForce * dt;
    if (dynamic_cast<const DrivableTank*>(vehicle) != nullptr) {
        torque *= 2000.0f;
    }
    body->AddRelativeTorque({0.0f, torque, 0.0f});
    // The lock shrinks to nothing at 1.2 times the top speed, and stays there above it.
    const float top = 1.2f * vehicle->MaxSpeed * KmhToMs;
    // For a top speed of 120 km/h, top is 40 m/s; at 20 m/s the factor is 0.5 and full steer turns
    // the wheels 30 degrees. A top speed of 0 gives no lock and avoids the division.
    const float factor = top > 0.0f ? std::clamp(1.0f - std::abs(speed) / top, 0.0f, 1.0f) : 0.0f;
    if (SteeringWheels* steered = steeringWheels.get()) {
        for (const auto& wheel : steered->Wheels) {
            if (wheel) {
                wheel->SetSteerAngle(steer * SteerMaxAngle * factor);
            }
        }
    }
}

// Ends the drive in deep water with the driver still seated. Clearing isWorking keeps FixedUpdate
// from coming back here until another Init.
void Autopilot::Drowning() {
    isWorking = false;
    StopBody();
    BrakeAndStop();
}

void Autopilot::StopBody() {
    if (engine::Rigidbody* body = rootBody.get()) {
        body->SetVelocity(Vector3::zero);
        body->SetAngularVelocity(Vector3::zero);
    }
}

void Autopilot::BrakeAndStop() {
    for (const auto& wheel : wheels) {
        if (wheel) {
            wheel->SetBrakeTorque(BrakeTorque);
        }
    }
    // An agent that is switched off is left alone; Init clears the stop again when it switches the
    // agent on.
    if (engine::NavMeshAgent* agent = NavMeshAgent.get();
        agent != nullptr && agent->isActiveAndEnabled()) {
        agent->SetIsStopped(true);
    }
}

void Autopilot::DropPassangers() {
    isWorking = false;
    DriverExit = true;
    StopBody();
    engine::Rigidbody* body = rootBody.get();
    DummyDriver* driver = body != nullptr ? body->GetComponentInChildren<DummyDriver>() : nullptr;
    if (driver != nullptr) {
        // Takes over a death that happened in the seat; a later one arrives through
        // DropedCopKillEvent.
        DriverWasKilled = driver->DriverDead;
        const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        HitEntity* player = interactions != nullptr ? interactions->Player() : nullptr;
        driver->InitOutOfVehicle(false, player, false);
        if (DrivableVehicle* vehicle = drivableVehicle.get()) {
            vehicle->OpenVehicleDoor(VehicleDoor::LeftDoor, false);
        }
        // Read after InitOutOfVehicle, the call that puts the driver outside.
        instanceDriver = driver->InitedStatusNPC();
        if (HitEntity* dropped = instanceDriver.get()) {
            dropped->DiedEvent.Add(this, &Autopilot::DropedCopKillEvent);
            engine::Ptr<HitEntity> npc = dropped;
            engine::Ptr<DrivableVehicle> vehicle = drivableVehicle;
            // An NPC still parented to the vehicle would go into the pool along with it, so it is
            // returned on its own first; one that has left the vehicle's hierarchy is left alone.
            // The callback holds its own handles instead of this, so it still works after DeInit
            // has cleared the members.
            PoolManager::Instance().AddBeforeReturnEvent(
                vehicle.get(), [npc, vehicle](engine::GameObject*) {
                    HitEntity* entity = npc.get();
                    DrivableVehicle* car = vehicle.get();
                    if (entity != nullptr && car != nullptr &&
                        entity->transform()->IsChildOf(car->transform())) {
                        PoolManager::Instance().ReturnToPool(entity->gameObject());
                    }
                });
        }
    }
    BrakeAndStop();
}

void Autopilot::DropedCopKillEvent() {
    DriverWasKilled = true;
}

// Has to be called before DeInit, which clears instanceDriver; after that there is nothing to
// unsubscribe from and the call does nothing.
void Autopilot::ChangeDropedCopKillEvent() {
    if (HitEntity* dropped = instanceDriver.get()) {
        dropped->DiedEvent.Remove(this, &Autopilot::DropedCopKillEvent);
    }
}

// Returns the vehicle without brake, motor torque or lock, and resets the state for the next Init.
// The wheels are reset before their list is cleared. The m_DeInit listeners run last, when
// Vehicle() and Root() already give null.
void Autopilot::DeInit() {
    isWorking = false;
    if (NavMeshAgent) {
        NavMeshAgent->transform()->SetLocalPosition(Vector3::zero);
        NavMeshAgent->gameObject()->SetActive(false);
    }
    speed = 0.0f;
    stackTimer = 0.0f;
    exitBlockTime = 0.0f;
    stackSteerSign = 0;
    isStacked = false;
    if (engine::AudioSource* source = engineAudioSource.get()) {
        source->Stop();
        source->SetClip(nullptr);
    }
    for (const auto& wheel : wheels) {
        if (wheel) {
            wheel->SetBrakeTorque(0.0f);
            wheel->SetMotorTorque(0.0f);
            wheel->SetSteerAngle(0.0f);
        }
    }
    target = nullptr;
    waypoints.clear();
    instanceDriver = nullptr;
    DriverExit = false;
    DriverWasKilled = false;
    steeringWheels = nullptr;
    rootBody = nullptr;
    drivableVehicle = nullptr;
    wheels.clear();
    m_DeInit.Invoke();
}
