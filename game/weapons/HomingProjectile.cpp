/*
 * Takes a projectile through one flight: an Init form sets the mode and the shooter, FixedUpdate
 * arms or steers it, and a contact or the end of the path leads through onHit to a blast and then
 * to DeInit. The mode lives in flags that must agree: isSimple excludes both homing legs, and
 * haveTarget excludes havePosition. The flying flag gates both engine callbacks, so a projectile
 * waiting in the pool ignores them.
 */
#include "game/weapons/HomingProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "game/core/PoolManager.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/ExplosionHooks.h"
#include "game/weapons/WeaponHooks.h"

void HomingProjectile::Awake() {
    if (!rigidbody) {
        rigidbody = GetComponent<engine::Rigidbody>();
    }
    if (!sphereCollider) {
        sphereCollider = GetComponent<engine::SphereCollider>();
    }
}

void HomingProjectile::Arm(bool armed) {
    if (engine::SphereCollider* collider = sphereCollider.get()) {
        collider->SetEnabled(armed);
    }
}

void HomingProjectile::Init(HitEntity* projectileOwner, float /*explosionMaxDamage*/,
                            float projectileDamage, DamageType damageType, float damageReduction) {
    currentOwner = EntityHandle(projectileOwner);
    HitDamageType = damageType;
    DefenceIgnorance = damageReduction;
    // -1 keeps the template's hit, as in every other Init: a negative damage would heal.
    if (projectileDamage != -1.0f) {
        ProjectileDamage = projectileDamage;
    }
    isSimple = true;
    homingToFirstPos = homingToTarget = haveTarget = havePosition = false;
    startPosition = transform()->position();
    // The collider stays off near the launch point, so the projectile can't go off against what
    // stands there; FixedUpdate switches it on later.
    Arm(false);
    ShowTrail(true);
    flying = true;
}

void HomingProjectile::StartHoming(HitEntity* projectileOwner, float explosionMaxDamage,
                                   float projectileDamage) {
    currentOwner = EntityHandle(projectileOwner);
    if (explosionMaxDamage != -1.0f) {
        ExplosionDamage = explosionMaxDamage;
    }
    if (projectileDamage != -1.0f) {
        ProjectileDamage = projectileDamage;
    }
    ShowTrail(true);
    const engine::Transform* t = transform();
    startPosition = t->position();
    // FirstPoint is an offset in the projectile's axes at launch: (0, 2, 3) puts the waypoint 2 up
    // and 3 ahead of the start, however the launcher was turned. It is fixed here and doesn't
    // follow later turns.
    currentTargetPos = startPosition + t->right() * FirstPoint.x + t->up() * FirstPoint.y +
                       t->forward() * FirstPoint.z;
    homingStep = 0.0f;
    homingToFirstPos = true;
    homingToTarget = false;
    isSimple = false;
    Arm(false);
    flying = true;
}

void HomingProjectile::Init(const engine::Vector3& targetPosition, HitEntity* projectileOwner,
                            float explosionMaxDamage, float projectileDamage, DamageType damageType,
                            float damageReduction) {
    HitDamageType = damageType;
    DefenceIgnorance = damageReduction;
    endPosition = targetPosition;
    // The goal flags are set before StartHoming, which leaves them alone and resets just the
    // flight's progress.
    havePosition = true;
    haveTarget = false;
    StartHoming(projectileOwner, explosionMaxDamage, projectileDamage);
}

void HomingProjectile::Init(HitEntity* target, HitEntity* projectileOwner, float explosionMaxDamage,
                            float projectileDamage, DamageType damageType, float damageReduction) {
    HitDamageType = damageType;
    DefenceIgnorance = damageReduction;
    HitEntity* victim = target;
    if (const engine::Component* body = WeaponHooks::Get().ComponentOf(target)) {
        // A body part homes on its own entity.
        if (HitEntity* owner =
                WeaponHooks::Get().VictimOf(body->GetComponent<engine::Collider>())) {
            victim = owner;
        }
    }
    currentTarget = EntityHandle(victim);
    haveTarget = true;
    havePosition = false;
    StartHoming(projectileOwner, explosionMaxDamage, projectileDamage);
}

// Places the projectile by the distance covered since the leg began, not by adding to its
// position. With Speed 10 and a step of 0.02, homingStep grows by 0.2; after 5 steps on a leg of
// length 10, t is 0.1. The length is measured anew on each call, so the end may move. A leg of
// length 0 counts as finished and avoids a division by zero.
bool HomingProjectile::Advance(const engine::Vector3& to, float step) {
    homingStep += step * Speed;
    const float length = engine::Vector3::Distance(startPosition, to);
    const float t = length > 0.0f ? engine::Mathf::Clamp01(homingStep / length) : 1.0f;
    transform()->SetPosition(engine::Vector3::Lerp(startPosition, to, t));
    // At the end itself there is no direction left to look along, so the last heading stays.
    if (to != transform()->position()) {
        transform()->LookAt(to);
    }
    return t >= 1.0f;
}

void HomingProjectile::FixedUpdate() {
    if (!flying) {
        return;
    }
    const float step = engine::Time::fixedDeltaTime();
    if (isSimple) {
        // This is the straight distance from the start, not the path flown. Arming again on later
        // steps changes nothing.
        if (engine::Vector3::Distance(startPosition, transform()->position()) >= ArmDistance) {
            Arm(true);
        }
        return;
    }
    if (homingToFirstPos) {
        Advance(currentTargetPos, step);
        if (engine::Vector3::Distance(transform()->position(), currentTargetPos) > 0.1f) {
            return;
        }
        homingToFirstPos = false;
        homingToTarget = true;
        // The second leg needs its own start and a zero homingStep; the distance of the first leg
        // would otherwise count towards it and make the projectile jump ahead. The code then falls
        // through, so the new leg begins in this same step.
        startPosition = transform()->position();
        homingStep = 0.0f;
        Arm(true);
    }
    if (!homingToTarget) {
        return;
    }
    if (haveTarget) {
        HitEntity* target = currentTarget.get();
        if (target == nullptr) {
            // The target is gone: the rocket goes off where it is.
            onHit();
            return;
        }
        // The aim point is asked for on each step, so the path bends after a moving target.
        Advance(WeaponHooks::Get().AimPointOf(target), step);
    } else if (havePosition && Advance(endPosition, step) &&
               engine::Vector3::Distance(transform()->position(), endPosition) <= 0.01f) {
        // Resting on its point it would wait for ever for something to touch it.
        onHit();
    }
}

void HomingProjectile::OnCollisionEnter(const engine::Collision& collision) {
    // DeInit clears flying, so a further contact after the first can't set off a second blast.
    if (!flying) {
        return;
    }
    // Scenery has no victim and takes no direct hit, but the blast below still follows.
    if (HitEntity* victim = WeaponHooks::Get().VictimOf(collision.collider())) {
        engine::Vector3 point = transform()->position();
        engine::Vector3 normal = engine::Vector3::zero;
        if (collision.contactCount() > 0) {
            point = collision.contacts()[0].point;
            normal = collision.contacts()[0].normal;
        }
        ExplosionHooks::Get().Hit(victim, DamageType::Explosion, currentOwner.get(),
                                  ProjectileDamage, point, normal, 0.0f);
    }
    onHit();
}

void HomingProjectile::onHit() {
    // The blast must be made before DeInit, which clears the owner it is credited to. Without a
    // template or a pool the projectile still ends its flight.
    if (ExplosionPrefab && PoolManager::Exists()) {
        if (auto* blast = PoolManager::Instance().GetFromPool<Explosion>(
                ExplosionPrefab.get(), transform()->position(), engine::Quaternion::identity)) {
            blast->Init(currentOwner.get(), ExplosionDamage, ExplosionRange, {});
        }
    }
    DeInit();
}

void HomingProjectile::DeInit() {
    flying = false;
    ShowTrail(false);
    if (engine::Rigidbody* body = rigidbody.get()) {
        // A pooled body would otherwise carry its old speed and spin into the next launch.
        body->SetVelocity(engine::Vector3::zero);
        body->SetAngularVelocity(engine::Vector3::zero);
    }
    Arm(false);
    currentOwner = EntityHandle();
    currentTarget = EntityHandle();
    IgnoredGameObjects.clear();
    homingToFirstPos = homingToTarget = haveTarget = havePosition = isSimple = false;
    // The return comes last, so the object enters the pool already reset.
    if (PoolManager::Exists()) {
        PoolManager::Instance().ReturnToPool(gameObject());
    }
}
