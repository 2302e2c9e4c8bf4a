#pragma once

#include "game/camera/Config.h"

namespace Game::Character::Config {

// The first-person camera's numbers, standing and crouching.
class FPSConfig : public Config {
public:
    void LoadDefault() override;
    [[nodiscard]] std::string ClassName() const override { return "FPSConfig"; }
};

} // namespace Game::Character::Config
