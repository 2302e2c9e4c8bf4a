#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "game/characters/VehicleStatus.h"
#include "game/driving/HelicopterController.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/VehicleGunController.h"
#include "game/weapons/RangeWeaponProjectile.h"
#include "game/weapons/RangedWeapon.h"

#include <vector>

namespace Game::Character::CharacterController {
class HitEntity;
}

class Weapon;

// The helicopter's two guns while someone flies it: the minigun at MinigunPoint on "Fire" and
// the rocket launcher on "Fire2", launching from the launch points in turn. Both shoot at the
// camera's aim point within their angles off the nose (never backwards), only once the
// controls have taken over and off the ground.
class HelicopterGunController : public VehicleGunController {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    static constexpr const char* MinigunShootStateName = "Fire";
    static constexpr const char* LauncherShootStateName = "Fire2";
    // Degrees off the nose, sideways (x) and up or down (y).
    static constexpr float MinigunXMaxAngle = 45.0f;
    static constexpr float MinigunYMaxAngle = 70.0f;
    static constexpr float LauncherXMaxAngle = 10.0f;
    static constexpr float LauncherYMaxAngle = 70.0f;

    void Awake() override;
    void FixedUpdate() override;

    void Init(DrivableVehicle& vehicle, Player* driver) override;
    void Init(DrivableHelicopter* helicopter, HitEntity* driver);
    void DeInit() override;

    // A minigun hit: a Bullet hit of the weapon's damage.
    void InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim,
                            const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                            float defenceReduction);
    // Either gun fired: its attack sound once on this object's source.
    void OverallWeaponAttackEvent(Weapon* weapon);
    // A rocket left: the next launch point.
    void LauncherAttackEvent(Weapon* weapon);

    // The direction within the limits (degrees off the vehicle's nose, sideways and up or
    // down), never backwards.
    [[nodiscard]] static engine::Vector3 LimitedDirection(const engine::Transform& vehicle,
                                                          const engine::Vector3& direction,
                                                          float xMaxAngle, float yMaxAngle);

    engine::Ptr<RangedWeapon> MinigunPrefab;
    engine::Ptr<RangeWeaponProjectile> LauncherPrefab;
    std::vector<engine::Ptr<engine::GameObject>> launcherPoints;
    int currentLauncherPointIndex = 0;
    engine::Ptr<RangedWeapon> minigunInstance;
    engine::Ptr<RangeWeaponProjectile> launcherInstance;
    engine::Ptr<DrivableHelicopter> currentHelicopter;
    engine::Ptr<HelicopterController> helicopterController;
    engine::Ptr<VehicleStatus> vehStatus;
    engine::Ptr<engine::ui::Image> shootIndicator;
    engine::Ptr<engine::AudioSource> audioSource;

protected:
    // Both guns mounted on the vehicle's points for that driver.
    void Mount(DrivableVehicle& vehicle, engine::GameObject* minigunPoint,
               const std::vector<engine::Ptr<engine::GameObject>>& rocketsPoints,
               HitEntity* driver);
    // The controls have taken over and the vehicle is off the ground.
    [[nodiscard]] virtual bool Ready() const;
    // The panel's reload image, looked up once.
    [[nodiscard]] virtual engine::ui::Image* ReloadImage();
    // The two guns' step: the reload image, then "Fire" and "Fire2".
    void GunsStep();

private:
    void Shoot(RangedWeapon& weapon, float xMaxAngle, float yMaxAngle);
    [[nodiscard]] HitEntity* Driver() const;
    engine::Ptr<DrivableVehicle> vehicle;
};
