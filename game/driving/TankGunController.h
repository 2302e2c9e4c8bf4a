#pragma once

#include "engine/core/Ptr.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/JointTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/driving/TankController.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/VehicleGunController.h"
#include "game/weapons/RangeWeaponProjectile.h"

#include <array>

namespace Game::Character::CharacterController {
class HitEntity;
}

// The tank's main gun while someone drives: the turret body turns on its hinge towards the
// camera's aim point, the barrel pitches after it within its limits, and "Fire" launches the
// pooled launcher under the muzzle, each launch kicking the turret back. It aims and fires
// only while the tank's engine runs.
class TankGunController : public VehicleGunController {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    static constexpr const char* ShootStateName = "Fire";
    static constexpr float ShootEffectDestroyTime = 3.0f;

    void FixedUpdate() override;
    void Update() override;

    void Init(DrivableVehicle& vehicle, Player* driver) override;
    void Init(DrivableTank* tank, HitEntity* driver);
    void DeInit() override;
    // The launcher fired: its sound and flash, the turret's kick and the reload.
    void WeaponAttackEvent(Weapon* weapon);

    [[nodiscard]] RangeWeaponProjectile* Launcher() const { return tankWeapon.get(); }

    engine::Ptr<engine::GameObject> Tower;
    engine::Ptr<engine::GameObject> MainGun;
    engine::Ptr<engine::GameObject> MainGunOut;
    // Carries a RangeWeaponProjectile.
    engine::Ptr<engine::GameObject> LauncherPrefab;
    // Velocity change of the turret at each launch, m/s.
    int FirekickForce = 500;
    int RotationTorque = 100;
    int MainGunSlerpSpeed = 5;
    float MaximumAngularVelocity = 1.0f;
    // Degrees either way of the hinge.
    int MaximumRotaitonLimit = 160;
    // Degrees down and up of the barrel.
    float MinElevationLimit = 10.0f;
    float MaxElevationLimit = 25.0f;
    bool UseLimitsForRotation = true;
    engine::Ptr<engine::Rigidbody> rigidBody;
    engine::Ptr<RangeWeaponProjectile> tankWeapon;
    engine::Ptr<engine::HingeJoint> joint;
    engine::JointLimits jointRotationLimit;
    float inputSteer = 0.0f;
    engine::Ptr<engine::ui::Image> shootIndicator;
    engine::Ptr<TankController> currTankController;
    std::array<engine::Ptr<engine::GameObject>, 2> ignoredGameObjects;
    bool ignoredGameObjectsSeted = false;
    engine::Ptr<DrivableTank> drivableTankScript;

private:
    [[nodiscard]] bool EngineRuns() const;
    engine::Ptr<engine::Component> driver;
};
