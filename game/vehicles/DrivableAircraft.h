#pragma once

#include "engine/core/Ptr.h"
#include "game/vehicles/DrivableVehicle.h"

#include <vector>

namespace engine {
class AudioSource;
class Collider;
class GameObject;
} // namespace engine

class VehicleGunController;

// The jet plane: the gun mounts, the extra navigation obstacles (none while the player is a
// robot), a fixed drag every physics step and the engine sound its controller pitches by the
// throttle. Resting in water it stops its controller and hurts the one who flies it. Its
// camera target is the point the fly camera holds in "Aircraft".
class DrivableAircraft : public DrivableVehicle {
public:
    static constexpr const char* WaterLayerName = "Water";
    // Water damage a second to the one who flies it while it rests in water.
    static constexpr float WaterDamage = 10.0f;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerStay(engine::Collider* other) override;

    void Init() override;
    [[nodiscard]] VehicleType GetVehicleType() const override { return VehicleType::Aircraft; }
    // The base drive, then the gun controller taken (unless one is held).
    void Drive(Player* driver) override;
    // The base, then the gun controller back in its pool.
    void GetOut() override;
    void DeInit() override;
    bool AddObstacle() override;
    void RemoveObstacle() override;

    // True without a controller, else the controller's ground check.
    [[nodiscard]] bool IsGrounded() const;

    // Template of the gun controller taken on Drive; none: no guns.
    engine::Ptr<VehicleGunController> GunController;
    engine::Ptr<engine::GameObject> MinigunPoint;
    std::vector<engine::Ptr<engine::GameObject>> RocketsPoints;
    engine::Ptr<engine::GameObject> AdditionalObstacles;
    // The body's drag, every physics step.
    float RigidbodyMaxDrag = 1.0f;
    // Pitched by the throttle.
    engine::Ptr<engine::AudioSource> EngineSound;
    float bladesRotateSpeed = 0.0f;
    // The first audio source among the children.
    engine::Ptr<engine::AudioSource> audioSource;
    // Held while someone flies it.
    engine::Ptr<VehicleGunController> gunControllerLocal;
    static inline int waterLayerNumber = -1;

private:
    // The physics time of the last water hurt: several colliders in the water hurt once a
    // step.
    float lastWaterHurt = -1.0f;
};
