#pragma once

#include "game/camera/Config.h"

namespace Game::Character::Config {

// The dead camera's numbers: how far, how fast and how steeply it circles the body.
class DeadConfig : public Config {
public:
    void LoadDefault() override;
    [[nodiscard]] std::string ClassName() const override { return "DeadConfig"; }
};

} // namespace Game::Character::Config
