#pragma once

#include "game/camera/Config.h"

namespace Game::Character::Config {

// The shark camera's numbers: "Default" and the "Shark" mode its controller selects.
class SharkConfig : public Config {
public:
    void LoadDefault() override;
    [[nodiscard]] std::string ClassName() const override { return "SharkConfig"; }
};

} // namespace Game::Character::Config
