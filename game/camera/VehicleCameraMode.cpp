/*
 * Follows a vehicle in two passes that hand results to each other through shared fields. The fixed
 * step samples the target, works out how far the camera may stand and moves the followed point;
 * the post update turns stick input into two angles, derives the look-at point and places the
 * camera. The pull-back for speed is computed in the post update and read by the next fixed step.
 * Init has to come first, because both passes return early until it has created the filters.
 */
#include "game/camera/VehicleCameraMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/CarConfig.h"
#include "game/camera/DebugDraw.h"
#include "game/camera/Interpolation.h"
#include "game/camera/Math.h"
#include "game/input/Controls.h"
#include "game/input/InputManager.h"

#include <algorithm>
#include <cmath>

namespace Game::Character::Modes {

namespace {

using engine::Mathf;
using engine::Vector3;

} // namespace

Config::Config* VehicleCameraMode::FindConfig() const {
    return GetComponent<Config::CarConfig>();
}

void VehicleCameraMode::Init() {
    CameraMode::Init();
    if (LerpFromLastPos && Target) {
        targetPos = Target->position();
    }
    if (VelixCamera) {
        VelixCamera->transform()->LookAt(cameraTarget);
    }
    config = FindConfig();
    const Vector3 position = Target ? Target->position() : targetPos;
    lastTargetPos = position;
    targetVelocity = Vector3::zero;
    ShowDebugRing(debugRing, dbgRing);
    targetFilter.emplace(10, 1.0f);
    targetFilter->Reset(position);
    velocityFilter.emplace(10, 1.0f);
    velocityFilter->Reset(Vector3::zero);
    Utils::DebugDraw::Enabled = true;
    resetTimeout = 0.0f;
}

void VehicleCameraMode::OnActivate() {
    if (config) {
        config->SetCameraMode(DefaultConfiguration);
    }
    targetVelocity = Vector3::zero;
    // UpdateDir counts this down and holds the camera at the default angles behind the target
    // while it is positive, here for one second.
    activateTimeout = 1.0f;
}

void VehicleCameraMode::Reset() {
    activateTimeout = 1.0f;
}

bool VehicleCameraMode::Ready() const {
    return Target && config && VelixCamera && targetFilter && velocityFilter;
}

// Reads config unchecked, so it may only be called once Ready() has returned true.
float VehicleCameraMode::Float(const char* key) const {
    return config->GetFloat(key);
}

engine::Vector2 VehicleCameraMode::DeadZone() const {
    return config->GetVector2("DeadZone");
}

// rotY runs opposite to the configured pitch and is in radians: a DefaultYRotation of 15 degrees
// gives about -0.26.
float VehicleCameraMode::DefaultElevation() const {
    return -Float("DefaultYRotation") * Mathf::Deg2Rad;
}

void VehicleCameraMode::FixedStepUpdate() {
    if (!Ready()) {
        return;
    }
    targetFilter->AddSample(Target->position());
    UpdateCollision();
    UpdateTargetDummy();
    const float deltaTime = engine::Time::deltaTime();
    // A zero time step would divide by zero; the previous velocity then stays in force.
    if (deltaTime > 0.0f) {
        targetVelocity = (Target->position() - lastTargetPos) / deltaTime;
        velocityFilter->AddSample(targetVelocity);
    }
    const engine::Vector2 deadZone = DeadZone();
    if (deadZone.sqrMagnitude() > Mathf::Epsilon) {
        DeadZoneFollow(deadZone);
        // The follow point rests inside the zone, so the velocity is measured on the target
        // itself, step by step.
        lastTargetPos = Target->position();
        return;
    }
    targetPos = Vector3::SmoothDamp(lastTargetPos, Target->position(), springVelocity,
                                    Float("Spring"), deltaTime);
    lastTargetPos = targetPos;
}

void VehicleCameraMode::UpdateCollision() {
    const Vector3 point = targetPos + GetOffsetPos();
    const float wanted = Float("Distance") + rollbackDistance;
    if (collision) {
        collision->ProcessCollision(point, GetTargetHeadPos(), VelixCamera->transform()->forward(),
                                    wanted, collisionTargetDist, collisionDistance);
    } else {
        collisionTargetDist = 1.0f;
        collisionDistance = wanted;
    }
    // The look-at point never stays further out than the camera; a wanted distance of 0
    // would make the ratio undefined.
    if (wanted > 0.0f) {
        // With 5 wanted and 2 available the ratio is 0.4, which, once smoothed, puts the look-at
        // point 60 percent of the way to the head.
        collisionTargetDist = std::min(collisionTargetDist, collisionDistance / wanted);
    }
    if (SmoothCollisionDistance()) {
        const float clipSpeed = collision ? collision->GetClipSpeed() : 1.0f;
        const float returnSpeed = collision ? collision->GetReturnSpeed() : 1.0f;
        // Closing in and moving back out have separate rates, and s is the share of the gap closed
        // per step: from 5 towards 2 with s = 0.5 the distance becomes 3.5. Without a collision
        // component s is 1 and the distance is taken over at once.
        const float s = targetDistance > collisionDistance ? clipSpeed : returnSpeed;
        targetDistance = (1.0f - s) * targetDistance + s * collisionDistance;
    } else {
        targetDistance = collisionDistance;
    }
    const float targetClipSpeed = collision ? collision->GetTargetClipSpeed() : 0.0f;
    const float returnTargetSpeed = collision ? collision->GetReturnTargetSpeed() : 0.0f;
    currCollisionTargetDist = Mathf::SmoothDamp(
        currCollisionTargetDist, collisionTargetDist, collisionTargetVelocity,
        currCollisionTargetDist > collisionTargetDist ? targetClipSpeed : returnTargetSpeed,
        engine::Time::deltaTime());
}

void VehicleCameraMode::DeadZoneFollow(const engine::Vector2& deadZone) {
    if (dbgRing && debugRing) {
        PlaceDebugRing(*debugRing, deadZone, targetPos);
    }
    if (const std::optional<Vector3> goal =
            DeadZoneGoal(targetPos, targetFilter->GetValue(), deadZone)) {
        targetPos = Vector3::SmoothDamp(targetPos, *goal, springVelocity, Float("Spring"),
                                        engine::Time::deltaTime());
    }
}

void VehicleCameraMode::PostUpdate() {
    if (!Ready()) {
        return;
    }
    ReadResetInput();
    VelixCamera->SetFieldOfView(Float("FOV"));
    // The order matters from here: angles first, the look-at point next, and UpdateDir last,
    // because it may replace the angles and then places the camera from both.
    RotateCamera();
    UpdateDistance();
    UpdateDir();
}

void VehicleCameraMode::ReadResetInput() {
    if (!InputManager) {
        return;
    }
    const Input::Input& reset = InputManager->GetInput(Input::InputType::Reset);
    if (reset.Valid && reset.Is<bool>() && reset.As<bool>()) {
        activateTimeout = 0.1f;
    }
}

void VehicleCameraMode::RotateCamera() {
    const engine::Vector2 input(::Controls::GetAxis(horizontalR), ::Controls::GetAxis(verticalR));
    rotationInput = input.sqrMagnitude() > Mathf::Epsilon;
    rotationInputTimeout += engine::Time::deltaTime();
    if (rotationInput) {
        rotationInputTimeout = 0.0f;
        autoRotSpeed = Float("AutoTurnMinSpeed");
    }
    // The angles are read back from the camera's real direction, so the stick carries on from
    // wherever the camera was last turned.
    Utils::Math::ToSpherical(VelixCamera->transform()->forward(), rotX, rotY);
    rotY += Float("RotationSpeedY") * input.y;
    rotX += Float("RotationSpeedX") * input.x;
    // The limits are in degrees of pitch, the negative of rotY. With RotationYMax at 80, a rotY of
    // -1.5 is a pitch of about 86 and is put back to about -1.40.
    const float pitch = -rotY * Mathf::Rad2Deg;
    const float pitchMax = Float("RotationYMax");
    const float pitchMin = Float("RotationYMin");
    if (pitch > pitchMax) {
        rotY = -pitchMax * Mathf::Deg2Rad;
    } else if (pitch < pitchMin) {
        rotY = -pitchMin * Mathf::Deg2Rad;
    }
}

void VehicleCameraMode::UpdateDistance() {
    const Vector3 point = targetPos + GetOffsetPos();
    const float t = Mathf::Clamp01(1.0f - currCollisionTargetDist);
    cameraTarget = point + (GetTargetHeadPos() - point) * t;
}

void VehicleCameraMode::UpdateDir() {
    activateTimeout -= engine::Time::deltaTime();
    // This comes after RotateCamera, so stick input has no effect on the angles while the timer
    // runs.
    if (activateTimeout > 0.0f) {
        rotY = DefaultElevation();
        rotX = TargetHeading();
    }
    UpdateAutoReset(DefaultElevation());
    UpdateRollback();
    PlaceCamera();
}

void VehicleCameraMode::UpdateRollback() {
    // The share is capped at 1, so the pull-back adds at most one more Distance. With Distance 5
    // and SpeedRollback 0.02, a speed of 20 gives 0.4 and thus 2 extra.
    rollbackDistance = Float("Distance") * Mathf::Clamp01(Float("SpeedRollback") *
                                                          velocityFilter->GetValue().magnitude());
}

void VehicleCameraMode::PlaceCamera() {
    Vector3 dir;
    Utils::Math::ToCartesian(rotX, rotY, dir);
    engine::Transform* view = VelixCamera->transform();
    view->SetForward(dir);
    view->SetPosition(cameraTarget - view->forward() * targetDistance);
}

void VehicleCameraMode::UpdateAutoReset(float goalElevation) {
    if (!config->GetBool("AutoReset")) {
        return;
    }
    const float deltaTime = engine::Time::deltaTime();
    resetTimeout -= deltaTime;
    // Input less than 0.1 s old restarts the wait, and until that has run out no automatic turn
    // takes place.
    if (rotationInputTimeout < 0.1f) {
        resetTimeout = Float("AutoResetTimeout");
    }
    if (resetTimeout > 0.0f) {
        autoCameraVelocityTurn = false;
        return;
    }
    resetTimeout = 0.0f;
    const float speed = targetVelocity.magnitude() * 3.6f; // km/h
    const float turnAbove = Float("WhenRotateSpeed");
    const float minSpeed = Float("AutoTurnMinSpeed");
    float goalHeading = rotX;
    // Two thresholds keep the turn from flickering: with WhenRotateSpeed at 20 it starts above 20
    // km/h and, once on, holds while the speed is above 2.
    if (speed > turnAbove || (autoCameraVelocityTurn && speed > turnAbove * 0.1f)) {
        goalHeading = std::atan2(targetVelocity.x, targetVelocity.z);
        autoCameraVelocityTurn = true;
    } else {
        autoRotSpeed = minSpeed;
        if (autoCameraVelocityTurn && speed < turnAbove * 0.1f) {
            autoCameraVelocityTurn = false;
        }
    }
    // Comparing directions instead of raw angles makes the turn take the short way round where the
    // heading wraps.
    Vector3 goal;
    Utils::Math::ToCartesian(goalHeading, goalElevation, goal);
    Vector3 current;
    Utils::Math::ToCartesian(rotX, rotY, current);
    const float angle = Vector3::Angle(current, goal);
    // Never slower than before, and at most the acceleration factor faster per frame.
    const float fastest =
        std::min(autoRotSpeed * Float("AutoTurnAcceleration"), Float("AutoTurnMaxSpeed"));
    // With a speed of 10, a factor of 1.5, a higher maximum and an angle of 90, the speed rises to
    // 15; with an angle of 5 it stays at 10.
    autoRotSpeed = std::max(autoRotSpeed, std::min(angle, fastest));
    const float step = std::min(autoRotSpeed * deltaTime, angle);
    const Vector3 turned =
        Vector3::RotateTowards(current, goal, autoRotSpeed * deltaTime * Mathf::Deg2Rad, 0.0f);
    if (step < Mathf::Epsilon) {
        autoRotSpeed = minSpeed;
    }
    Utils::Math::ToSpherical(turned, rotX, rotY);
}

} // namespace Game::Character::Modes
