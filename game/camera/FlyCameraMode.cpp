/*
 * Moves the flight camera in three stages. The fixed step filters the target's position and eases
 * targetPos after it, the frame update turns the travel of targetPos into a filtered velocity, and
 * PostUpdate applies input, field of view, rotation and distance. UpdateDir runs from the fixed
 * step in "Aircraft" mode and from PostUpdate otherwise. Either way it ends by storing
 * lastTargetPos, the point from which the next velocity is measured.
 */
#include "game/camera/FlyCameraMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/FlyConfig.h"
#include "game/vehicles/DrivableAircraft.h"

namespace Game::Character::Modes {

using engine::Mathf;
using engine::Vector3;

Config::Config* FlyCameraMode::FindConfig() const {
    return GetComponent<Config::FlyConfig>();
}

void FlyCameraMode::Init() {
    VehicleCameraMode::Init();
    // Every flight starts from the shipped numbers.
    if (config) {
        config->LoadDefault();
    }
    FindLocalCameraTransform();
}

void FlyCameraMode::FindLocalCameraTransform() {
    // Cleared first, so that a point found on an earlier target does not survive a failed search.
    localCameraTransform = nullptr;
    if (!Target) {
        return;
    }
    if (auto* aircraft = Target->GetComponentInChildren<DrivableAircraft>()) {
        localCameraTransform = aircraft->CameraTarget;
    }
}

bool FlyCameraMode::InAircraft() const {
    return config->GetCurrentMode() == "Aircraft";
}

void FlyCameraMode::GameUpdate() {
    CameraMode::GameUpdate();
    if (!Ready()) {
        return;
    }
    // With neither spring nor dead zone the target is taken afresh each frame, not just at the
    // fixed step.
    if (Float("Spring") <= 0.0f && DeadZone().sqrMagnitude() <= Mathf::Epsilon) {
        targetPos = Target->position();
    }
    UpdateTargetDummy();
    const float deltaTime = engine::Time::deltaTime();
    // A frame of zero length would divide by zero. Otherwise 0.5 m in 0.02 s gives 25 m/s.
    if (deltaTime > 0.0f) {
        targetVelocity = (targetPos - lastTargetPos) / deltaTime;
        velocityFilter->AddSample(targetVelocity);
    }
}

void FlyCameraMode::FixedStepUpdate() {
    if (!Ready()) {
        return;
    }
    targetFilter->AddSample(Target->position());
    if (InAircraft()) {
        UpdateDir();
    }
    UpdateCollision();
    const engine::Vector2 deadZone = DeadZone();
    // A dead zone replaces the spring: only one of the two moves targetPos in a step.
    if (deadZone.sqrMagnitude() > Mathf::Epsilon) {
        DeadZoneFollow(deadZone);
        return;
    }
    targetPos = Vector3::SmoothDamp(targetPos, targetFilter->GetValue(), springVelocity,
                                    Float("Spring"), engine::Time::deltaTime());
}

void FlyCameraMode::PostUpdate() {
    if (!Ready()) {
        return;
    }
    ReadResetInput();
    VelixCamera->SetFieldOfView(Float("FOV"));
    RotateCamera();
    UpdateDistance();
    if (!InAircraft()) {
        UpdateDir();
    }
}

// The angle is in radians and not wrapped: a 10° descent gives about -0.17, while a 10° climb
// reads as 350° and gives about -6.11, a full turn below +0.17.
float FlyCameraMode::DefaultElevation() const {
    const Vector3 motion = velocityFilter->GetValue();
    if (motion.sqrMagnitude() <= Mathf::Epsilon) {
        return 0.0f;
    }
    // Euler x of the look rotation: positive looks down, in [0, 360).
    return -engine::Quaternion::LookRotation(motion).eulerAngles().x * Mathf::Deg2Rad;
}

void FlyCameraMode::UpdateDir() {
    if (!InAircraft()) {
        VehicleCameraMode::UpdateDir();
        lastTargetPos = targetPos;
        return;
    }
    activateTimeout -= engine::Time::deltaTime();
    // The search is repeated while no point is known, so an aircraft that joins the target later
    // is still found.
    if (!localCameraTransform) {
        FindLocalCameraTransform();
    }
    engine::Transform* view = VelixCamera->transform();
    view->SetLocalEulerAngles(Target->localEulerAngles());
    // Without a camera point there is nothing to hold: the camera keeps its place.
    if (localCameraTransform) {
        const Vector3 point = localCameraTransform->position();
        Vector3 position = view->position();
        position.x = point.x;
        position.z = point.z;
        // Only the height is eased: a 0.02 s step closes 16% of the gap, while x and z are taken
        // at once.
        position.y = Mathf::Lerp(position.y, point.y, 8.0f * engine::Time::deltaTime());
        view->SetPosition(position);
    }
    UpdateRollback();
    lastTargetPos = targetPos;
}

} // namespace Game::Character::Modes
