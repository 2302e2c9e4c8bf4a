#pragma once

#include "engine/core/Ptr.h"
#include "game/input/Controls.h"
#include "game/vehicles/VehicleController.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class PhysicMaterial;
class WheelCollider;
} // namespace engine

class CarSpecific;
class VehicleSound;
class VehicleStatus;

// The car's driving model: "Vertical" and "Horizontal" become wheel torques, a pull force and
// a yaw torque; six gears with their engine clips and pitch; the brake sound and tail lights;
// sparks on grazing contacts; the door animation at get-in and get-out, whose end the
// de-initialisation waits for.
class CarController : public VehicleController {
public:
    static constexpr const char* SteerAxeName = "Horizontal";
    static constexpr const char* ThrottleAxeName = "Vertical";
    static constexpr float SteerMaxAngle = 30.0f;
    static constexpr float EngineTorque = 30000.0f;
    static constexpr float PullForce = 800000.0f;
    static constexpr float RotateForce = 1000.0f;
    static constexpr float StabilizationForce = 3000000.0f;
    static constexpr float IdleEnginePitch = 0.3f;
    static constexpr int GearsCount = 6;
    static constexpr float BrakeTorque = 100.0f;
    static constexpr float normalizedImpactAngle = 0.7f;
    static constexpr float minScratchVelocity = 3.0f;
    static constexpr float lastGearOverallPercentage = 0.3f;
    static constexpr float StartPitch = 0.7f;
    static constexpr float relativeSpeedForStrongHit = 30.0f;
    // Brake torque on every wheel while the throttle opposes the motion.
    static constexpr float BrakingTorque = 800000.0f;

    void Update() override;
    void FixedUpdate() override;

    [[nodiscard]] ::VehicleType GetVehicleType() const override { return ::VehicleType::Car; }
    void Init(::DrivableVehicle* drivableVehicle) override;
    void Animate(::DrivableVehicle* drivableVehicle) override;
    using VehicleController::DeInit;
    // After the get-out's door animation when there is one, else at once.
    void DeInit(std::function<void()> callbackAfterDeInit) override;
    void StopVehicle(bool inMoment) override;
    // Sparks at a grazing contact.
    void Particles(const engine::Collision& collision) override;
    // At least one wheel grounded.
    [[nodiscard]] bool EnabledToExit() override;
    void Drowning() override;
    virtual void ProceedEnginePitchSound(float throttle);
    virtual void ShiftGears(float throttle);
    virtual void BrakeEffect();

    // The top speed in km/h, half of it in reverse, times the player's driving stat.
    [[nodiscard]] float CalcMaxSpeed(bool isReverse) const;
    [[nodiscard]] virtual float CalcSpeedKmh() const;
    // Every wheel grounded (true without wheels).
    [[nodiscard]] virtual bool OnGround() const;
    void ProceedEngineSound(int id);
    void DeferredDeInit();

    engine::Ptr<engine::GameObject> ScratchParticles;
    float speed = 0.0f;
    std::shared_ptr<engine::PhysicMaterial> minFrictionMaterial;
    std::shared_ptr<engine::PhysicMaterial> standartFrictionMaterial;
    engine::Ptr<CarSpecific> carSpecific;
    engine::Ptr<VehicleStatus> vehicleStatus;
    std::vector<engine::Ptr<engine::WheelCollider>> wheels;
    std::vector<engine::Ptr<engine::WheelCollider>> steerWheels;
    float hitTimer = 1.0f;
    std::function<void()> deInitAction;
    engine::Ptr<VehicleSound> vehicleSound;
    int currGear = 0;
    float speedToNextGear = 0.0f;
    float gearEffect = 0.0f;
    float shiftGearTimer = 0.0f;
    float shiftGearTimeOut = 0.9f;
    float averageSpeed = 0.0f;
    bool reducePitch = false;
    bool isBraking = false;
    bool inited = false;

protected:
    [[nodiscard]] float PlayerStat(int stat) const;
    [[nodiscard]] bool AnyWheelGrounded() const;

private:
    engine::Routine DeferredDeInitAfter(float seconds);

    Controls::Name steerAxis{SteerAxeName};
    Controls::Name throttleAxis{ThrottleAxeName};
};
