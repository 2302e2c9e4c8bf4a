/*
 * The handle is tested on each call, so a root destroyed since the last one is looked up again,
 * then recreated.
 */
#include "game/camera/CameraInstance.h"

namespace Game::Character::Utils {

engine::Ptr<engine::GameObject> CameraInstance::cameraRoot;

engine::GameObject* CameraInstance::GetCameraRoot() {
    if (!cameraRoot) {
        cameraRoot = engine::GameObject::Find(RootName);
        if (!cameraRoot) {
            cameraRoot = engine::GameObject::Create(RootName);
        }
    }
    return cameraRoot.get();
}

} // namespace Game::Character::Utils
