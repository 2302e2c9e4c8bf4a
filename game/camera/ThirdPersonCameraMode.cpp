/*
 * Splits the camera's work between two paces that share the member fields. The fixed step moves
 * targetPos toward the filtered target position and eases the collision distances; PostUpdate then
 * turns input and movement into rotX and rotY, derives the look-at point and places the camera
 * behind it. Both angles are in radians, while the config gives pitch in degrees with the opposite
 * sign. The step methods use config, target and camera unchecked, so the entry points that call
 * them test these first.
 */
#include "game/camera/ThirdPersonCameraMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/AutoAimSource.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/DebugDraw.h"
#include "game/camera/Interpolation.h"
#include "game/camera/Math.h"
#include "game/camera/ThirdPersonConfig.h"
#include "game/input/InputManager.h"

#include <algorithm>
#include <cmath>

namespace Game::Character::Modes {

namespace {

using engine::Mathf;
using engine::Vector3;

// The type is tested before the value is read, so a slot holding something other than a bool
// counts as off.
bool SlotOn(const Input::InputManager& inputs, Input::InputType type) {
    const Input::Input& slot = inputs.GetInput(type);
    return slot.Valid && slot.Is<bool>() && slot.As<bool>();
}

} // namespace

namespace keys {

const Config::Key AutoYRotation{"AutoYRotation"};
const Config::Key DefaultYRotation{"DefaultYRotation"};
const Config::Key Distance{"Distance"};
const Config::Key FOV{"FOV"};
const Config::Key FollowCoef{"FollowCoef"};
const Config::Key RotationSpeedX{"RotationSpeedX"};
const Config::Key RotationSpeedY{"RotationSpeedY"};
const Config::Key RotationYMax{"RotationYMax"};
const Config::Key RotationYMin{"RotationYMin"};
const Config::Key Spring{"Spring"};
const Config::Key DeadZone{"DeadZone"};

} // namespace keys

Config::Config* ThirdPersonCameraMode::FindConfig() const {
    return GetComponent<Config::ThirdPersonConfig>();
}

void ThirdPersonCameraMode::Init() {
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
    targetVelocity = 0.0f;
    ShowDebugRing(debugRing, dbgRing);
    // FixedStepUpdate returns early until this filter exists, so no collision or smoothing step
    // runs before Init.
    targetFilter.emplace(10, 1.0f);
    targetFilter->Reset(position);
    Utils::DebugDraw::Enabled = true;
    resetTimeout = 0.0f;
}

void ThirdPersonCameraMode::OnActivate() {
    if (config) {
        config->SetCameraMode(DefaultConfiguration);
    }
    targetVelocity = 0.0f;
    // While this timer stays above 0, DirectionStep holds the view at the target's heading and the
    // default pitch instead of the angles built from input.
    activateTimeout = 1.0f;
}

void ThirdPersonCameraMode::Reset() {
    activateTimeout = 1.0f;
}

float ThirdPersonCameraMode::Float(const Config::Key& key) const {
    return config->GetFloat(key);
}

engine::Vector2 ThirdPersonCameraMode::DeadZone() const {
    return config->GetVector2(keys::DeadZone);
}

void ThirdPersonCameraMode::FixedStepUpdate() {
    if (!Target || !config || !VelixCamera || !targetFilter) {
        return;
    }
    targetFilter->AddSample(Target->position());
    CollisionStep();
    const engine::Vector2 deadZone = DeadZone();
    // Without a dead zone the point chases the filtered position all the time; with one,
    // DeadZoneStep moves it only when there is a goal.
    if (deadZone.sqrMagnitude() <= Mathf::Epsilon) {
        targetPos = Vector3::SmoothDamp(targetPos, targetFilter->GetValue(), springVelocity,
                                        Float(keys::Spring), engine::Time::deltaTime());
        return;
    }
    DeadZoneStep(deadZone);
}

void ThirdPersonCameraMode::CollisionStep() {
    const Vector3 point = targetPos + GetOffsetPos();
    const float dist = Float(keys::Distance);
    const Vector3 head = GetTargetHeadPos();
    if (collision) {
        collision->ProcessCollision(point, head, VelixCamera->transform()->forward(), dist,
                                    collisionTargetDist, collisionDistance);
    } else {
        collisionTargetDist = 1.0f;
        collisionDistance = dist;
    }
    // A wanted distance of 0 would make the ratio 0/0 (with "MinDistance" 0) or infinite.
    if (dist > 0.0f) {
        // Shortening the camera distance also pulls the look-at point in: a wanted distance of 4
        // cut to 3 limits the fraction to 0.75.
        collisionTargetDist = std::min(collisionTargetDist, collisionDistance / dist);
    }
    const float returnSpeed = collision ? collision->GetReturnSpeed() : 1.0f;
    const float clipSpeed = collision ? collision->GetClipSpeed() : 1.0f;
    // Moving back out uses the return speed and moving in uses the clip speed, so the two
    // directions can be tuned apart.
    targetDistance =
        Utils::Interpolation::Lerp(targetDistance, collisionDistance,
                                   targetDistance <= collisionDistance ? returnSpeed : clipSpeed);
    const float returnTargetSpeed = collision ? collision->GetReturnTargetSpeed() : 0.0f;
    const float targetClipSpeed = collision ? collision->GetTargetClipSpeed() : 0.0f;
    // SmoothDamp takes a smoothing time, so here a larger configured value makes the change
    // slower.
    currCollisionTargetDist = Mathf::SmoothDamp(
        currCollisionTargetDist, collisionTargetDist, collisionTargetVelocity,
        currCollisionTargetDist <= collisionTargetDist ? returnTargetSpeed : targetClipSpeed,
        engine::Time::deltaTime());
}

void ThirdPersonCameraMode::DeadZoneStep(const engine::Vector2& deadZone) {
    if (dbgRing && debugRing) {
        PlaceDebugRing(*debugRing, deadZone, targetPos);
    }
    // No goal means the point stays where it is, and springVelocity keeps its last value.
    if (const std::optional<Vector3> goal =
            DeadZoneGoal(targetPos, targetFilter->GetValue(), deadZone)) {
        targetPos = Vector3::SmoothDamp(targetPos, *goal, springVelocity, Float(keys::Spring),
                                        engine::Time::deltaTime());
    }
}

void ThirdPersonCameraMode::GameUpdate() {
    CameraMode::GameUpdate();
    // With neither spring nor dead zone there is nothing to smooth, so the point takes the
    // filtered position outright.
    if (config && targetFilter && Float(keys::Spring) <= 0.0f &&
        DeadZone().sqrMagnitude() <= Mathf::Epsilon) {
        targetPos = targetFilter->GetValue();
    }
    UpdateTargetDummy();
}

void ThirdPersonCameraMode::PostUpdate() {
    if (disableInput || !InputManager) {
        return;
    }
    if (!Target || !config || !VelixCamera) {
        return;
    }
    // The timer is set again on each call while the slot is on, so holding it keeps the view on
    // the target's heading.
    if (SlotOn(*InputManager, Input::InputType::Reset)) {
        activateTimeout = 0.1f;
    }
    VelixCamera->SetFieldOfView(Float(keys::FOV));
    const Input::Input& rotate = InputManager->GetInput(Input::InputType::Rotate);
    if (rotate.Valid && rotate.Is<engine::Vector2>()) {
        RotationStep(rotate.As<engine::Vector2>());
    }
    // The order matters: FollowStep sets the targetVelocity that PitchReturnStep reads,
    // LookPointStep sets the cameraTarget that DirectionStep places the camera from, and
    // AutoAimStep turns the finished view.
    FollowStep();
    LookPointStep();
    PitchReturnStep();
    DirectionStep();
    AutoAimStep();
}

void ThirdPersonCameraMode::RotationStep(const engine::Vector2& input) {
    rotationInput = input.sqrMagnitude() > Mathf::Epsilon;
    rotationInputTimeout += engine::Time::deltaTime();
    if (rotationInput) {
        rotationInputTimeout = 0.0f;
        hasRotated = true;
    }
    // The angles are read back from the camera, so turns made by the auto-reset swing or the
    // auto-aim pull carry over into this frame instead of being undone.
    Utils::Math::ToSpherical(VelixCamera->transform()->forward(), rotX, rotY);
    rotY += Float(keys::RotationSpeedY) * input.y;
    rotX += Float(keys::RotationSpeedX) * input.x;
    // Pitch is rotY negated and in degrees. With RotationYMax at 80, a rotY of -1.5 means a pitch
    // of about 85.9, so rotY is set back to about -1.396.
    const float pitch = -rotY * Mathf::Rad2Deg;
    const float pitchMax = Float(keys::RotationYMax);
    const float pitchMin = Float(keys::RotationYMin);
    if (pitch > pitchMax) {
        rotY = -pitchMax * Mathf::Deg2Rad;
    } else if (pitch < pitchMin) {
        rotY = -pitchMin * Mathf::Deg2Rad;
    }
}

void ThirdPersonCameraMode::FollowStep() {
    const float deltaTime = engine::Time::deltaTime();
    // The step is capped at 5 before the division, so a jump of 100 in a 0.02 s frame counts as a
    // speed of 250 rather than 5000. A frame without elapsed time gives 0 instead of a division by
    // zero.
    targetVelocity =
        deltaTime > Mathf::Epsilon
            ? Mathf::Clamp((targetPos - lastTargetPos).magnitude(), 0.0f, 5.0f) / deltaTime
            : 0.0f;
    // Leaving here skips only the turn; targetVelocity is already up to date for PitchReturnStep.
    const Input::Input& move = InputManager->GetInput(Input::InputType::Move);
    if (!move.Valid || !move.Is<engine::Vector2>()) {
        return;
    }
    const engine::Vector2 direction = move.As<engine::Vector2>().normalized();
    // Straight ahead adds nothing, sideways the most; off right after a manual rotation.
    rotX += Mathf::Clamp01(rotationInputTimeout) * targetVelocity * Float(keys::FollowCoef) *
            std::sin(std::atan2(direction.x, direction.y)) * deltaTime * 0.2f;
}

void ThirdPersonCameraMode::LookPointStep() {
    // A fraction of 1 leaves the offset point as it is; 0.75 moves it a quarter of the way to the
    // head.
    cameraTarget = Vector3::Lerp(targetPos + GetOffsetPos(), GetTargetHeadPos(),
                                 1.0f - currCollisionTargetDist);
}

void ThirdPersonCameraMode::PitchReturnStep() {
    // Pitch is left alone while the player rotates or the target is almost still.
    if (rotationInput || targetVelocity <= 0.1f) {
        return;
    }
    float pitch = -rotY * Mathf::Rad2Deg;
    // At speed 5, AutoYRotation 0.5 and a 0.02 s frame, k is 0.05. Half a second after the last
    // rotation input the pitch covers 0.025 of its remaining way; the full rate comes after one
    // second.
    const float k =
        Mathf::Clamp01(targetVelocity * Float(keys::AutoYRotation) * engine::Time::deltaTime());
    pitch =
        Mathf::Lerp(pitch, Float(keys::DefaultYRotation), Mathf::Clamp01(rotationInputTimeout) * k);
    rotY = -pitch * Mathf::Deg2Rad;
}

void ThirdPersonCameraMode::DirectionStep() {
    const float deltaTime = engine::Time::deltaTime();
    const float defaultElevation = -Float(keys::DefaultYRotation) * Mathf::Deg2Rad;
    activateTimeout -= deltaTime;
    if (activateTimeout > 0.0f) {
        rotY = defaultElevation;
        rotX = TargetHeading();
    }
    Vector3 dir;
    Utils::Math::ToCartesian(rotX, rotY, dir);
    if (AutoReset) {
        resetTimeout -= deltaTime;
        // Rotation input within the last 0.1 s restarts the wait, so the swing back begins only
        // after AutoResetTimeout has run out undisturbed.
        if (rotationInputTimeout < 0.1f) {
            resetTimeout = AutoResetTimeout;
        }
        if (resetTimeout < 0.0f && hasRotated) {
            const float goalHeading = TargetHeading();
            // The heading difference is taken across the ±π seam, so that a swing ending
            // there ends.
            float headingDelta = goalHeading - rotX;
            Utils::Math::ToPIRange(headingDelta);
            // Both angles must be within 0.1 rad of the goal; clearing hasRotated then stops the
            // swing until the player rotates again.
            if (std::fabs(headingDelta) < 0.1f && std::fabs(defaultElevation - rotY) < 0.1f) {
                hasRotated = false;
            }
            Vector3 goal;
            Utils::Math::ToCartesian(goalHeading, defaultElevation, goal);
            // With AutoResetSpeed 1 and a 0.02 s frame, the swing covers 0.2 of the remaining
            // angle, so it slows as it nears the goal. The clamp keeps a long frame from
            // overshooting.
            const engine::Quaternion swing = engine::Quaternion::Slerp(
                engine::Quaternion::identity, engine::Quaternion::FromToRotation(dir, goal),
                Mathf::Clamp01(deltaTime * AutoResetSpeed * 10.0f));
            dir = swing * dir;
        }
    }
    engine::Transform* view = VelixCamera->transform();
    view->SetForward(dir);
    view->SetPosition(cameraTarget - view->forward() * targetDistance);
    // Stored after FollowStep has measured the movement, so the next frame compares against this
    // frame's point.
    lastTargetPos = targetPos;
}

void ThirdPersonCameraMode::AutoAimStep() {
    // Without the player's targeting in the scene there is nothing to aim at.
    const AutoAimSource* source = AutoAimSource::Current();
    if (source == nullptr || !source->AutoAimEnabled()) {
        return;
    }
    engine::Transform* target = source->AutoAimTransform();
    // An inactive target returns before the bookkeeping below, leaving the duration and the
    // performed flag untouched.
    if (target != nullptr && !target->gameObject()->activeInHierarchy()) {
        return;
    }
    const bool aiming = SlotOn(*InputManager, Input::InputType::Aim) && target != nullptr;
    if (!currentAutoAimPerformed && aiming) {
        engine::Transform* view = VelixCamera->transform();
        // Not normalised: a far target dominates quickly.
        const Vector3 toTarget = target->position() + source->AutoAimOffset() - view->position();
        view->SetForward(Vector3::Lerp(view->forward(), toTarget,
                                       AutoAimSensitivity * engine::Time::deltaTime()));
        currentAutoAimDuration += engine::Time::deltaTime();
        // The pull ends once its summed time reaches AutoAimDuration: at 0.2 s and frames of 0.03
        // s, on the seventh frame. The flag then blocks another pull until aiming stops.
        if (currentAutoAimDuration >= AutoAimDuration) {
            currentAutoAimPerformed = true;
        }
    }
    if (currentAutoAimPerformed && !aiming) {
        currentAutoAimPerformed = false;
        currentAutoAimDuration = 0.0f;
    }
}

} // namespace Game::Character::Modes
