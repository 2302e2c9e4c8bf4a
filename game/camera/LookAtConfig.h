#pragma once

#include "game/camera/Config.h"

namespace Game::Character::Config {

// The scripted look-at camera's numbers.
class LookAtConfig : public Config {
public:
    void LoadDefault() override;
    [[nodiscard]] std::string ClassName() const override { return "LookAtConfig"; }
};

} // namespace Game::Character::Config
