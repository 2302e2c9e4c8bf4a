#include "game/driving/AutoPilotGunController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/driving/Autopilot.h"
#include "game/driving/TankController.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/DummyDriver.h"
#include "game/weapons/RangeWeaponProjectile.h"
#include "game/weapons/WeaponManager.h"

#include <algorithm>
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
    if (::Autopilot* pilot = m_AutoPilot.get(); pilot != nullptr && !deInitHooked) {
        deInitHooked = true;
        pilot->m_DeInit.Add(this, &AutoPilotGunController::DeInit);
    }
}

void AutoPilotGunController::Setup() {
    ::Autopilot* pilot = m_AutoPilot.get();
    engine::Rigidbody* body = pilot != nullptr ? pilot->Root() : nullptr;
    auto* tank = pilot != nullptr ? dynamic_cast<DrivableTank*>(pilot->Vehicle()) : nullptr;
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
    if (LauncherPrefab && MainGunOut) {
        if (auto* launcher =
                PoolManager::Instance().GetFromPool<RangeWeaponProjectile>(LauncherPrefab.get())) {
            launcher->transform()->SetParent(MainGunOut->transform(), false);
            launcher->transform()->SetLocalPosition(Vector3::zero);
            launcher->transform()->SetLocalRotation(engine::Quaternion::identity);
            launcher->Init();
            launcher->SetWeaponOwner(driver);
            launcher->PerformAttackEvent.Clear();
            launcher->PerformAttackEvent.Add(this, &AutoPilotGunController::WeaponAttackEvent);
            tankWeapon = launcher;
        }
    }
    if (Tower) {
        rigidBody = Tower->GetComponent<engine::Rigidbody>();
        joint = Tower->GetComponent<engine::HingeJoint>();
    }
    if (engine::Rigidbody* turret = rigidBody.get()) {
        turret->SetMaxAngularVelocity(MaximumAngularVelocity);
    }
    JointConfiguration();
    isInit = true;
}

void AutoPilotGunController::JointConfiguration() {
    engine::HingeJoint* hinge = joint.get();
    if (hinge == nullptr) {
        return;
    }
    if (UseLimitsForRotation) {
        jointRotationLimit = hinge->limits();
        jointRotationLimit.min = -static_cast<float>(MaximumRotaitonLimit);
        jointRotationLimit.max = static_cast<float>(MaximumRotaitonLimit);
        hinge->SetLimits(jointRotationLimit);
        hinge->SetUseLimits(true);
    } else {
        hinge->SetUseLimits(false);
    }
}

void AutoPilotGunController::FixedUpdate() {
    const ::Autopilot* pilot = m_AutoPilot.get();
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
        const Vector3 local = Tower->transform()->InverseTransformPoint(targetWorldPosition);
        const float distance = local.magnitude();
        inputSteer = distance > 0.0f ? local.x / distance : 0.0f;
        if (engine::Rigidbody* turret = rigidBody.get()) {
            turret->AddRelativeTorque({0.0f, inputSteer * static_cast<float>(RotationTorque), 0.0f},
                                      engine::ForceMode::Force);
        }
    }
    if (!MainGun) {
        return;
    }
    engine::Transform* barrel = MainGun->transform();
    const Vector3 toAim = targetWorldPosition - barrel->position();
    if (toAim.sqrMagnitude() > 0.0f) {
        barrel->SetRotation(engine::Quaternion::Slerp(
            barrel->rotation(), engine::Quaternion::LookRotation(toAim),
            engine::Time::fixedDeltaTime() * static_cast<float>(MainGunSlerpSpeed)));
    }
    // Down is 0..180 and up 180..360 in the barrel's pitch; level is left alone.
    const float pitch = barrel->localEulerAngles().x;
    if (pitch > 0.0f && pitch < 180.0f) {
        barrel->SetLocalEulerAngles({std::min(pitch, MinElevationLimit), 0.0f, 0.0f});
    } else if (pitch > 180.0f && pitch < 360.0f) {
        barrel->SetLocalEulerAngles({std::max(pitch - 360.0f, -MaxElevationLimit), 0.0f, 0.0f});
    }
}

void AutoPilotGunController::Shooting(const Vector3& target) {
    RangeWeaponProjectile* launcher = tankWeapon.get();
    const ::Autopilot* pilot = m_AutoPilot.get();
    if (!isInit || launcher == nullptr || pilot == nullptr) {
        return;
    }
    const Vector3 toTarget = target - launcher->transform()->position();
    if (Vector3::Angle(pilot->transform()->forward(), toTarget) < FireAngle &&
        toTarget.sqrMagnitude() < FireDistance * FireDistance) {
        launcher->Attack(nullptr, launcher->transform()->forward());
    }
}

void AutoPilotGunController::WeaponAttackEvent(Weapon* /*weapon*/) {
    RangeWeaponProjectile* launcher = tankWeapon.get();
    if (launcher == nullptr) {
        return;
    }
    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        sounds->PlayCustomClipAtPoint(launcher->transform()->position(), launcher->SoundAttack);
    }
    if (WeaponManager* weapons = WeaponManager::Instance()) {
        weapons->StartShootSFX(launcher->transform(), launcher->ShotSfx);
    }
    if (engine::Rigidbody* turret = rigidBody.get(); turret != nullptr && Tower) {
        turret->AddForce(-Tower->transform()->forward() * static_cast<float>(FirekickForce),
                         engine::ForceMode::VelocityChange);
    }
    launcher->RechargeCall();
}

void AutoPilotGunController::DeInit() {
    if (!isInit) {
        return;
    }
    isInit = false;
    RangeWeaponProjectile* launcher = tankWeapon.get();
    if (launcher != nullptr) {
        launcher->DeInit();
        // A pooled launcher must not call back into a pooled gun.
        launcher->PerformAttackEvent.Clear();
    }
    if (MainGun) {
        engine::Transform* barrel = MainGun->transform();
        const Vector3 euler = barrel->eulerAngles();
        barrel->SetEulerAngles({-MaxElevationLimit, euler.y, 0.0f});
    }
    if (launcher != nullptr) {
        tankWeapon = nullptr;
        PoolManager::Instance().ReturnToPool(launcher->gameObject());
    }
    currTankController = nullptr;
}
