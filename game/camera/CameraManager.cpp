#include "game/camera/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace Game::Character {

engine::Ptr<CameraManager> CameraManager::instance;

CameraManager* CameraManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<CameraManager>();
    }
    return instance.get();
}

void CameraManager::Awake() {
    instance = this;
    if (!VelixCamera) {
        VelixCamera = GetComponent<engine::Camera>();
    }
    if (!VelixCamera) {
        VelixCamera = engine::Camera::main();
    }
}

} // namespace Game::Character
