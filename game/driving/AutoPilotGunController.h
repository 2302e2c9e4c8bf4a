#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "engine/physics/JointTypes.h"

namespace engine {
class GameObject;
class HingeJoint;
class Rigidbody;
} // namespace engine

namespace Game::Character::CharacterController {
class HitEntity;
}

class Autopilot;
class DrivableTank;
class RangeWeaponProjectile;
class TankController;
class Weapon;

// The turret gun of an army tank that an autopilot drives: it turns the turret and the barrel
// to the player and fires the pooled launcher when the player is ahead and within 30 m. Armed
// at the chase's start when a driver sits in the tank; silent once the autopilot has dropped
// its passengers or lost its driver.
class AutoPilotGunController : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    // Degrees between the autopilot's forward and the target below which it fires.
    static constexpr float FireAngle = 35.0f;
    static constexpr float FireDistance = 30.0f;

    // Stops with the autopilot: each chase would leave a launcher out otherwise.
    void Awake() override;
    void FixedUpdate() override;

    // Armed only for a tank with a seated driver's hit box.
    void Setup();
    void Init(DrivableTank* drivableTank, HitEntity* driver);
    void DeInit();
    void MoveBarrel(const engine::Vector3& targetWorldPosition);
    void Shooting(const engine::Vector3& target);
    void WeaponAttackEvent(Weapon* weapon);
    void JointConfiguration();

    [[nodiscard]] bool IsInit() const { return isInit; }

    engine::Ptr<engine::GameObject> Tower;
    engine::Ptr<engine::GameObject> MainGun;
    engine::Ptr<engine::GameObject> MainGunOut;
    engine::Ptr<engine::GameObject> LauncherPrefab;
    int FirekickForce = 500;
    int RotationTorque = 100;
    int MainGunSlerpSpeed = 5;
    float MaximumAngularVelocity = 1.0f;
    int MaximumRotaitonLimit = 160;
    float MinElevationLimit = 10.0f;
    float MaxElevationLimit = 25.0f;
    bool UseLimitsForRotation = true;
    engine::Ptr<engine::Rigidbody> rigidBody;
    engine::Ptr<RangeWeaponProjectile> tankWeapon;
    engine::Ptr<engine::HingeJoint> joint;
    engine::JointLimits jointRotationLimit;
    float inputSteer = 0.0f;
    engine::Ptr<TankController> currTankController;
    engine::Ptr<::Autopilot> m_AutoPilot;
    bool isInit = false;

private:
    bool deInitHooked = false;
};
