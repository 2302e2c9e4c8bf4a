#pragma once

#include "engine/core/Ptr.h"
#include "game/vehicles/DrivableVehicle.h"

#include <vector>

namespace engine {
class GameObject;
class Renderer;
class Transform;
class WheelCollider;
} // namespace engine

class VehicleGunController;

// The tank: a tracked hull with its road wheels, sprockets, track bones and track meshes, the
// exhaust outlet and the turret, whose pooled gun controller is held while someone drives;
// the driver neither climbs in nor out by animation, and a
// run-over NPC is hurt by the hull. Blasts throw it less than a car. Its TankController drives
// the wheels and animates the tracks.
class DrivableTank : public DrivableVehicle {
public:
    // Collision damage a run-over NPC takes on each contact.
    static constexpr float RunOverDamage = 100.0f;

    [[nodiscard]] VehicleType GetVehicleType() const override { return VehicleType::Tank; }
    [[nodiscard]] bool HasExitAnimation() const override { return false; }
    [[nodiscard]] bool HasEnterAnimation() const override { return false; }
    void OnCollisionSpecific(const engine::Collision& col) override;
    // The base drive, then the gun controller taken (unless one is held).
    void Drive(Player* driver) override;
    // The base, then the gun controller back in its pool.
    void GetOut() override;
    // IInitable: the base, then the gun controller back in its pool.
    void DeInit() override;

    // Template of the gun controller taken on Drive; none: the tank has no gun.
    engine::Ptr<VehicleGunController> GunController;

    std::vector<engine::Ptr<engine::Transform>> WheelTransformLeft;
    std::vector<engine::Ptr<engine::Transform>> WheelTransformsRight;
    // Each side has at least three; the third is the steering's ground probe.
    std::vector<engine::Ptr<engine::WheelCollider>> WheelCollidersLeft;
    std::vector<engine::Ptr<engine::WheelCollider>> WheelCollidersRight;
    // Idler and drive sprockets: they only spin.
    std::vector<engine::Ptr<engine::Transform>> UselessGearTransformsLeft;
    std::vector<engine::Ptr<engine::Transform>> UselessGearTransformsRight;
    // Track bones under each wheel.
    std::vector<engine::Ptr<engine::Transform>> TrackBoneTransformsLeft;
    std::vector<engine::Ptr<engine::Transform>> TrackBoneTransformsRight;
    // The track meshes whose texture scrolls.
    engine::Ptr<engine::Renderer> TrackObjectLeft;
    engine::Ptr<engine::Renderer> TrackObjectRight;
    engine::Ptr<engine::GameObject> ExhaustGasPoint;
    // The turret, with its own body and a hinge to the hull; the barrel and its muzzle.
    engine::Ptr<engine::GameObject> Tower;
    engine::Ptr<engine::GameObject> MainGun;
    engine::Ptr<engine::GameObject> MainGunOut;
    // Held while someone drives.
    engine::Ptr<VehicleGunController> gunControll;
};
