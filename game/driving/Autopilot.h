#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/core/SlowUpdateProc.h"
#include "game/driving/CollisionTrigger.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace engine {
class AudioSource;
class BoxCollider;
class Collider;
class GameObject;
class NavMeshAgent;
class Rigidbody;
class Transform;
class WheelCollider;
} // namespace engine

namespace Game::Character::CharacterController {
class HitEntity;
}

class DrivableVehicle;
class SteeringWheels;

// The driver of the police cars, army tanks and wild transformer cars that chase the player.
// It pushes the vehicle's body and turns its wheels itself: along the navigation path while
// the target is far, straight at it when near, slowed and steered by five trigger boxes
// ahead and beside, with a fixed reverse-and-forward manoeuvre once it has stalled. Having
// caught a slow target it drops its passengers (the seated driver gets out and fights).
class Autopilot : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using Sensor = CollisionTrigger::Sensor;
    using Callbacks = engine::Delegate<void()>;

    enum class Tactic { Chase = 0, WaypointTour = 1 };

    // km/h.
    static constexpr float SpeedLimit = 100.0f;
    static constexpr float PullForce = 300000.0f;
    static constexpr float EngineTorque = 10000.0f;
    static constexpr float RotateForce = 10000.0f;
    // Degrees.
    static constexpr float SteerMaxAngle = 60.0f;
    static constexpr float BrakeTorque = 10.0f;
    static constexpr float OnBrakeForceMultiplier = 3.0f;
    static constexpr float StabilizationForce = 1000000.0f;
    // Metres.
    static constexpr float CheckDistance = 10.0f;
    // km/h.
    static constexpr float SpeedAccuracy = 5.0f;
    // Metres.
    static constexpr float CheckChaseDistance = 2.0f;
    static constexpr float NavigatorToUseDistance = 30.0f;
    static constexpr float TargetForwardShift = 5.0f;
    static constexpr float SensorSizeVelocityFactor = 0.6f;
    static constexpr float MaxSensorVelocity = 50.0f;
    // km/h.
    static constexpr float StackVelocity = 3.0f;
    // Seconds.
    static constexpr float StackTimeToAction = 3.0f;
    static constexpr float OneWayTime = 1.0f;
    // km/h.
    static constexpr float MaxTargetVelocityToDrop = 5.0f;
    // Seconds.
    static constexpr float ExitBlockedCheckFreq = 2.0f;
    static constexpr const char* WaterAreaName = "Water";
    static constexpr float KmhToMs = 0.2777778f;
    static constexpr float MsToKmh = 3.6f;
    // Sensor length per m/s and base length, by sensor kind.
    static constexpr std::array<float, 5> SensorsExpanders = {2.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr std::array<float, 5> SensorsShift = {0.0f, 0.0f, 0.0f, 3.0f, 3.0f};

    // Makes its own slow update and gathers its own sensors (a copy's as well).
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    // Chases the player from cruising speed.
    void InitChase(engine::Rigidbody* vehicleBody);
    // Drives round the waypoints from the nearest one at a random part of the top speed.
    void InitWaypointTour(const std::vector<engine::Ptr<engine::Transform>>& newWaypoints,
                          engine::Rigidbody* vehicleBody);
    void DeInit();

    // The car stops and brakes; the seated driver gets out and fights.
    virtual void DropPassangers();
    virtual void DropedCopKillEvent();
    // The dropped NPC's death no longer reaches this autopilot.
    virtual void ChangeDropedCopKillEvent();

    // Something stays inside a sensor box this step.
    void OnSensorStay(engine::Collider* otherCollider, Sensor sensor);
    // The boxes' widths, heights and side offsets from the vehicle's size.
    void InitSensors();
    // The boxes' lengths from the forward speed (never below the base length).
    void UpdateSensors();

    [[nodiscard]] DrivableVehicle* Vehicle() const;
    [[nodiscard]] engine::Rigidbody* Root() const;
    [[nodiscard]] bool IsWorking() const { return isWorking; }
    [[nodiscard]] bool IsStacked() const { return isStacked; }

    float lastTimeSetDestination = 0.0f;
    engine::Ptr<engine::GameObject> Triggers;
    engine::Ptr<engine::NavMeshAgent> NavMeshAgent;
    int DropPassengersBlockingLayer = 0;
    bool DriverExit = false;
    bool DriverWasKilled = false;
    float MaxDistanceToDrop = 20.0f;
    std::vector<engine::Ptr<engine::Transform>> waypoints;
    int waypointIndex = 0;
    Tactic tactic = Tactic::Chase;
    engine::Ptr<engine::Rigidbody> target;
    int waterMask = 0;
    engine::Ptr<DrivableVehicle> drivableVehicle;
    std::vector<engine::Ptr<engine::WheelCollider>> wheels;
    engine::Ptr<SteeringWheels> steeringWheels;
    engine::Ptr<engine::Rigidbody> rootBody;
    engine::Ptr<engine::AudioSource> engineAudioSource;
    engine::Ptr<HitEntity> instanceDriver;
    // m/s along the body's forward.
    float speed = 0.0f;
    std::optional<SlowUpdateProc> slowUpdateProc;
    // km/h.
    float cruiseVel = 20.0f;
    bool frontS = false;
    bool leftS = false;
    bool leftBlockS = false;
    bool rightS = false;
    bool rightBlockS = false;
    float stackTimer = 0.0f;
    bool isStacked = false;
    bool isWorking = false;
    float exitBlockTime = 0.0f;
    int stackSteerSign = 0;
    Callbacks m_OnInit;
    Callbacks m_DeInit;
    std::map<Sensor, engine::Ptr<engine::BoxCollider>> sensors;

protected:
    void Init(Tactic newTactic, engine::Rigidbody* vehicleBody);
    void Drowning();
    void ChaseStep(float dt);
    void TourStep(float dt);
    void SetDestination(const engine::Vector3& point, float timeOut);
    void ProceedSensors(float& throttle, float& steer, float shouldBeSpeed) const;
    void ProceedStack(float& throttle, float& steer, float dt);
    void ThrottleFixedUpdate(float throttle, float dt);
    void SteeringFixedUpdate(float steer, float dt);
    // Every wheel brakes with torque; the agent stops.
    void BrakeAndStop();
    void StopBody();
};
