#pragma once

#include "game/camera/CameraMode.h"

namespace Game::Character::Modes {

// A mode that leaves the camera where it is.
class EmptyCameraMode : public CameraMode {
public:
    [[nodiscard]] Modes::Type Type() const override { return Modes::Type::None; }
    void Init() override;
};

} // namespace Game::Character::Modes
