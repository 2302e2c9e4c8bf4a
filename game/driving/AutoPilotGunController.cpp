/*
 * Lets a tank driven by the autopilot aim and fire at the player. Awake ties DeInit to the
 * autopilot's own shutdown event, and Setup finds the tank and its driver and hands them to Init,
 * which mounts the launcher and sets isInit. From then on each physics step picks an aim point,
 * moves turret and barrel, and fires when the target is in reach. The launcher's attack event
 * leads back to WeaponAttackEvent, and DeInit dismounts the weapon.
 */
#include "game/driving/AutoPilotGunController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/driving/Autopilot.h"
#include "game/driving/TankController.h"
#include "game/driving/TankTurret.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/DummyDriver.h"
#include "game/weapons/RangeWeaponProjectile.h"

#include <optional>

using engine::Vector3;

namespace {

// Where the autopilot's gun aims: the player's vehicle while he drives, else his body, and
// nowhere while he lies as a ragdoll.
std::optional<Vector3> AimPoint() {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions == nullptr) {
        return std::nullopt;
    }
    if (interactions->IsDrivingAVehicle() && interactions->LastDrivableVehicle) {
        if (const engine::Rigidbody* body = interactions->LastDrivableVehicle->MainRigidbody()) {
            return body->position();
        }
        // A vehicle without a body gives no aim point; the player's own body is not used instead.
        return std::nullopt;
    }
    const auto* player = interactions->Player();
    if (player == nullptr || player->CurrentRagdoll() != nullptr || !player->rigidbody) {
        return std::nullopt;
    }
    return player->rigidbody->position();
}

} // namespace

void AutoPilotGunController::Awake() {
    // The flag keeps a repeated Awake from registering DeInit twice. It stays false while there is
    // no autopilot, so a later call can still register.
    if (::Autopilot* pilot = m_AutoPilot.get(); pilot != nullptr && !deInitHooked) {
        deInitHooked = true;
        pilot->m_DeInit.Add(this, &AutoPilotGunController::DeInit);
    }
}

void AutoPilotGunController::Setup() {
    ::Autopilot* pilot = m_AutoPilot.get();
    engine::Rigidbody* body = pilot != nullptr ? pilot->Root() : nullptr;
    auto* tank = pilot != nullptr ? dynamic_cast<DrivableTank*>(pilot->Vehicle()) : nullptr;
    // The driver is searched for under the autopilot's root body, so he must be seated before
    // Setup runs. Otherwise isInit stays false and FixedUpdate does nothing.
    DummyDriver* driver = body != nullptr ? body->GetComponentInChildren<DummyDriver>() : nullptr;
    // A tank without a seated driver does not shoot.
    if (tank == nullptr || driver == nullptr || !driver->HaveDriver() || !driver->DriverStatus) {
        return;
    }
    Init(tank, driver->DriverStatus.get());
}

void AutoPilotGunController::Init(DrivableTank* drivableTank, HitEntity* driver) {
    if (drivableTank == nullptr) {
        return;
    }
    currTankController = dynamic_cast<TankController*>(drivableTank->controller.get());
    Tower = drivableTank->Tower;
    MainGun = drivableTank->MainGun;
    MainGunOut = drivableTank->MainGunOut;
    // When no launcher can be mounted, Init still completes: the turret follows the player, but
    // Shooting returns early.
    if (RangeWeaponProjectile* launcher =
            TankTurret::MountLauncher(LauncherPrefab.get(), MainGunOut.get(), driver)) {
        launcher->PerformAttackEvent.Add(this, &AutoPilotGunController::WeaponAttackEvent);
        tankWeapon = launcher;
    }
    if (Tower) {
        rigidBody = Tower->GetComponent<engine::Rigidbody>();
        joint = Tower->GetComponent<engine::HingeJoint>();
    }
    if (engine::Rigidbody* turret = rigidBody.get()) {
        turret->SetMaxAngularVelocity(MaximumAngularVelocity);
    }
    // The hinge comes from the tower lookup above, so it can only be configured after that.
    JointConfiguration();
    isInit = true;
}

void AutoPilotGunController::JointConfiguration() {
    TankTurret::ConfigureHinge(joint.get(), UseLimitsForRotation, MaximumRotaitonLimit,
                               jointRotationLimit);
}

void AutoPilotGunController::FixedUpdate() {
    const ::Autopilot* pilot = m_AutoPilot.get();
    // Once the driver has left or been killed, aiming and firing stop at once, though the weapon
    // stays mounted until DeInit.
    if (!isInit || pilot == nullptr || pilot->DriverExit || pilot->DriverWasKilled) {
        return;
    }
    const std::optional<Vector3> aim = AimPoint();
    if (!aim) {
        return;
    }
    MoveBarrel(*aim);
    Shooting(*aim);
}

void AutoPilotGunController::MoveBarrel(const Vector3& targetWorldPosition) {
    if (Tower) {
        inputSteer = TankTurret::TurnTowards(*Tower->transform(), rigidBody.get(), RotationTorque,
                                             targetWorldPosition);
    }
    if (MainGun) {
        // Scaling by the fixed step ties the barrel's movement to time: a speed of 5 with a 0.02 s
        // step passes 0.1.
        TankTurret::PitchBarrelTowards(*MainGun->transform(), targetWorldPosition,
                                       engine::Time::fixedDeltaTime() *
                                           static_cast<float>(MainGunSlerpSpeed),
                                       MinElevationLimit, MaxElevationLimit);
    }
}

void AutoPilotGunController::Shooting(const Vector3& target) {
    RangeWeaponProjectile* launcher = tankWeapon.get();
    const ::Autopilot* pilot = m_AutoPilot.get();
    if (!isInit || launcher == nullptr || pilot == nullptr) {
        return;
    }
    const Vector3 toTarget = target - launcher->transform()->position();
    // The angle is measured from the autopilot's forward, not the barrel's, so the target must lie
    // ahead of the vehicle itself. Comparing squares avoids a square root: with a FireDistance of
    // 50, a target 40 away gives 1600 against 2500.
    if (Vector3::Angle(pilot->transform()->forward(), toTarget) < FireAngle &&
        toTarget.sqrMagnitude() < FireDistance * FireDistance) {
        // The shot leaves along the launcher's own forward, not towards the target, so its
        // accuracy depends on how far MoveBarrel has brought the gun round.
        launcher->Attack(nullptr, launcher->transform()->forward());
    }
}

void AutoPilotGunController::WeaponAttackEvent(Weapon* /*weapon*/) {
    RangeWeaponProjectile* launcher = tankWeapon.get();
    if (launcher == nullptr) {
        return;
    }
    // The turret's body and the tower are optional here, so either may be passed as null.
    TankTurret::Launched(*launcher, *launcher->transform(), rigidBody.get(),
                         Tower ? Tower->transform() : nullptr, FirekickForce);
}

void AutoPilotGunController::DeInit() {
    // The guard makes a second call, or one before Init, do nothing.
    if (!isInit) {
        return;
    }
    isInit = false;
    // The launcher is handed over before tankWeapon is cleared, since that pointer is how this
    // class reaches it.
    TankTurret::Dismount(tankWeapon.get(), MainGun ? MainGun->transform() : nullptr,
                         MaxElevationLimit);
    tankWeapon = nullptr;
    currTankController = nullptr;
}
