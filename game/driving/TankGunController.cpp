#include "game/driving/TankGunController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Player.h"
#include "game/characters/TargetManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/driving/TankController.h"
#include "game/input/Controls.h"
#include "game/input/TankControlPanel.h"
#include "game/vehicles/DrivableTank.h"
#include "game/weapons/RangeWeaponProjectile.h"
#include "game/weapons/WeaponManager.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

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
    if (LauncherPrefab && MainGunOut && PoolManager::Exists()) {
        if (auto* launcher =
                PoolManager::Instance().GetFromPool<RangeWeaponProjectile>(LauncherPrefab.get())) {
            launcher->transform()->SetParent(MainGunOut->transform(), false);
            launcher->transform()->SetLocalPosition(engine::Vector3::zero);
            launcher->transform()->SetLocalRotation(engine::Quaternion::identity);
            launcher->Init();
            launcher->SetWeaponOwner(newDriver);
            launcher->PerformAttackEvent.Clear();
            launcher->PerformAttackEvent.Add(this, &TankGunController::WeaponAttackEvent);
            tankWeapon = launcher;
        }
    }
    if (Tower) {
        rigidBody = Tower->GetComponent<engine::Rigidbody>();
        joint = Tower->GetComponent<engine::HingeJoint>();
    }
    if (engine::Rigidbody* body = rigidBody.get()) {
        body->SetMaxAngularVelocity(MaximumAngularVelocity);
    }
    if (engine::HingeJoint* hinge = joint.get()) {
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
    drivableTankScript = tank;
}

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

    const engine::Vector3 local = Tower->transform()->InverseTransformPoint(aim);
    const float distance = local.magnitude();
    inputSteer = distance > 0.0f ? local.x / distance : 0.0f;
    if (engine::Rigidbody* body = rigidBody.get()) {
        body->AddRelativeTorque({0.0f, inputSteer * static_cast<float>(RotationTorque), 0.0f},
                                engine::ForceMode::Force);
    }

    engine::Transform* barrel = MainGun->transform();
    const engine::Vector3 toAim = aim - barrel->position();
    if (toAim.sqrMagnitude() > 0.0f) {
        barrel->SetRotation(engine::Quaternion::Slerp(
            barrel->rotation(), engine::Quaternion::LookRotation(toAim),
            engine::Time::deltaTime() * static_cast<float>(MainGunSlerpSpeed)));
    }
    // Down is 0..180 and up 180..360; level or straight back is left as it is.
    float pitch = barrel->localEulerAngles().x;
    if (pitch > 0.0f && pitch < Pi) {
        pitch = std::clamp(pitch, -MinElevationLimit, MinElevationLimit);
    } else if (pitch > Pi && pitch < 2.0f * Pi) {
        pitch = std::clamp(pitch - 2.0f * Pi, -MaxElevationLimit, MaxElevationLimit);
    } else {
        return;
    }
    barrel->SetLocalEulerAngles({pitch, 0.0f, 0.0f});
}

void TankGunController::Update() {
    if (!EngineRuns()) {
        return;
    }
    RangeWeaponProjectile* launcher = tankWeapon.get();
    if (!shootIndicator) {
        try {
            shootIndicator = TankControlPanel::Instance()->ReloadIndicator;
        } catch (const std::runtime_error&) {
            // No tank panel in this scene: nothing to fill.
        }
    }
    if (engine::ui::Image* indicator = shootIndicator.get()) {
        const float delay = launcher->RechargeDelay;
        const float filled =
            delay > 0.0f ? (engine::Time::time() - launcher->rechargeStartTime) / delay : 1.0f;
        indicator->SetFillAmount(std::clamp(filled, 0.0f, 1.0f));
    }
    if (!Controls::GetButton(ShootStateName)) {
        return;
    }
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
    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        sounds->PlayCustomClipAtPoint(launcher->transform()->position(), launcher->SoundAttack);
    }
    if (WeaponManager* weapons = WeaponManager::Instance()) {
        weapons->StartShootSFX(launcher->Muzzle ? launcher->Muzzle.get() : launcher->transform(),
                               launcher->ShotSfx);
    }
    if (engine::Rigidbody* body = rigidBody.get()) {
        body->AddForce(-Tower->transform()->forward() * static_cast<float>(FirekickForce),
                       engine::ForceMode::VelocityChange);
    }
    launcher->RechargeCall();
}

void TankGunController::DeInit() {
    if (RangeWeaponProjectile* launcher = tankWeapon.get()) {
        launcher->DeInit();
        // A pooled launcher must not call back into a pooled controller.
        launcher->PerformAttackEvent.Clear();
        launcher->SetIgnoredGameObjects({});
    }
    if (MainGun) {
        engine::Transform* barrel = MainGun->transform();
        const engine::Vector3 euler = barrel->eulerAngles();
        barrel->SetEulerAngles({-MaxElevationLimit, euler.y, euler.z});
    }
    if (RangeWeaponProjectile* launcher = tankWeapon.get()) {
        tankWeapon = nullptr;
        if (PoolManager::Exists()) {
            PoolManager::Instance().ReturnToPool(launcher->gameObject());
        }
    }
    ignoredGameObjects = {};
    ignoredGameObjectsSeted = false;
    drivableTankScript = nullptr;
    currTankController = nullptr;
    shootIndicator = nullptr;
    driver = nullptr;
}
