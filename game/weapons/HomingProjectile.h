#pragma once

#include "engine/math/Vector3.h"
#include "game/weapons/Projectile.h"

namespace engine {
class Collision;
class Rigidbody;
class SphereCollider;
} // namespace engine

// A projectile that flies freely (armed 1.2 m from its start), or steers itself: first to a
// waypoint given in its own axes at launch, unarmed, then armed to a point or an entity. One
// that reaches its point explodes there.
class HomingProjectile : public Projectile {
public:
    static constexpr float ArmDistance = 1.2f;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void onHit() override;
    using Projectile::Init;
    // Free flight.
    void Init(HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage,
              DamageType damageType, float damageReduction) override;
    void Init(const engine::Vector3& targetPosition, HitEntity* projectileOwner,
              float explosionMaxDamage, float projectileDamage, DamageType damageType,
              float damageReduction);
    void Init(HitEntity* target, HitEntity* projectileOwner, float explosionMaxDamage,
              float projectileDamage, DamageType damageType, float damageReduction);
    void DeInit() override;

    engine::Vector3 FirstPoint;
    float Speed = 10.0f;
    float homingStep = 0.0f;
    engine::Ptr<engine::Rigidbody> rigidbody;
    EntityHandle currentOwner;
    engine::Vector3 currentTargetPos;
    engine::Vector3 endPosition;
    engine::Vector3 startPosition;
    EntityHandle currentTarget;
    bool homingToFirstPos = false;
    bool homingToTarget = false;
    bool haveTarget = false;
    bool havePosition = false;
    engine::Ptr<engine::SphereCollider> sphereCollider;
    bool isSimple = false;

private:
    void StartHoming(HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage);
    void Arm(bool armed);
    // Moves along the current leg; true once the leg's end is reached.
    bool Advance(const engine::Vector3& to, float step);

    bool flying = false;
};
