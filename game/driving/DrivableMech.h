#pragma once

#include "engine/core/Ptr.h"
#include "game/vehicles/DrivableVehicle.h"

namespace engine {
class CapsuleCollider;
}

class MechAnimationController;
class MechGunController;

namespace Game::Mech {

// A walking mech's root. It moves only by its animator (on this object, beside the body);
// while driven its rotation is held upright and it carries a pooled gun controller.
class DrivableMech : public DrivableVehicle {
public:
    // IInitable.
    void Init() override;
    void DeInit() override;

    [[nodiscard]] VehicleType GetVehicleType() const override { return VehicleType::Mech; }
    [[nodiscard]] bool HasExitAnimation() const override { return false; }
    [[nodiscard]] bool HasEnterAnimation() const override { return false; }
    // The base drive, the rotation frozen about x and z, and the gun controller taken.
    void Drive(Player* driver) override;
    // The base get-out, the rotation free again, and the gun controller back in its pool.
    void GetOut() override;

    [[nodiscard]] MechGunController* GunController() const;

    engine::Ptr<MechGunController> GunControllerPrefab;
    engine::Ptr<MechAnimationController> AnimationController;
    engine::Ptr<engine::GameObject> mainTarget;
    engine::Ptr<engine::CapsuleCollider> mainCollider;
    engine::Ptr<engine::GameObject> rotatedPart;
    engine::Ptr<engine::Transform> fixCameraTarget;
    engine::Ptr<engine::GameObject> LasergunPoint1;
    engine::Ptr<engine::GameObject> LasergunPoint2;
    engine::Ptr<engine::GameObject> LauncherPoint1;
    engine::Ptr<engine::GameObject> testObject;
    engine::Ptr<MechGunController> gunControll;
};

} // namespace Game::Mech
