#pragma once

#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "game/camera/AutoAimSource.h"
#include "game/weapons/WeaponNameList.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine
namespace engine::ui {
class Image;
class Toggle;
} // namespace engine::ui

namespace Game::Character::CharacterController {
class HitEntity;
class Player;
} // namespace Game::Character::CharacterController

class RangedWeapon;

enum class TargetType { Enemy = 0, Default = 1, UseObject = 2, None = 3 };

// What a cast hit. Each cast answers its own copy; the manager's castResult holds the last.
struct CastResult {
    engine::Ptr<engine::GameObject> TargetObject;
    engine::Vector3 HitPosition;
    ::TargetType TargetType = ::TargetType::None;
    engine::Ptr<Game::Character::CharacterController::HitEntity> HitEntity;
    engine::Vector3 HitVector;
    float RayLength = 0.0f;
};

// The scene singleton that owns the crosshair and the aiming casts: the auto-aim search
// through the crosshair, the crosshair's place and colour, and the shots every gun casts.
class TargetManager : public Game::Character::AutoAimSource {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    static constexpr float VehiclePierceRange = 4.0f;
    static constexpr const char* AutoAimKey = "AutoAim";

    // The stored instance, unchecked.
    [[nodiscard]] static TargetManager* Instance() { return instance.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void RegisterMethods(engine::MethodTable& table);

    // The aim point's offset on the auto-aim target in the target's own axes; zero without a
    // target.
    [[nodiscard]] engine::Vector3 TargetLocalOffset() const;
    [[nodiscard]] engine::Vector3 RopeAimPosition() const { return ropeAimPosition; }
    [[nodiscard]] engine::Vector3 CurrCrosshairPosition() const;

    [[nodiscard]] bool AutoAimEnabled() const override { return UseAutoAim; }
    [[nodiscard]] engine::Transform* AutoAimTransform() const override {
        return AutoAimTarget.get();
    }
    [[nodiscard]] engine::Vector3 AutoAimOffset() const override { return TargetLocalOffset(); }

    // A shot through the crosshair from the weapon's muzzle (see the cast); the direction is
    // written to shotDirVector. A distance of 0 or less is the camera's far clip.
    CastResult ShootFromCamera(HitEntity* owner, const engine::Vector3& scatterVector,
                               engine::Vector3& shotDirVector, float maxShotDistance,
                               RangedWeapon* customWeapon, bool humanoidShoot);
    CastResult ShootFromCamera(HitEntity* owner, const engine::Vector3& scatterVector,
                               RangedWeapon* customWeapon);
    CastResult ShootAt(HitEntity* owner, const engine::Vector3& direction, float maxShootDistance);
    CastResult ShootFromAt(HitEntity* owner, const engine::Vector3& fromPos,
                           const engine::Vector3& direction, float maxShootDistance);
    CastResult CastWithRay(HitEntity* owner, const engine::Ray& ray, float maxDistance);
    // The camera ray through the crosshair's home.
    [[nodiscard]] engine::Ray GetCameraScreenPointToRay() const;

    void ChangeAutoAim();
    void LoadAutoAim();
    void SaveAutoAim() const;
    // The auto-aim search, every aimingUpdateRate seconds.
    void SlowUpdate();

    int AimingLayerMask = 0;
    int ShootingLayerMask = 0;
    std::vector<WeaponNameList> weaponsWithoutAim;
    bool HideCrosshair = false;
    CastResult castResult;
    engine::Ptr<engine::ui::Image> CrosshairImage;
    engine::Color CrosshairColor = engine::Color::white;
    engine::Ptr<engine::Transform> CrosshairStart;
    float MaxDistanceForAim = 50.0f;
    float autoAimPositioningSpeed = 1.0f;
    float aimingUpdateRate = 0.5f;
    engine::Vector3 crosshairImagePosition;
    bool UseAutoAim = false;
    engine::Ptr<engine::ui::Toggle> AutoAimToggle;
    bool MoveCrosshair = true;
    bool ColorCrosshair = true;
    engine::Ptr<engine::Transform> AutoAimTarget;
    engine::Ptr<engine::Camera> Camera;
    engine::Vector3 HumanoidWeaponHoldPosition = engine::Vector3(0.0f, 1.0f, 0.0f);
    engine::Vector3 ropeAimPosition;
    engine::Ptr<Game::Character::CharacterController::Player> player;
    engine::Vector3 autoAimOffset;

    static inline int chatacterLayerNumber = -1;

private:
    [[nodiscard]] float FarClip() const;
    [[nodiscard]] engine::Vector3 CrosshairStartPosition() const;
    void UpdateCrosshair();

    static inline engine::Ptr<TargetManager> instance;
};
