#pragma once

#include "engine/core/Ptr.h"
#include "engine/time/Routine.h"
#include "game/input/Controls.h"
#include "game/vehicles/VehicleController.h"

#include <functional>

namespace engine {
class WheelCollider;
}

class BikeAnimatorController;

// The bicycle's driving model: pedal power paid in stamina drives the rear wheel, the front
// wheel steers, both brake, a lean torque while pedalling and a jump from the rear wheel; a
// hard hit, a hit in the air or the head trigger throws the rider off, and input stays
// blocked until the rider sits on the next ride. The lean torque is asked once a frame, not
// scaled by the frame time (the game runs at a fixed 1/30 s).
class BikeController : public VehicleController {
public:
    static constexpr const char* SteerAxeName = "Horizontal";
    static constexpr const char* ThrottleAxeName = "Vertical";
    static constexpr const char* LeanAxisName = "Lean";
    static constexpr const char* JumpAxisName = "Jump";
    static constexpr float BikeMass = 500.0f;
    // m/s along the contact normal that throws the rider off.
    static constexpr float DropSpeed = 14.8f;
    static constexpr float ForcePopRagdoll = 400.0f;
    static constexpr float DropFromTimeOut = 0.05f;
    static constexpr float DropFromOffsetRate = 2.0f;
    static constexpr float StaminaPerSecond = 1.0f;
    static constexpr float StaminaPerJump = 3.0f;
    static constexpr float jumpForce = 160000.0f;
    static constexpr float SteerSpeedRate = 0.1f;

    void Update() override;
    void LateUpdate() override;

    [[nodiscard]] ::VehicleType GetVehicleType() const override { return ::VehicleType::Bicycle; }
    // The 500 kg body with the roll frozen, the wheels, the animator; an error without
    // SteeringWheels or without both wheels.
    void Init(::DrivableVehicle* drivableVehicle) override;
    using VehicleController::DeInit;
    void DeInit(std::function<void()> callbackAfterDeInit) override;
    void DropFrom() override;
    void DropFromSpeed(float relativeSpeed) override;

    void Inputs();
    void ProceedStamina();
    void Lean();
    void Drive();
    void Braking();
    void Jump();
    [[nodiscard]] float CalcSpeedKmh() const;
    void ShiftGears() {}

    engine::Ptr<engine::WheelCollider> FrontWheelCollider;
    engine::Ptr<engine::WheelCollider> RearWheelCollider;
    float EngineTorque = 1500.0f;
    float MaxEngineRPM = 6000.0f;
    float MinEngineRPM = 1000.0f;
    float SteerAngle = 40.0f;
    // Signed forward speed, km/h.
    float Speed = 0.0f;
    float maxSpeed = 180.0f;
    float Brake = 2500.0f;
    float MotorInput = 0.0f;
    bool brakingNow = false;
    float steerInput = 0.0f;
    // Input blocked from a drop until the rider sits again.
    bool crashed = false;
    bool reversing = false;
    engine::Ptr<::DrivableVehicle> mainDrivableVehicle;
    float leanInput = 0.0f;

private:
    engine::Routine DropFromRoutine();
    [[nodiscard]] bool AnyWheelGrounded() const;
    [[nodiscard]] float Stamina() const;

    engine::Ptr<BikeAnimatorController> animatorController;
    Controls::Name steerAxis{SteerAxeName};
    Controls::Name throttleAxis{ThrottleAxeName};
    Controls::Name leanAxis{LeanAxisName};
    Controls::Name jumpButton{JumpAxisName};
};
