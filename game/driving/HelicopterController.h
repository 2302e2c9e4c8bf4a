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
} // namespace engine

class DrivableHelicopter;

// The helicopter's flight: "Vertical_Heli" climbs and sinks (a climb against the current one
// first brakes it), "Vertical" and "Horizontal" tilt the body and push it sideways, and the
// body yaws towards the game camera's view. The controls and the camera wait for the cabin
// (none for a robot). Leaving on the ground lets the blades run down; leaving in the air rolls
// the empty helicopter away 2.7 s later.
class HelicopterController : public VehicleController {
public:
    static constexpr const char* XAccelerationAxisName = "Vertical";
    static constexpr const char* ZAccelerationAxisName = "Horizontal";
    static constexpr const char* VerticalMovementAxisName = "Vertical_Heli";
    static constexpr float GroundCheckRayDistance = 1.0f;
    static constexpr float JumpOutFromHelicopterAnimationLenght = 2.7f;
    static constexpr float EvacuationForce = 2.0f;
    static constexpr float MaximumHelicopterY = 200.0f;
    // Where the ground ray starts above the body.
    static constexpr float GroundCheckRayLift = 0.2f;
    // How far ahead of the camera the yaw aims.
    static constexpr float LookAheadDistance = 100.0f;
    // Angular drag of an empty helicopter.
    static constexpr float IdleAngularDrag = 0.05f;

    void FixedUpdate() override;

    [[nodiscard]] ::VehicleType GetVehicleType() const override { return ::VehicleType::Copter; }
    void Init(::DrivableVehicle* drivableVehicle) override;
    using VehicleController::DeInit;
    // The base's finish comes GetOutAnimationTime later (at once without a helicopter piece).
    void DeInit(std::function<void()> callbackAfterDeInit) override;
    void StopVehicle(bool inMoment) override;
    // At once for a robot, else after the cabin's wait.
    void SetCameraFollowTarget(::DrivableVehicle* drivableVehicle) override;
    [[nodiscard]] bool IsGrounded() const override { return isGrounded; }
    [[nodiscard]] float MaxBladesSpeed() const override { return MaxBladesRotateSpeed; }

    // The cabin doors open (getIn) or close, unless a robot drives.
    void OpenCabine(bool getIn);
    // The pilot jumped out in the air: the empty helicopter rolls away and falls.
    void EvacuationTilt();
    void DeferredDeInit();
    [[nodiscard]] bool InitializedGetter() const { return IsInitialized; }
    // The wait before the controls take over on this ride.
    [[nodiscard]] float EnterWait() const { return enterWait; }

    // Seconds before the controls and the camera take over.
    float EnterInAnimationLength = 5.0f;
    int GroundLayerMask = ~(1 << 2);
    // Degrees per physics step, and the limit of pitch and roll.
    float TiltAngleSpeed = 1.0f;
    float MaxTiltAngle = 30.0f;
    // Climb acceleration gained per physics step at full input, and its limit.
    float VerticalMovementVelocity = 0.2f;
    float MaxVerticalVelocity = 20.0f;
    int VerticalMovementBrakeForce = 6;
    float SideMovementForce = 0.5f;
    float MaximumSideForce = 25.0f;
    float TorqueForce = 200000.0f;
    float MaxBladesRotateSpeed = 20.0f;
    float AvaibleToFlyBladesRotateSpeed = 1.0f;
    float RigidbodyAngularDrag = 2.0f;
    std::shared_ptr<engine::AudioClip> OpenCabineSound;

    bool isGrounded = true;
    bool avaibleToFly = false;
    engine::Ptr<DrivableHelicopter> currentHelicopter;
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

private:
    [[nodiscard]] bool GroundCheck() const;
    [[nodiscard]] bool PlayerInRobotForm() const;
    void VerticalControl(engine::Rigidbody& body);
    void TiltControl(engine::Rigidbody& body);
    void YawToCamera(engine::Rigidbody& body);
    void LowerBlades();
    void CancelRoutines();
    engine::Routine EnterAfter(float seconds);
    engine::Routine CameraAfter(float seconds, engine::Ptr<::DrivableVehicle> vehicle);
    engine::Routine EvacuationAfter(float seconds);
    engine::Routine DeInitAfter(float seconds);

    // The cabin's wait of this ride: none for a robot, the authored length otherwise.
    float enterWait = 5.0f;
    // The body the delayed roll-away pushes, kept past the base's clean-up.
    engine::Ptr<engine::Rigidbody> evacuationBody;
    engine::RoutineHandle enterRoutine;
    engine::RoutineHandle cameraRoutine;
    engine::RoutineHandle evacuationRoutine;
    engine::RoutineHandle deInitRoutine;
    Controls::Name xAxis{XAccelerationAxisName};
    Controls::Name zAxis{ZAccelerationAxisName};
    Controls::Name verticalAxis{VerticalMovementAxisName};
};
