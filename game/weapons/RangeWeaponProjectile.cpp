/*
 * Fires pooled projectiles in place of rays. An attack first passes PrepareAttack, which spends
 * the round and stamps the attack time, so a later early return still costs the shot. A crosshair
 * attack then casts from the camera and either explodes at a very near target through PointBlank
 * or goes on to Launch. The direction overload goes straight to Launch, and the homing ones take a
 * rocket through TakeHoming and give it its target. An attack that gets to its end raises the
 * alarm.
 */
#include "game/weapons/RangeWeaponProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PoolManager.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/ExplosionHooks.h"
#include "game/weapons/HomingProjectile.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/WeaponHooks.h"

#include <string>

namespace {

// The projectile kind on the template, or on a pooled copy.
::Projectile* ProjectileOn(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<::Projectile>() : nullptr;
}

} // namespace

void RangeWeaponProjectile::SetIgnoredGameObjects(const std::vector<engine::GameObject*>& objects) {
    ignoredGameObjects.assign(objects.begin(), objects.end());
}

engine::Vector3 RangeWeaponProjectile::CarrierVelocity() const {
    const engine::Rigidbody* carrier = BaseRigidbody.get();
    return carrier != nullptr ? carrier->velocity() : engine::Vector3::zero;
}

void RangeWeaponProjectile::Attack(HitEntity* owner) {
    if (!PrepareAttack()) {
        return;
    }
    const WeaponHooks& hooks = WeaponHooks::Get();
    const engine::Transform* muzzle = Muzzle.get();
    if (!hooks.CanShoot() || muzzle == nullptr) {
        return;
    }
    engine::Vector3 direction;
    ShotResult cast;
    hooks.ShootFromCamera(owner, GetScatterVector(), direction, AttackDistance, this,
                          /*humanoidShoot=*/true, cast);
    // A miss has no hit point, so the aim becomes a point 100 units along the shot from the
    // crosshair ray's origin.
    const engine::Vector3 aim =
        cast.HitObject ? cast.HitPosition : hooks.CrosshairRay().origin + direction * 100.0f;
    if (cast.RayLength < MinDistanceForShoot && ProjectileOn(Projectile.get()) != nullptr) {
        PointBlank(cast, aim, direction);
    } else {
        engine::Vector3 launch = aim - muzzle->position();
        // The camera and the muzzle stand apart, so the aimed point can lie behind the muzzle. A
        // negative dot product shows that, and the cast's own direction is used instead so that
        // the projectile doesn't fly backwards.
        if (engine::Vector3::Dot(launch, muzzle->forward()) < 0.0f) {
            launch = direction;
        }
        Launch(launch.normalized());
    }
    OnShootAlarm(owner, nullptr);
}

void RangeWeaponProjectile::Attack(HitEntity* owner, const engine::Vector3& direction) {
    if (!PrepareAttack() || !Muzzle) {
        return;
    }
    Launch(direction.normalized());
    OnShootAlarm(owner, nullptr);
}

void RangeWeaponProjectile::PointBlank(const ShotResult& cast, const engine::Vector3& at,
                                       const engine::Vector3& direction) {
    // The leading :: names the class, since plain Projectile here is the gun's own field. The
    // pointer is used unchecked below: Attack comes here only after finding a projectile on the
    // template.
    const ::Projectile* kind = ProjectileOn(Projectile.get());
    if (cast.HitEntity != nullptr) {
        const engine::Component* body = WeaponHooks::Get().ComponentOf(cast.HitEntity);
        engine::Log::Info("RangeWeaponProjectile: point blank on " +
                          (body != nullptr ? body->gameObject()->name() : std::string("?")));
        ExplosionHooks::Get().Hit(cast.HitEntity, kind->HitDamageType, WeaponOwner(),
                                  kind->ProjectileDamage, at, direction, 0.0f);
    }
    // The blast goes off for a cast that met no entity too; only the direct hit above needs one.
    if (!kind->ExplosionPrefab || !PoolManager::Exists()) {
        return;
    }
    // The template's own values: the player's stats do not scale a point-blank blast.
    if (auto* blast = PoolManager::Instance().GetFromPool<Explosion>(
            kind->ExplosionPrefab.get(), at, engine::Quaternion::identity)) {
        blast->Init(WeaponOwner(), kind->ExplosionDamage, kind->ExplosionRange,
                    kind->ExplosionForce, {});
    }
}

void RangeWeaponProjectile::Launch(const engine::Vector3& direction) {
    const engine::Transform* muzzle = Muzzle.get();
    if (!Projectile || muzzle == nullptr || !PoolManager::Exists()) {
        return;
    }
    engine::GameObject* taken = PoolManager::Instance().GetFromPool(
        Projectile.get(), muzzle->position(), muzzle->rotation());
    ::Projectile* projectile = ProjectileOn(taken);
    if (projectile == nullptr) {
        return;
    }
    if (auto* body = taken->GetComponent<engine::Rigidbody>()) {
        // The curve is added before scaling and not normalised away: a level unit direction with
        // CurveRate 0.1 and speed 50 gives 50 forward and 5 up. The carrier's velocity is added
        // unscaled, and VelocityChange ignores the body's mass.
        body->AddForce((direction + engine::Vector3::up * CurveRate) * ProjectileSpeedRate +
                           CarrierVelocity(),
                       engine::ForceMode::VelocityChange);
    }
    // The gun's damage is the direct hit's; the template keeps its blast.
    projectile->Init(WeaponOwner(), -1.0f, Damage, WeaponDamageType, DefenceIgnorence);
    std::vector<engine::GameObject*> ignored;
    for (const engine::Ptr<engine::GameObject>& each : ignoredGameObjects) {
        if (each) {
            ignored.push_back(each.get());
        }
    }
    projectile->SetIgnoredGameObjects(ignored);
}

HomingProjectile* RangeWeaponProjectile::TakeHoming() {
    const engine::Transform* muzzle = Muzzle.get();
    if (!Projectile || muzzle == nullptr || !PoolManager::Exists()) {
        return nullptr;
    }
    engine::GameObject* taken = PoolManager::Instance().GetFromPool(
        Projectile.get(), muzzle->position(), muzzle->rotation());
    // A pooled object without a HomingProjectile gives null; the callers then launch nothing but
    // still raise the alarm.
    return taken != nullptr ? taken->GetComponent<HomingProjectile>() : nullptr;
}

void RangeWeaponProjectile::HomingAttack(HitEntity* owner, const engine::Vector3& targetPosition) {
    if (!PrepareAttack()) {
        return;
    }
    if (HomingProjectile* rocket = TakeHoming()) {
        rocket->Init(targetPosition, WeaponOwner(), -1.0f, Damage, WeaponDamageType,
                     DefenceIgnorence);
    }
    OnShootAlarm(owner, nullptr);
}

void RangeWeaponProjectile::HomingAttack(HitEntity* owner, HitEntity* target) {
    // PrepareAttack stands first in the test, so the shot is spent before the owner is compared
    // with the target.
    if (!PrepareAttack() || owner == target) {
        return;
    }
    if (HomingProjectile* rocket = TakeHoming()) {
        rocket->Init(target, WeaponOwner(), -1.0f, Damage, WeaponDamageType, DefenceIgnorence);
    }
    OnShootAlarm(owner, target);
}
