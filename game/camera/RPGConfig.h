#pragma once

#include "game/camera/Config.h"

namespace Game::Character::Config {

// The top-down role-play camera's numbers, outdoors and indoors.
class RPGConfig : public Config {
public:
    void LoadDefault() override;
    [[nodiscard]] std::string ClassName() const override { return "RPGConfig"; }
};

} // namespace Game::Character::Config
