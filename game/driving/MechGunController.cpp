/*
 * Equips a mech with two lasers and a launcher taken from the pool, fires them from the player's
 * buttons, and hands them back. Init must come first: it sets currentMech, which Update tests
 * before doing anything, and DeInit clears it again. A shot asks TargetManager for a direction
 * from the camera and then calls the gun, whose events come back here for sound, flash, reload and
 * damage. The lasers pass through the arc test; the launcher does not.
 */
#include "game/driving/MechGunController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/characters/HitEntity.h"
#include "game/characters/TargetManager.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/driving/DrivableMech.h"
#include "game/input/Controls.h"
#include "game/input/MechControlPanel.h"
#include "game/weapons/HomingProjectile.h"
#include "game/weapons/WeaponManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

using Game::Character::CharacterController::DamageType;

// Yields null when the prefab, the parent or the pool is missing, and Init then leaves that gun
// out. The local pose is reset because a pooled gun may still carry the one from its last use.
template <class T> T* TakeGun(T* prefab, engine::GameObject* parent) {
    if (prefab == nullptr || parent == nullptr || !PoolManager::Exists()) {
        return nullptr;
    }
    T* gun = PoolManager::Instance().GetFromPool(prefab);
    if (gun == nullptr) {
        return nullptr;
    }
    gun->transform()->SetParent(parent->transform(), false);
    gun->transform()->SetLocalPosition(engine::Vector3::zero);
    gun->transform()->SetLocalRotation(engine::Quaternion::identity);
    return gun;
}

void PutBack(RangedWeapon* gun) {
    if (gun == nullptr) {
        return;
    }
    gun->DeInit();
    // A pooled gun must not call back into a pooled controller.
    gun->PerformAttackEvent.Clear();
    gun->InflictDamageEvent.Clear();
    if (PoolManager::Exists()) {
        PoolManager::Instance().ReturnToPool(gun->gameObject());
    }
}

} // namespace

void MechGunController::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
}

void MechGunController::Init(Game::Mech::DrivableMech* mech, HitEntity* newDriver) {
    currentMech = mech;
    if (mech == nullptr) {
        return;
    }
    vehStatus = mech->GetVehicleStatus();
    driver = newDriver;
    // A Ptr to the same object as the raw pointer above; Driver tests this one before it hands out
    // the raw one.
    driverBody = newDriver;
    try {
        RechargeIndicator = MechControlPanel::Instance()->ReloadIndicator;
    } catch (const std::runtime_error&) {
        // No mech panel in this scene: nothing to fill.
    }
    HitEntity* owner = Driver();
    engine::GameObject* launchPoint = mech->LauncherPoint1.get();
    engine::Transform* launchParent =
        launchPoint != nullptr ? launchPoint->transform()->parent() : nullptr;
    // The launcher hangs beside its launch point, under the same parent, and the point itself
    // becomes the muzzle. A launcher comes back only if that parent was found, so launchPoint is
    // not null inside the block.
    if (auto* launcher = TakeGun(LauncherPrefab.get(),
                                 launchParent != nullptr ? launchParent->gameObject() : nullptr)) {
        launcher->Muzzle = launchPoint->transform();
        launcher->Init();
        launcher->SetWeaponOwner(owner);
        launcher->PerformAttackEvent.Clear();
        launcher->PerformAttackEvent.Add(this, &MechGunController::WeaponAttackEvent);
        rangeWeaponProjectile = launcher;
    }
    engine::GameObject* points[] = {mech->LasergunPoint1.get(), mech->LasergunPoint2.get()};
    for (int i = 0; i < 2; ++i) {
        RangedWeapon* laser = TakeGun(RangedWeaponPrefab.get(), points[i]);
        if (laser == nullptr) {
            continue;
        }
        laser->Init();
        laser->SetWeaponOwner(owner);
        // Emptied before adding, so a gun reused from the pool cannot hold the handler twice and
        // deal its damage double.
        laser->InflictDamageEvent.Clear();
        laser->InflictDamageEvent.Add(this, &MechGunController::InflictDamageEvent);
        laser->PerformAttackEvent.Clear();
        // Both lasers fire on the same button, so just the first reports its attack and the pair
        // is heard once.
        if (i == 0) {
            laser->PerformAttackEvent.Add(this, &MechGunController::OverallWeaponAttackEvent);
        }
        laser->SetScatterCalculateFromMuzzle(true);
        (i == 0 ? rangedWeapon1 : rangedWeapon2) = laser;
    }
}

MechGunController::HitEntity* MechGunController::Driver() const {
    // The driver known to the vehicle status wins; the one passed to Init is the fallback, and
    // null comes out when neither is there.
    if (const VehicleStatus* status = vehStatus.get()) {
        if (HitEntity* current = status->GetVehicleDriver()) {
            return current;
        }
    }
    return driverBody ? driver : nullptr;
}

void MechGunController::Update() {
    if (!currentMech) {
        return;
    }
    if (rangeWeaponProjectile && Controls::GetButton(SecondWeaponShootStateName)) {
        ShootLauncher();
    }
    if (Controls::GetButton(FirstWeaponShootStateName)) {
        for (RangedWeapon* laser : {rangedWeapon1.get(), rangedWeapon2.get()}) {
            if (laser != nullptr) {
                ShootLaser(*laser);
            }
        }
    }
    if (engine::ui::Image* indicator = RechargeIndicator.get();
        indicator != nullptr && rangeWeaponProjectile) {
        indicator->SetFillAmount(
            std::clamp(rangeWeaponProjectile->GetRechargeStatus(), 0.0f, 1.0f));
    }
}

void MechGunController::ShootLauncher() {
    TargetManager* targets = TargetManager::Instance();
    RangeWeaponProjectile* launcher = rangeWeaponProjectile.get();
    if (targets == nullptr || launcher == nullptr) {
        return;
    }
    HitEntity* owner = Driver();
    engine::Vector3 direction;
    // Fills direction as an output and returns what was met: the straight shot uses the first, the
    // homing shot the second.
    const CastResult cast =
        targets->ShootFromCamera(owner, launcher->ScatterVector(), direction,
                                 launcher->AttackDistance, launcher, /*humanoidShoot=*/false);
    const engine::GameObject* projectile = launcher->Projectile.get();
    if (projectile != nullptr && projectile->GetComponent<HomingProjectile>() != nullptr) {
        // A homing shot gets the entity that was hit if there is one, otherwise the cast's hit
        // position.
        if (HitEntity* target = cast.HitEntity.get()) {
            launcher->HomingAttack(owner, target);
        } else {
            launcher->HomingAttack(owner, cast.HitPosition);
        }
        return;
    }
    launcher->Attack(owner, direction);
}

void MechGunController::ShootLaser(RangedWeapon& laser) {
    TargetManager* targets = TargetManager::Instance();
    if (targets == nullptr) {
        return;
    }
    HitEntity* owner = Driver();
    engine::Vector3 direction;
    targets->ShootFromCamera(owner, laser.ScatterVector(), direction, laser.AttackDistance, &laser,
                             /*humanoidShoot=*/false);
    // Tested after the cast, because the direction to judge is the one the cast produced.
    if (DirectionPermittedForShooting(direction)) {
        laser.Attack(owner, direction);
    }
}

void MechGunController::WeaponAttackEvent(Weapon* /*weapon*/) {
    RangeWeaponProjectile* launcher = rangeWeaponProjectile.get();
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
    launcher->RechargeCall();
}

void MechGunController::InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim,
                                           const engine::Vector3& hitPos,
                                           const engine::Vector3& hitVector,
                                           float defenceReduction) {
    if (weapon == nullptr || victim == nullptr) {
        return;
    }
    victim->OnHit(DamageType::Bullet, owner, weapon->Damage, hitPos, hitVector, defenceReduction);
}

void MechGunController::OverallWeaponAttackEvent(Weapon* weapon) {
    if (weapon != nullptr) {
        weapon->PlayAttackSound(audioSource.get());
    }
}

void MechGunController::DeInit() {
    // The guns go back while the pointers still name them. After that the references are dropped,
    // and the null currentMech keeps Update idle until the next Init.
    PutBack(rangedWeapon1.get());
    PutBack(rangedWeapon2.get());
    PutBack(rangeWeaponProjectile.get());
    rangedWeapon1 = nullptr;
    rangedWeapon2 = nullptr;
    rangeWeaponProjectile = nullptr;
    RechargeIndicator = nullptr;
    vehStatus = nullptr;
    currentMech = nullptr;
    driverBody = nullptr;
    driver = nullptr;
}

bool MechGunController::DirectionPermittedForShooting(const engine::Vector3& dir) const {
    if (!LimitedShotDirections) {
        return true;
    }
    const Game::Mech::DrivableMech* mech = currentMech.get();
    const engine::Vector3 forward =
        mech != nullptr ? mech->transform()->forward() : transform()->forward();
    const engine::Vector3 u = dir.normalized();
    // The sine used below is the same for a direction behind and its mirror image in front, so the
    // front has to be refused first. The limit of -0.2 leaves directions at least about 101.5
    // degrees away from forward.
    if (engine::Vector3::Dot(forward, u) > -0.2f) {
        return false;
    }
    // For level vectors the vertical part of the cross product is the sine of the sideways angle.
    // The clamp keeps rounding from pushing it past 1, where asin gives NaN. With forward (0, 0,
    // 1) and u (0.5, 0, -0.866) it is -0.5, so the angle is -30 and a limit of 25 refuses it; u
    // (0.342, 0, -0.94) gives -20 and passes.
    const float side = std::clamp(engine::Vector3::Cross(u, forward).y, -1.0f, 1.0f);
    const float angle = std::asin(side) * engine::Mathf::Rad2Deg;
    return std::abs(angle) <= static_cast<float>(PermittedAngleForShooting);
}
