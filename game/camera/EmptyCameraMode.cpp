/*
 * Turns the camera toward cameraTarget once during Init and fetches its config, adding no
 * per-frame step of its own.
 */
#include "game/camera/EmptyCameraMode.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/EmptyConfig.h"

namespace Game::Character::Modes {

void EmptyCameraMode::Init() {
    CameraMode::Init();
    if (VelixCamera) {
        VelixCamera->transform()->LookAt(cameraTarget);
    }
    config = GetComponent<Config::EmptyConfig>();
}

} // namespace Game::Character::Modes
