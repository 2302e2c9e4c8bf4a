/*
 * Stateless steps that arm, aim, fire and stow a turret gun, working only on the objects the
 * caller passes in. MountLauncher and Dismount bracket a launcher's use, taking it from the pool
 * and giving it back with its listeners removed. Between them, TurnTowards swings the body by
 * physics torque while PitchBarrelTowards sets the barrel's rotation directly, and Launched plays
 * out a shot. Most pointers may be null, and the step that needs them is then skipped.
 */
#include "game/driving/TankTurret.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/weapons/RangeWeaponProjectile.h"
#include "game/weapons/WeaponManager.h"

#include <algorithm>

namespace TankTurret {

RangeWeaponProjectile* MountLauncher(engine::GameObject* launcherPrefab, engine::GameObject* muzzle,
                                     Game::Character::CharacterController::HitEntity* owner) {
    if (launcherPrefab == nullptr || muzzle == nullptr || !PoolManager::Exists()) {
        return nullptr;
    }
    auto* launcher = PoolManager::Instance().GetFromPool<RangeWeaponProjectile>(launcherPrefab);
    if (launcher == nullptr) {
        return nullptr;
    }
    // The launcher keeps its local pose when parented, and a pooled one may carry an old pose, so
    // position and rotation are zeroed to sit exactly on the muzzle.
    launcher->transform()->SetParent(muzzle->transform(), false);
    launcher->transform()->SetLocalPosition(engine::Vector3::zero);
    launcher->transform()->SetLocalRotation(engine::Quaternion::identity);
    launcher->Init();
    launcher->SetWeaponOwner(owner);
    launcher->PerformAttackEvent.Clear();
    return launcher;
}

void ConfigureHinge(engine::HingeJoint* hinge, bool useLimits, int limitDegrees,
                    engine::JointLimits& limits) {
    if (hinge == nullptr) {
        return;
    }
    if (!useLimits) {
        hinge->SetUseLimits(false);
        return;
    }
    // Starting from the hinge's current limits keeps their other settings; only the range changes,
    // so 160 gives -160 to 160.
    limits = hinge->limits();
    limits.min = -static_cast<float>(limitDegrees);
    limits.max = static_cast<float>(limitDegrees);
    hinge->SetLimits(limits);
    hinge->SetUseLimits(true);
}

float TurnTowards(const engine::Transform& tower, engine::Rigidbody* turret, int torque,
                  const engine::Vector3& aim) {
    const engine::Vector3 local = tower.InverseTransformPoint(aim);
    const float distance = local.magnitude();
    // The sideways part of the unit direction in the turret's own space, from -1 to 1. An aim at
    // local (3, 0, 4) is 5 away and steers 0.6, which at torque 100 gives 60. The zero check
    // covers an aim exactly on the pivot.
    const float steer = distance > 0.0f ? local.x / distance : 0.0f;
    if (turret != nullptr) {
        turret->AddRelativeTorque({0.0f, steer * static_cast<float>(torque), 0.0f},
                                  engine::ForceMode::Force);
    }
    return steer;
}

void PitchBarrelTowards(engine::Transform& barrel, const engine::Vector3& aim, float t,
                        float minElevation, float maxElevation) {
    const engine::Vector3 toAim = aim - barrel.position();
    // A zero vector has no direction to look along, so the barrel then keeps its rotation.
    if (toAim.sqrMagnitude() > 0.0f) {
        barrel.SetRotation(engine::Quaternion::Slerp(barrel.rotation(),
                                                     engine::Quaternion::LookRotation(toAim), t));
    }
    // Down is 0..180 and up 180..360 in the barrel's pitch; level is left as it is.
    const float pitch = barrel.localEulerAngles().x;
    // The slerp works in world space and may bring in yaw or roll; writing zeros for both leaves
    // the barrel only its pitch relative to the parent. With a limit of 10, a pitch of 14 becomes
    // 10.
    if (pitch > 0.0f && pitch < 180.0f) {
        barrel.SetLocalEulerAngles({std::min(pitch, minElevation), 0.0f, 0.0f});
    } else if (pitch > 180.0f && pitch < 360.0f) {
        // Upward pitch is made negative before clamping: 330 becomes -30, and a limit of 25 holds
        // it at -25.
        barrel.SetLocalEulerAngles({std::max(pitch - 360.0f, -maxElevation), 0.0f, 0.0f});
    }
}

void Launched(RangeWeaponProjectile& launcher, engine::Transform& flashAt,
              engine::Rigidbody* turret, const engine::Transform* tower, int kickForce) {
    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        sounds->PlayCustomClipAtPoint(launcher.transform()->position(), launcher.SoundAttack);
    }
    if (WeaponManager* weapons = WeaponManager::Instance()) {
        weapons->StartShootSFX(&flashAt, launcher.ShotSfx);
    }
    if (turret != nullptr && tower != nullptr) {
        // VelocityChange ignores mass, so kickForce is the speed added against the tower's forward
        // direction, however heavy the turret is.
        turret->AddForce(-tower->forward() * static_cast<float>(kickForce),
                         engine::ForceMode::VelocityChange);
    }
    launcher.RechargeCall();
}

void Dismount(RangeWeaponProjectile* launcher, engine::Transform* barrel, float maxElevation) {
    if (launcher != nullptr) {
        launcher->DeInit();
        // A pooled launcher must not call back into a pooled gun.
        launcher->PerformAttackEvent.Clear();
        launcher->SetIgnoredGameObjects({});
    }
    if (barrel != nullptr) {
        const engine::Vector3 euler = barrel->eulerAngles();
        // Negative pitch is up, so the barrel is left raised by maxElevation in world angles, with
        // its heading and roll kept.
        barrel->SetEulerAngles({-maxElevation, euler.y, euler.z});
    }
    // Returning comes last because the pool may hand the launcher to another gun, so nothing here
    // touches it afterwards.
    if (launcher != nullptr && PoolManager::Exists()) {
        PoolManager::Instance().ReturnToPool(launcher->gameObject());
    }
}

} // namespace TankTurret
