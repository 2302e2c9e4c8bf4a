#pragma once

#include "game/camera/ThirdPersonCameraMode.h"

namespace Game::Character::Modes {

// The third-person camera of the big bodies: the same camera over a ThirdPersonConfigBIG.
class ThirdPersonCameraModeBIG : public ThirdPersonCameraMode {
public:
    [[nodiscard]] Modes::Type Type() const override { return Modes::Type::ThirdPersonBig; }

protected:
    [[nodiscard]] Config::Config* FindConfig() const override;
};

} // namespace Game::Character::Modes
