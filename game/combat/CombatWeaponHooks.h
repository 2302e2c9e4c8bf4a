/*
 * Declares the bridge through which weapon code reaches characters, cameras and managers without
 * naming their classes. Install puts it in place, after which calls arrive through the WeaponHooks
 * interface. The methods are const and the class has no fields, so an instance can serve all
 * weapons at once.
 */
#pragma once

#include "game/weapons/WeaponHooks.h"

// The weapons' answers from the bodies, the player, the casts, the relations and the NPC
// registry.
class CombatWeaponHooks : public WeaponHooks {
public:
    // Makes these the weapons' hooks.
    static void Install();

    [[nodiscard]] engine::Component* ComponentOf(HitEntity* entity) const override;
    // May be null, as may the results of EntityOn and VictimOf.
    [[nodiscard]] HitEntity* OwnerOf(const engine::Component* weapon) const override;
    [[nodiscard]] HitEntity* EntityOn(const engine::Component* component) const override;
    [[nodiscard]] bool IsTransformer(const HitEntity* entity) const override;
    [[nodiscard]] bool IsDead(const HitEntity* entity) const override;
    void ApplyHit(HitEntity* victim, Game::Character::CharacterController::DamageType type,
                  HitEntity* owner, float damage, const engine::Vector3& hitPos,
                  const engine::Vector3& hitVector, float defenceReduction) const override;
    [[nodiscard]] HitEntity* VictimOf(const engine::Collider* collider) const override;
    [[nodiscard]] engine::Vector3 AimPointOf(HitEntity* entity) const override;
    // True for any entity of the player class, while IsDefaultPlayer accepts only the one
    // PlayerManager keeps as its default.
    [[nodiscard]] bool IsPlayer(const HitEntity* entity) const override;
    [[nodiscard]] bool IsDefaultPlayer(const HitEntity* entity) const override;
    [[nodiscard]] bool IsCurrentWeapon(HitEntity* player, const Weapon* weapon) const override;
    [[nodiscard]] float Stamina(HitEntity* player) const override;
    void ChangeStamina(HitEntity* player, float amount) const override;
    [[nodiscard]] float PlayerStat(HitEntity* player, WeaponStat stat) const override;
    // The body played now, which need not be the default one.
    [[nodiscard]] HitEntity* Player() const override;
    [[nodiscard]] float PlayerSpeed() const override;
    [[nodiscard]] WeaponController* PlayerWeaponController() const override;
    [[nodiscard]] WeaponController* DefaultPlayerWeaponController() const override;
    void MakeFireKick(float kickAngle) const override;
    [[nodiscard]] bool AreFriendly(const HitEntity* a, const HitEntity* b) const override;
    // The same condition on which the three shooting calls below return true.
    [[nodiscard]] bool CanShoot() const override;
    // shotDirVector is a non-const reference handed on to the cast, so do not count on it keeping
    // its value.
    bool ShootFromCamera(HitEntity* owner, const engine::Vector3& scatterVector,
                         engine::Vector3& shotDirVector, float maxShotDistance,
                         RangedWeapon* weapon, bool humanoidShoot,
                         ShotResult& result) const override;
    bool ShootFromAt(HitEntity* owner, const engine::Vector3& fromPos,
                     const engine::Vector3& direction, float maxShootDistance,
                     ShotResult& result) const override;
    bool ShootAt(HitEntity* owner, const engine::Vector3& direction, float maxShootDistance,
                 ShotResult& result) const override;
    [[nodiscard]] engine::Ray CrosshairRay() const override;
    // Owner must be given: null yields false, since there is no faction to compare with.
    [[nodiscard]] bool FriendOnRay(HitEntity* owner, const engine::Ray& ray,
                                   float distance) const override;
    [[nodiscard]] float FarClip() const override;
    void OverallAlarm(HitEntity* disturber, HitEntity* victim, const engine::Vector3& position,
                      float range) const override;
};
