/*
 * Removes and recreates the body the camera follows, carrying its place from Despawn to the next
 * Spawn in `position`. The camera manager is looked up once in Start; without one the body still
 * comes and goes.
 */
#include "game/camerademo/SpawnDespawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Instantiate.h"
#include "game/camera/CameraManager.h"

namespace Game::Character::Examples {

void SpawnDespawn::Start() {
    cameraManager = CameraManager::Instance();
}

void SpawnDespawn::Spawn() {
    if (!CharacterControllerPrefab) {
        return;
    }
    CharacterControllerCurrent = engine::Instantiate(CharacterControllerPrefab.get(), position,
                                                     engine::Quaternion::identity);
    if (cameraManager) {
        // The target is set before the mode is reset, so the mode starts with the new body as its
        // target.
        cameraManager->SetCameraTarget(CharacterControllerCurrent->transform());
        cameraManager->ResetCameraMode();
    }
}

void SpawnDespawn::Despawn() {
    if (CharacterControllerCurrent) {
        // The position has to be read before the object is destroyed and the pointer cleared,
        // since Spawn has no other source for it.
        position = CharacterControllerCurrent->transform()->position();
        engine::Object::Destroy(CharacterControllerCurrent.get());
        CharacterControllerCurrent = nullptr;
    }
    if (cameraManager) {
        cameraManager->SetMode(nullptr, false);
    }
}

} // namespace Game::Character::Examples
