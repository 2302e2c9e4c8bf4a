/*
 * Carries a pooled projectile from launch to its return. Init stores the owner and the damage
 * values, attaches the smoke trail and starts the flight clock. A collision deals the direct hit,
 * spawns the blast and ends in DeInit, while a flight that runs out of time goes to DeInit
 * directly. The flying flag ties these together: it is set at launch and cleared in DeInit, and
 * contacts and the timeout count only while it is set.
 */
#include "game/weapons/BallisticProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/core/PoolManager.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/ExplosionHooks.h"
#include "game/weapons/WeaponHooks.h"

void BallisticProjectile::Awake() {
    if (!rigidBody) {
        rigidBody = GetComponent<engine::Rigidbody>();
    }
}

void BallisticProjectile::Init(HitEntity* projectileOwner, float explosionMaxDamage,
                               float projectileDamage, DamageType damageType,
                               float damageReduction) {
    currentOwner = EntityHandle(projectileOwner);
    HitDamageType = damageType;
    DefenceIgnorance = damageReduction;
    // Passing -1 keeps the value the projectile already holds; the same goes for the direct damage
    // below.
    if (explosionMaxDamage != -1.0f) {
        ExplosionDamage = explosionMaxDamage;
    }
    if (projectileDamage != -1.0f) {
        ProjectileDamage = projectileDamage;
    }
    const ExplosionHooks& hooks = ExplosionHooks::Get();
    // Kept apart from the base value, so a reused copy does not multiply twice: 100 with a factor
    // of 1.5 gives 150 on each launch, not 225 on the second.
    finalExplosionDamage =
        ExplosionDamage * hooks.PlayerStat(projectileOwner, ExplosionStat::ExplosionDamageMult);
    finalExplosionForce =
        ExplosionForce * hooks.PlayerStat(projectileOwner, ExplosionStat::ExplosionForceMult);
    ShowTrail(true);
    AttachDetachedTrail();
    flying = true;
    launchTime = engine::Time::time();
}

void BallisticProjectile::AttachDetachedTrail() {
    engine::ParticleSystem* kind = DetachedTrail.get();
    // The middle test keeps a second Init in the same flight from attaching another trail.
    if (kind == nullptr || detachedTrail || !PoolManager::Exists()) {
        return;
    }
    PoolManager& pools = PoolManager::Instance();
    auto* smoke = pools.GetFromPool<engine::ParticleSystem>(kind);
    if (smoke == nullptr) {
        return;
    }
    smoke->transform()->SetParent(transform(), false);
    smoke->transform()->SetLocalPosition(engine::Vector3::zero);
    smoke->transform()->SetLocalRotation(engine::Quaternion::identity);
    // LeaveDetachedTrail switched emission off before this smoke went back to the pool, so a
    // reused one needs it on again.
    smoke->emission().enabled = true;
    smoke->Play();
    detachedTrail = smoke;
    // However the projectile goes back (its blast, its lifetime, the pool itself), the smoke
    // is left out of it first: under the projectile it would vanish with it.
    pools.AddBeforeReturnEvent(
        gameObject(), [self = engine::Ptr<BallisticProjectile>(this)](engine::GameObject*) {
            // The callback holds a handle rather than a bare pointer, and checks it in case the
            // projectile is gone by then.
            if (BallisticProjectile* projectile = self.get()) {
                projectile->LeaveDetachedTrail();
            }
        });
}

void BallisticProjectile::LeaveDetachedTrail() {
    engine::ParticleSystem* smoke = detachedTrail.get();
    // Cleared first, because DeInit calls this method and the pool's return event then calls it
    // again; the second call finds nothing and leaves.
    detachedTrail = nullptr;
    if (smoke == nullptr) {
        return;
    }
    smoke->transform()->SetParent(nullptr, true);
    smoke->emission().enabled = false;
    if (!PoolManager::Exists()) {
        return;
    }
    PoolManager& pools = PoolManager::Instance();
    pools.AddBeforeReturnEvent(smoke, [](engine::GameObject* object) {
        // Leftover particles are wiped as the smoke goes back, so its next user does not start
        // with old smoke.
        if (auto* particles = object->GetComponent<engine::ParticleSystem>()) {
            particles->Clear();
        }
    });
    pools.ReturnToPoolWithDelay(smoke, DetachedTrailLifeTime);
}

void BallisticProjectile::FixedUpdate() {
    if (flying && engine::Time::time() - launchTime >= MaxLifeTime) {
        // Met nothing: a projectile would fly for ever and its copy be lost to the pool.
        DeInit();
    }
}

void BallisticProjectile::OnCollisionEnter(const engine::Collision& collision) {
    // The first collision clears the flag through DeInit, so further contacts cause no second
    // blast.
    if (flying) {
        OnProjectileCollision(collision);
    }
}

void BallisticProjectile::OnProjectileCollision(const engine::Collision& collision) {
    // The direct hit comes first because onHit ends in DeInit, which clears the owner that the hit
    // is credited to.
    HitWhatWasMet(collision);
    onHit();
}

void BallisticProjectile::HitWhatWasMet(const engine::Collision& collision) {
    HitEntity* victim = WeaponHooks::Get().VictimOf(collision.collider());
    if (victim == nullptr) {
        return;
    }
    // Used when the collision reports no contacts: the projectile's own position and a zero
    // normal.
    engine::Vector3 point = transform()->position();
    engine::Vector3 normal = engine::Vector3::zero;
    if (collision.contactCount() > 0) {
        point = collision.contacts()[0].point;
        normal = collision.contacts()[0].normal;
    }
    ExplosionHooks::Get().Hit(victim, HitDamageType, currentOwner.get(), ProjectileDamage, point,
                              normal, DefenceIgnorance);
}

void BallisticProjectile::onHit() {
    if (ExplosionPrefab && PoolManager::Exists()) {
        if (auto* blast = PoolManager::Instance().GetFromPool<Explosion>(
                ExplosionPrefab.get(), transform()->position(), engine::Quaternion::identity)) {
            // The owner and the ignored objects are handed over before DeInit empties both.
            blast->Init(currentOwner.get(), finalExplosionDamage, ExplosionRange,
                        finalExplosionForce, Ignored());
        }
    }
    DeInit();
}

void BallisticProjectile::DeInit() {
    flying = false;
    ShowTrail(false);
    if (engine::Rigidbody* body = rigidBody.get()) {
        // A pooled body would otherwise keep its old motion and spin into the next launch.
        body->SetVelocity(engine::Vector3::zero);
        body->SetAngularVelocity(engine::Vector3::zero);
    }
    currentOwner = EntityHandle();
    IgnoredGameObjects.clear();
    LeaveDetachedTrail();
    // Last, once the state is reset. Without a pool the object stays in the scene, no longer
    // flying.
    if (PoolManager::Exists()) {
        PoolManager::Instance().ReturnToPool(gameObject());
    }
}
