#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"
#include "game/core/SlowUpdateProc.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class AudioSource;
class BoxCollider;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
class WheelCollider;
} // namespace engine

class DrivableVehicle;
class RoadMap;
struct RoadMapPoint;
class SteeringWheels;

namespace Game::Traffic {

// The invisible driver of a city traffic car, a pooled object riding under the car. Between
// Init and DeInit it pushes the car's body along its lane with a force, a yaw torque and the
// wheels, slows for speed limits and for anything in its front trigger (honking while it
// waits), steers back to the lane when pushed off, takes the next segment at each end, and
// hands the car back to the traffic once it is out of the active sectors and out of view.
class TrafficDriver : public engine::Component {
public:
    static constexpr float StabilizationForce = 1000000.0f;
    static constexpr float ReturnToLineSpeed = 3.0f;
    static constexpr float LineFollowAccuracy = 0.1f;
    static constexpr float SpeedAccuracy = 0.1f;
    static constexpr float MinSpeedValue = 0.2f;
    static constexpr float StayTimeout = 0.3f;
    static constexpr float CollideTriggerSpeedCoef = 1.2f;
    static constexpr float MinTriggerSize = 2.0f;
    static constexpr float KlaxonTimeoutMax = 15.0f;
    static constexpr float KlaxonTimeoutMin = 3.0f;
    static constexpr float SpeedLimitDistance = 30.0f;
    // km/h.
    static constexpr float SpeedLimit = 100.0f;
    static constexpr float OnBrakeForceMultiplier = 3.0f;
    static constexpr float OnBrakeForceRate = 3.0f;
    static constexpr float AccelerationImitationRate = 0.4f;
    static constexpr float MinPitch = 0.35f;
    static constexpr float MaxPitch = 1.1f;
    static constexpr float CalculateStartSpeedTime = 1.0f;
    static constexpr float SlowUpdateTime = 0.5f;
    // A car ahead counts as going the same way within this angle (degrees).
    static constexpr float SameDirectionAngle = 10.0f;
    static constexpr const char* PseudoObstaclesLayerName = "TrafficPseudoObstacles";
    // The layer's number, looked up when the first driver is created.
    static inline int PseudoObstacleLayerNumber = -1;

    TrafficDriver();
    // A copy carries the settings; its state and its slow update are its own.
    TrafficDriver(const TrafficDriver& other);
    TrafficDriver& operator=(const TrafficDriver&) = delete;

    void Awake() override;
    void Update() override;
    void OnTriggerStay(engine::Collider* other) override;

    // Takes control of the car of rb on lane `line` of the segment fromPoint -> toPoint of
    // map; this object moves to initialPoint's pose.
    void Init(std::shared_ptr<RoadMap> map, engine::Rigidbody* rb, engine::Transform* initialPoint,
              RoadMapPoint* fromPoint, RoadMapPoint* toPoint, int line);
    // Lets the car go (the pool's before-return callback calls it).
    void DeInit();
    // Stops driving: no motor torque, the brakes on; the car rolls to a stop.
    void DisableControll();

    // km/h the car aims at on a free road.
    [[nodiscard]] float CruiseVelocity() const { return cruiseVel; }
    // m/s the car aims at now: 0 while blocked, the next point's limit within 30 m of it.
    [[nodiscard]] float CalcCurrentCruiseVel() const;
    [[nodiscard]] bool RoadBlocked() const { return roadBlocked; }
    [[nodiscard]] engine::BoxCollider* Trigger() const;
    [[nodiscard]] float Steer() const { return steer; }

    engine::Ptr<engine::AudioSource> EngineAudioSource;
    // Read from the car's model piece at Init.
    int pullForce = 300000;
    int engineTorque = 10000;
    int rotateForce = 10000;
    float brakeTorque = 50.0f;
    int steerMaxAngle = 60;

    bool IsControlled = false;
    engine::Ptr<engine::Rigidbody> RootBody;
    engine::Ptr<engine::Transform> InitialPoint;
    std::shared_ptr<RoadMap> m_Map;
    RoadMapPoint* fromPoint = nullptr;
    RoadMapPoint* toPoint = nullptr;
    int line = 1;
    engine::Vector3 startLine;
    engine::Vector3 target;
    // km/h.
    float cruiseVel = 20.0f;
    engine::Ptr<DrivableVehicle> drivableVehicle;
    std::vector<engine::Ptr<engine::WheelCollider>> wheels;
    engine::Ptr<SteeringWheels> steeringWheels;
    // m/s along the car's forward axis.
    float speed = 0.0f;
    float stayTimeout = 0.0f;
    bool roadBlocked = false;
    float klaxonTimeout = KlaxonTimeoutMin;
    float initTime = 0.0f;
    engine::Vector3 initPoint;
    float accelerationImitation = 1.0f;
    float onBrakeForceMultiplier = OnBrakeForceMultiplier;
    float steer = 0.0f;
    engine::Ptr<engine::BoxCollider> trigger;
    bool calculateStartSpeed = false;
    engine::Ptr<DrivableVehicle> lastVehicle;
    engine::Ptr<engine::GameObject> pseudoObsacleObject;

private:
    void Klaxon();
    void SlowUpdate();
    void RecalcTarget();
    engine::Routine CalculateStartSpeed(float time);

    std::optional<SlowUpdateProc> slowUpdateProc;
    // The trigger's size as set on the template; Init places its centre from it.
    engine::Vector3 templateTriggerSize;
    bool triggerSizeRead = false;
};

} // namespace Game::Traffic
