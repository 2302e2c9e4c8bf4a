/*
 * Decides whether the mark applies now by looking up the type of the camera manager's current mode
 * in the component's list.
 */
#include "game/camera/IgnoreCollision.h"

#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"

#include <algorithm>

namespace Game::Character::Collision {

bool IgnoreCollision::IsWorkingForCurrentCamera() const {
    if (NeededCameraMods.empty()) {
        return true;
    }
    CameraManager* manager = CameraManager::Instance();
    const Modes::CameraMode* mode = manager != nullptr ? manager->currMode.get() : nullptr;
    // Without a manager or a current mode, a non-empty list matches nothing.
    return mode != nullptr && std::find(NeededCameraMods.begin(), NeededCameraMods.end(),
                                        mode->Type()) != NeededCameraMods.end();
}

} // namespace Game::Character::Collision
