/*
 * Follows a target at a zoomable distance. FixedStepUpdate filters the target's position and
 * smooths targetPos toward it; PostUpdate turns input into zoom and yaw, derives the pitch from
 * the zoom, asks the collision for the free distance and places the view. The wanted distance
 * (targetZoom) and the one in use (transitDistance) are separate, so zoom steps and obstacles both
 * blend in.
 */
#include "game/camera/RPGCameraMode.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/Math.h"
#include "game/camera/RPGConfig.h"
#include "game/input/InputManager.h"

#include <algorithm>

namespace Game::Character::Modes {

using engine::Mathf;
using engine::Vector3;

void RPGCameraMode::Init() {
    CameraMode::Init();
    if (VelixCamera) {
        VelixCamera->transform()->LookAt(cameraTarget);
    }
    config = GetComponent<Config::RPGConfig>();
    const Vector3 position = Target ? Target->position() : cameraTarget;
    targetPos = position;
    targetFilter.emplace(10, 1.0f);
    targetFilter->Reset(position);
    // Negative means not set yet: the first ZoomAndRotate then reads Distance from the config.
    targetZoom = -1.0f;
}

void RPGCameraMode::OnActivate() {
    // For about a second PostUpdate holds the yaw at DefaultAngleX, overriding rotation input.
    activateTimeout = 1.0f;
    if (config) {
        config->SetCameraMode(DefaultConfiguration);
    }
}

void RPGCameraMode::FixedStepUpdate() {
    if (!Target || !config || !targetFilter || config->Params.Empty()) {
        return;
    }
    targetFilter->AddSample(Target->position());
    const engine::Vector2 deadZone = config->GetVector2("DeadZone");
    const Vector3 goal = targetFilter->GetValue();
    const float spring = config->GetFloat("Spring");
    const float deltaTime = engine::Time::deltaTime();
    if (deadZone.sqrMagnitude() <= Mathf::Epsilon) {
        targetPos = Vector3::SmoothDamp(targetPos, goal, springVelocity, spring, deltaTime);
        return;
    }
    // Follows only as far as keeps the target within the smaller radius of the zone.
    const Vector3 offset = goal - targetPos;
    const float radius = std::min(deadZone.x, deadZone.y);
    const float length = offset.magnitude();
    if (length > radius) {
        // A gap of 5 with a radius of 2 aims 3/5 of the way, which leaves the goal 2 away, on the
        // edge of the zone. Inside the zone targetPos rests.
        targetPos =
            Vector3::SmoothDamp(targetPos, targetPos + offset * ((length - radius) / length),
                                springVelocity, spring, deltaTime);
    }
}

// Expects config and VelixCamera to be set, as PostUpdate has checked. InputManager is tested
// after the mode change, so a new mode's distance applies even without input.
void RPGCameraMode::ZoomAndRotate(float distanceMin, float distanceMax) {
    const std::string& mode = config->GetCurrentMode();
    if (targetZoom < 0.0f || mode != lastConfigMode) {
        // A new configuration mode brings its distance, blended by the transit below.
        targetZoom = config->GetFloat(mode, "Distance");
        lastConfigMode = mode;
    }
    if (InputManager == nullptr) {
        return;
    }
    const Input::Input& zoom = InputManager->GetInput(Input::InputType::Zoom);
    if (config->GetBool("EnableZoom") && zoom.Valid && zoom.Is<float>()) {
        const float step = zoom.As<float>() * config->GetFloat("ZoomSpeed") * GetZoomFactor();
        if (VelixCamera->orthographic()) {
            VelixCamera->SetOrthographicSize(std::clamp(VelixCamera->orthographicSize() - step,
                                                        config->GetFloat("OrthoMin"),
                                                        config->GetFloat("OrthoMax")));
        } else {
            targetZoom = std::clamp(targetZoom - step, distanceMin, distanceMax);
        }
    }
    const Input::Input& rotate = InputManager->GetInput(Input::InputType::Rotate);
    if (config->GetBool("EnableRotation") && rotate.Valid && rotate.Is<engine::Vector2>()) {
        rotX += rotate.As<engine::Vector2>().x * config->GetFloat("RotationSpeed") * 0.01f;
    }
}

float RPGCameraMode::Pitch(float distanceMin, float distanceMax) const {
    // Uses the wanted distance, not the one shortened by collision, so an obstacle does not tilt
    // the view. With distances 2 to 10, a targetZoom of 4 and angles 20 and 60, share is 0.25 and
    // the pitch 30 degrees; an empty range gives share 1, hence AngleY.
    const float share = Utils::Math::NormalizeValueInRange(targetZoom, distanceMin, distanceMax);
    return Mathf::Lerp(config->GetFloat("AngleZoomMin"), config->GetFloat("AngleY"), share);
}

float RPGCameraMode::FreeDistance(const Vector3& point, const Vector3& dir, float wanted) const {
    if (!collision) {
        return wanted;
    }
    float lookAt = 1.0f;
    float free = wanted;
    collision->ProcessCollision(point, GetTargetHeadPos(), dir, wanted, lookAt, free);
    return free;
}

void RPGCameraMode::PostUpdate() {
    if (!Target || !config || !VelixCamera || config->Params.Empty()) {
        return;
    }
    VelixCamera->SetFieldOfView(config->GetFloat("FOV"));
    const float distanceMin = config->GetFloat("DistanceMin");
    const float distanceMax = config->GetFloat("DistanceMax");
    ZoomAndRotate(distanceMin, distanceMax);
    activateTimeout -= engine::Time::deltaTime();
    if (activateTimeout > 0.0f) {
        rotX = config->GetFloat("DefaultAngleX") * Mathf::Deg2Rad;
    }
    // A positive pitch becomes a negative elevation: the view points down and, stepping back along
    // dir, the camera ends up above the target.
    rotY = -Pitch(distanceMin, distanceMax) * Mathf::Deg2Rad;
    Vector3 dir;
    Utils::Math::ToCartesian(rotX, rotY, dir);
    const Vector3 offset =
        config->IsVector3("TargetOffset") ? config->GetVector3("TargetOffset") : Vector3::zero;
    cameraTarget = targetPos + offset;
    const float free = FreeDistance(cameraTarget, dir, targetZoom);
    // Zero or less means no distance yet, so the free one is taken at once. Later frames close
    // part of the gap: 0.2 of it at 0.02 s, the whole of it from 0.1 s.
    transitDistance =
        transitDistance <= 0.0f
            ? free
            : Mathf::Lerp(transitDistance, free, Mathf::Clamp01(engine::Time::deltaTime() * 10.0f));
    engine::Transform* view = VelixCamera->transform();
    view->SetForward(dir);
    view->SetPosition(cameraTarget - dir * transitDistance);
}

} // namespace Game::Character::Modes
