#pragma once

#include "game/weapons/Projectile.h"

namespace engine {
class Collision;
class ParticleSystem;
class Rigidbody;
} // namespace engine

// Flies by physics and explodes at its first collision, with the player's explosion stats
// when he launched it. One that meets nothing goes back to its pool after MaxLifeTime.
// A DetachedTrail rides under it from Init and, when it goes back to its pool, stays behind
// where it ended, no longer emitting, for DetachedTrailLifeTime seconds.
class BallisticProjectile : public Projectile {
public:
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void onHit() override;
    using Projectile::Init;
    void Init(HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage,
              DamageType damageType, float damageReduction) override;
    void DeInit() override;
    virtual void OnProjectileCollision(const engine::Collision& collision);

    engine::Ptr<engine::ParticleSystem> DetachedTrail;
    float DetachedTrailLifeTime = 0.0f;
    float MaxLifeTime = 10.0f;
    engine::Ptr<engine::Rigidbody> rigidBody;
    EntityHandle currentOwner;
    float finalExplosionDamage = 0.0f;
    float finalExplosionForce = 0.0f;

protected:
    // The direct hit on what the contact met.
    void HitWhatWasMet(const engine::Collision& collision);
    void AttachDetachedTrail();
    // Leaves the trail in use where it is; it goes back to its pool once its smoke is gone.
    void LeaveDetachedTrail();

    engine::Ptr<engine::ParticleSystem> detachedTrail;

    bool flying = false;
    float launchTime = 0.0f;
};
