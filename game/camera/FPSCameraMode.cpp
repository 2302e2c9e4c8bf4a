/*
 * Keeps the camera at the target's eye and turns it by the Rotate input within pitch limits. For a
 * short time after activation or Reset the view is held along the target's forward, and hiding
 * waits until that time is over. Deactivation shows the target again.
 */
#include "game/camera/FPSCameraMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/camera/FPSConfig.h"
#include "game/camera/Math.h"
#include "game/input/InputManager.h"

namespace Game::Character::Modes {

using engine::Mathf;

engine::Vector3 FPSCameraMode::Eye() const {
    const engine::Vector3 offset = config && config->IsVector3("TargetOffset")
                                       ? config->GetVector3("TargetOffset")
                                       : engine::Vector3::zero;
    // The offset is added in world axes and does not turn with the target.
    return (Target ? Target->position() : cameraTarget) + offset;
}

void FPSCameraMode::Init() {
    CameraMode::Init();
    config = GetComponent<Config::FPSConfig>();
    if (VelixCamera && config && !config->Params.Empty()) {
        VelixCamera->transform()->SetPosition(Eye());
    }
}

void FPSCameraMode::LookAlongTarget() {
    if (!VelixCamera || !Target) {
        return;
    }
    VelixCamera->transform()->SetForward(Target->forward());
    // Storing the angles too lets the next PostUpdate continue from this direction instead of
    // restoring the old one.
    Utils::Math::ToSpherical(VelixCamera->transform()->forward(), rotX, rotY);
}

void FPSCameraMode::OnActivate() {
    LookAlongTarget();
    activateTimeout = 1.0f;
}

void FPSCameraMode::SetCameraTarget(engine::Transform* target) {
    CameraMode::SetCameraTarget(target);
    LookAlongTarget();
}

void FPSCameraMode::Reset() {
    activateTimeout = 0.1f;
}

void FPSCameraMode::OnDeactivate() {
    // Without this a hidden target would stay invisible under the next camera mode.
    ShowTarget(true);
}

void FPSCameraMode::ShowTarget(bool visible) {
    targetHide = !visible;
    if (!Target) {
        return;
    }
    for (engine::Renderer* renderer :
         Target->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->SetEnabled(visible);
    }
}

void FPSCameraMode::PostUpdate() {
    if (disableInput || !InputManager || !config || !VelixCamera || !Target) {
        return;
    }
    // Comparing with targetHide limits the walk over the renderers to frames where the setting has
    // changed.
    if (activateTimeout < 0.0f && config->GetBool("HideTarget") != targetHide) {
        ShowTarget(!config->GetBool("HideTarget"));
    }
    VelixCamera->SetFieldOfView(config->GetFloat("FOV"));
    const Input::Input& rotate = InputManager->GetInput(Input::InputType::Rotate);
    if (rotate.Valid && rotate.Is<engine::Vector2>()) {
        const engine::Vector2 input = rotate.As<engine::Vector2>();
        rotX += input.x * config->GetFloat("RotationSpeedX") * 0.01f;
        rotY += input.y * config->GetFloat("RotationSpeedY") * 0.01f;
        // Pitch is in degrees and positive downward, the opposite sign of rotY. With a maximum of
        // 80, a rotY of -1.5 gives about 86, so rotY is set back to about -1.396.
        const float pitch = -rotY * Mathf::Rad2Deg;
        if (pitch > config->GetFloat("RotationYMax")) {
            rotY = -config->GetFloat("RotationYMax") * Mathf::Deg2Rad;
        } else if (pitch < config->GetFloat("RotationYMin")) {
            rotY = -config->GetFloat("RotationYMin") * Mathf::Deg2Rad;
        }
    }
    engine::Vector3 dir;
    Utils::Math::ToCartesian(rotX, rotY, dir);
    engine::Transform* view = VelixCamera->transform();
    view->SetForward(dir);
    view->SetPosition(Eye());
    activateTimeout -= engine::Time::deltaTime();
    // While time remains this overrides the direction just written, so Rotate input has no lasting
    // effect.
    if (activateTimeout > 0.0f) {
        LookAlongTarget();
    }
}

} // namespace Game::Character::Modes
