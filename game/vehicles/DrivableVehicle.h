#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"
#include "game/core/IInitable.h"
#include "game/core/SlowUpdateProc.h"
#include "game/vehicles/VehicleDoor.h"
#include "game/vehicles/VehicleType.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class BoxCollider;
class Collision;
class GameObject;
class Material;
class NavMeshObstacle;
class Renderer;
class Rigidbody;
class Transform;
} // namespace engine

namespace Game::Character {
class WaterSensor;
}

namespace Game::Character::CharacterController {
class HitEntity;
class Player;
} // namespace Game::Character::CharacterController

class DriverStatus;
class DummyDriver;
class VehicleController;
class VehicleSound;
class VehicleSource;
class VehicleSpecific;
class VehicleStatus;

// The root of every drivable vehicle, a pooled template: its body, seats and doors, health,
// driver, water test and drowning, collision damage and impact sounds, the return to the pool
// outside the active sectors, the navigation obstacle of the walk to the door, and the paint.
// It drives only while a pooled VehicleController is attached (Drive to GetOut). What reads
// the bodies, the camera or the panels goes through VehicleGameplay, installed from above.
class DrivableVehicle : public engine::Component, public IInitable {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using Player = Game::Character::CharacterController::Player;

    // Named points of the vehicle. EnterFromPositions: 0 the main door (and the exit when not
    // to the left), 1 the exit to the left, 2 where a driver pulled out by force stands, 3
    // where the player's entry puts a living driver it pulls out, 4 where a dead driver falls.
    struct VehiclePointsContainer {
        engine::Ptr<engine::Transform> CenterOfMass;
        engine::Ptr<engine::Transform> DriverPosition;
        engine::Ptr<engine::Transform> TrafficDriverPosition;
        std::vector<engine::Ptr<engine::Transform>> EnterFromPositions;
        engine::Ptr<engine::Transform> JumpOutPosition;
    };

    // m/s of the body from which the base refuses entry.
    static constexpr float MaxSpeedToEnter = 20.0f;
    static constexpr float BrakeTorqueOnStart = 10.0f;
    static constexpr float relativeSpeedForStrongHit = 30.0f;
    static constexpr float relativeSpeedForHitSmallDynamic = 7.0f;
    static constexpr float relativeSpeedForHitBigDynamic = 2.0f;
    static constexpr float VerySlowUpdateTime = 10.0f;
    static constexpr float WaterCheckTime = 0.5f;

    // Shared by every vehicle, looked up by name when the first vehicle is created.
    static inline int chatacterLayerNumber = 0;
    static inline int smallDynamicLayerNumber = 0;
    static inline int terrainLayerNumber = 0;
    static inline int complexStaticObjectLayerNumber = 0;
    static inline int staticObjectLayerNumber = 0;
    static inline int bigDynamicLayerNumber = 0;
    static inline int defaultLayerNumber = 0;
    static inline int WaterLayerNumber = 0;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // IInitable.
    void Init() override;
    void DeInit() override;

    [[nodiscard]] virtual VehicleType GetVehicleType() const { return VehicleType::Car; }
    [[nodiscard]] virtual bool HasExitAnimation() const { return true; }
    [[nodiscard]] virtual bool HasEnterAnimation() const { return true; }
    // True when the vehicle animates its seated driver itself.
    [[nodiscard]] virtual bool IsControlsPlayerAnimations() const { return false; }
    virtual void ApplyStabilization(float /*force*/) {}
    // Damage taken by the driver-status object of the one who drives.
    virtual void OnDriverStatusDamageEvent(float damage, HitEntity* owner);
    virtual void CheckLocationOnGround() { OnGround = true; }
    virtual void SetDummyDriver(::DummyDriver* driver);
    [[nodiscard]] virtual bool IsAbleToEnter();
    // True when the point lies nearer the right-hand side (callers open RightDoor then).
    [[nodiscard]] virtual bool PointOnTheLeft(const engine::Vector3& pointPosition);
    virtual void ConstraintsSetup(bool /*isin*/) {}
    virtual void Drive(Player* driver);
    virtual void SteerStabilization(float /*steer*/) {}
    virtual void GetOut();
    virtual bool AddObstacle();
    virtual void RemoveObstacle();
    virtual void StopVehicle();
    virtual void OnCollisionSpecific(const engine::Collision& /*col*/) {}
    virtual void OpenVehicleDoor(VehicleDoor /*door*/, bool /*isGettingIn*/) {}
    // Enter point 1 when toLeft, else enter point 0.
    [[nodiscard]] virtual engine::Vector3 GetExitPosition(bool toLeft) const;
    // False with offset to the left when the left exit is free (across, and with room for the
    // current player's capsule unless horizontalCheckOnly); otherwise true with offset to the
    // right when that side is free, else over the roof. driver is not read.
    virtual bool IsDoorBlockedOffset(int blockedLayerMask, engine::Transform* driver,
                                     engine::Vector3& offset, bool horizontalCheckOnly);
    [[nodiscard]] virtual engine::GameObject* GetMiniMapIconTarget();

    // The root's own body, fetched once.
    [[nodiscard]] engine::Rigidbody* MainRigidbody();
    // The health entity among the children, fetched once.
    [[nodiscard]] VehicleStatus* GetVehicleStatus();
    // Forward speed in km/h, negative in reverse.
    [[nodiscard]] float Speed();
    // False when the vehicle's health is armoured.
    [[nodiscard]] bool DriverIsVulnerable() const;
    void ResetDriver();
    [[nodiscard]] VehicleSource* GetVehicleSource() const;
    // The paint of this object, chosen once: none without Tuning or materials.
    [[nodiscard]] std::shared_ptr<engine::Material> GetBodyMaterial();
    void ChangeBodyColor(const std::vector<engine::Ptr<engine::Renderer>>& renderers);
    void ApplyCenterOfMass(engine::Transform* newCenterOfMass);
    void CalculateInertiaTensor();
    // Wheels off and the substrate collider on, or the other way round; both must be set.
    void ChangeSubstrate(bool isSubstrate);
    void DrowningDummyDriver();
    [[nodiscard]] bool HasObstacle() const;
    [[nodiscard]] float WaterDepth() const { return waterDepth; }

    bool DebugLog = false;
    engine::Ptr<engine::GameObject> VehicleSubstrateColider;
    engine::Ptr<engine::GameObject> Wheels;
    // Template of the driving controller taken from the pool on Drive; required.
    engine::Ptr<engine::GameObject> VehicleControllerPrefab;
    // Template of the model piece the controller (and a car's door animation) takes.
    engine::Ptr<VehicleSpecific> VehicleSpecificPrefab;
    engine::Ptr<VehicleSound> SoundsPrefab;
    engine::Ptr<engine::GameObject> SimpleModel;
    std::vector<engine::Ptr<engine::Renderer>> BodyRenderers;
    std::vector<std::shared_ptr<engine::Material>> BodyMaterials;
    bool Tuning = false;
    bool OnGround = false;
    float Acceleration = 1.0f;
    // km/h.
    float MaxSpeed = 100.0f;
    // Collision damage per m/s of impact speed.
    float DamagePerSpeed = 10.0f;
    // m/s along the contact normal below which a collision does nothing.
    float SpeedForImpact = 7.0f;
    bool DamagingFromCollision = true;
    VehiclePointsContainer VehiclePoints;
    engine::Ptr<Game::Character::WaterSensor> WaterSensor;
    // Height above the origin, along up, that may be under water before it is deep.
    float MaxAcceptableWaterHigh = 0.8f;
    float ToSitPositionLerpTic = 0.15f;
    engine::Ptr<::DriverStatus> CurrentDriver;
    engine::Ptr<engine::Transform> CameraTarget;
    bool AnimateGetInOut = true;
    bool DeepInWater = false;
    engine::Ptr<::DummyDriver> DummyDriver;
    int bodyMaterialIndex = -1;
    engine::Ptr<engine::NavMeshObstacle> obstacle;
    engine::Ptr<engine::BoxCollider> boxSource;
    std::optional<SlowUpdateProc> verySlowUpdateProc;
    float waterDepth = -1000.0f;
    float hitTimer = 1.0f;
    // The object carries a CarTransformer: a robot's form that traffic drives.
    bool isTransformer = false;
    engine::Ptr<VehicleSource> vehicleSource;
    engine::Ptr<VehicleController> controller;
    float ExitRightMinDistance = 0.0f;
    float ExitLeftMinDistance = 0.0f;
    float ExitUpMinDistance = 3.0f;
    // The controller still finishing after GetOut.
    engine::Ptr<VehicleController> oldController;
    engine::Ptr<VehicleStatus> vehStatus;

protected:
    // The controller's finish after GetOut: parked again, the controller back, vehicle-left.
    void OnControllerDeInit(VehicleController* finished);
    void ImpactSoundAndParticles(const engine::Collision& collision);
    void VerySlowUpdate();
    // At once and then every WaterCheckTime while the object stays active.
    engine::Routine WaterCheck();

private:
    engine::Ptr<engine::Rigidbody> mainRigidbody;
    bool rigidbodyFetched = false;
    // Counts Drive calls, so that a late finish of an older drive leaves a newer one alone.
    int driveSerial = 0;
};
