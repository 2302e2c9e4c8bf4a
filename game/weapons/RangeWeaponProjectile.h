#pragma once

#include "engine/core/Ptr.h"
#include "game/weapons/RangedWeapon.h"

#include <vector>

namespace engine {
class GameObject;
class Rigidbody;
} // namespace engine

class HomingProjectile;

// A launcher: the ranged gun's ammunition, reload, cooldown and alarm, with a pooled projectile
// in place of the ray. A crosshair shot at something nearer than MinDistanceForShoot explodes
// there at once.
class RangeWeaponProjectile : public RangedWeapon {
public:
    static constexpr float MinDistanceForShoot = 1.0f;

    // Launch through the crosshair.
    void Attack(HitEntity* owner) override;
    // Launch along a direction.
    void Attack(HitEntity* owner, const engine::Vector3& direction) override;
    using RangedWeapon::Attack;
    // A homing projectile to a point, or to an entity (aiming at oneself spends the shot and
    // launches nothing).
    void HomingAttack(HitEntity* owner, const engine::Vector3& targetPosition);
    void HomingAttack(HitEntity* owner, HitEntity* target);

    void SetIgnoredGameObjects(const std::vector<engine::GameObject*>& objects);

    engine::Ptr<engine::GameObject> Projectile;
    float ProjectileSpeedRate = 50.0f;
    // Upward share added to the launch direction.
    float CurveRate = 0.0f;
    // The carrier, whose velocity the projectile takes along; none: standing.
    engine::Ptr<engine::Rigidbody> BaseRigidbody;
    std::vector<engine::Ptr<engine::GameObject>> ignoredGameObjects;

private:
    [[nodiscard]] engine::Vector3 CarrierVelocity() const;
    // A homing projectile from the pool at the muzzle, none without one.
    [[nodiscard]] HomingProjectile* TakeHoming();
    // A projectile at the muzzle, sent along the unit direction.
    void Launch(const engine::Vector3& direction);
    void PointBlank(const ShotResult& cast, const engine::Vector3& at,
                    const engine::Vector3& direction);
};
