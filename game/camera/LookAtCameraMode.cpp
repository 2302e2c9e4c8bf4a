/*
 * Plays one timed camera turn at a time. The LookAt and LookFrom calls go through StartTurn, which
 * records the start and end of position, rotation and look point; PostUpdate then advances the
 * timer, applies the eased blend and reports the end. A new request overwrites the turn in
 * progress and starts from wherever the camera is at that moment.
 */
#include "game/camera/LookAtCameraMode.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/Interpolation.h"
#include "game/camera/LookAtConfig.h"

namespace Game::Character::Modes {

void LookAtCameraMode::Init() {
    CameraMode::Init();
    if (VelixCamera) {
        VelixCamera->transform()->LookAt(cameraTarget);
    }
    config = GetComponent<Config::LookAtConfig>();
}

engine::Vector3 LookAtCameraMode::CurrentLookPoint() const {
    const engine::Transform* view = VelixCamera->transform();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(view->position(), view->forward(), hit, 100.0f)) {
        return hit.point;
    }
    return view->position() + view->forward() * 100.0f;
}

void LookAtCameraMode::StartTurn(const engine::Vector3& from, const engine::Vector3& point,
                                 float timeout) {
    if (!VelixCamera) {
        return;
    }
    const engine::Transform* view = VelixCamera->transform();
    // The start values are read from the live camera, so an interrupted turn continues without a
    // jump.
    oldTarget = CurrentLookPoint();
    newTarget = point;
    oldPos = view->position();
    newPos = from;
    oldRot = view->rotation();
    const engine::Vector3 dir = point - from;
    // When the viewpoint and the point coincide there is no direction to look in, and the current
    // rotation is kept.
    newRot = dir.sqrMagnitude() > engine::Mathf::Epsilon ? engine::Quaternion::LookRotation(dir)
                                                         : oldRot;
    // A timeout of zero or less still waits for PostUpdate, which then finishes the turn in a
    // single pass.
    targetTimeoutMax = timeout;
    targetTimeout = 0.0f;
    turning = true;
}

void LookAtCameraMode::LookAt(const engine::Vector3& point, float timeout) {
    if (VelixCamera) {
        StartTurn(VelixCamera->transform()->position(), point, timeout);
    }
}

void LookAtCameraMode::LookAt(const engine::Vector3& from, const engine::Vector3& point,
                              float timeout) {
    StartTurn(from, point, timeout);
}

void LookAtCameraMode::LookFrom(const engine::Vector3& from, float timeout) {
    if (VelixCamera) {
        // The camera moves to the new viewpoint but ends up facing the point it looks at now.
        StartTurn(from, CurrentLookPoint(), timeout);
    }
}

engine::DelegateToken LookAtCameraMode::RegisterFinishCallback(OnLookAtFinished callback) {
    return finishedCallback.Add(std::move(callback));
}

void LookAtCameraMode::UnregisterFinishCallback(engine::DelegateToken token) {
    finishedCallback.Remove(token);
}

void LookAtCameraMode::FixedStepUpdate() {
    if (Target) {
        // While Target is set, each fixed step restarts a 0.1 s turn from the current pose, so the
        // view eases after a moving target and any turn requested elsewhere is replaced.
        LookAt(Target->position() + engine::Vector3::up, 0.1f);
    }
}

void LookAtCameraMode::PostUpdate() {
    if (!config || !VelixCamera) {
        return;
    }
    VelixCamera->SetFieldOfView(config->GetFloat("FOV"));
    if (!turning) {
        return;
    }
    targetTimeout += engine::Time::deltaTime();
    const float share =
        targetTimeoutMax > 0.0f ? engine::Mathf::Clamp01(targetTimeout / targetTimeoutMax) : 1.0f;
    // Blending 0 to 1 yields the bare smoothstep share: a quarter of the time gives about 0.16 of
    // the way.
    const float t = Utils::Interpolation::LerpS(0.0f, 1.0f, share);
    engine::Transform* view = VelixCamera->transform();
    view->SetPosition(engine::Vector3::Lerp(oldPos, newPos, t));
    view->SetRotation(engine::Quaternion::Slerp(oldRot, newRot, t));
    // Without interpolation cameraTarget jumps to the new point on the first pass, while the view
    // itself still turns gradually.
    cameraTarget = config->GetBool("InterpolateTarget")
                       ? engine::Vector3::Lerp(oldTarget, newTarget, t)
                       : newTarget;
    if (share >= 1.0f) {
        // Cleared before the callbacks run, so that a callback can start the next turn; clearing
        // it afterwards would cancel that turn.
        turning = false;
        finishedCallback.Invoke();
    }
}

} // namespace Game::Character::Modes
