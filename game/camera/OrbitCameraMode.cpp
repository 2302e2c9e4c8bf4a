/*
 * Keeps a camera at a distance around cameraTarget, driven by input slots and OrbitConfig.
 * PostUpdate reads that distance back from the transform, applies rotation, zoom and panning, then
 * places the view behind the look point along its forward vector. Panning and reset write
 * newTarget, and cameraTarget moves toward it near the end of the frame. OnActivate makes the two
 * points equal, so an old pan goal is not chased.
 */
#include "game/camera/OrbitCameraMode.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/Math.h"
#include "game/camera/OrbitConfig.h"
#include "game/input/GameInput.h"
#include "game/input/InputManager.h"

#include <algorithm>

namespace Game::Character::Modes {

using engine::Mathf;
using engine::Vector3;

void OrbitCameraMode::Init() {
    CameraMode::Init();
    if (VelixCamera) {
        VelixCamera->transform()->LookAt(cameraTarget);
    }
    config = GetComponent<Config::OrbitConfig>();
}

void OrbitCameraMode::OnActivate() {
    newTarget = cameraTarget;
    panValid = false;
}

// Needs a loaded config, which PostUpdate checks before calling. The limits bound the goal point
// itself, not the step.
void OrbitCameraMode::Pan(const Vector3& move) {
    Vector3 point = newTarget + move;
    if (config->GetBool("DragLimits")) {
        const engine::Vector2 x = config->GetVector2("DragLimitX");
        const engine::Vector2 y = config->GetVector2("DragLimitY");
        const engine::Vector2 z = config->GetVector2("DragLimitZ");
        point = Vector3(std::clamp(point.x, x.x, x.y), std::clamp(point.y, y.x, y.y),
                        std::clamp(point.z, z.x, z.y));
    }
    newTarget = point;
}

void OrbitCameraMode::PostUpdate() {
    if (!config || !VelixCamera || !InputManager) {
        return;
    }
    engine::Transform* view = VelixCamera->transform();
    VelixCamera->SetFieldOfView(config->GetFloat("FOV"));
    const float deltaTime = engine::Time::deltaTime();
    // The distance is not stored between frames; measuring it before cameraTarget moves lets the
    // final placement restore it around the new point.
    float distance = Vector3::Distance(view->position(), cameraTarget);
    const Input::InputManager& inputs = *InputManager;

    const Input::Input& rotate = inputs.GetInput(Input::InputType::Rotate);
    if (!config->GetBool("DisableRotation") && rotate.Valid && rotate.Is<engine::Vector2>()) {
        const engine::Vector2 input = rotate.As<engine::Vector2>();
        float rotX = 0.0f;
        float rotY = 0.0f;
        Utils::Math::ToSpherical(view->forward(), rotX, rotY);
        rotX += input.x * config->GetFloat("RotationSpeedX") * 0.01f;
        rotY += input.y * config->GetFloat("RotationSpeedY") * 0.01f;
        // The angle is the elevation of the view direction, negative when looking down, hence the
        // swapped signs: a RotationYMax of 60 lets the camera look down by at most 60 degrees.
        rotY = std::clamp(rotY, -config->GetFloat("RotationYMax") * Mathf::Deg2Rad,
                          -config->GetFloat("RotationYMin") * Mathf::Deg2Rad);
        Vector3 dir;
        Utils::Math::ToCartesian(rotX, rotY, dir);
        view->SetForward(dir);
    }
    const Input::Input& zoom = inputs.GetInput(Input::InputType::Zoom);
    if (!config->GetBool("DisableZoom") && zoom.Valid && zoom.Is<float>()) {
        const float step = zoom.As<float>() * config->GetFloat("ZoomSpeed") * GetZoomFactor();
        // Distance does not change the picture's scale in an orthographic view, so zoom alters the
        // view size there.
        if (VelixCamera->orthographic()) {
            VelixCamera->SetOrthographicSize(
                std::max(VelixCamera->orthographicSize() - step, 0.01f));
        } else {
            distance = std::max(distance - step, 0.01f);
        }
    }
    if (!config->GetBool("DisablePan")) {
        const float speed = config->GetFloat("PanSpeed") * GetZoomFactor();
        const Input::Input& pan = inputs.GetInput(Input::InputType::Pan);
        if (pan.Valid && pan.Is<engine::Vector2>()) {
            const engine::Vector2 position = pan.As<engine::Vector2>();
            // The Pan slot carries a position, so the first valid frame only records where the
            // drag began; without panValid the point would jump by the gap since the last drag.
            if (panValid) {
                const engine::Vector2 delta = (position - lastPanPosition) * 0.01f;
                Pan((view->right() * -delta.x + view->up() * -delta.y) * speed);
            }
            lastPanPosition = position;
            panValid = true;
        } else {
            panValid = false;
        }
        const Input::Input& move = inputs.GetInput(Input::InputType::Move);
        if (move.Valid && move.Is<engine::Vector2>()) {
            const engine::Vector2 input = move.As<engine::Vector2>();
            // Move is a held direction rather than a position, so it is scaled by deltaTime;
            // VectorXZ keeps the motion horizontal when the view is tilted.
            Pan((Utils::Math::VectorXZ(view->right()) * input.x +
                 Utils::Math::VectorXZ(view->forward()) * input.y) *
                (speed * deltaTime));
        }
    }
    const Input::Input& reset = inputs.GetInput(Input::InputType::Reset);
    if (reset.Valid && reset.Is<bool>() && reset.As<bool>()) {
        const engine::Vector3 mouse = engine::Input::mousePosition();
        Vector3 point;
        if (Input::GameInput::FindWaypointPosition(engine::Vector2(mouse.x, mouse.y), point)) {
            newTarget = point;
        }
    }
    const float follow = config->GetFloat("TargetInterpolation");
    // With a follow of 0.5 and a frame of 0.02 s the point covers 0.02 · 10 · 0.5 = 0.1 of the
    // gap; a follow of zero jumps straight to newTarget.
    cameraTarget = follow > 0.0f ? Vector3::Lerp(cameraTarget, newTarget,
                                                 Mathf::Clamp01(deltaTime * 10.0f * follow))
                                 : newTarget;
    view->SetPosition(cameraTarget - view->forward() * distance);
}

} // namespace Game::Character::Modes
