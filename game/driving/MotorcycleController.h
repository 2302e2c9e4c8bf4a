#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"
#include "game/driving/CarController.h"
#include "game/input/Controls.h"

#include <functional>

namespace engine {
class Transform;
class WheelCollider;
} // namespace engine

class MotorcycleSpecific;
class SimpleWheelController;

// The motorbike's driving model. The car's gears, engine pitch, brake effect, sparks and stop
// stay; each frame the rear wheel drives, a pull force helps it on the ground, the front wheel
// steers and both brake, and the body leans visually into turns. The lean axis tips it about
// its x axis each physics step. A hard hit, a flight or the head trigger throws the rider off.
// The pull and brake forces are asked once a frame, not scaled by the frame time: the game
// runs at a fixed 1/30 s, and another frame time gives another bike.
class MotorcycleController : public CarController {
public:
    static constexpr const char* SteerAxeName = "Horizontal";
    static constexpr const char* ThrottleAxeName = "Vertical";
    static constexpr const char* LeanAxisName = "Lean";
    static constexpr float BikeMass = 500.0f;
    // m/s along the contact normal that throws the rider off.
    static constexpr float DropSpeed = 15.0f;
    static constexpr float ForcePopRagdoll = 4000.0f;
    static constexpr float DropFromTimeOut = 0.05f;
    static constexpr float DropFromOffsetRate = 2.0f;
    static constexpr float StaminaPerSecond = 1.0f;
    static constexpr float LeanRate = 4.0f;
    static constexpr float SteerSpeedRate = 0.25f;

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    [[nodiscard]] ::VehicleType GetVehicleType() const override { return ::VehicleType::Motorbike; }
    // The car's set-up, then the bike's: its model piece (a MotorcycleSpecific, else an
    // error naming the vehicle), handlebar, 500 kg body with the roll frozen, the two wheels.
    void Init(::DrivableVehicle* drivableVehicle) override;
    using CarController::DeInit;
    void DeInit(std::function<void()> callbackAfterDeInit) override;
    // The rider out as a ragdoll, when the player may get out.
    void DropFrom() override;
    void DropFromSpeed(float relativeSpeed) override;

    void Inputs();
    void ProceedStamina();
    void Drive();
    void Braking();
    void Lean();
    [[nodiscard]] float CalcSpeedKmh() const override;
    // On getting in: the rider model's arms, spine and chest become the player's bones.
    void SwithDriverModel(bool isGetin);

    engine::Ptr<engine::WheelCollider> FrontWheelCollider;
    engine::Ptr<engine::WheelCollider> RearWheelCollider;
    float EngineTorque = 1500.0f;
    float MaxEngineRPM = 6000.0f;
    float MinEngineRPM = 1000.0f;
    // Degrees at full steering.
    float SteerAngle = 40.0f;
    // km/h.
    float maxSpeed = 180.0f;
    float Brake = 2500.0f;
    float MotorInput = 0.0f;
    float steerInput = 0.0f;
    bool crashed = false;
    bool reversing = false;
    engine::Ptr<::DrivableVehicle> mainDrivableVehicle;
    float leanInput = 0.0f;
    engine::Ptr<engine::Transform> helm;
    engine::Vector3 helmStartRotation;
    engine::Ptr<MotorcycleSpecific> motorcycleSpecific;
    float helmAngleMultiplier = 1.0f;
    float leanAngle = 35.0f;
    engine::Ptr<SimpleWheelController> FrontWheelController;
    engine::Ptr<SimpleWheelController> RearWheelController;

private:
    engine::Routine SwithDriverModelAfter(float seconds);
    engine::Routine DropFromRoutine();
    void ResetWheelRadii();

    engine::RoutineHandle driverModelRoutine;
    bool driverModelPending = false;
    Controls::Name steerAxis{SteerAxeName};
    Controls::Name throttleAxis{ThrottleAxeName};
    Controls::Name leanAxis{LeanAxisName};
};
