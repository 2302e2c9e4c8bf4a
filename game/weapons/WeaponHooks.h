#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "game/weapons/DamageType.h"

#include <memory>

namespace engine {
class Collider;
class Component;
} // namespace engine

namespace Game::Character::CharacterController {
class HitEntity;
}

class RangedWeapon;
class Weapon;
class WeaponController;

// What one shot ray met, as the weapons read a cast.
struct ShotResult {
    // A living entity of a faction that is not friendly to the shooter.
    bool Enemy = false;
    Game::Character::CharacterController::HitEntity* HitEntity = nullptr;
    engine::Vector3 HitPosition;
    engine::Vector3 HitVector;
    float RayLength = 0.0f;
    // The ray stopped at an object (else HitPosition is the end of its reach).
    bool HitObject = false;
};

// The player's stats a weapon reads.
enum class WeaponStat { MeleeWeaponAttackSpeed, ScatterBullets, MeleeWeaponDamage };

// What the weapons ask of the bodies, the casts, the stats, the relations and the NPC alarm,
// which all stand above them. game/combat installs the real answers at start-up; until then
// every answer is the one of an empty world: no bodies, no player, no casts, no one friendly.
class WeaponHooks {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    virtual ~WeaponHooks() = default;

    // The installed hooks, else the empty world's.
    [[nodiscard]] static WeaponHooks& Get();
    // Replaces the installed hooks (null: back to the empty world's).
    static void Install(std::unique_ptr<WeaponHooks> hooks);

    // Bodies.
    // The entity itself as a scene component (its transform, its liveness).
    [[nodiscard]] virtual engine::Component* ComponentOf(HitEntity* entity) const;
    // The entity a weapon fights for: the first one among its parents, a body part's own
    // entity in its place.
    [[nodiscard]] virtual HitEntity* OwnerOf(const engine::Component* weapon) const;
    // The entity on the component's own object.
    [[nodiscard]] virtual HitEntity* EntityOn(const engine::Component* component) const;
    // The entity a melee trigger touched: a body part's or a ragdoll part's own entity.
    [[nodiscard]] virtual HitEntity* VictimOf(const engine::Collider* collider) const;
    // The point others aim at on the entity.
    [[nodiscard]] virtual engine::Vector3 AimPointOf(HitEntity* entity) const;
    [[nodiscard]] virtual bool IsPlayer(const HitEntity* entity) const;
    // The entity is the default player body (the one whose weapons save their reserve).
    [[nodiscard]] virtual bool IsDefaultPlayer(const HitEntity* entity) const;
    // The weapon is the current weapon of that player's holder.
    [[nodiscard]] virtual bool IsCurrentWeapon(HitEntity* player, const Weapon* weapon) const;
    // The player's stamina now, and a change of it.
    [[nodiscard]] virtual float Stamina(HitEntity* player) const;
    virtual void ChangeStamina(HitEntity* player, float amount) const;
    [[nodiscard]] virtual float PlayerStat(HitEntity* player, WeaponStat stat) const;
    // The body is the transformer robot.
    [[nodiscard]] virtual bool IsTransformer(const HitEntity* entity) const;
    [[nodiscard]] virtual bool IsDead(const HitEntity* entity) const;
    // The one way a weapon's hit reaches a victim: its OnHit.
    virtual void ApplyHit(HitEntity* victim, Game::Character::CharacterController::DamageType type,
                          HitEntity* owner, float damage, const engine::Vector3& hitPos,
                          const engine::Vector3& hitVector, float defenceReduction) const;
    // The player body and the speed of its main rigid body.
    [[nodiscard]] virtual HitEntity* Player() const;
    [[nodiscard]] virtual float PlayerSpeed() const;
    // The player's weapon holder, and the one of the default player model.
    [[nodiscard]] virtual WeaponController* PlayerWeaponController() const;
    [[nodiscard]] virtual WeaponController* DefaultPlayerWeaponController() const;
    // The camera's kick of a player's shot, by that angle.
    virtual void MakeFireKick(float kickAngle) const;

    // Relations.
    [[nodiscard]] virtual bool AreFriendly(const HitEntity* a, const HitEntity* b) const;

    // Casts. ShootFromCamera and ShootFromAt answer false, with nothing cast, when there is no
    // one to cast them.
    [[nodiscard]] virtual bool CanShoot() const;
    virtual bool ShootFromCamera(HitEntity* owner, const engine::Vector3& scatterVector,
                                 engine::Vector3& shotDirVector, float maxShotDistance,
                                 RangedWeapon* weapon, bool humanoidShoot,
                                 ShotResult& result) const;
    virtual bool ShootFromAt(HitEntity* owner, const engine::Vector3& fromPos,
                             const engine::Vector3& direction, float maxShootDistance,
                             ShotResult& result) const;
    virtual bool ShootAt(HitEntity* owner, const engine::Vector3& direction, float maxShootDistance,
                         ShotResult& result) const;
    // The camera ray through the crosshair's home.
    [[nodiscard]] virtual engine::Ray CrosshairRay() const;
    // A ray against the characters' layer meets a body friendly to the owner within distance.
    [[nodiscard]] virtual bool FriendOnRay(HitEntity* owner, const engine::Ray& ray,
                                           float distance) const;
    // The game camera's far clip: the reach of a gun left at 0.
    [[nodiscard]] virtual float FarClip() const;

    // The NPCs within range of position hear the disturber.
    virtual void OverallAlarm(HitEntity* disturber, HitEntity* victim,
                              const engine::Vector3& position, float range) const;
};
