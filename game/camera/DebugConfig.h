#pragma once

#include "game/camera/Config.h"

namespace Game::Character::Config {

// The debug camera's numbers.
class DebugConfig : public Config {
public:
    void LoadDefault() override;
    [[nodiscard]] std::string ClassName() const override { return "DebugConfig"; }
};

} // namespace Game::Character::Config
