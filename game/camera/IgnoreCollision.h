#pragma once

#include "engine/core/Component.h"
#include "game/camera/Modes.h"

#include <vector>

namespace Game::Character::Collision {

// Marks an object the camera sees through, in every camera mode or only in the listed ones.
class IgnoreCollision : public engine::Component {
public:
    std::vector<Modes::Modes::Type> NeededCameraMods;

    // No list: always; otherwise only while the current camera mode is listed.
    [[nodiscard]] bool IsWorkingForCurrentCamera() const;
};

} // namespace Game::Character::Collision
