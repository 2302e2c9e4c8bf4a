/*
 * Takes over the camera for one cutscene action. StartScene borrows a pooled camera mode, picks
 * the target and places the camera, LateUpdate repeats the placement while the action plays, and
 * EndScene returns the pooled mode. Whether the game's own mode is restored depends on the
 * following frame and on whether the cutscene is still running.
 */
#include "game/missions/CustscenCameraControl.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/characters/Player.h"
#include "game/core/PoolManager.h"
#include "game/missions/CutsceneManager.h"

#include <algorithm>

namespace Game::GlobalComponent {

namespace {

using Game::Character::CameraManager;

// The frame after the running one holds the camera too.
bool NextFrameHoldsCamera(const CutsceneManager& manager) {
    // With three frames, index 0 looks at frame 1, while index 2 gives 3 and reports false because
    // nothing follows.
    const std::size_t next = static_cast<std::size_t>(manager.CurrentIndex()) + 1;
    if (next >= manager.Scenes.size()) {
        return false;
    }
    const auto& actions = manager.Scenes[next].Scenes;
    // An empty action slot casts to null and so does not count as a camera action.
    return std::any_of(actions.begin(), actions.end(), [](const engine::Ptr<Cutscene>& action) {
        return dynamic_cast<const CustscenCameraControl*>(action.get()) != nullptr;
    });
}

} // namespace

void CustscenCameraControl::StartScene() {
    Cutscene::StartScene();
    isChangeMode = true;
    // The player's transform replaces any Target set beforehand; that one stays in use when the
    // manager has no player.
    if (mainManager && mainManager->player) {
        Target = mainManager->player->transform();
    }
    CameraManager* cameras = CameraManager::Instance();
    if (cameras != nullptr) {
        if (CameraMode) {
            mode = PoolManager::Instance().GetFromPool(CameraMode.get());
            cameras->SetMode(mode.get(), false);
        }
        cameras->SetCameraTarget(Target.get());
        if (cameras->VelixCamera) {
            cameraTransform = cameras->VelixCamera->transform();
        }
    }
    Place();
    if (mainManager && NextFrameHoldsCamera(*mainManager)) {
        isChangeMode = false;
    }
}

// Placing again each frame follows a moving target and overrides camera movement made earlier in
// the frame.
void CustscenCameraControl::LateUpdate() {
    if (IsPlaying) {
        Place();
    }
}

void CustscenCameraControl::Place() {
    if (!cameraTransform || !CameraPosition) {
        return;
    }
    cameraTransform->SetPosition(CameraPosition->position());
    if (Target) {
        cameraTransform->LookAt(Target->position());
    } else {
        // With no target to look at, the camera takes the marker's own rotation.
        cameraTransform->SetRotation(CameraPosition->rotation());
    }
}

void CustscenCameraControl::EndScene(bool isCheck) {
    if (mode) {
        PoolManager::Instance().ReturnToPool(mode->gameObject());
        mode = nullptr;
    }
    // An abort clears the manager's running state before it ends the actions. The game's mode
    // therefore comes back even if the next frame would have held the camera, since that frame
    // will not start.
    const bool running = mainManager && mainManager->Inited();
    if (isChangeMode || !running) {
        if (CameraManager* cameras = CameraManager::Instance()) {
            cameras->SetMode(cameras->ActivateModeOnStart.get(), false);
        }
    }
    Cutscene::EndScene(isCheck);
}

} // namespace Game::GlobalComponent
