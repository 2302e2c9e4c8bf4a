/*
 * Flies the camera freely. Activation takes the angles from the current view, and each PostUpdate
 * adds mouse movement to them, moves the camera by the held keys, then writes the new direction.
 * It needs a config and a camera, but no target.
 */
#include "game/camera/DebugCameraMode.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/CursorLocking.h"
#include "game/camera/DebugConfig.h"
#include "game/camera/Math.h"

namespace Game::Character::Modes {

void DebugCameraMode::Init() {
    CameraMode::Init();
    if (VelixCamera) {
        VelixCamera->transform()->LookAt(cameraTarget);
    }
    config = GetComponent<Config::DebugConfig>();
}

void DebugCameraMode::OnActivate() {
    if (Target) {
        cameraTarget = Target->position();
    }
    if (VelixCamera) {
        // Starting from the current direction keeps the view from jumping when the first
        // PostUpdate writes rotX and rotY back.
        Utils::Math::ToSpherical(VelixCamera->transform()->forward(), rotX, rotY);
    }
}

void DebugCameraMode::PostUpdate() {
    if (!config || !VelixCamera) {
        return;
    }
    engine::Transform* view = VelixCamera->transform();
    VelixCamera->SetFieldOfView(config->GetFloat("FOV"));
    // A free cursor must not turn the view, so the mouse counts only while locked.
    if (Utils::CursorLocking::IsLocked) {
        rotX += engine::Input::GetAxis("Mouse X") * config->GetFloat("RotationSpeedX") * 0.01f;
        rotY += engine::Input::GetAxis("Mouse Y") * config->GetFloat("RotationSpeedY") * 0.01f;
    }
    engine::Vector3 move;
    using engine::KeyCode;
    if (engine::Input::GetKey(KeyCode::W)) {
        move += view->forward();
    }
    if (engine::Input::GetKey(KeyCode::S)) {
        move -= view->forward();
    }
    if (engine::Input::GetKey(KeyCode::D)) {
        move += view->right();
    }
    if (engine::Input::GetKey(KeyCode::A)) {
        move -= view->right();
    }
    // Normalising makes W with D as fast as W alone. A MoveSpeed of 0.5 gives 0.5 * 10 = 5 units
    // per second.
    view->SetPosition(view->position() + move.normalized() * config->GetFloat("MoveSpeed") *
                                             engine::Time::deltaTime() * 10.0f);
    engine::Vector3 dir;
    Utils::Math::ToCartesian(rotX, rotY, dir);
    view->SetForward(dir);
}

} // namespace Game::Character::Modes
