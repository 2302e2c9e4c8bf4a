#pragma once

#include "engine/core/Ptr.h"
#include "engine/time/Routine.h"
#include "game/input/Controls.h"
#include "game/vehicles/VehicleController.h"

#include <functional>
#include <memory>

namespace engine {
class AudioClip;
class Rigidbody;
class Transform;
namespace ui {
class Slider;
}
} // namespace engine

class DrivableAircraft;

// The jet's flight: it pushes forward at the panel's throttle slider (up to the slider's
// maximum plus the player's "AircraftSpeed" stat) without gravity, and the movement axes
// turn the body directly, one degree a step at full deflection: "Vertical" pitches, and
// "Horizontal" rolls and yaws together; a released pitch levels the wings. From 400 m the
// thrust stops and gravity pulls it down. The engine sound's pitch is the throttle's share.
class AircraftController : public VehicleController {
public:
    static constexpr const char* XAccelerationAxisName = "Vertical";
    static constexpr const char* ZAccelerationAxisName = "Horizontal";
    static constexpr const char* VerticalMovementAxisName = "Vertical_Heli";
    static constexpr float GroundCheckRayDistance = 1.0f;
    static constexpr float JumpOutFromHelicopterAnimationLenght = 2.7f;
    static constexpr float EnterInAnimationLength = 0.0f;
    static constexpr float EvacuationForce = 2.0f;
    static constexpr float MaximumAricraftY = 400.0f;
    static constexpr float GroundCheckRayLift = 0.2f;
    static constexpr float IdleAngularDrag = 0.05f;

    void FixedUpdate() override;

    [[nodiscard]] ::VehicleType GetVehicleType() const override { return ::VehicleType::Aircraft; }
    void Init(::DrivableVehicle* drivableVehicle) override;
    using VehicleController::DeInit;
    // Let go at once; a plane left on the ground gets its gravity back.
    void DeInit(std::function<void()> callbackAfterDeInit) override;
    void StopVehicle(bool inMoment) override;
    [[nodiscard]] bool IsGrounded() const override { return isGrounded; }
    [[nodiscard]] bool InitializedGetter() const { return IsInitialized; }
    // The top throttle of this ride: the slider's authored maximum plus the stat.
    [[nodiscard]] float MaxSpeed() const { return maxSpeed; }

    int GroundLayerMask = ~(1 << 2);
    // Forward acceleration, the throttle's value every step.
    float Speed = 50.0f;
    bool canFly = true;
    float TiltAngleSpeed = 1.0f;
    float MaxTiltAngle = 100.0f;
    float VerticalMovementVelocity = 0.2f;
    float MaxVerticalVelocity = 20.0f;
    int VerticalMovementBrakeForce = 6;
    float SideMovementForce = 0.5f;
    float MaximumSideForce = 25.0f;
    float TorqueForce = 200000.0f;
    float AvaibleToFlyBladesRotateSpeed = 0.0f;
    float AngleRessurectSpeed = 10.0f;
    float RigidbodyAngularDrag = 2.0f;
    std::shared_ptr<engine::AudioClip> OpenCabineSound;

    engine::Ptr<engine::Transform> cameraTartget;
    bool isGrounded = true;
    bool avaibleToFly = false;
    engine::Ptr<DrivableAircraft> currentAircraft;
    float verticalMovementInput = 0.0f;
    float xAccelerationInput = 0.0f;
    float zAccelerationInput = 0.0f;
    engine::Ptr<engine::Transform> cameraTransform;
    float verticalForce = 0.0f;
    float xTiltAngle = 0.0f;
    float zTiltAngle = 0.0f;
    float zForce = 0.0f;
    float xForce = 0.0f;
    std::function<void()> deInitAction;
    float gravityFactor = 0.0f;
    float speedValue = 0.0f;
    float maxSpeed = 0.0f;

private:
    [[nodiscard]] bool GroundCheck() const;
    void Attitude(engine::Rigidbody& body);
    engine::Routine StartNextFrame();

    // The panel's throttle, looked up at Init.
    engine::Ptr<engine::ui::Slider> throttle;
    // The slider's maximum as authored, given back when the ride ends.
    float authoredMaximum = 0.0f;
    engine::RoutineHandle startRoutine;
    Controls::Name xAxis{XAccelerationAxisName};
    Controls::Name zAxis{ZAccelerationAxisName};
    Controls::Name verticalAxis{VerticalMovementAxisName};
};
