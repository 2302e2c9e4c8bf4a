#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/vehicles/VehicleType.h"

#include <vector>

namespace engine {
class GameObject;
class NavMeshObstacle;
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

class VehicleController;
class VehicleSpecific;

// The doors of a vehicle: entry 0 the main door, 1 the other side of a motorbike, 3 the
// place used when a living driver is pulled out; and where a jump out lands.
struct VehiclePoints {
    std::vector<engine::Ptr<engine::Transform>> EnterFromPositions;
    engine::Ptr<engine::Transform> JumpOutPosition;
};

// The root of every drivable vehicle: its doors and set-up, the driving controller attached
// while someone drives, and the answers the player's entry and exit ask of it. The health
// entity and the controllers' camera and control-panel work stand on the characters above.
class DrivableVehicle : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    // m/s of the main rigid body above which the base refuses entry.
    static constexpr float MaxSpeedToEnter = 20.0f;

    [[nodiscard]] virtual VehicleType GetVehicleType() const { return VehicleType::Any; }
    [[nodiscard]] virtual bool HasEnterAnimation() const { return true; }
    [[nodiscard]] virtual bool HasExitAnimation() const { return true; }
    // True when the vehicle animates its seated driver itself.
    [[nodiscard]] virtual bool IsControlsPlayerAnimations() const { return false; }
    // True when the point lies nearer the right-hand side (the name is kept as callers use it).
    [[nodiscard]] virtual bool PointOnTheLeft(const engine::Vector3& pointPosition);
    // Enter point 1 when toLeft, else enter point 0.
    [[nodiscard]] virtual engine::Vector3 GetExitPosition(bool toLeft) const;
    // Whether the driver's door is blocked; offset is where the driver can be put instead.
    virtual bool IsDoorBlockedOffset(int blockedLayerMask, engine::Transform* driver,
                                     engine::Vector3& offset, bool horizontalCheckOnly);
    [[nodiscard]] virtual bool IsAbleToEnter();
    virtual void Drive(Game::Character::CharacterController::Player* driver);
    virtual void GetOut();
    virtual bool AddObstacle();
    virtual void RemoveObstacle();
    virtual void StopVehicle();
    [[nodiscard]] virtual engine::GameObject* GetMiniMapIconTarget();
    // Damage taken by the driver-status object of the one who drives.
    virtual void OnDriverStatusDamageEvent(float damage, HitEntity* owner);

    // Forward speed in km/h, negative in reverse.
    [[nodiscard]] float Speed();
    void ResetDriver();
    // False when the vehicle is armoured; armour comes with the vehicle's health.
    [[nodiscard]] bool DriverIsVulnerable() const { return !Armored; }
    // The main rigid body, fetched once.
    [[nodiscard]] engine::Rigidbody* MainRigidbody();
    [[nodiscard]] bool HasObstacle() const;

    engine::Ptr<HitEntity> CurrentDriver;
    engine::Ptr<VehicleController> controller;
    engine::Ptr<VehicleController> prevController;
    bool AnimateGetInOut = false;
    ::VehiclePoints VehiclePoints;
    engine::Ptr<VehicleSpecific> VehicleSpecificPrefab;
    // Template of the driving controller taken from the pool on Drive.
    engine::Ptr<engine::GameObject> DrivingControllerPrefab;
    engine::Ptr<Game::Character::WaterSensor> WaterSensor;
    bool DeepInWater = false;
    float ToSitPositionLerpTic = 0.2f;
    engine::Ptr<engine::Transform> CameraTarget;
    float ExitLeftMinDistance = 1.5f;
    float ExitRightMinDistance = 1.5f;
    float ExitUpMinDistance = 2.5f;
    // Height above the vehicle's pivot from which the door rays start.
    float DoorCheckHeight = 1.0f;
    bool Armored = false;
    // The vehicle form of a transformer robot: never entered through the door.
    bool IsTransformerForm = false;

private:
    engine::Ptr<engine::Rigidbody> mainRigidbody_;
    bool rigidbodyFetched_ = false;
    engine::Ptr<engine::NavMeshObstacle> obstacle;
};
