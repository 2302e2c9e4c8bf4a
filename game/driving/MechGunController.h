#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "game/characters/VehicleStatus.h"
#include "game/weapons/RangeWeaponProjectile.h"
#include "game/weapons/RangedWeapon.h"

namespace Game::Character::CharacterController {
class HitEntity;
}
namespace Game::Mech {
class DrivableMech;
}

class Weapon;

// The mech's pooled gun controller, held while it is driven: two lasers on "Fire" within the
// permitted arc (which the animation driver also asks before it shows the shot) and a
// launcher on "Fire2" in every direction, homing when its projectile can; the recharge
// indicator shows the launcher's reload.
class MechGunController : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    static constexpr const char* FirstWeaponShootStateName = "Fire";
    static constexpr const char* SecondWeaponShootStateName = "Fire2";

    void Awake() override;
    void Update() override;

    void Init(Game::Mech::DrivableMech* mech, HitEntity* driver);
    void DeInit();
    // Always true unless LimitedShotDirections; otherwise within PermittedAngleForShooting
    // degrees about the mech's backward axis, and at least 0.2 behind it (dot with forward).
    [[nodiscard]] bool DirectionPermittedForShooting(const engine::Vector3& dir) const;

    // The launcher fired: its sound at its place, its flash, the reload.
    void WeaponAttackEvent(Weapon* weapon);
    // A laser hit: a Bullet hit of the laser's damage.
    void InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim,
                            const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                            float defenceReduction);
    // The first laser fired: its sound once on this object's source.
    void OverallWeaponAttackEvent(Weapon* weapon);

    bool LimitedShotDirections = false;
    int PermittedAngleForShooting = 25;
    int WeaponLayerMask = ~0;
    int GroundLayerMask = ~0;
    // The laser, twice.
    engine::Ptr<RangedWeapon> RangedWeaponPrefab;
    engine::Ptr<RangeWeaponProjectile> LauncherPrefab;
    engine::Ptr<engine::AudioSource> audioSource;
    engine::Ptr<RangedWeapon> rangedWeapon1;
    engine::Ptr<RangedWeapon> rangedWeapon2;
    engine::Ptr<RangeWeaponProjectile> rangeWeaponProjectile;
    engine::Ptr<engine::ui::Image> RechargeIndicator;
    engine::Ptr<VehicleStatus> vehStatus;
    engine::Ptr<Game::Mech::DrivableMech> currentMech;

private:
    [[nodiscard]] HitEntity* Driver() const;
    void ShootLauncher();
    void ShootLaser(RangedWeapon& laser);
    engine::Ptr<engine::Component> driverBody;
    HitEntity* driver = nullptr;
};
