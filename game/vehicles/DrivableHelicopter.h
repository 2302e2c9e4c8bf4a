#pragma once

#include "engine/core/Ptr.h"
#include "game/vehicles/DrivableVehicle.h"

#include <vector>

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine

class VehicleGunController;

// The helicopter: rotor blades that spin at the blade speed its controller sets (and slow
// down on their own once nobody flies it), the rotor sound pitched by that speed, a drag that
// follows it, the gun mounts and the extra navigation obstacles. The police pilot flies it
// without a controller after a cold start.
class DrivableHelicopter : public DrivableVehicle {
public:
    static constexpr const char* WaterLayerName = "Water";
    // Blade speed of a cold start.
    static constexpr float ColdStartBladesRotateSpeed = 20.0f;

    void Awake() override;
    void FixedUpdate() override;

    void Init() override;
    [[nodiscard]] VehicleType GetVehicleType() const override { return VehicleType::Copter; }
    // The base drive, the gun controller taken (unless one is held), the cold start over.
    void Drive(Player* driver) override;
    // The base, then the gun controller back in its pool.
    void GetOut() override;
    void DeInit() override;
    bool AddObstacle() override;
    void RemoveObstacle() override;

    // True without a controller, else the controller's ground check.
    [[nodiscard]] bool IsGrounded() const;
    // The blades keep turning without a controller (the police pilot's start).
    void ColdStartEngine();
    [[nodiscard]] float CurrentBladesRotateSpeed() const { return bladesRotateSpeed; }
    void SetCurrentBladesRotateSpeed(float speed) { bladesRotateSpeed = speed; }
    [[nodiscard]] bool IsColdStart() const { return isColdStart; }

    // Template of the gun controller taken on Drive; none: no guns.
    engine::Ptr<VehicleGunController> GunController;
    engine::Ptr<engine::GameObject> MinigunPoint;
    // Launch points, used in turn.
    std::vector<engine::Ptr<engine::GameObject>> RocketsPoints;
    // Main rotor blades, spun about their own up axis.
    std::vector<engine::Ptr<engine::GameObject>> BigBlade;
    // Tail rotor, spun about its own right axis.
    engine::Ptr<engine::GameObject> SmallBlade;
    // Switched with the vehicle's own navigation obstacle.
    engine::Ptr<engine::GameObject> AdditionalObstacles;
    // Drag at full blade speed.
    float RigidbodyMaxDrag = 1.0f;
    // Degrees per physics step.
    float bladesRotateSpeed = 0.0f;
    // The first audio source among the children.
    engine::Ptr<engine::AudioSource> bladesAudioSource;
    // The controller template's top blade speed, read at creation.
    float maxBladeRotateSpeed = 0.0f;
    // Held while someone flies it.
    engine::Ptr<VehicleGunController> gunControllerLocal;
    static inline int waterLayerNumber = -1;

protected:
    // The blades, the rotor sound and the drag of one physics step.
    void BladesStep();

private:
    bool isColdStart = false;
};
