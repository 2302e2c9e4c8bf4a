/*
 * Arms a vehicle with a pooled minigun and rocket launcher, and fires them while the player holds
 * the buttons. Init leads to Mount, which takes the guns from the pool, attaches them to their
 * points and subscribes this object to their events. FixedUpdate then polls the buttons, and Shoot
 * turns the camera's aim point into a direction within the gun's limits. The guns report back
 * through the events, which bring the sound, the minigun's damage and the change of launch point.
 * DeInit returns the guns and clears the links, so it belongs between two mounts.
 */
#include "game/driving/HelicopterGunController.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Player.h"
#include "game/characters/TargetManager.h"
#include "game/core/PoolManager.h"
#include "game/input/Controls.h"
#include "game/input/HelicopterControlPanel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

using Game::Character::CharacterController::DamageType;

// Null means that no gun was mounted, and the callers then skip its setup. The gun is parented
// without keeping its world pose and then zeroed, so it sits exactly on the point, which also
// serves as its muzzle.
template <class T> T* TakeGun(T* prefab, engine::GameObject* point) {
    if (prefab == nullptr || point == nullptr || !PoolManager::Exists()) {
        return nullptr;
    }
    T* gun = PoolManager::Instance().GetFromPool(prefab);
    if (gun == nullptr) {
        return nullptr;
    }
    gun->transform()->SetParent(point->transform(), false);
    gun->transform()->SetLocalPosition(engine::Vector3::zero);
    gun->transform()->SetLocalRotation(engine::Quaternion::identity);
    gun->Muzzle = point->transform();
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

void HelicopterGunController::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
}

// A vehicle that is no DrivableHelicopter becomes null in the cast, and the overload below then
// mounts nothing.
void HelicopterGunController::Init(DrivableVehicle& vehicle, Player* driver) {
    Init(dynamic_cast<DrivableHelicopter*>(&vehicle), driver);
}

void HelicopterGunController::Init(DrivableHelicopter* helicopter, HitEntity* driver) {
    if (helicopter == nullptr) {
        return;
    }
    currentHelicopter = helicopter;
    helicopterController = dynamic_cast<HelicopterController*>(helicopter->controller.get());
    Mount(*helicopter, helicopter->MinigunPoint.get(), helicopter->RocketsPoints, driver);
}

// Guns held from an earlier mount are not returned here; DeInit does that and has to run first.
// Either gun may be absent without affecting the other.
void HelicopterGunController::Mount(DrivableVehicle& mounted, engine::GameObject* minigunPoint,
                                    const std::vector<engine::Ptr<engine::GameObject>>& points,
                                    HitEntity* driver) {
    vehicle = &mounted;
    launcherPoints = points;
    currentLauncherPointIndex = 0;
    vehStatus = mounted.GetVehicleStatus();
    if (RangedWeapon* minigun = TakeGun(MinigunPrefab.get(), minigunPoint)) {
        minigun->Init();
        minigun->SetWeaponOwner(driver);
        // Cleared before adding, because a pooled gun may still carry handlers, and a doubled one
        // would apply each hit twice.
        minigun->InflictDamageEvent.Clear();
        minigun->InflictDamageEvent.Add(this, &HelicopterGunController::InflictDamageEvent);
        minigun->PerformAttackEvent.Clear();
        minigun->PerformAttackEvent.Add(this, &HelicopterGunController::OverallWeaponAttackEvent);
        minigun->SetScatterCalculateFromMuzzle(true);
        minigunInstance = minigun;
    }
    // The launcher hangs on the first point for the whole ride. Later shots move just its Muzzle
    // from point to point, so without a first point no launcher is mounted.
    engine::GameObject* first = launcherPoints.empty() ? nullptr : launcherPoints.front().get();
    if (RangeWeaponProjectile* launcher = TakeGun(LauncherPrefab.get(), first)) {
        launcher->Init();
        launcher->SetWeaponOwner(driver);
        launcher->PerformAttackEvent.Clear();
        // The launcher gets no damage handler here, unlike the minigun. Its extra handler advances
        // the launch point.
        launcher->PerformAttackEvent.Add(this, &HelicopterGunController::LauncherAttackEvent);
        launcher->PerformAttackEvent.Add(this, &HelicopterGunController::OverallWeaponAttackEvent);
        launcher->SetScatterCalculateFromMuzzle(true);
        launcherInstance = launcher;
    }
}

bool HelicopterGunController::Ready() const {
    const HelicopterController* pilot = helicopterController.get();
    return pilot != nullptr && pilot->InitializedGetter() && !pilot->IsGrounded();
}

// A failed lookup leaves the field empty, so the next step asks again; a found image is kept until
// DeInit.
engine::ui::Image* HelicopterGunController::ReloadImage() {
    if (!shootIndicator) {
        try {
            shootIndicator = Game::Vehicle::HelicopterControlPanel::Instance()->ReloadIndicator;
        } catch (const std::runtime_error&) {
            // No helicopter panel in this scene: nothing to fill.
        }
    }
    return shootIndicator.get();
}

void HelicopterGunController::FixedUpdate() {
    GunsStep();
}

void HelicopterGunController::GunsStep() {
    if (!Ready()) {
        return;
    }
    RangeWeaponProjectile* launcher = launcherInstance.get();
    if (engine::ui::Image* indicator = ReloadImage(); indicator != nullptr && launcher != nullptr) {
        indicator->SetFillAmount(std::clamp(launcher->GetRechargeStatus(), 0.0f, 1.0f));
    }
    if (RangedWeapon* minigun = minigunInstance.get();
        minigun != nullptr && Controls::GetButton(MinigunShootStateName)) {
        Shoot(*minigun, MinigunXMaxAngle, MinigunYMaxAngle);
    }
    // Runs on each physics step while the button is held. The launch point does not move with the
    // button but with the launcher's attack event, so holding "Fire2" does not skip points.
    if (launcher != nullptr && Controls::GetButton(LauncherShootStateName)) {
        if (!launcherPoints.empty()) {
            // Keeps the index valid if the public list has changed: with 4 points, an index of 6
            // becomes 3. If the chosen point is gone, the muzzle stays where it was.
            currentLauncherPointIndex = std::clamp(currentLauncherPointIndex, 0,
                                                   static_cast<int>(launcherPoints.size()) - 1);
            if (engine::GameObject* point = launcherPoints[currentLauncherPointIndex].get()) {
                launcher->Muzzle = point->transform();
            }
        }
        Shoot(*launcher, LauncherXMaxAngle, LauncherYMaxAngle);
    }
}

// Works in the frame's local axes, where z is the nose, and returns a unit vector. For example, a
// direction of (1, 0, -1) is mirrored to (1, 0, 1), which is a yaw of 45 degrees; the minigun
// keeps it and the launcher cuts it to 10. Straight up has a pitch of 90 degrees, which is cut to
// 70 with the yaw at 0.
engine::Vector3 HelicopterGunController::LimitedDirection(const engine::Transform& frame,
                                                          const engine::Vector3& direction,
                                                          float xMaxAngle, float yMaxAngle) {
    engine::Vector3 local = frame.InverseTransformDirection(direction);
    local.z = std::abs(local.z);
    const float flat = std::sqrt(local.x * local.x + local.z * local.z);
    // A zero vector has no angles to limit, so the nose direction stands in for it. This happens
    // when the aim point lies exactly on the muzzle.
    if (flat <= 0.0f && local.y == 0.0f) {
        return frame.forward();
    }
    const float yaw =
        std::clamp(std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg, -xMaxAngle, xMaxAngle) *
        engine::Mathf::Deg2Rad;
    const float pitch =
        std::clamp(std::atan2(local.y, flat) * engine::Mathf::Rad2Deg, -yMaxAngle, yMaxAngle) *
        engine::Mathf::Deg2Rad;
    const engine::Vector3 limited(std::cos(pitch) * std::sin(yaw), std::sin(pitch),
                                  std::cos(pitch) * std::cos(yaw));
    return frame.TransformDirection(limited);
}

// The aim point comes from the camera but the direction starts at the muzzle, so the shot heads
// for what the camera aims at despite the offset between them. The limits are measured from the
// vehicle's axes, not the gun's.
void HelicopterGunController::Shoot(RangedWeapon& weapon, float xMaxAngle, float yMaxAngle) {
    TargetManager* targets = TargetManager::Instance();
    const DrivableVehicle* mounted = vehicle.get();
    if (targets == nullptr || mounted == nullptr || !weapon.Muzzle) {
        return;
    }
    const engine::Vector3 aim =
        targets->ShootFromCamera(weapon.WeaponOwner(), weapon.ScatterVector(), &weapon).HitPosition;
    const engine::Vector3 direction = LimitedDirection(
        *mounted->transform(), aim - weapon.Muzzle->position(), xMaxAngle, yMaxAngle);
    weapon.Attack(Driver(), direction);
}

// Read from the vehicle's status at each shot rather than stored at mounting. Null without a
// status, and Shoot passes that on as it is.
HelicopterGunController::HitEntity* HelicopterGunController::Driver() const {
    const VehicleStatus* status = vehStatus.get();
    return status != nullptr ? status->GetVehicleDriver() : nullptr;
}

// The damage is read from the weapon at the moment of the hit. The owner may be null and is handed
// on unchecked.
void HelicopterGunController::InflictDamageEvent(Weapon* weapon, HitEntity* owner,
                                                 HitEntity* victim, const engine::Vector3& hitPos,
                                                 const engine::Vector3& hitVector,
                                                 float defenceReduction) {
    if (weapon == nullptr || victim == nullptr) {
        return;
    }
    victim->OnHit(DamageType::Bullet, owner, weapon->Damage, hitPos, hitVector, defenceReduction);
}

void HelicopterGunController::OverallWeaponAttackEvent(Weapon* weapon) {
    if (weapon != nullptr) {
        weapon->PlayAttackSound(audioSource.get());
    }
}

// With 4 points the index runs 0, 1, 2, 3 and back to 0. With an empty list it returns to 0 at
// once.
void HelicopterGunController::LauncherAttackEvent(Weapon* /*weapon*/) {
    ++currentLauncherPointIndex;
    if (currentLauncherPointIndex >= static_cast<int>(launcherPoints.size())) {
        currentLauncherPointIndex = 0;
    }
}

// The guns go back before their pointers are dropped, as nothing else here refers to them. A
// repeated call is harmless, since PutBack ignores null. With helicopterController empty, Ready is
// false and GunsStep stops at its first test.
void HelicopterGunController::DeInit() {
    PutBack(minigunInstance.get());
    PutBack(launcherInstance.get());
    minigunInstance = nullptr;
    launcherInstance = nullptr;
    launcherPoints.clear();
    currentLauncherPointIndex = 0;
    currentHelicopter = nullptr;
    helicopterController = nullptr;
    vehStatus = nullptr;
    shootIndicator = nullptr;
    vehicle = nullptr;
}
