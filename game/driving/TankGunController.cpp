/*
 * Runs a crewed tank's gun by passing state between engine callbacks and the TankTurret helpers.
 * Init borrows the tank's turret parts and subscribes to a pooled launcher; from then on
 * FixedUpdate aims and Update fills the reload indicator and asks for shots. A shot's effects come
 * back through the launcher's attack event, not from Update itself. DeInit hands the launcher back
 * and drops the references that EngineRuns tests, so both callbacks then idle until the next Init.
 */
#include "game/driving/TankGunController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Player.h"
#include "game/characters/TargetManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/driving/TankController.h"
#include "game/driving/TankTurret.h"
#include "game/input/Controls.h"
#include "game/input/TankControlPanel.h"
#include "game/vehicles/DrivableTank.h"
#include "game/weapons/RangeWeaponProjectile.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

// A vehicle that is not a DrivableTank casts to null, and the overload below then returns with
// nothing changed.
void TankGunController::Init(DrivableVehicle& vehicle, Player* driver) {
    Init(dynamic_cast<DrivableTank*>(&vehicle), driver);
}

void TankGunController::Init(DrivableTank* tank, HitEntity* newDriver) {
    if (tank == nullptr) {
        return;
    }
    currTankController = dynamic_cast<TankController*>(tank->controller.get());
    Tower = tank->Tower;
    MainGun = tank->MainGun;
    MainGunOut = tank->MainGunOut;
    driver = newDriver;
    // MountLauncher clears the attack event before returning, so the subscription has to come
    // after it. With no launcher mounted there is nothing to subscribe to.
    if (RangeWeaponProjectile* launcher =
            TankTurret::MountLauncher(LauncherPrefab.get(), MainGunOut.get(), newDriver)) {
        launcher->PerformAttackEvent.Add(this, &TankGunController::WeaponAttackEvent);
        tankWeapon = launcher;
    }
    if (Tower) {
        rigidBody = Tower->GetComponent<engine::Rigidbody>();
        joint = Tower->GetComponent<engine::HingeJoint>();
    }
    if (engine::Rigidbody* body = rigidBody.get()) {
        // The steering torque is applied on every physics step, so this cap is what bounds the
        // turret's turn rate.
        body->SetMaxAngularVelocity(MaximumAngularVelocity);
    }
    TankTurret::ConfigureHinge(joint.get(), UseLimitsForRotation, MaximumRotaitonLimit,
                               jointRotationLimit);
    drivableTankScript = tank;
}

// The common gate of aiming and firing: a tank controller, its engine enabled and a mounted
// launcher. Past it, callers may use tankWeapon without a null check.
bool TankGunController::EngineRuns() const {
    const TankController* tank = currTankController.get();
    return tank != nullptr && tank->EngineEnabled() && tankWeapon;
}

void TankGunController::FixedUpdate() {
    TargetManager* targets = TargetManager::Instance();
    if (!EngineRuns() || targets == nullptr || !Tower || !MainGun) {
        return;
    }
    RangeWeaponProjectile* launcher = tankWeapon.get();
    const engine::Vector3 aim =
        targets->ShootFromCamera(launcher->WeaponOwner(), launcher->ScatterVector(), launcher)
            .HitPosition;

    inputSteer = TankTurret::TurnTowards(*Tower->transform(), rigidBody.get(), RotationTorque, aim);
    // The slerp share grows with the step: 0.02 s at speed 5 moves the barrel 0.1 of the remaining
    // way.
    TankTurret::PitchBarrelTowards(*MainGun->transform(), aim,
                                   engine::Time::deltaTime() *
                                       static_cast<float>(MainGunSlerpSpeed),
                                   MinElevationLimit, MaxElevationLimit);
}

void TankGunController::Update() {
    if (!EngineRuns()) {
        return;
    }
    RangeWeaponProjectile* launcher = tankWeapon.get();
    // The indicator is looked up again on later frames for as long as it is null, so a panel that
    // appears late is still found.
    if (!shootIndicator) {
        try {
            shootIndicator = TankControlPanel::Instance()->ReloadIndicator;
        } catch (const std::runtime_error&) {
            // No tank panel in this scene: nothing to fill.
        }
    }
    if (engine::ui::Image* indicator = shootIndicator.get()) {
        const float delay = launcher->RechargeDelay;
        // Share of the reload that has passed: 1 s into a 4 s delay fills 0.25. A delay of zero
        // counts as full, which also avoids the division.
        const float filled =
            delay > 0.0f ? (engine::Time::time() - launcher->rechargeStartTime) / delay : 1.0f;
        indicator->SetFillAmount(std::clamp(filled, 0.0f, 1.0f));
    }
    if (!Controls::GetButton(ShootStateName)) {
        return;
    }
    // Built once per Init, at the first fire input, and reset by DeInit so that the next driver
    // gets a fresh list. Null entries are left out.
    if (!ignoredGameObjectsSeted) {
        ignoredGameObjectsSeted = true;
        ignoredGameObjects[0] = driver ? driver->gameObject() : nullptr;
        DrivableTank* tank = drivableTankScript.get();
        VehicleStatus* status = tank != nullptr ? tank->GetVehicleStatus() : nullptr;
        ignoredGameObjects[1] = status != nullptr ? status->gameObject() : nullptr;
        std::vector<engine::GameObject*> ignored;
        for (const auto& object : ignoredGameObjects) {
            if (object) {
                ignored.push_back(object.get());
            }
        }
        launcher->SetIgnoredGameObjects(ignored);
    }
    launcher->Attack(nullptr, launcher->transform()->forward());
}

void TankGunController::WeaponAttackEvent(Weapon* /*weapon*/) {
    RangeWeaponProjectile* launcher = tankWeapon.get();
    if (launcher == nullptr) {
        return;
    }
    // A launcher without its own muzzle flashes at its own transform.
    engine::Transform* flashAt = launcher->Muzzle ? launcher->Muzzle.get() : launcher->transform();
    TankTurret::Launched(*launcher, *flashAt, rigidBody.get(), Tower ? Tower->transform() : nullptr,
                         FirekickForce);
}

void TankGunController::DeInit() {
    // Dismount needs the launcher pointer, so it runs before the references are cleared.
    TankTurret::Dismount(tankWeapon.get(), MainGun ? MainGun->transform() : nullptr,
                         MaxElevationLimit);
    tankWeapon = nullptr;
    ignoredGameObjects = {};
    ignoredGameObjectsSeted = false;
    drivableTankScript = nullptr;
    currTankController = nullptr;
    shootIndicator = nullptr;
    driver = nullptr;
}
