#pragma once

#include "game/camera/Config.h"

namespace Game::Character::Config {

// The empty mode's only switch.
class EmptyConfig : public Config {
public:
    void LoadDefault() override;
    [[nodiscard]] std::string ClassName() const override { return "EmptyConfig"; }
};

} // namespace Game::Character::Config
