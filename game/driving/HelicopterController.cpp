/*
 * Flies a helicopter for one ride at a time, from Init to DeInit. Init clears what an earlier ride
 * left behind, then either hands over the controls at once or starts a wait that sets
 * IsInitialized; until that flag is set, FixedUpdate goes no further than the base's step. In
 * flight, a physics step reads the axes, sets the blade speed, checks the ground and applies lift,
 * tilt and yaw, with the forces carried from step to step in fields. DeInit ends the flight at
 * once, but leaves the base's finish and the airborne roll-away to delayed routines, which a new
 * Init cancels.
 */
#include "game/driving/HelicopterController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/HelicopterSetup.h"
#include "game/vehicles/VehicleGameplay.h"

#include <algorithm>
#include <cmath>

using engine::Mathf;
using engine::Vector3;

namespace {

// Falls back to the engine's main camera also when the manager exists but holds no camera. The
// result may be null, in which case YawToCamera applies no torque.
engine::Transform* GameCameraTransform() {
    if (auto* cameras = Game::Character::CameraManager::Instance()) {
        if (engine::Camera* camera = cameras->VelixCamera.get()) {
            return camera->transform();
        }
    }
    engine::Camera* main = engine::Camera::main();
    return main != nullptr ? main->transform() : nullptr;
}

} // namespace

bool HelicopterController::PlayerInRobotForm() const {
    const VehicleGameplay* gameplay = VehicleGameplay::Installed();
    return gameplay != nullptr && gameplay->PlayerIsTransformer();
}

// Each routine empties its own handle when it wakes, so a handle that is still valid here stands
// for a wait that has not run out yet.
void HelicopterController::CancelRoutines() {
    for (engine::RoutineHandle* handle :
         {&enterRoutine, &cameraRoutine, &evacuationRoutine, &deInitRoutine}) {
        if (handle->valid()) {
            StopRoutine(*handle);
        }
        *handle = {};
    }
}

// Must run before SetCameraFollowTarget, which reads the enterWait chosen here. Inside,
// currentHelicopter has to be set before OpenCabine, which returns early without it.
void HelicopterController::Init(::DrivableVehicle* drivableVehicle) {
    // A roll-away or finish still pending from an earlier ride of this controller is dropped.
    CancelRoutines();
    evacuationBody = nullptr;
    deInitAction = nullptr;
    const bool robot = PlayerInRobotForm();
    // The authored wait stays for the next ride: a robot's entry only skips it this once.
    enterWait = robot ? 0.0f : EnterInAnimationLength;
    VehicleController::Init(drivableVehicle);
    // Cleared after the base's Init, so flight stays off until the direct branch below or
    // EnterAfter turns it on, whatever the base call left in the flag.
    IsInitialized = false;
    currentHelicopter = dynamic_cast<DrivableHelicopter*>(drivableVehicle);
    cameraTransform = GameCameraTransform();
    OpenCabine(true);
    if (robot) {
        transform()->SetLocalScale(Vector3::one);
    }
    // A climb left over from the last ride would lift the parked helicopter on entry.
    verticalForce = 0.0f;
    xForce = zForce = xTiltAngle = zTiltAngle = 0.0f;
    // DeInit picks the parked or the airborne exit by this flag, and FixedUpdate does not refresh
    // it before the controls are handed over. A ride that ends during the wait therefore depends
    // on the value taken here.
    isGrounded = GroundCheck();
    if (enterWait <= 0.0f) {
        IsInitialized = true;
        if (engine::Rigidbody* body = MainRigidbody.get()) {
            body->SetAngularDrag(RigidbodyAngularDrag);
        }
    } else {
        enterRoutine = StartRoutine(EnterAfter(enterWait));
    }
}

// The delayed counterpart of Init's direct branch. The vehicle is tested after the wait, because
// the ride may have ended in the meantime.
engine::Routine HelicopterController::EnterAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    enterRoutine = {};
    if (!DrivableVehicle) {
        co_return;
    }
    IsInitialized = true;
    if (engine::Rigidbody* body = MainRigidbody.get()) {
        body->SetAngularDrag(RigidbodyAngularDrag);
    }
}

void HelicopterController::SetCameraFollowTarget(::DrivableVehicle* drivableVehicle) {
    if (enterWait <= 0.0f) {
        VehicleController::SetCameraFollowTarget(drivableVehicle);
        return;
    }
    cameraRoutine = StartRoutine(CameraAfter(enterWait, drivableVehicle));
}

// The vehicle is a Ptr taken by value, so the routine keeps its own copy across the wait and does
// not depend on a variable of the caller.
engine::Routine HelicopterController::CameraAfter(float seconds,
                                                  engine::Ptr<::DrivableVehicle> vehicle) {
    co_await engine::WaitForSeconds(seconds);
    cameraRoutine = {};
    // Only for the ride that asked: a finished one leaves the camera to the player.
    if (vehicle && DrivableVehicle.get() == vehicle.get()) {
        VehicleController::SetCameraFollowTarget(vehicle.get());
    }
}

// Casts along the body's own down axis, not the world's, so a tilted helicopter looks where its
// underside points. The ray starts 0.2 above the body's position and is 1.0 long, so it reaches
// 0.8 below it. Without a body the answer is grounded, which also keeps DeInit off the roll-away
// path.
bool HelicopterController::GroundCheck() const {
    const engine::Rigidbody* body = MainRigidbody.get();
    if (body == nullptr) {
        return true;
    }
    const engine::Transform* pose = body->transform();
    const Vector3 down = -pose->up();
    return engine::Physics::Raycast(pose->position() - down * GroundCheckRayLift, down,
                                    GroundCheckRayDistance, GroundLayerMask,
                                    engine::QueryTriggerInteraction::Ignore);
}

void HelicopterController::FixedUpdate() {
    VehicleController::FixedUpdate();
    DrivableHelicopter* helicopter = currentHelicopter.get();
    engine::Rigidbody* body = MainRigidbody.get();
    if (!IsInitialized || helicopter == nullptr || body == nullptr) {
        return;
    }
    xAccelerationInput = Controls::GetAxis(xAxis);
    // Negated so that a positive "Horizontal" input gives a negative roll angle, while TiltControl
    // turns the same value into a positive xForce.
    zAccelerationInput = -Controls::GetAxis(zAxis);
    verticalMovementInput = Controls::GetAxis(verticalAxis);

    // There is no spin-up: with the default values the speed is 20 with the engine on, above the 1
    // needed to fly, and 0 with it off. Switching the engine off therefore brings gravity back in
    // the same step and ends the flight forces.
    const float blades =
        std::clamp(engineEnabled ? MaxBladesRotateSpeed : 0.0f, 0.0f, MaxBladesRotateSpeed);
    helicopter->SetCurrentBladesRotateSpeed(blades);
    avaibleToFly = blades >= AvaibleToFlyBladesRotateSpeed;
    isGrounded = GroundCheck();
    body->SetUseGravity(!avaibleToFly);
    if (!avaibleToFly) {
        return;
    }
    // Lift comes before the ground test, since a grounded helicopter must still be able to climb.
    // Side forces and tilt angles are zeroed while grounded, so no old push is waiting at
    // take-off.
    VerticalControl(*body);
    if (isGrounded) {
        xForce = zForce = xTiltAngle = zTiltAngle = 0.0f;
        return;
    }
    TiltControl(*body);
    YawToCamera(*body);
}

// Full input adds 0.2 per step, so the limit of 20 takes about 100 steps from rest. Input against
// the current force first brakes it: at a 0.02 s step the lerp fraction is 0.02 * 6 = 0.12, so 10
// drops to 8.8. Once the force rounds to 0.0 at one decimal, the input may build it up in the new
// direction. Without input the fraction is the bare step time, so 10 drops just to 9.8.
void HelicopterController::VerticalControl(engine::Rigidbody& body) {
    const float v = verticalMovementInput;
    float& f = verticalForce;
    const float frame = engine::Time::deltaTime();
    const bool sameSign = (v > 0.0f && f > 0.0f) || (v < 0.0f && f < 0.0f);
    if (v != 0.0f && (sameSign || std::round(f * 10.0f) / 10.0f == 0.0f)) {
        f += VerticalMovementVelocity * v;
    } else if (v == 0.0f) {
        f = Mathf::Lerp(f, 0.0f, frame);
    } else {
        f = Mathf::Lerp(f, 0.0f, frame * static_cast<float>(VerticalMovementBrakeForce));
    }
    f = std::clamp(f, -MaxVerticalVelocity, MaxVerticalVelocity);
    // The ceiling overrides the input. The full downward force stays in verticalForce, so after
    // dropping below the ceiling a climb has to brake it first.
    if (body.transform()->position().y >= MaximumHelicopterY) {
        f = -MaxVerticalVelocity;
    }
    body.AddForce(body.transform()->up() * f, engine::ForceMode::Acceleration);
}

// Each input drives a tilt angle and the matching push: x pitches and feeds zForce, z rolls and
// feeds xForce with the opposite sign. At full input the tilt reaches 30 degrees after 30 steps
// and the force reaches 25 after 50. An axis at zero eases its own pair back, independently of the
// other.
void HelicopterController::TiltControl(engine::Rigidbody& body) {
    const float frame = engine::Time::deltaTime();
    const float x = xAccelerationInput;
    const float z = zAccelerationInput;
    xTiltAngle = std::clamp(xTiltAngle + x * TiltAngleSpeed, -MaxTiltAngle, MaxTiltAngle);
    zTiltAngle = std::clamp(zTiltAngle + z * TiltAngleSpeed, -MaxTiltAngle, MaxTiltAngle);
    zForce = std::clamp(zForce + SideMovementForce * x, -MaximumSideForce, MaximumSideForce);
    xForce = std::clamp(xForce - SideMovementForce * z, -MaximumSideForce, MaximumSideForce);
    if (x == 0.0f) {
        xTiltAngle = Mathf::LerpAngle(xTiltAngle, 0.0f, frame);
        zForce = Mathf::Lerp(zForce, 0.0f, frame);
    }
    if (z == 0.0f) {
        zTiltAngle = Mathf::LerpAngle(zTiltAngle, 0.0f, frame);
        xForce = Mathf::Lerp(xForce, 0.0f, frame);
    }
    engine::Transform* pose = body.transform();
    // Pitch and roll are overwritten from the stored angles, while yaw is read back from the body
    // so that the turn made by YawToCamera's torque survives.
    const float yaw = pose->localEulerAngles().y;
    pose->SetLocalRotation(engine::Quaternion::Euler(xTiltAngle, yaw, zTiltAngle));
    body.AddForce(pose->TransformDirection(Vector3(xForce, 0.0f, zForce)),
                  engine::ForceMode::Acceleration);
}

// The ratio is the sine of the sideways angle to the aim point, so it stays within -1 and 1 and
// its sign gives the turn direction. A point 30 degrees to the right gives 0.5 and a torque of
// 100000; one straight ahead gives none.
void HelicopterController::YawToCamera(engine::Rigidbody& body) {
    const engine::Transform* view = cameraTransform.get();
    if (view == nullptr) {
        return;
    }
    const Vector3 ahead = view->position() + view->forward() * LookAheadDistance;
    const Vector3 local = body.transform()->InverseTransformPoint(ahead);
    const float distance = local.magnitude();
    const float r = distance > 0.0f ? local.x / distance : 0.0f;
    body.AddRelativeTorque(Vector3(0.0f, r * TorqueForce, 0.0f), engine::ForceMode::Force);
}

// Caps the speed and cannot raise it: 20 becomes 1, while 0 stays 0.
void HelicopterController::LowerBlades() {
    if (DrivableHelicopter* helicopter = currentHelicopter.get()) {
        helicopter->SetCurrentBladesRotateSpeed(
            std::min(helicopter->CurrentBladesRotateSpeed(), AvaibleToFlyBladesRotateSpeed));
    }
}

void HelicopterController::OpenCabine(bool getIn) {
    if (PlayerInRobotForm()) {
        return;
    }
    const auto* piece = dynamic_cast<const HelicopterSpecific*>(VehicleSpecific.get());
    engine::Animator* cabin = piece != nullptr ? piece->CabinAnimator.get() : nullptr;
    const DrivableHelicopter* helicopter = currentHelicopter.get();
    if (cabin == nullptr || helicopter == nullptr || !helicopter->AnimateGetInOut) {
        return;
    }
    cabin->SetBool(HelicopterSpecific::EnterAnimatorBool, getIn);
    cabin->SetTrigger(HelicopterSpecific::OpenCabineTrigger);
}

void HelicopterController::DeInit(std::function<void()> callbackAfterDeInit) {
    // A ride that ends before the cabin's wait never takes the controls or the camera.
    for (engine::RoutineHandle* handle : {&enterRoutine, &cameraRoutine}) {
        if (handle->valid()) {
            StopRoutine(*handle);
        }
        *handle = {};
    }
    engine::Rigidbody* body = MainRigidbody.get();
    if (isGrounded) {
        if (body != nullptr) {
            body->SetUseGravity(true);
            body->SetAngularDrag(IdleAngularDrag);
        }
        LowerBlades();
    } else {
        // The base's finish may come before or after this wait, depending on GetOutAnimationTime,
        // so the body is remembered separately for EvacuationTilt.
        evacuationBody = body;
        evacuationRoutine = StartRoutine(EvacuationAfter(JumpOutFromHelicopterAnimationLenght));
    }
    IsInitialized = false;
    xForce = zForce = xTiltAngle = zTiltAngle = 0.0f;
    OpenCabine(false);
    // Has to be stored before DeferredDeInit can run, since that method takes the callback from
    // this field.
    deInitAction = std::move(callbackAfterDeInit);
    const auto* piece = dynamic_cast<const HelicopterSpecific*>(VehicleSpecific.get());
    if (piece != nullptr) {
        deInitRoutine = StartRoutine(DeInitAfter(piece->GetOutAnimationTime));
    } else {
        // Without the piece's exit time the vehicle is let go at once.
        DeferredDeInit();
    }
}

engine::Routine HelicopterController::EvacuationAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    evacuationRoutine = {};
    EvacuationTilt();
}

engine::Routine HelicopterController::DeInitAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    deInitRoutine = {};
    DeferredDeInit();
}

void HelicopterController::EvacuationTilt() {
    engine::Rigidbody* body = evacuationBody ? evacuationBody.get() : MainRigidbody.get();
    evacuationBody = nullptr;
    if (body == nullptr) {
        return;
    }
    // Someone else flies it by now: the push belonged to the empty helicopter.
    if (const auto* vehicle = body->GetComponent<::DrivableVehicle>();
        vehicle != nullptr && vehicle->controller && vehicle->controller.get() != this) {
        return;
    }
    body->SetUseGravity(true);
    body->SetAngularDrag(IdleAngularDrag);
    const engine::Transform* pose = body->transform();
    // A velocity change ignores mass, so the helicopter gains 2 units per second to its right. The
    // torque about the backward axis rolls it towards the same side.
    body->AddForce(pose->right() * EvacuationForce, engine::ForceMode::VelocityChange);
    body->AddTorque(-pose->forward() * EvacuationForce, engine::ForceMode::Acceleration);
}

// The callback is moved out and the field emptied before the base runs, so a callback that starts
// another ride or exit finds no old action there.
void HelicopterController::DeferredDeInit() {
    std::function<void()> callback = std::move(deInitAction);
    deInitAction = nullptr;
    VehicleController::DeInit(std::move(callback));
}

void HelicopterController::StopVehicle(bool /*inMoment*/) {
    IsInitialized = false;
    LowerBlades();
}
